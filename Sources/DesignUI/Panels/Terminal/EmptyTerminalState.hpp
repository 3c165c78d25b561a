#pragma once

#include "DesignUI/Theme/DesignEditorTheme.hpp"

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace zentik {

// What the terminal tab shows while there is no terminal: the symbol, the hint and a "New Terminal" button
// that is always enabled; what it does is `onCreate`'s affair.
class EmptyTerminalState final : public QWidget {
    Q_OBJECT

  public:
    EmptyTerminalState(const DesignEditorTheme& theme, std::function<void()> onCreate,
                       QWidget* parent = nullptr);

    void setTheme(const DesignEditorTheme& theme);

    QPushButton& createButton() const { return *createButton_; }

  private:
    QLabel* symbol_;
    QLabel* message_;
    QPushButton* createButton_;
};

} // namespace zentik
