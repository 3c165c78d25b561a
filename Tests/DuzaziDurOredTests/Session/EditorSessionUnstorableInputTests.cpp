/*
 * Feeds an editor session values its project file cannot hold and checks what each attempt leaves
 * behind. A table pairs each way in with its outcome: a command error of a given case, a value
 * ignored without an error, or an import that goes through under a repaired name. Every row gets
 * its own workspace, records the session's state, runs its action and compares. For an import, the
 * new asset is checked in place of the unchanged document and file. An ordinary rename then has to
 * save and decode, which shows that the attempt does not block later edits.
 */
#include "DesignCommands/CommandErrors.hpp"
#include "DesignCommands/CommentCommands.hpp"
#include "DesignPersistence/ZentikProjectCodec.hpp"
#include "DuzaziDurOredTests/EditorSessionWorkspaceFixture.hpp"
#include "Platform/Files.hpp"
#include "Support/ImageHeaderBytes.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zentik {
namespace {

using test_support::attach;
using test_support::makeNode;

// Named apart from other sources' constants: the debug build compiles a target's sources together.
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
// Negated in one row as well, so infinities of both signs are tried.
constexpr double unbounded = std::numeric_limits<double>::infinity();
// "café" in Latin-1, as a Linux file name may spell it.
const std::string latinCafe = "caf\xE9";
// The lone byte E9 opens a three-byte UTF-8 sequence that never continues, so it is replaced by
// U+FFFD, whose UTF-8 form is EF BF BD: four bytes become six.
const std::string repairedCafe = "caf\xEF\xBF\xBD";

// Adds the project each row starts from and a helper that alters one tool's creation options.
class EditorSessionUnstorableInputTest : public test_support::EditorSessionWorkspaceFixture {
  protected:
    // page > box (rect), label (text); comment "c1" pinned at a point.
    static ZentikProject boxLabelAndComment() {
        ZentikProject project = projectWithPage("page");
        attach(project.document, NodeID("page"), makeNode("box", NodeType::rect, "Box"));
        DesignNode label = makeNode("label", NodeType::text, "Label");
        label.authored.text = "Hello";
        attach(project.document, NodeID("page"), label);
        // The map key and the comment's own id are the same text; the rows that edit or answer a
        // comment find it as c1.
        project.document.comments.insertOrAssign(CanonicalText("c1"),
                                                 DesignComment{.id = CommentID("c1"),
                                                               .body = "Look",
                                                               .anchor = CommentAnchor::point(Point{1, 2})});
        return project;
    }

    static EditorCreationOptions with(EditorTool tool, const EditorSession& session,
                                      const std::function<void(EditorCreationOptions&)>& change) {
        // A copy of the session's current options, so only the field that change touches differs,
        // and the session sees nothing until setCreationOptions is called.
        EditorCreationOptions options = session.creationOptionsByTool().at(tool);
        change(options);
        return options;
    }
};

// Whatever enters the session must be something its project file can hold: a comment anchor that is not
// finite and a text that is not UTF-8 are refused by the commands (the road of patches too), creation
// options that are not finite are ignored, and a name taken from a file name has its bad bytes replaced.
// Nothing refused changes the document or the file, and the next edit saves a file that decodes.
TEST_F(EditorSessionUnstorableInputTest, NothingEntersThatTheProjectFileCannotHold) {
    struct Row {
        std::string name;
        std::function<void(EditorSession&, const std::filesystem::path& root)> enter;
        // The command error's case; none when the value is ignored or the import goes through.
        std::optional<CommandError::Case> refusal;
        // The name of the asset an import makes.
        std::optional<std::string> importedName;
    };
    using Case = CommandError::Case;
    const std::vector<Row> rows = {
        {"comment at a NaN point",
         [](EditorSession& s, auto&) {
             s.createComment(Point{notANumber, 1}, "x");
         },
         Case::invalidCommentAnchor},
        {"comment on an infinitely wide rect",
         [](EditorSession& s, auto&) {
             // The origin is valid and only the width is infinite, so checking the rect's corner
             // alone would let this through.
             s.createComment(CommentAnchor::rect(Rect{0, 0, unbounded, 1}), "x");
         },
         Case::invalidCommentAnchor},
        {"comment at a NaN point on a node",
         [](EditorSession& s, auto&) {
             s.createComment(CommentAnchor::pointOnNode(Point{notANumber, 0}, NodeID("box")), "x");
         },
         Case::invalidCommentAnchor},
        {"comment command dispatched as a patch does",
         [](EditorSession& s, auto&) {
             // Skips createComment, so the refusal has to come from the command itself. The id
             // differs from c1, which rules out a clash of ids as the cause.
             s.dispatch(
                 CreateCommentCommand(DesignComment{.id = CommentID("agent"),
                                                    .body = "x",
                                                    .anchor = CommentAnchor::point(Point{0, -unbounded})}));
         },
         Case::invalidCommentAnchor},
        {"NaN corner radius",
         [](EditorSession& s, auto&) {
             // No error is expected; the proof is the later comparison of creationOptionsByTool
             // with its snapshot.
             s.setCreationOptions(with(EditorTool::rect, s, [](auto& o) { o.cornerRadius = notANumber; }),
                                  EditorTool::rect);
         },
         std::nullopt},
        {"infinite stroke width",
         [](EditorSession& s, auto&) {
             s.setCreationOptions(with(EditorTool::rect, s, [](auto& o) { o.strokeWidth = unbounded; }),
                                  EditorTool::rect);
         },
         std::nullopt},
        {"infinite text size",
         [](EditorSession& s, auto&) {
             s.setCreationOptions(with(EditorTool::text, s, [](auto& o) { o.textSize = unbounded; }),
                                  EditorTool::text);
         },
         std::nullopt},
        {"NaN gradient fill",
         [](EditorSession& s, auto&) {
             s.setCreationOptions(with(EditorTool::frame, s,
                                       [](auto& o) {
                                           // The bad number sits inside the paint, so checking
                                           // only the plain number fields of the options would
                                           // miss it.
                                           o.fill = Paint::radialGradient({}, Point{0.5, 0.5}, notANumber);
                                       }),
                                  EditorTool::frame);
         },
         std::nullopt},
        {"rename", [](EditorSession& s, auto&) { s.renameNode(NodeID("box"), latinCafe); },
         Case::invalidText},
        {"text", [](EditorSession& s, auto&) { s.updateText(NodeID("label"), latinCafe); },
         Case::invalidText},
        {"paste", [](EditorSession& s, auto&) { s.pasteText(latinCafe); }, Case::invalidText},
        {"comment body",
         [](EditorSession& s, auto&) {
             s.createComment(Point{1, 1}, latinCafe);
         },
         Case::invalidText},
        {"edited comment body",
         [](EditorSession& s, auto&) { s.updateCommentBody(CommentID("c1"), latinCafe); }, Case::invalidText},
        {"reply author", [](EditorSession& s, auto&) { s.addCommentReply(CommentID("c1"), "ok", latinCafe); },
         Case::invalidText},
        {"component name", [](EditorSession& s, auto&) { s.createComponentFromSelection(latinCafe); },
         Case::invalidText},
        {"image file from outside",
         [this](EditorSession& s, auto&) {
             // Written under the raw Latin-1 bytes, which Linux accepts in a file name. It lies
             // outside the workspace, so the import has to bring it in.
             const std::filesystem::path file = sandbox_.makeFolder("outside") / (latinCafe + ".png");
             writeFileAtomically(file, test_support::pngHeader(4, 3));
             s.importImageFile(file);
         },
         std::nullopt, repairedCafe},
        {"image file of the workspace",
         [](EditorSession& s, const std::filesystem::path& root) {
             writeFileAtomically(root / (latinCafe + ".png"), test_support::pngHeader(4, 3));
             s.importWorkspaceImage(latinCafe + ".png");
         },
         std::nullopt, repairedCafe},
    };
    // Numbers the workspaces w-0, w-1 and so on, so no row sees what an earlier one wrote.
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::filesystem::path root =
            workspaceHolding("w-" + std::to_string(index++), boxLabelAndComment(), "a.zentik");
        const std::unique_ptr<EditorSession> session = openedIn(makeSession(), root);
        // The component row works on the selection; with nothing selected it could fail for a
        // reason other than its name.
        session->select(NodeID("box"));
        // The snapshots are taken after opening and selecting, so neither counts as a change made
        // by the row.
        const DesignDocument document = session->document();
        const std::string file = savedText(*session);
        const auto options = session->creationOptionsByTool();
        const auto components = session->componentSummaries();

        try {
            row.enter(*session, root);
            // Reached only when nothing was thrown, which is right for ignored options and imports
            // and a failure for rows that expect a refusal.
            EXPECT_FALSE(row.refusal) << "no error";
        } catch (const CommandError& error) {
            // Guards the dereference below. A failed ASSERT leaves the whole test, so later rows
            // do not run.
            ASSERT_TRUE(row.refusal) << error.what();
            EXPECT_EQ(error.errorCase(), *row.refusal) << error.what();
        } catch (const Error& error) {
            // Handlers are tried in order, so command errors were taken above. Any other Error
            // counts as a value that got past the commands, and the rest of this row is skipped.
            ADD_FAILURE() << "accepted, then failed to save: " << error.what();
            continue;
        }
        EXPECT_FALSE(session->hasUnpersistedDocumentChanges());
        EXPECT_EQ(session->creationOptionsByTool(), options);
        EXPECT_EQ(session->componentSummaries(), components);
        if (row.importedName) {
            const ZentikProject saved = savedProject(*session);
            // Stops the test before begin() is dereferenced on an empty map.
            ASSERT_EQ(saved.document.assets.size(), 1U);
            const ImageAsset& asset = saved.document.assets.imagesById().begin()->second;
            EXPECT_EQ(asset.name.raw(), *row.importedName);
            // The recorded path and the file on disk must carry the same repaired name, or the
            // asset would point at nothing.
            EXPECT_EQ(asset.source, AssetSource::localPath("Assets/" + *row.importedName + ".png"));
            EXPECT_TRUE(std::filesystem::is_regular_file(root / "Assets" / (*row.importedName + ".png")));
        } else {
            EXPECT_EQ(session->document(), document);
            EXPECT_EQ(savedText(*session), file);
        }

        // A valid edit on top of the attempt: a bad value still held by the session would show up
        // in this save or in decoding the file.
        session->renameNode(NodeID("box"), "Renamed");
        EXPECT_FALSE(session->hasUnpersistedDocumentChanges());
        const ZentikProject saved = savedProject(*session);
        EXPECT_NO_THROW(saved.document.validateTreeIntegrity());
        EXPECT_EQ(saved.document.find(NodeID("box"))->name, "Renamed");
    }
}

} // namespace
} // namespace zentik
