#pragma once

#include <QFont>
#include <QString>
#include <QWidget>

namespace zentik {

// A label text fitted to a width: the font made smaller one pixel at a time, never below `minimumScale` of
// its size, until the text fits; what still does not fit at the smallest size is cut with an ellipsis.
struct FittedLabel {
    QFont font;
    QString text;
};

FittedLabel fitLabel(const QString& text, const QFont& font, qreal width, qreal minimumScale);

// The label column of an inspector row: one line in the `control` font and the secondary colour, in a
// column of fixed width, shrunk and then cut to fit it.
class InspectorFieldLabel final : public QWidget {
    Q_OBJECT

  public:
    InspectorFieldLabel(const QString& text, int columnWidth, qreal minimumScale, QWidget* parent = nullptr);

    QString text() const { return text_; }
    // What is drawn at the column's width.
    FittedLabel fitted() const;

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString text_;
    qreal minimumScale_;
};

} // namespace zentik
