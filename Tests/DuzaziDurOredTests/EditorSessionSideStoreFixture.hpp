#pragma once

#include "DesignPersistence/ZentikProjectCodec.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"
#include "DuzaziDurOredTests/EditorSessionTestAccess.hpp"
#include "DuzaziDurOredTests/EditorSessionWorkspaceFixture.hpp"
#include "Platform/Files.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

namespace zentik::test_support {

// A session with a workspace document open, so that every edit is saved and can be read back through the
// project codec.
class EditorSessionSideStoreFixture : public EditorSessionWorkspaceFixture {
  protected:
    // Writes `project` (in the schema the codec reads) as "design.zentik" of a new workspace and opens that
    // workspace.
    std::unique_ptr<EditorSession> openProject(ZentikProject project) {
        project.schemaVersion = "0.1";
        const std::filesystem::path root = sandbox_.makeFolder("workspace-" + std::to_string(++workspaces_));
        ZentikProjectCodec().write(project, root / "design.zentik");
        std::unique_ptr<EditorSession> session = makeSession();
        session->openWorkspace(root);
        return session;
    }

    static std::filesystem::path documentURL(const EditorSession& session) {
        return *session.workspace()->activeDocumentURL;
    }
    static ZentikProject savedProject(const EditorSession& session) {
        return ZentikProjectCodec().read(documentURL(session));
    }
    static std::string savedText(const EditorSession& session) {
        return readFileText(documentURL(session), 1 << 24);
    }
    // Dates the file in the past as the session's own, so that the next save shows in its modification time.
    static void backdate(EditorSession& session) {
        setModificationTime(documentURL(session), knownInstant());
        EditorSessionTestAccess::snapshotActiveDocumentFile(session);
    }
    static bool savedSinceBackdate(const EditorSession& session) {
        return modificationTime(documentURL(session)) != knownInstant();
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
