#pragma once

#include "DesignUI/Theme/DesignEditorTheme.hpp"

#include <QWidget>

class QLabel;
class QLineEdit;
class QToolButton;

namespace zentik {

// The project panel's filter field: a magnifying glass and a plain text field on a rounded quaternary fill
// with a separator outline, 30 high. With a clear button, it shows while the text as typed is not empty.
class LeftSidebarFilterField final : public QWidget {
    Q_OBJECT

  public:
    static constexpr int fieldHeight = 30;

    LeftSidebarFilterField(const QString& placeholder, const QString& clearTooltip,
                           const DesignEditorTheme& theme, QWidget* parent = nullptr);

    QLineEdit& lineEdit() const noexcept { return *lineEdit_; }
    // None when the field was made without a clear tooltip.
    QToolButton* clearButton() const noexcept { return clear_; }
    void setTheme(const DesignEditorTheme& theme);

  Q_SIGNALS:
    // The person changed the text: typing, pasting, or the clear button.
    void textEdited(const QString& text);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void showClearButton();

    QLabel* symbol_;
    QLineEdit* lineEdit_;
    QToolButton* clear_ = nullptr;
    DesignEditorTheme theme_;
};

} // namespace zentik
