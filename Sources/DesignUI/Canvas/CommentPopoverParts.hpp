#pragma once

#include "DesignUI/Theme/DesignEditorTheme.hpp"

#include <QString>
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace zentik {

// The pieces the draft's and a thread's panels share.

// A filled 8 x 8 circle.
class CommentStatusDot final : public QWidget {
  public:
    CommentStatusDot(SRGBColor color, QWidget* parent);
    void setColor(SRGBColor color);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    SRGBColor color_;
};

// The faint fill behind the panels' fields: the strong foreground at a tenth of its opacity, at `opacity` of
// that again.
SRGBColor commentFieldFill(const DesignEditorTheme& theme, double opacity) noexcept;

// A label in Inter at `pixelSize` and `weight`, in `color`.
QLabel* commentLabel(const QString& text, int pixelSize, QFont::Weight weight, SRGBColor color,
                     QWidget* parent);

// A plain-text field without frame or scroll bars, on a rounded fill, its text `inset` from the fill's
// edges.
void styleCommentField(QPlainTextEdit& field, const DesignEditorTheme& theme, double fillOpacity, int radius,
                       int horizontalInset, int verticalInset);

// A borderless button in Inter 12 medium.
QPushButton* commentPanelButton(const QString& title, const QString& toolTip, QWidget* parent);

// A borderless button's title colour, faded while the button is disabled.
void setCommentButtonColor(QPushButton& button, SRGBColor color);

// The panel's default button: white on the accent, faded while disabled.
void styleDefaultCommentButton(QPushButton& button, const DesignEditorTheme& theme);

// The field's text as UTF-8.
std::string plainTextOf(const QPlainTextEdit& field);

} // namespace zentik
