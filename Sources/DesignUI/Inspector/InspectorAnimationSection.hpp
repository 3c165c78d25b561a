#pragma once

#include "DesignUI/Inspector/ElidingLabel.hpp"
#include "DesignUI/Inspector/InspectorPanelSection.hpp"
#include "DuzaziDurOred/Session/State/EditorViewRecords.hpp"

#include <optional>
#include <utility>
#include <vector>

class QComboBox;
class QLabel;
class QToolButton;

namespace zentik {

class AddAnimationEffectMenu;
class AnimationTimingSection;
class EasingInspectorSection;
class EditorSession;
class InspectorSegmentedPicker;
class SessionBridge;

// "Animation", in the animate workspace: adds effects to the selected layers and edits the selected
// animation. A page shows only a hint; without a selected animation the section offers the add menu (with
// the count of layers and a hint for two or more); with one it shows the animation's header, the "Effect"
// picker among the primary node's effects, the trigger, the timing, the easing and the preview row. Every
// control calls one session operation and drops its refusals, so the next refresh shows the stored state.
// The placement of added effects is the section's own state, back to Sequence when it leaves the screen.
class InspectorAnimationSection final : public InspectorPanelSection {
    Q_OBJECT

  public:
    explicit InspectorAnimationSection(SessionBridge& bridge, QWidget* parent = nullptr);

    AnimationEffectPlacement effectPlacement() const noexcept { return placement_; }

    QLabel& pageHint() const noexcept { return *pageHint_; }
    QLabel& addingCount() const noexcept { return *addingCount_; }
    QLabel& addingHint() const noexcept { return *addingHint_; }
    AddAnimationEffectMenu& addMenu() const noexcept { return *addMenu_; }
    QLabel& editingCount() const noexcept { return *editingCount_; }
    QWidget& header() const noexcept { return *header_; }
    ElidingLabel& headerName() const noexcept { return *headerName_; }
    ElidingLabel& headerEffect() const noexcept { return *headerEffect_; }
    QWidget& effectRow() const noexcept { return *effectRow_; }
    QComboBox& effectPicker() const noexcept { return *effectPicker_; }
    InspectorSegmentedPicker& triggerPicker() const noexcept { return *trigger_; }
    AnimationTimingSection& timing() const noexcept { return *timing_; }
    EasingInspectorSection& easing() const noexcept { return *easing_; }
    QWidget& previewRow() const noexcept { return *previewRow_; }
    QToolButton& playButton() const noexcept { return *play_; }
    QToolButton& restartButton() const noexcept { return *restart_; }
    ElidingLabel& timeText() const noexcept { return *time_; }
    QToolButton& deleteButton() const noexcept { return *delete_; }

  protected:
    void arrangeRows(const DesignNode& node) override;
    void resetLocalState() override;
    void changeEvent(QEvent* event) override;

  private:
    QWidget* makeHeader();
    QWidget* makeEffectRow();
    QWidget* makePreviewRow();
    void refreshFromSession();
    void showAdding(std::int64_t count);
    void showEditing(const EditorAnimationSummary& summary, std::int64_t count);
    void showEffectChoices(const EditorAnimationSummary& summary);
    void showPreview();
    void applyColors();

    EditorSession& session_;
    AnimationEffectPlacement placement_ = AnimationEffectPlacement::sequence;
    std::optional<NodeType> nodeType_;
    std::optional<EditorAnimationSummary> summary_;
    std::vector<std::pair<CanonicalText, std::string>> effectChoices_;
    QLabel* pageHint_;
    QLabel* addingCount_;
    QLabel* addingHint_;
    AddAnimationEffectMenu* addMenu_;
    QLabel* editingCount_;
    // Each row's parts before the row, as making the row sets them.
    QLabel* headerSymbol_ = nullptr;
    ElidingLabel* headerName_ = nullptr;
    ElidingLabel* headerEffect_ = nullptr;
    QWidget* header_;
    QLabel* effectLabel_ = nullptr;
    QComboBox* effectPicker_ = nullptr;
    QWidget* effectRow_;
    InspectorSegmentedPicker* trigger_;
    AnimationTimingSection* timing_;
    EasingInspectorSection* easing_;
    QToolButton* play_ = nullptr;
    QToolButton* restart_ = nullptr;
    ElidingLabel* time_ = nullptr;
    QToolButton* delete_ = nullptr;
    QWidget* previewRow_;
};

} // namespace zentik
