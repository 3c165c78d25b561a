#pragma once

#include "DesignUI/Theme/DesignEditorTheme.hpp"
#include "DuzaziDurOred/Session/State/EditorViewRecords.hpp"

#include <QWidget>

#include <optional>

class QFrame;
class QLabel;
class QPushButton;
class QSlider;

namespace zentik {

class AddAnimationEffectMenu;
class AnimationTimelineArea;
class EditorSession;
class SessionBridge;
class SessionFieldSet;
struct AnimationClipRowActions;

// The strip under the canvas in the animate workspace: a header that plays, pauses, restarts and scrubs the
// active page's animation preview and adds effects, then the timeline of the page's animations. It owns no
// animation data: it shows the session and sends every change to it, dropping the session's refusals so the
// next refresh shows what is stored. A playback tick updates only the time, the slider and the play head.
// The placement of added effects is the panel's own, apart from the inspector's; a panel is made anew each
// time the animate workspace is entered, so it starts at Sequence.
class AnimationTimelinePanel final : public QWidget {
    Q_OBJECT

  public:
    // The slider's integer steps over the track's time span.
    static constexpr int sliderSteps = 10'000;

    AnimationTimelinePanel(SessionBridge& bridge, const DesignEditorTheme& theme, QWidget* parent = nullptr);

    AnimationEffectPlacement effectPlacement() const noexcept { return effectPlacement_; }

    QPushButton& playButton() const noexcept { return *play_; }
    QPushButton& restartButton() const noexcept { return *restart_; }
    QLabel& timeText() const noexcept { return *time_; }
    QSlider& timeSlider() const noexcept { return *slider_; }
    AddAnimationEffectMenu& addMenu() const noexcept { return *addMenu_; }
    AnimationTimelineArea& timeline() const noexcept { return *timeline_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    QWidget* makeHeader();
    AnimationClipRowActions rowActions(const AnimationID& id);
    void showChanges(const SessionFieldSet& fields);
    void showSession();
    void showPlayback();
    void showPlayState(bool playing);
    void setTheme(const DesignEditorTheme& theme);

    EditorSession& session_;
    DesignEditorTheme theme_;
    AnimationEffectPlacement effectPlacement_ = AnimationEffectPlacement::sequence;
    double previewDuration_ = 1;
    // The timeline state last shown, to tell a playback tick from any other change.
    std::optional<AnimationTimelineState> shownTimeline_;
    std::optional<bool> shownPlaying_;
    QPushButton* play_ = nullptr;
    QPushButton* restart_ = nullptr;
    QLabel* time_ = nullptr;
    QSlider* slider_ = nullptr;
    AddAnimationEffectMenu* addMenu_ = nullptr;
    QFrame* divider_;
    AnimationTimelineArea* timeline_;
};

} // namespace zentik
