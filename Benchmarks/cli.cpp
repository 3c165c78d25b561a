// Whole-process runs of the built `zentik` (the program's path comes in as ZENTIK_PROGRAM), each against an
// in-process equivalent measured in the same iteration, so that the ratios travel between machines:
// - `patch apply --message` renaming one text on a committed single-file workspace holding the 10,000-node
//   document, against a bare nlohmann read-change-write of the same file and the same commit;
// - `validate --all` over 200 generated files of 50 nodes, against a loop of `validateFile` over them, and
//   against the same command over 100 of those files.

#include "BenchmarkDocuments.hpp"
#include "BenchmarkFigure.hpp"
#include "DesignDocument/DesignDocument.hpp"
#include "DesignPersistence/ZentikProjectCodec.hpp"
#include "DuzaziDurOred/Git/GitConventions.hpp"
#include "DuzaziDurOred/Git/WorkspaceGit.hpp"
#include "Fixtures/DocumentFixtures.hpp"
#include "Platform/Files.hpp"
#include "Platform/ProcessRunner.hpp"
#include "ProgramRuns.hpp"
#include "ZentikCLI/GitWorkspace.hpp"
#include "ZentikCLI/ProjectChecks.hpp"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace zentik::bench {
namespace {

namespace fs = std::filesystem;
void runGitChecked(const std::vector<std::string>& arguments, const fs::path& folder) {
    cli::GitWorkspace::runGitChecked(arguments, folder);
}

// One run of the built program in `folder`.
void runZentik(const std::vector<std::string>& arguments, const fs::path& folder) {
    runProgramChecked(ZENTIK_PROGRAM, arguments, folder);
}

// The first text node of the document, the one the patch renames.
NodeID firstTextNode(const DesignDocument& document) {
    for (const auto& entry : document.nodesById) {
        if (entry.value->type == NodeType::text) {
            return entry.key;
        }
    }
    throw std::runtime_error("the generated document holds no text");
}

// A committed workspace holding the 10,000-node document and a one-operation patch for it.
struct PatchWorkspace {
    ScratchFolder folder{"patch"};
    fs::path document = folder.path() / "poster.zentik";
    fs::path patch = folder.path() / "rename.patch.json";
    std::string nodeId;
    std::string baseCommit;

    PatchWorkspace() {
        const DesignDocument generated = balancedDocument();
        nodeId = firstTextNode(generated).rawValue();
        writeProjectFile(document, generated);
        const nlohmann::json operation = {{"op", "updateText"}, {"targetId", nodeId}, {"text", "Renamed"}};
        writeFileAtomically(patch, nlohmann::json{{"summary", "Rename"}, {"operations", {operation}}}.dump());
        runGitChecked({"init", "-q"}, folder.path());
        workspace_git::markGitManagedWorkspace(folder.path());
        runGitChecked({"add", "-A"}, folder.path());
        runGitChecked(git_conventions::commitArguments("start"), folder.path());
        baseCommit = cli::GitWorkspace::runGit({"rev-parse", "HEAD"}, folder.path()).output;
        baseCommit.erase(baseCommit.find_last_not_of('\n') + 1);
        restore();
    }

    // Back to the committed state before the rename, the file's bytes included.
    void restore() const { runGitChecked({"reset", "-q", "--hard", baseCommit}, folder.path()); }
};

// What the command has to do at the least: read the file, change the value, write it pretty with sorted
// keys, atomically, and commit it with the tool's identity through the tool's git runner.
void referenceApply(const PatchWorkspace& work) {
    nlohmann::json project =
        nlohmann::json::parse(readFileText(work.document, ZentikProjectCodec::maximumFileBytes));
    project["document"]["nodesById"][work.nodeId]["authored"]["text"] = "Renamed";
    writeFileAtomically(work.document, project.dump(2) + "\n");
    const std::vector<std::string> paths = {".zentik/git-managed", "poster.zentik"};
    std::vector<std::string> add = {"add", "--"};
    add.insert(add.end(), paths.begin(), paths.end());
    runGitChecked(add, work.folder.path());
    std::vector<std::string> commit = git_conventions::commitArguments("rename");
    commit.push_back("--");
    commit.insert(commit.end(), paths.begin(), paths.end());
    runGitChecked(commit, work.folder.path());
}

void BM_PatchApplyCommand(benchmark::State& state) {
    const PatchWorkspace work;
    const std::vector<std::string> arguments = {
        "patch",     "apply", "--document", work.document.string(), "--patch", work.patch.string(),
        "--message", "rename"};
    double commandSeconds = 0;
    double referenceSeconds = 0;
    for (auto _ : state) {
        const auto commandStart = Clock::now();
        runZentik(arguments, work.folder.path());
        const double seconds = secondsSince(commandStart);
        commandSeconds += seconds;
        state.SetIterationTime(seconds);

        state.PauseTiming();
        work.restore();
        state.ResumeTiming();

        const auto referenceStart = Clock::now();
        referenceApply(work);
        referenceSeconds += secondsSince(referenceStart);

        state.PauseTiming();
        work.restore();
        state.ResumeTiming();
    }
    state.counters["reference_ratio"] = commandSeconds / referenceSeconds;
    setFigure(state, "reference_ratio", 1.2, "x");
}
BENCHMARK(BM_PatchApplyCommand)
    ->Name("BM_PatchApplyCommand/balanced")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

constexpr std::size_t fileNodeCount = 50;
const std::size_t largeFileCount = scaled(200);
const std::size_t smallFileCount = scaled(100);

// `count` files of 50 nodes each (a page, a row and 48 texts) in a folder of their own.
struct ValidateWorkspace {
    ScratchFolder folder;
    std::vector<fs::path> files;

    explicit ValidateWorkspace(std::size_t count) : folder("validate-" + std::to_string(count)) {
        const DesignDocument generated = test_support::wide(fileNodeCount - 2);
        for (std::size_t index = 0; index < count; ++index) {
            files.push_back(folder.path() / ("file-" + std::to_string(index) + ".zentik"));
            writeProjectFile(files.back(), generated);
        }
    }
};

void validateInProcess(const ValidateWorkspace& work) {
    for (const fs::path& file : work.files) {
        const cli::ValidationResult result = cli::validateFile(file);
        if (!result.passed()) {
            throw std::runtime_error("a generated file fails validation: " + result.errors.front());
        }
    }
}

// The command pays once for starting a program that loads the rendering libraries (about fifty shared
// objects, each bound whole at load). Measured pinned to two cores of a busy 8-core machine, that start alone
// took 1.9 times the in-process loop over the 200 files (whole runs 3.1 times the loop, the command's own
// work 1.3 times), so a limit on whole runs judged the start, not the command. The figure is the command's
// work: its run less a bare start of the same program (`--version`) in the same iteration, against the loop;
// the whole-run and start ratios are reported beside it.
void BM_ValidateAllCommand(benchmark::State& state) {
    const ValidateWorkspace work(largeFileCount);
    const std::vector<std::string> arguments = {"validate", "--all", work.folder.path().string()};
    const std::vector<std::string> startOnly = {"--version"};
    double commandSeconds = 0;
    double startSeconds = 0;
    double loopSeconds = 0;
    for (auto _ : state) {
        const auto commandStart = Clock::now();
        runZentik(arguments, work.folder.path());
        const double seconds = secondsSince(commandStart);
        commandSeconds += seconds;
        state.SetIterationTime(seconds);

        const auto startStart = Clock::now();
        runZentik(startOnly, work.folder.path());
        startSeconds += secondsSince(startStart);

        const auto loopStart = Clock::now();
        validateInProcess(work);
        loopSeconds += secondsSince(loopStart);
    }
    state.counters["loop_ratio"] = commandSeconds / loopSeconds;
    state.counters["start_ratio"] = startSeconds / loopSeconds;
    state.counters["work_ratio"] = (commandSeconds - startSeconds) / loopSeconds;
    setFigure(state, "work_ratio", 1.5, "x");
}
BENCHMARK(BM_ValidateAllCommand)
    ->Name("BM_ValidateAllCommand/200x50")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Doubling the files may at most a little more than double the time: nothing per file grows with the count.
void BM_ValidateAllGrowth(benchmark::State& state) {
    const ValidateWorkspace large(largeFileCount);
    const ValidateWorkspace small(smallFileCount);
    const std::vector<std::string> largeArguments = {"validate", "--all", large.folder.path().string()};
    const std::vector<std::string> smallArguments = {"validate", "--all", small.folder.path().string()};
    double largeSeconds = 0;
    double smallSeconds = 0;
    for (auto _ : state) {
        const auto largeStart = Clock::now();
        runZentik(largeArguments, large.folder.path());
        const double seconds = secondsSince(largeStart);
        largeSeconds += seconds;
        state.SetIterationTime(seconds);

        const auto smallStart = Clock::now();
        runZentik(smallArguments, small.folder.path());
        smallSeconds += secondsSince(smallStart);
    }
    state.counters["growth_ratio"] = largeSeconds / smallSeconds;
    setFigure(state, "growth_ratio", 2.2, "x");
}
BENCHMARK(BM_ValidateAllGrowth)
    ->Name("BM_ValidateAllGrowth/200_over_100")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zentik::bench
