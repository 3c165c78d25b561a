#pragma once

#include "DesignUI/Theme/DesignEditorTheme.hpp"

#include <QWidget>

#include <string>

class QLabel;

namespace zentik {

// The red message row of the welcome views: a warning symbol and the text, wrapped onto as many lines as it
// needs, on a red-tinted rounded rectangle with a red outline.
class WelcomeErrorMessage final : public QWidget {
    Q_OBJECT

  public:
    WelcomeErrorMessage(const std::string& text, const DesignEditorTheme& theme, QWidget* parent = nullptr);

    QString text() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    DesignEditorTheme theme_;
    QLabel* text_;
};

} // namespace zentik
