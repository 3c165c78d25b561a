#pragma once

#include <QLabel>

namespace zentik {

// One line of text that asks for its whole width but takes what its row leaves: where the text does not fit
// it ends in an ellipsis and the whole text becomes the tooltip, so a long name never widens the inspector
// past its column. `text()` is what shows; `fullText()` what was set.
class ElidingLabel final : public QLabel {
    Q_OBJECT

  public:
    explicit ElidingLabel(const QString& text = QString(), QWidget* parent = nullptr);

    const QString& fullText() const noexcept { return fullText_; }
    void setFullText(const QString& text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void showFitted();

    QString fullText_;
};

} // namespace zentik
