#pragma once

#include "DesignUI/Controls/EditorChromeAction.hpp"
#include "DesignUI/Controls/PanelToggleIcon.hpp"
#include "DesignUI/Theme/DesignEditorTheme.hpp"

#include <QAbstractButton>
#include <QPainterPath>
#include <QToolButton>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>

class QHBoxLayout;

// The small views that give an editor window's chrome its look: the column and title-band surfaces, the
// header's icon buttons and their group, the page arrows and the panel toggles. None keeps document state;
// each shows the fields it was given, and its callbacks carry every command out.

namespace zentik {

class EditorTitlebarDragBackground;

using ChromeActionHandler = std::function<void(EditorChromeAction)>;

enum class SidebarDividerEdge { leading, trailing };

// A 1-point hairline laid over one edge of its parent, above the parent's content, taking no clicks.
class ChromeEdgeHairline final : public QWidget {
  public:
    ChromeEdgeHairline(SidebarDividerEdge edge, const DesignEditorTheme& theme, QWidget* parent);

    void setTheme(const DesignEditorTheme& theme);
    // Follows the parent's size and stays above its other children.
    void place();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    SidebarDividerEdge edge_;
    DesignEditorTheme theme_;
};

// A side column: its content fills it from the top, over the column's colour (laid over the window's
// colour when it stands for a translucent material), with a hairline along the edge facing the canvas.
class SidebarColumnSurface final : public QWidget {
    Q_OBJECT

  public:
    SidebarColumnSurface(const DesignEditorTheme& theme, SidebarDividerEdge dividerEdge, SRGBColor background,
                         bool usesMaterial, QWidget* content, QWidget* parent = nullptr);

    void setTheme(const DesignEditorTheme& theme, SRGBColor background);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    DesignEditorTheme theme_;
    SRGBColor background_;
    bool usesMaterial_;
    ChromeEdgeHairline* divider_;
};

// The surface of one segment of the title band, 48 high, with the content centred on it. A press on an
// empty part of it moves the window and a double click zooms it. Without a colour of its own it shows the
// theme's title-bar surface; a clear colour lets the column beneath show through.
class TitlebarSegmentBackground final : public QWidget {
    Q_OBJECT

  public:
    static constexpr int bandHeight = 48;

    TitlebarSegmentBackground(const DesignEditorTheme& theme, std::optional<SRGBColor> background,
                              bool usesMaterial, bool leadingDivider, bool trailingDivider, QWidget* content,
                              QWidget* parent = nullptr);

    void setTheme(const DesignEditorTheme& theme);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void placeContent();

    DesignEditorTheme theme_;
    std::optional<SRGBColor> background_;
    bool usesMaterial_;
    EditorTitlebarDragBackground* dragBackground_;
    QWidget* content_ = nullptr;
    ChromeEdgeHairline* leadingDivider_ = nullptr;
    ChromeEdgeHairline* trailingDivider_ = nullptr;
};

// Places a control of a title-band segment's row, centred on the row's height, `x` from the row's leading
// edge, `width` wide, at its own height.
void placeInTitlebarRow(QWidget& control, int x, int width);

// A row of header buttons on a shared rounded plate, in the colours of the window's scheme.
class HeaderControlGroup final : public QWidget {
    Q_OBJECT

  public:
    explicit HeaderControlGroup(QWidget* parent = nullptr);

    void addWidget(QWidget* widget);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QHBoxLayout* row_;
};

// A symbol without button chrome, 24 × 24 and clickable all over; the accent colour and the filled symbol
// show it selected. Its label is its tooltip and accessible name.
class HeaderIconButton final : public QAbstractButton {
    Q_OBJECT

  public:
    static constexpr int frameSide = 24;
    static constexpr int symbolSize = 12;

    HeaderIconButton(std::string systemName, const QString& label, bool isEnabled, bool isSelected,
                     std::function<void()> action, QWidget* parent = nullptr);

    const std::string& systemName() const noexcept { return systemName_; }
    bool isSelected() const noexcept { return isSelected_; }
    void setSelected(bool isSelected);

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::string systemName_;
    bool isSelected_;
};

// The page arrows: "Previous Page" and "Next Page".
class HeaderNavigationButtons final : public QWidget {
    Q_OBJECT

  public:
    explicit HeaderNavigationButtons(ChromeActionHandler onChromeAction, QWidget* parent = nullptr);
};

// The path of a panel toggle's icon laid out in `rect`.
QPainterPath panelToggleIconPath(const PanelToggleIcon& icon, const QRectF& rect);

// Collapses or expands a side panel; tinted while its panel is open.
class PanelToggleButton final : public QAbstractButton {
    Q_OBJECT

  public:
    static constexpr int frameSide = 24;
    static constexpr int iconSide = 14;

    PanelToggleButton(PanelToggleSide panelSide, bool isCollapsed, const DesignEditorTheme& theme,
                      std::function<void()> action, QWidget* parent = nullptr);

    bool isCollapsed() const noexcept { return isCollapsed_; }
    void setCollapsed(bool isCollapsed);
    void setTheme(const DesignEditorTheme& theme);

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void updateLabel();

    PanelToggleSide panelSide_;
    bool isCollapsed_;
    DesignEditorTheme theme_;
};

// A menu shown as a borderless symbol button, 30 × 28: a press opens the menu at once.
class HeaderMenuButton final : public QToolButton {
    Q_OBJECT

  public:
    static constexpr int symbolSize = 14;

    HeaderMenuButton(std::string systemName, const QString& helpText, QWidget* parent = nullptr);

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::string systemName_;
};

} // namespace zentik
