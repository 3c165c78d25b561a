/*
 * Runs whole commands (export, patch apply, recover, brand preview) in a workspace planted with
 * links, FIFOs, devices and tracked project files, and checks where they may write. The link and
 * preview tests set their obstacle, snapshot the neighbouring folders, run the command and compare
 * both snapshots afterwards. A refused run must end with exit code 1 and one exact message on
 * standard error. Two runs through a link that stays inside the workspace succeed, which keeps the
 * refusals from being too broad.
 */
#include "BrandIconDocuments.hpp"
#include "CLITesting.hpp"
#include "CommandLineRun.hpp"
#include "ProjectFiles.hpp"

#include "Support/FolderSnapshot.hpp"
#include "ZentikCLI/Entry.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace zentik::cli {
namespace {

using namespace test_support;
namespace fs = std::filesystem;

// The rows that expect patch apply to succeed depend on the fixture project having a node text-1
// for this operation.
const std::string retitle =
    R"({"summary":"Retitle","operations":[{"op":"updateText","targetId":"text-1","text":"Hi"}]})";

// A workspace `ws` under Git, another workspace `other` under Git, and a folder `outside` under none, each
// holding a project; links planted in `ws` lead to the other two. Whatever a refused run did, `other` and
// `outside` must stay exactly as they were (bytes, inode and modification time of every entry, `.git`
// included), and `outside` must not have become a repository.
class WritePlaceTest : public ::testing::Test {
  protected:
    GitSandbox sandbox_;
    // Members are built in the order of declaration, so sandbox_ has to stay above the three
    // folders made from it.
    fs::path ws_ = sandbox_.makeFolder("ws");
    fs::path other_ = sandbox_.makeFolder("other");
    fs::path outside_ = sandbox_.makeFolder("outside");

    void SetUp() override {
        // The project and the patch are written before the commit, so they are already in the
        // history when a test begins.
        writeValidProject(ws_ / "poster.zentik");
        writeTextFile(ws_ / ".zentik/patches/retitle.json", retitle);
        git(ws_, {"init", "-q"});
        commitAll(ws_, "start");
        writeValidProject(other_ / "o.zentik");
        git(other_, {"init", "-q"});
        commitAll(other_, "start");
        // There is no git init for this folder, so a .git found here later can only come from the
        // command under test.
        writeValidProject(outside_ / "loose.zentik");
        writeTextFile(outside_ / "authorized_keys", "ssh-ed25519 AAAA keep\n");
    }

    // ws_ is passed as the folder to run in, which is why the argument lists can name
    // poster.zentik and the patch by relative paths.
    CommandLineRun run(const CLIArguments& arguments) const {
        return runCommandLineCapturing(commands(), arguments, ws_);
    }

    using Snapshot = std::map<std::string, test_support::EntryState>;
    Snapshot otherNow() const { return test_support::snapshotOf(other_); }
    Snapshot outsideNow() const { return test_support::snapshotOf(outside_); }

    // Take both snapshots after planting the obstacles and just before the run, or the test's own
    // changes would count against the command. The message is given without its final line break,
    // which is added here. Since the whole of standard error is compared, a second line of output
    // also fails.
    void expectRefused(const CommandLineRun& result, const std::string& message, const Snapshot& other,
                       const Snapshot& outside) const {
        EXPECT_EQ(result.standardError, message + "\n");
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(otherNow(), other);
        EXPECT_EQ(outsideNow(), outside);
        EXPECT_FALSE(fs::exists(outside_ / ".git"));
    }
};

TEST_F(WritePlaceTest, AnOutputPathThatIsALinkIsRefusedWithNothingWritten) {
    fs::create_directories(ws_ / "exports");
    fs::create_symlink(outside_ / "authorized_keys", ws_ / "exports/poster.png");
    fs::create_symlink(outside_, ws_ / "renders");
    fs::create_symlink(other_ / "o.zentik", ws_ / "candidate.zentik");
    // The target does not exist. A check that follows the link would see a free path, and writing
    // through it would create new.png in outside_.
    fs::create_symlink(outside_ / "new.png", ws_ / "dangling.png");
    const CLIArguments exportPNG{"export", "--document", "poster.zentik", "--format", "png", "--out"};
    const CLIArguments exportSVG{"export", "--document", "poster.zentik", "--format", "svg", "--out"};
    const CLIArguments applyOut{
        "patch", "apply", "--document", "poster.zentik", "--patch", ".zentik/patches/retitle.json", "--out"};
    // The link and target members are the two paths the message prints. The target appears as the
    // text stored in the link, which is absolute for the links planted here.
    struct Row {
        CLIArguments arguments;
        std::string out;
        std::string link;
        std::string target;
    };
    const std::vector<Row> rows = {
        {exportPNG, "exports/poster.png", (ws_ / "exports/poster.png").native(),
         (outside_ / "authorized_keys").native()},
        {exportPNG, "renders", (ws_ / "renders").native(), outside_.native()},
        {exportPNG, "dangling.png", (ws_ / "dangling.png").native(), (outside_ / "new.png").native()},
        {applyOut, "candidate.zentik", (ws_ / "candidate.zentik").native(), (other_ / "o.zentik").native()},
        // The caller's own redirection: `> build.log` would be replaced by the image.
        {exportSVG, "/dev/stdout", "/dev/stdout", "/proc/self/fd/1"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.out);
        // Taken anew for each row, so a change is charged to the run that made it.
        const Snapshot other = otherNow();
        const Snapshot outside = outsideNow();
        const std::string before = readBytes(ws_ / "poster.zentik");
        // The row is const, so its list is copied. The shared lists end in --out, and the path
        // appended next becomes the value of that option.
        CLIArguments arguments = row.arguments;
        arguments.push_back(row.out);

        const CommandLineRun result = run(arguments);

        expectRefused(result,
                      "Output path is a symbolic link: " + row.link + " -> " + row.target +
                          ". Nothing was written.",
                      other, outside);
        EXPECT_EQ(result.standardOutput, "");
        // Writing a temporary file and renaming it over the path would spare the target but
        // replace the link, so the link itself must still be there.
        EXPECT_TRUE(fs::is_symlink(row.link));
        EXPECT_EQ(readBytes(ws_ / "poster.zentik"), before);
    }
}

TEST_F(WritePlaceTest, ADocumentOrRecoveryTargetLinkedOutOfItsWorkspaceIsRefused) {
    fs::create_directories(ws_ / "S");
    // Relative link text counts from the folder that holds the link: from ws/S, two steps up reach
    // the sandbox, then other/o.zentik. The message repeats this text as stored, not resolved.
    fs::create_symlink("../../other/o.zentik", ws_ / "S/s.zentik");
    fs::create_symlink("../../outside/loose.zentik", ws_ / "S/loose.zentik");
    fs::create_symlink("../other", ws_ / "linked-other");
    // A broken file in `other` that its history could restore.
    writeTextFile(other_ / "o.zentik", "{}");
    // The link member is relative to ws_ and names the offending link, which need not be the path
    // asked for. A request for linked-other/o.zentik is refused on account of linked-other.
    struct Row {
        CLIArguments arguments;
        std::string link;
        std::string target;
    };
    const std::vector<Row> rows = {
        {{"patch", "apply", "--document", "S/s.zentik", "--patch", ".zentik/patches/retitle.json",
          "--message", "Retitle"},
         "S/s.zentik",
         "../../other/o.zentik"},
        {{"patch", "apply", "--document", "S/loose.zentik", "--patch", ".zentik/patches/retitle.json",
          "--message", "Retitle"},
         "S/loose.zentik",
         "../../outside/loose.zentik"},
        {{"recover", "S/s.zentik"}, "S/s.zentik", "../../other/o.zentik"},
        {{"recover", "linked-other"}, "linked-other", "../other"},
        // A linked folder inside the workspace on the way to the document.
        {{"patch", "apply", "--document", "linked-other/o.zentik", "--patch", ".zentik/patches/retitle.json",
          "--message", "Retitle"},
         "linked-other",
         "../other"},
        {{"recover", "linked-other/o.zentik"}, "linked-other", "../other"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.link);
        const Snapshot other = otherNow();
        const Snapshot outside = outsideNow();
        // The workspace is compared as well, .git included, so a checkpoint or a recovery copy
        // made before the refusal would show.
        const Snapshot workspace = test_support::snapshotOf(ws_);

        const CommandLineRun result = run(row.arguments);

        expectRefused(result,
                      "Path is a symbolic link that leads outside its workspace " + ws_.native() + ": " +
                          (ws_ / row.link).native() + " -> " + row.target + ". Nothing was written.",
                      other, outside);
        EXPECT_EQ(test_support::snapshotOf(ws_), workspace);
    }
}

// The preview's files pass the output check before the first is written, so nothing at all is written when
// one of them is a link, a FIFO or a device.
TEST_F(WritePlaceTest, APreviewFileThatIsNoPlainFileStopsThePreviewBeforeAnyWrite) {
    // The preview needs a document with a page named App Icon, which the poster from SetUp is not
    // used for.
    writeProject(ws_ / "icon.zentik", wellFormedIconDocument());
    const fs::path prev = ws_ / "prev";
    // Each row puts one obstacle at a name the preview writes; the message must give that path,
    // whichever position the file has in the set.
    struct Row {
        std::string name;
        std::string kind; // "link", "fifo" or "device"
        std::string message;
    };
    const std::string notRegular = "Output path exists and is not a regular file: ";
    const std::vector<Row> rows = {
        {"1024.png", "fifo", notRegular + (prev / "1024.png").native()},
        {"report.json", "fifo", notRegular + (prev / "report.json").native()},
        {"16.png", "link",
         "Output path is a symbolic link: " + (prev / "16.png").native() + " -> " +
             (outside_ / "authorized_keys").native()},
        // Last, since a run that may not create devices skips from here on.
        {"512.png", "device", notRegular + (prev / "512.png").native()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each round starts from an empty folder with a single obstacle, which the entry count
        // after the run relies on.
        fs::remove_all(prev);
        fs::create_directories(prev);
        const fs::path place = prev / row.name;
        if (row.kind == "link") {
            fs::create_symlink(outside_ / "authorized_keys", place);
        } else if (row.kind == "fifo") {
            // Opening a FIFO for writing waits until a reader appears, so a run that opened its
            // outputs before looking at them could hang here.
            ASSERT_EQ(::mkfifo(place.c_str(), 0600), 0);
        } else if (::mknod(place.c_str(), S_IFCHR | 0600, ::makedev(1, 3)) != 0) {
            GTEST_SKIP() << "this user cannot create a device node (mknod needs root)";
        }
        const Snapshot other = otherNow();
        const Snapshot outside = outsideNow();

        const CommandLineRun result =
            run({"brand", "preview", "--document", "icon.zentik", "--page", "App Icon", "--out", "prev"});

        expectRefused(result, row.message + ". Nothing was written.", other, outside);
        // The obstacle is the one entry allowed. Had the run written 16.png before it met the FIFO
        // at 1024.png, the count would be 2.
        EXPECT_EQ(test_support::snapshotOf(prev).size(), 1U);
        struct stat status {};
        // lstat describes the entry itself. stat would follow the 16.png link to authorized_keys,
        // a regular file, and the check below would fail for a link that is still in place.
        ASSERT_EQ(::lstat(place.c_str(), &status), 0);
        EXPECT_FALSE(S_ISREG(status.st_mode));
    }
}

// An output below a linked folder of the workspace may land only inside the workspace's repository, and a
// candidate never replaces a project file Git tracks.
TEST_F(WritePlaceTest, AnOutputBelowALinkedFolderStaysInItsRepositoryAndNeverReplacesATrackedProject) {
    fs::create_symlink("../other", ws_ / "cands");
    fs::create_symlink("../outside", ws_ / "exports");
    // The link inner leads to a folder of the same workspace and is the permitted counterpart to
    // cands and exports.
    fs::create_directories(ws_ / "renders/real");
    fs::create_symlink("renders/real", ws_ / "inner");
    // The copy is committed because the rule for candidates rests on tracking: kept.zentik is
    // refused, while the new inner/candidate.zentik is accepted with the same extension.
    fs::copy_file(ws_ / "poster.zentik", ws_ / "kept.zentik");
    commitAll(ws_, "keep");
    const CLIArguments exportPNG{"export", "--document", "poster.zentik", "--format", "png", "--out"};
    const CLIArguments applyOut{
        "patch", "apply", "--document", "poster.zentik", "--patch", ".zentik/patches/retitle.json", "--out"};
    const std::string leaves =
        "Path is a symbolic link that leads outside its workspace " + ws_.native() + ": ";
    struct Row {
        CLIArguments arguments;
        std::string out;
        std::string message; // empty: the run succeeds
    };
    // The first two rows ask for an existing and a new file below cands. Both get the same
    // message, which names the folder link and not the file.
    const std::vector<Row> rows = {
        {applyOut, "cands/o.zentik",
         leaves + (ws_ / "cands").native() + " -> ../other. Nothing was written."},
        {applyOut, "cands/new.zentik",
         leaves + (ws_ / "cands").native() + " -> ../other. Nothing was written."},
        {exportPNG, "exports/authorized_keys",
         leaves + (ws_ / "exports").native() + " -> ../outside. Nothing was written."},
        {applyOut, "kept.zentik",
         "Output path is a .zentik project file that Git tracks: " + (ws_ / "kept.zentik").native() +
             ". Nothing was written."},
        {exportPNG, "inner/poster.png", ""},
        {applyOut, "inner/candidate.zentik", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.out);
        const Snapshot other = otherNow();
        const Snapshot outside = outsideNow();
        const std::string kept = readBytes(ws_ / "kept.zentik");
        CLIArguments arguments = row.arguments;
        arguments.push_back(row.out);

        const CommandLineRun result = run(arguments);

        if (row.message.empty()) {
            EXPECT_EQ(result.exitCode, 0) << result.standardError;
            // The output must arrive at the far end of the link: inner/poster.png has to be found
            // as renders/real/poster.png.
            EXPECT_TRUE(fs::is_regular_file(ws_ / "renders/real" / fs::path(row.out).filename()));
            continue;
        }
        expectRefused(result, row.message, other, outside);
        EXPECT_EQ(result.standardOutput, "");
        EXPECT_EQ(readBytes(ws_ / "kept.zentik"), kept);
    }
}

// A committed project keeps its bytes whatever the letter case of its extension: an export never replaces
// one, and a candidate never replaces one Git tracks.
TEST_F(WritePlaceTest, AProjectFileInAnyLetterCaseIsNeverReplaced) {
    const CLIArguments exportPNG{"export", "--document", "poster.zentik", "--format", "png", "--out"};
    const CLIArguments applyOut{
        "patch", "apply", "--document", "poster.zentik", "--patch", ".zentik/patches/retitle.json", "--out"};
    // The three names are separate files on a case-sensitive file system. copy_file throws when
    // its target exists, so where letter case is ignored the second copy would end the test.
    for (const std::string name : {"kept.zentik", "KEPT.ZENTIK", "Kept.Zentik"}) {
        fs::copy_file(ws_ / "poster.zentik", ws_ / name);
    }
    commitAll(ws_, "keep");
    struct Row {
        CLIArguments arguments;
        std::string out;
        std::string message;
    };
    // The two commands refuse on different grounds: the export message speaks of the file's name,
    // the patch message of Git tracking it. Running each spelling through both shows that neither
    // rule depends on a lower-case extension.
    const std::vector<Row> rows = {
        {exportPNG, "kept.zentik", "Output path has the name of a .zentik project file: "},
        {exportPNG, "KEPT.ZENTIK", "Output path has the name of a .zentik project file: "},
        {exportPNG, "Kept.Zentik", "Output path has the name of a .zentik project file: "},
        {applyOut, "kept.zentik", "Output path is a .zentik project file that Git tracks: "},
        {applyOut, "KEPT.ZENTIK", "Output path is a .zentik project file that Git tracks: "},
        {applyOut, "Kept.Zentik", "Output path is a .zentik project file that Git tracks: "},
    };
    for (const Row& row : rows) {
        // The command word belongs in the trace because each path occurs in two rows.
        SCOPED_TRACE(row.arguments.front() + " " + row.out);
        const std::string kept = readBytes(ws_ / row.out);
        CLIArguments arguments = row.arguments;
        arguments.push_back(row.out);

        const CommandLineRun result = run(arguments);

        EXPECT_EQ(result.standardOutput, "");
        EXPECT_EQ(result.standardError, row.message + (ws_ / row.out).native() + ". Nothing was written.\n");
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(readBytes(ws_ / row.out), kept);
    }
}

} // namespace
} // namespace zentik::cli
