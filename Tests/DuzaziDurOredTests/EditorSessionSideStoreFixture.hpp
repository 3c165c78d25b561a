#pragma once

#include "DuzaziDurOred/Session/EditorSession.hpp"
#include "DuzaziDurOredTests/EditorSessionWorkspaceFixture.hpp"
#include "Support/EditorSessionTestAccess.hpp"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

namespace zentik::test_support {

// A session with a workspace document open, so that every edit is saved and can be read back through the
// project codec; and a way to make the next save fail.
class EditorSessionSideStoreFixture : public EditorSessionWorkspaceFixture {
  protected:
    // A new workspace holding `project` as "design.zentik", open in a new session.
    std::unique_ptr<EditorSession> openProject(ZentikProject project) {
        return openedIn(makeSession(), workspaceHolding("workspace-" + std::to_string(++workspaces_),
                                                        std::move(project), "design.zentik"));
    }

    // Puts a folder where the document is, known to the session, so that the next save fails to write.
    static void blockSaving(EditorSession& session) {
        std::filesystem::remove(documentURL(session));
        std::filesystem::create_directories(documentURL(session) / "occupied");
        EditorSessionTestAccess::snapshotActiveDocumentFile(session);
    }

  private:
    std::size_t workspaces_ = 0;
};

} // namespace zentik::test_support
