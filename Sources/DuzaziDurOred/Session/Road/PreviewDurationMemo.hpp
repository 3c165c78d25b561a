#pragma once

#include "DesignAnimation/AnimationID.hpp"
#include "DuzaziDurOred/Session/State/EditorSessionObservation.hpp"

#include <optional>

namespace zentik {

struct EditorState;

// The animation preview's length as last worked out, for the playback tick, which reads it 60 times a second:
// worked out again only after a reported change of a field it reads, or for another selected animation. A
// cache of observed fields, not observed itself.
class PreviewDurationMemo {
  public:
    // Forgets the kept length when the changed field is one animationPreviewDuration reads.
    void noteChange(EditorSessionField field) noexcept;
    // The kept length while nothing it reads changed and the timeline selects the same animation; else
    // animationPreviewDuration(state), kept.
    double duration(const EditorState& state);

  private:
    struct Kept {
        std::optional<AnimationID> selectedAnimationId;
        double duration = 1;
    };
    std::optional<Kept> kept_;
};

} // namespace zentik
