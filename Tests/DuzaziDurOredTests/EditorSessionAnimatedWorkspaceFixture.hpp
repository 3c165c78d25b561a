#pragma once

#include "DuzaziDurOredTests/EditorSessionProjects.hpp"
#include "DuzaziDurOredTests/EditorSessionWorkspaceFixture.hpp"
#include "Support/EditorSessionTestAccess.hpp"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zentik::test_support {

// A session on a workspace document with animations, for the edits that save at once: what they wrote is
// read back through the codec, and whether they wrote at all shows in the file's date.
class EditorSessionAnimatedWorkspaceFixture : public EditorSessionWorkspaceFixture {
  protected:
    // A new workspace whose one document holds `document` and the animations, opened by a new session on the
    // first page and backdated.
    std::unique_ptr<EditorSession> openedWith(DesignDocument document,
                                              std::vector<DesignAnimation> animations) {
        std::unique_ptr<EditorSession> session =
            openedIn(makeSession(), workspaceHolding("work-" + std::to_string(workspaceCount_++),
                                                     projectOf(std::move(document), std::move(animations)),
                                                     "animated.zentik"));
        backdate(*session);
        return session;
    }
    static void setPlayHead(EditorSession& session, double scrubTime, bool isPlaying) {
        AnimationTimelineState timeline = session.animationTimeline();
        timeline.scrubTime = scrubTime;
        timeline.isPlaying = isPlaying;
        EditorSessionTestAccess::setAnimationTimeline(session, std::move(timeline));
    }

  private:
    int workspaceCount_ = 0;
};

} // namespace zentik::test_support
