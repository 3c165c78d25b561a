#pragma once

#include "DesignUI/Theme/DesignEditorTheme.hpp"

#include <QWidget>

class QLabel;

namespace zentik {

// The title row of a side-panel section: the title in the caption font, semibold, in the secondary colour,
// then free space; padded 18 left and right and 7 above and below. A placement adds its own padding around
// it.
class SectionHeader final : public QWidget {
    Q_OBJECT

  public:
    static constexpr int captionPixelSize = 10;
    static constexpr int horizontalPadding = 18;
    static constexpr int verticalPadding = 7;

    SectionHeader(const QString& title, const DesignEditorTheme& theme, QWidget* parent = nullptr);

    QString title() const;
    void setTitle(const QString& title);
    void setTheme(const DesignEditorTheme& theme);

  private:
    QLabel* title_;
};

} // namespace zentik
