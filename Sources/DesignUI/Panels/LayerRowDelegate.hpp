#pragma once

#include "DesignUI/Panels/LayerRowsModel.hpp"
#include "DesignUI/Theme/DesignEditorTheme.hpp"

#include <QFont>
#include <QPixmap>
#include <QStyledItemDelegate>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zentik {

// The clickable parts of a row besides the row itself.
enum class LayerRowControl { none, disclosure, moveUp, moveDown, dragHandle, lock, eye };

// How the view wants one row drawn.
struct LayerRowLook {
    bool isSelected = false;
    bool isPageSummary = false;
    // Set while a layer drag hovers the row: whether the layer may go inside or before it.
    std::optional<bool> dropAllowed;
    bool isDimmed = false;
    // The rename field covers the name.
    bool hostsEditor = false;
};

// Where each part of a row sits inside the row's item rectangle; empty rectangles for parts not shown.
struct LayerRowGeometry {
    QRect background;
    // Where the disclosure (or the empty space in its place) starts.
    int contentLeading = 0;
    QRect disclosure;
    QRect icon;
    QRect name;
    QRect moveUp;
    QRect moveDown;
    QRect dragHandle;
    QRect lock;
    QRect eye;
    std::vector<QRect> badges;

    LayerRowControl controlAt(const QPoint& point) const;
};

struct LayerRowMetrics {
    static constexpr int rowHeight = 28;
    static constexpr int rowSpacing = 1;
    static constexpr int outerPadding = 12;
    static constexpr int indentPerLevel = 14;
    static constexpr int leadingPadding = 12;
    static constexpr int trailingPadding = 8;
    static constexpr int spacing = 6;
    static constexpr int cornerRadius = 8;
    static constexpr int controlSize = 16;
    static constexpr double selectedFillOpacity = 0.11;
    static constexpr double dimmedOpacity = 0.45;
};

// The badge texts of a selected layer row: the type's raw value and the positioning word.
std::vector<QString> layerBadgeTexts(const LayerTreeItem& item);
QFont layerBadgeFont();

LayerRowGeometry layerRowGeometry(const QRect& itemRect, const LayerRowEntry& entry,
                                  const LayerRowLook& look);

// The help text and accessible name of a control on the row; empty for none.
QString layerRowControlLabel(LayerRowControl control, const LayerRowEntry& entry, bool isPageSummary);

// The symbol a control shows.
std::string_view layerRowControlSymbol(LayerRowControl control, const LayerRowEntry& entry);

// Paints the rows of a LayerRowsModel; the view says per row how it looks.
class LayerRowDelegate final : public QStyledItemDelegate {
    Q_OBJECT

  public:
    using LookOfRow = std::function<LayerRowLook(int row)>;

    LayerRowDelegate(LookOfRow lookOfRow, QObject* parent = nullptr);

    void setTheme(const DesignEditorTheme& theme);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  private:
    void paintBackground(QPainter& painter, const QRect& background, const LayerRowLook& look) const;
    void paintSymbol(QPainter& painter, const QRect& frame, std::string_view name, int size,
                     const QColor& tint) const;
    void paintBadges(QPainter& painter, const LayerRowGeometry& geometry, const LayerTreeItem& item) const;
    QPixmap symbolPixmap(std::string_view name, int size, const QColor& tint, qreal devicePixelRatio) const;

    // A drawn symbol the rows use again: every row draws the same few, and finding one in the shared pixmap
    // cache costs a text key per symbol and row.
    struct KeptSymbol {
        std::string name;
        int size = 0;
        QRgb tint = 0;
        qreal devicePixelRatio = 1;
        QPixmap pixmap;
    };

    LookOfRow lookOfRow_;
    DesignEditorTheme theme_;
    // The tints come from the theme: a new theme starts an empty list.
    mutable std::vector<KeptSymbol> keptSymbols_;
};

} // namespace zentik
