#pragma once

#include <QWidget>

#include <string>

class QLabel;

namespace zentik {

// The placard of an empty view: a symbol, a title and a description, centred in the full width and at least
// `minimumHeight` tall; symbol and description in the secondary colour.
class ContentUnavailablePlacard final : public QWidget {
    Q_OBJECT

  public:
    static constexpr int symbolSize = 32;

    ContentUnavailablePlacard(std::string symbolName, const QString& title, const QString& description,
                              int minimumHeight, QWidget* parent = nullptr);

    QString title() const;
    QString description() const;
    const std::string& symbolName() const noexcept { return symbolName_; }

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void applyColors();

    std::string symbolName_;
    QLabel* symbol_;
    QLabel* title_;
    QLabel* description_;
};

} // namespace zentik
