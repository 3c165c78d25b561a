#pragma once

#include <QLabel>

namespace zentik {

// A plain message wrapped to the label's width; past `lineLimit` lines the last line shown ends in an
// ellipsis. It asks for no width of its own, and for the height of the lines it shows.
class LineLimitedLabel final : public QLabel {
    Q_OBJECT

  public:
    explicit LineLimitedLabel(int lineLimit, QWidget* parent = nullptr);

    QString message() const { return message_; }
    void setMessage(const QString& message);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    QStringList shownLines(int width) const;
    void showLines();

    int lineLimit_;
    QString message_;
};

} // namespace zentik
