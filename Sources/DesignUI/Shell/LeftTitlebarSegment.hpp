#pragma once

#include "DesignUI/Theme/DesignEditorTheme.hpp"

#include <QWidget>

namespace zentik {

class SegmentedControl;
class SessionBridge;
class TitlebarSegmentBackground;

// The project column's part of the title band: the picker between its "Layers" and "Files" tabs, read
// from the session's panel layout and set through the session. Clear, so the column's surface shows. In a
// narrow column the picker hugs its titles, then shows symbols, then hides (TitlebarFitting.hpp).
class LeftTitlebarSegment final : public QWidget {
    Q_OBJECT

  public:
    LeftTitlebarSegment(SessionBridge& bridge, const DesignEditorTheme& theme, QWidget* parent = nullptr);

    void setTheme(const DesignEditorTheme& theme);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void placePicker();
    void showProjectTab();
    void chooseProjectTab(int index);

    SessionBridge& bridge_;
    QWidget* row_;
    SegmentedControl* tabPicker_;
    TitlebarSegmentBackground* background_;
};

} // namespace zentik
