#pragma once

#include "DesignPersistence/ZentikProjectCodec.hpp"
#include "DuzaziDurOredTests/EditorSessionProjects.hpp"
#include "DuzaziDurOredTests/EditorSessionTestAccess.hpp"
#include "DuzaziDurOredTests/EditorSessionWorkspaceFixture.hpp"
#include "Platform/Files.hpp"

#include <filesystem>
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
    // first page. The file is dated knownInstant(), a time the session knows as its own.
    std::unique_ptr<EditorSession> openedWith(DesignDocument document,
                                              std::vector<DesignAnimation> animations) {
        const std::filesystem::path root = sandbox_.makeFolder("work-" + std::to_string(workspaceCount_++));
        ZentikProject project = projectOf(std::move(document), std::move(animations));
        project.schemaVersion = "0.1";
        documentURL_ = root / "animated.zentik";
        ZentikProjectCodec().write(project, documentURL_);
        std::unique_ptr<EditorSession> session = makeSession();
        session->openWorkspace(root);
        setModificationTime(documentURL_, knownInstant());
        EditorSessionTestAccess::snapshotActiveDocumentFile(*session);
        return session;
    }
    std::vector<DesignAnimation> savedAnimations() const {
        return ZentikProjectCodec().read(documentURL_).animations;
    }
    bool fileRewritten() const { return modificationTime(documentURL_) != knownInstant(); }
    static void setPlayHead(EditorSession& session, double scrubTime, bool isPlaying) {
        AnimationTimelineState timeline = session.animationTimeline();
        timeline.scrubTime = scrubTime;
        timeline.isPlaying = isPlaying;
        EditorSessionTestAccess::setAnimationTimeline(session, std::move(timeline));
    }

    std::filesystem::path documentURL_;

  private:
    int workspaceCount_ = 0;
};

} // namespace zentik::test_support
