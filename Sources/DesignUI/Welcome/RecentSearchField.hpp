#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;

namespace zentik {

// The welcome window's search over the recent items: a magnifying glass and a plain text field reading
// "Search", 30 high on the regular material with a hairline outline.
class RecentSearchField final : public QWidget {
    Q_OBJECT

  public:
    explicit RecentSearchField(QWidget* parent = nullptr);

    QLineEdit& lineEdit() const noexcept { return *lineEdit_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void tintSymbol();

    QLabel* symbol_;
    QLineEdit* lineEdit_;
};

} // namespace zentik
