#include "DesignPersistence/ZentikProjectCodec.hpp"
#include "DesktopProgramFixture.hpp"
#include "DuzaziDurOred/Workspace/WorkspaceWriteLock.hpp"
#include "Platform/ProcessRunner.hpp"
#include "ScreenPictures.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <csignal>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace zentik {
namespace {

using namespace test_support;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Places in the editor window, which opens at the screen's top left at 1280 × 800 with a fresh config's
// column widths (project 320, work 340); x from the right edge where the work column sets it.
constexpr int createNewProjectX = 230; // in the welcome window
constexpr int createNewProjectY = 303;
constexpr int workColumnWidth = 340;
constexpr int titleBandY = 43;
constexpr int terminalTabFromRight = 119;
constexpr int designTabFromRight = 286;
constexpr int exportMenuFromRight = 370;
constexpr int zoomMenuFromCanvasRight = 88;
constexpr int animateSwitchX = 665;
// The first page's first child in the layers tab of a fresh window.
constexpr int titleLayerX = 92;
constexpr int titleLayerY = 337;
// A point in the inspector's right half, where its sliders and pop-ups pass while it scrolls.
constexpr int inspectorProbeFromRight = 170;
constexpr int inspectorProbeY = 450;
constexpr int delaySliderAtTheFootY = 219;
constexpr int zoomMenuY = 99;
constexpr int pagesHeaderX =
    32; // a label in the project column: a click there only gives the window the keys
constexpr int pagesHeaderY = 93;
// The rectangle is drawn on the page below the starter canvas, clear of the tool dock, and dragged to the
// right where no other edge lies within the snapping tolerance.
constexpr int rectangleX = 380;
constexpr int rectangleY = 680;
constexpr int rectangleWidth = 100;
constexpr int rectangleHeight = 50;
constexpr int dragDistance = 40;
// The rectangle and text tools' buttons in the tool dock at the foot of the canvas.
constexpr int rectangleToolX = 667;
constexpr int textToolX = 742;
constexpr int toolDockFromBottom = 45;
constexpr int handToolX = 591;
// A text typed on the empty page right of the rectangle's place.
constexpr int textX = 700;
constexpr int textY = 640;
constexpr int textArea = 60;
constexpr const char* typedText = "Hello agents";
// Left of the slide, on the presentation's backdrop.
constexpr int backdropProbeX = 60;

// The welcome gallery's panel, centred on the editor window's content below its menu bar, and places in it.
constexpr int menuBarHeight = 20;
constexpr int galleryWidth = 760;
constexpr int galleryHeight = 458;
constexpr int galleryCornerInset = 28; // clear of the rounded corners and the columns' contents
constexpr int galleryCreateNewProjectX = 174;
constexpr int galleryCreateNewProjectY = 242;
// The first recent project in the welcome window.
constexpr int firstRecentX = 536;
constexpr int firstRecentY = 122;
// An empty stretch of the title band, in the project column left of its panel toggle.
constexpr int emptyBandX = 40;

constexpr const char* heroBlue = "#2563EB";
constexpr const char* twoPagesTitle = "Two pages";
constexpr const char* backdropBlack = "#000000";

// What the test reads of the document file, through the project codec.
std::optional<DesignDocument> storedDocument(const fs::path& documentPath) {
    try {
        return ZentikProjectCodec().read(documentPath).document;
    } catch (const std::exception&) {
        return std::nullopt; // not there yet
    }
}

std::optional<DesignNode> pageChildOfType(const fs::path& documentPath, NodeType type) {
    const std::optional<DesignDocument> document = storedDocument(documentPath);
    if (!document || document->pages.empty()) {
        return std::nullopt;
    }
    for (const DesignNode& child : document->children(document->pages.front())) {
        if (child.type == type) {
            return child;
        }
    }
    return std::nullopt;
}

// The desktop program as a person uses it, on an X display of the test's own, beside an agent's command-line
// tool on the same workspace.
class EditorAcceptanceTest : public DesktopProgramFixture {
  protected:
    EditorAcceptanceTest() : DesktopProgramFixture(ZENTIK_PROGRAM) {}

    // Runs one step; a failed step is named with where its pictures are, and ends the test.
    bool step(const std::string& name, const std::function<void()>& body) {
        SCOPED_TRACE("step: " + name);
        body();
        if (HasFailure()) {
            pictures_.now("failed");
            const std::string log = readBytes(sandbox_.path() / "editor.log");
            constexpr std::size_t shownLog = 4000;
            ADD_FAILURE() << "The step \"" << name << "\" failed; its pictures are in " << pictures_.folder()
                          << ". The end of the program's output:\n"
                          << log.substr(log.size() > shownLog ? log.size() - shownLog : 0);
            return false;
        }
        return true;
    }

    void startEditor(const std::vector<std::string>& arguments = {}) {
        ASSERT_TRUE(editor_.start(ZENTIK_DESKTOP_PROGRAM, arguments, sandbox_.path() / "editor.log"))
            << "cannot start " << ZENTIK_DESKTOP_PROGRAM;
    }

    // The first visible window of the editor program with the name, waited for.
    std::string windowNamed(const std::string& name) {
        std::string found;
        const bool shown = waitUntil(
            [&] {
                for (const std::string& window : input_.windowsOfProcess(editor_.pid())) {
                    if (input_.name(window) == name) {
                        found = window;
                        return true;
                    }
                }
                return !editor_.isRunning();
            },
            30s);
        EXPECT_TRUE(shown && !found.empty()) << "no window \"" << name << "\" showed";
        return found;
    }

    // The editor window: the program's largest visible window, once one as large as an editor shows.
    std::string editorWindow() {
        std::string found;
        const bool shown = waitUntil(
            [&] {
                for (const std::string& window : input_.windowsOfProcess(editor_.pid())) {
                    const ScreenRect rect = input_.geometry(window);
                    if (rect.width >= 1000 && rect.height >= 700) {
                        found = window;
                        editor_.isRunning();
                        return true;
                    }
                }
                return !editor_.isRunning();
            },
            60s);
        EXPECT_TRUE(shown && !found.empty()) << "no editor window showed";
        if (!found.empty()) {
            window_ = input_.geometry(found);
        }
        return found;
    }

    // Gives the editor window the keyboard: without a window manager, input focus and a click on a label.
    void focusEditor(const std::string& window) {
        input_.focus(window);
        input_.click(window_.x + pagesHeaderX, window_.y + pagesHeaderY);
    }

    // Types a path into the file dialog with the title and accepts it.
    void chooseInFileDialog(const std::string& title, const fs::path& path) {
        const std::string dialog = windowNamed(title);
        ASSERT_FALSE(dialog.empty());
        input_.focus(dialog);
        input_.key({"ctrl+a"});
        input_.type(path.native());
        input_.key({"Return"});
    }

    // Presses the tool's key over the canvas. The tool reaches the canvas a turn of the program's event loop
    // after the key, so this returns once the dock shows it.
    void chooseTool(const std::string& key, int toolX) {
        const int x = window_.x + toolX;
        const int y = window_.y + window_.height - toolDockFromBottom;
        const std::string idle = DecodedPicture(pictures_.now("tool-before-" + key)).colourAt(x, y);
        input_.key({key});
        ASSERT_TRUE(waitUntil(
            [&] { return DecodedPicture(pictures_.now("tool-" + key)).colourAt(x, y) != idle; }, 5s))
            << "the tool dock does not show the tool of the key " << key;
    }

    int rightX(int fromRight) const { return window_.x + window_.width - fromRight; }

    // Screen grabs taken at once until the pixel reads the colour; the last grab's colour.
    std::string pollPixel(const std::string& pictureName, int x, int y, const std::string& colour,
                          std::chrono::milliseconds patience) {
        std::string seen;
        waitUntil(
            [&] {
                const DecodedPicture picture(pictures_.now(pictureName));
                seen = picture.isValid() ? picture.colourAt(x, y) : "";
                return seen == colour;
            },
            patience);
        return seen;
    }

    void createProjectFromTheWelcomeWindow() {
        startEditor();
        const std::string welcome = windowNamed("Zentik");
        ASSERT_FALSE(welcome.empty());
        // The first start installs the tool while a notice, which moves the window's buttons, shows; a click
        // made then would land beside the button once the notice goes.
        const fs::path installed = sandbox_.path() / "home/.local/bin/zentik";
        ASSERT_TRUE(waitUntil([&] { return ::access(installed.c_str(), X_OK) == 0; }, 60s))
            << installed << " is not installed";
        pictures_.settled("1-welcome");
        const ScreenRect rect = input_.geometry(welcome);
        input_.click(rect.x + createNewProjectX, rect.y + createNewProjectY);
        chooseInFileDialog("Create New Zentik Project", workspace_);
        const std::string window = editorWindow();
        ASSERT_FALSE(window.empty());
        ASSERT_TRUE(waitUntil([&] { return storedDocument(document_).has_value(); }, 10s))
            << "no document at " << document_;
        pictures_.settled("1-editor");

        const ProgramOutcome version =
            runProgram("./.zentik/tools/zentik", {"--version"}, workspace_, scratch_);
        EXPECT_EQ(version.exitCode, 0) << version.standardError;
        EXPECT_EQ(version.standardOutput.rfind("zentik ", 0), 0u) << version.standardOutput;
    }

    void drawRectangle() {
        const std::string window = editorWindow();
        const int left = window_.x + rectangleX;
        const int top = window_.y + rectangleY;
        // A click on the empty page gives the canvas the keys, which the terminal held.
        input_.focus(window);
        input_.click(left, top);
        chooseTool("r", rectangleToolX);
        input_.drag(left, top, left + rectangleWidth, top + rectangleHeight);
        std::optional<DesignNode> rectangle;
        ASSERT_TRUE(waitUntil(
            [&] {
                rectangle = pageChildOfType(document_, NodeType::rect);
                return rectangle.has_value();
            },
            5s))
            << "the file holds no rectangle after the release";
        const LayoutProperties& layout = rectangle->authored.layout;
        ASSERT_TRUE(layout.x && layout.y);
        EXPECT_EQ(layout.fixedWidth(), std::optional<double>(rectangleWidth));
        EXPECT_EQ(layout.fixedHeight(), std::optional<double>(rectangleHeight));
        // At 100 % a page point and a screen point differ by this shift alone.
        shiftX_ = left - static_cast<int>(*layout.x);
        shiftY_ = top - static_cast<int>(*layout.y);
        rectangleId_ = rectangle->id;
        pictures_.settled("2-rectangle");
    }

    // The pixels that differ between the pictures in the square of the given size at the point.
    static int differingPixelsIn(const DecodedPicture& one, const DecodedPicture& other, int x, int y,
                                 int size) {
        int count = 0;
        for (int row = y; row < y + size; ++row) {
            for (int column = x; column < x + size; ++column) {
                count += one.pixel(column, row) != other.pixel(column, row) ? 1 : 0;
            }
        }
        return count;
    }

    void typeATextAndUndoIt() {
        const std::string window = editorWindow();
        const int x = window_.x + textX;
        const int y = window_.y + textY;
        input_.focus(window);
        input_.click(x, y);
        const DecodedPicture empty(pictures_.settled("2-before-text"));
        chooseTool("t", textToolX);
        input_.click(x, y);
        // The editor opens a turn after the click on the new node's "New text"; keys typed before it shows
        // would reach the tool shortcuts. A person replaces the starting text.
        ASSERT_TRUE(waitUntil(
            [&] {
                return differingPixelsIn(DecodedPicture(pictures_.now("2-text-editor")), empty, x, y,
                                         textArea) > 0;
            },
            5s))
            << "no text editor showed at the click";
        EXPECT_TRUE(waitUntil(
            [&] {
                return pageChildOfType(document_, NodeType::text) &&
                       pageChildOfType(document_, NodeType::rect);
            },
            5s))
            << "the file does not hold both the rectangle and the new text after the release";
        input_.key({"ctrl+a"});
        input_.type(typedText);
        input_.key({"ctrl+Return"});
        const auto typedTextNode = [&] {
            const std::optional<DesignNode> text = pageChildOfType(document_, NodeType::text);
            return text && text->authored.text == std::optional<std::string>(typedText);
        };
        EXPECT_TRUE(waitUntil(typedTextNode, 5s)) << "the file holds no text \"" << typedText << "\"";
        const DecodedPicture typed(pictures_.settled("2-text"));
        EXPECT_GT(differingPixelsIn(typed, empty, x, y, textArea), 0)
            << "the canvas shows no text at the click";

        // Creating the node and writing its text are two steps of the history: one Ctrl+Z takes the typed
        // text away, the next the node.
        input_.key({"ctrl+z"});
        EXPECT_TRUE(waitUntil(
            [&] {
                const std::optional<DesignNode> text = pageChildOfType(document_, NodeType::text);
                return text && text->authored.text == std::optional<std::string>("New text");
            },
            5s))
            << "Ctrl+Z left the typed text in the file";
        EXPECT_GT(
            differingPixelsIn(DecodedPicture(pictures_.settled("2-text-undone")), typed, x, y, textArea), 0)
            << "Ctrl+Z left the typed text on the canvas";
        input_.key({"ctrl+z"});
        EXPECT_TRUE(waitUntil([&] { return !pageChildOfType(document_, NodeType::text); }, 5s))
            << "a second Ctrl+Z left the text node in the file";
        EXPECT_EQ(
            differingPixelsIn(DecodedPicture(pictures_.settled("2-text-removed")), empty, x, y, textArea), 0)
            << "a second Ctrl+Z left the text node on the canvas";
    }

    void applyAnAgentsPatchInTheTerminal() {
        const std::string window = editorWindow();
        fs::copy_file(patchSource_, workspace_ / ".zentik/patches/first-edit.patch.json");
        // The hero's place: the starter canvas at (340, 220) holds it at (48, 136), 664 × 296.
        const int heroX = shiftX_ + 340 + 48 + 332;
        const int heroY = shiftY_ + 220 + 136 + 148;
        ASSERT_NE(pollPixel("3-before-agent", heroX, heroY, heroBlue, 0ms), heroBlue)
            << "the hero's place is blue before the agent's edit";
        const int commitsBefore = commitCount(workspace_);

        input_.focus(window);
        input_.click(rightX(terminalTabFromRight), window_.y + titleBandY);
        input_.click(rightX(workColumnWidth / 2), window_.y + window_.height / 2);
        input_.type("./.zentik/tools/zentik patch apply --document poster.zentik --patch "
                    ".zentik/patches/first-edit.patch.json --message \"agent edit\"");
        input_.key({"Return"});
        ASSERT_TRUE(waitUntil([&] { return commitCount(workspace_) > commitsBefore; }, 20s))
            << "git log shows no agent's commit";
        EXPECT_EQ(git(workspace_, {"log", "-1", "--format=%s"}), "agent edit\n");
        EXPECT_EQ(pollPixel("3-agent-edit-shown", heroX, heroY, heroBlue, 3s), heroBlue)
            << "the canvas did not show the agent's frame within 3 s of its commit";
        pictures_.settled("3-agent-edit");
        const std::optional<DesignDocument> document = storedDocument(document_);
        ASSERT_TRUE(document);
        EXPECT_EQ(document->openComments().size(), 1u);
    }

    void dragTheRectangleAtActualSize() {
        const std::string window = editorWindow();
        const std::optional<DesignDocument> before = storedDocument(document_);
        ASSERT_TRUE(before && before->contains(rectangleId_));
        const LayoutProperties start = before->node(rectangleId_)->authored.layout;

        input_.focus(window);
        input_.click(rightX(workColumnWidth + zoomMenuFromCanvasRight), window_.y + zoomMenuY);
        input_.key({"Down", "Down", "Return"}); // "Actual size"
        const int grabX = shiftX_ + static_cast<int>(*start.x) + rectangleWidth / 2;
        const int grabY = shiftY_ + static_cast<int>(*start.y) + rectangleHeight / 2;
        input_.drag(grabX, grabY, grabX + dragDistance, grabY);
        std::optional<LayoutProperties> moved;
        EXPECT_TRUE(waitUntil(
            [&] {
                const std::optional<DesignDocument> document = storedDocument(document_);
                if (document && document->contains(rectangleId_)) {
                    moved = document->node(rectangleId_)->authored.layout;
                }
                return moved && moved->x != start.x;
            },
            5s))
            << "the drag was not written";
        ASSERT_TRUE(moved);
        EXPECT_EQ(moved->x, std::optional<double>(*start.x + dragDistance));
        EXPECT_EQ(moved->y, start.y);
        input_.click(rightX(designTabFromRight), window_.y + titleBandY);
        pictures_.settled("4-dragged");
    }

    void exportAndPresent() {
        const std::string window = editorWindow();
        focusEditor(window);
        input_.click(rightX(exportMenuFromRight), window_.y + titleBandY);
        input_.key({"Down", "Return"}); // "Export PNG..."
        const std::string sheet = windowNamed("Export");
        ASSERT_FALSE(sheet.empty());
        pictures_.settled("5-export-sheet");
        input_.focus(sheet);
        input_.key({"Return"});
        const fs::path exported = sandbox_.path() / "exported.png";
        chooseInFileDialog("Export PNG", exported);
        ASSERT_TRUE(waitUntil([&] { return fs::exists(exported); }, 10s)) << "no PNG at " << exported;
        pictures_.settled("5-exported");

        const fs::path reference = sandbox_.path() / "reference.png";
        const ProgramOutcome cli = zentik({"export", "--document", document_.native(), "--format", "png",
                                           "--out", reference.native(), "--page", "page-1"},
                                          workspace_);
        ASSERT_EQ(cli.exitCode, 0) << cli.standardError;
        const DecodedPicture sheetPicture(exported);
        const DecodedPicture cliPicture(reference);
        ASSERT_TRUE(sheetPicture.isValid() && cliPicture.isValid());
        EXPECT_EQ(sheetPicture.differingPixels(cliPicture), 0);

        focusEditor(window);
        const int probeX = window_.x + backdropProbeX;
        const int probeY = window_.y + window_.height / 2;
        input_.key({"ctrl+shift+p"});
        EXPECT_EQ(pollPixel("5-presentation", probeX, probeY, backdropBlack, 5s), backdropBlack)
            << "the presentation does not fill the window";
        input_.key({"Escape"});
        EXPECT_TRUE(waitUntil(
            [&] {
                return DecodedPicture(pictures_.now("5-presentation-left")).colourAt(probeX, probeY) !=
                       backdropBlack;
            },
            5s))
            << "Escape did not leave the presentation";
    }

    // The open project chosen as the export's file, and Qt's "replace?" answered yes: the export is refused
    // and the project stays as it was.
    void exportOverTheOpenProjectIsRefused() {
        const std::string window = editorWindow();
        const std::string before = readBytes(document_);
        focusEditor(window);
        input_.click(rightX(exportMenuFromRight), window_.y + titleBandY);
        input_.key({"Down", "Return"}); // "Export PNG..."
        const std::string sheet = windowNamed("Export");
        ASSERT_FALSE(sheet.empty());
        input_.focus(sheet);
        input_.key({"Return"});
        const std::string dialog = windowNamed("Export PNG");
        ASSERT_FALSE(dialog.empty());
        input_.focus(dialog);
        input_.key({"ctrl+a"});
        input_.type(document_.native());
        input_.key({"Return"});
        const auto exportWindows = [&] {
            std::vector<std::string> found;
            for (const std::string& candidate : input_.windowsOfProcess(editor_.pid())) {
                if (input_.name(candidate) == "Export PNG") {
                    found.push_back(candidate);
                }
            }
            return found;
        };
        std::string question;
        ASSERT_TRUE(waitUntil(
            [&] {
                for (const std::string& candidate : exportWindows()) {
                    question = candidate != dialog ? candidate : question;
                }
                return !question.empty();
            },
            10s))
            << "no question before replacing " << document_;
        pictures_.settled("5b-replace-question");
        input_.focus(question);
        input_.key({"alt+y"});
        ASSERT_TRUE(waitUntil([&] { return exportWindows().empty(); }, 10s)) << "the file dialog stayed";
        pictures_.settled("5b-export-refused");
        EXPECT_TRUE(readBytes(document_) == before) << "the export wrote over the open project";
        EXPECT_TRUE(storedDocument(document_).has_value());
    }

    void restartWithoutAPath() {
        // Every edit is written when it happens: the drag's write was seen, so nothing is lost.
        editor_.end();
        startEditor();
        ASSERT_FALSE(editorWindow().empty());
        pictures_.settled("6-reopened");
        const int heroX = shiftX_ + 340 + 48 + 332;
        const int heroY = shiftY_ + 220 + 136 + 148;
        EXPECT_EQ(pollPixel("6-reopened-probe", heroX, heroY, heroBlue, 5s), heroBlue)
            << "the last document did not open by itself";
    }

    // Openbox on the test's display, for what only a window manager does: moving, maximising, activating.
    void startWindowManager() {
        ASSERT_TRUE(windowManager_.start("openbox", {"--sm-disable"}, sandbox_.path() / "openbox.log"))
            << "cannot start openbox (is the openbox package installed?)";
        ASSERT_TRUE(waitUntil([&] { return !input_.windowsOfClass("openbox").empty(); }, 10s))
            << "openbox did not take the display";
    }

    // A workspace folder holding a two-page project, which the editor window is titled after.
    void makeTwoPageWorkspace() {
        fs::create_directories(workspace_);
        fs::copy_file(fs::path(ZENTIK_ACCEPTANCE_FIXTURES_DIR) / "two-pages.zentik", document_);
    }

    ScreenPictures pictures_{ZENTIK_SCREEN_GRAB_PROGRAM, std::getenv("ZENTIK_SCREENSHOT_DIR") != nullptr
                                                             ? fs::path(std::getenv("ZENTIK_SCREENSHOT_DIR"))
                                                             : sandbox_.path() / "pictures"};
    BackgroundProcess windowManager_; // declared after the server, so it ends before the server does
    BackgroundProcess editor_;        // and the editor before the window manager
    ScreenRect window_;
    fs::path workspace_ = sandbox_.path() / "projects/Poster";
    fs::path document_ = workspace_ / "poster.zentik";
    fs::path patchSource_ = fs::path(ZENTIK_EXAMPLES_DIR) / "patches/first-edit.patch.json";
    int shiftX_ = 0;
    int shiftY_ = 0;
    NodeID rectangleId_{"rect"};
};

TEST_F(EditorAcceptanceTest, APersonAndAnAgentWorkOnOneWorkspaceInTheProgram) {
    fs::create_directories(workspace_.parent_path());
    const std::vector<std::pair<std::string, std::function<void()>>> steps = {
        {"1 first start creates a project", [&] { createProjectFromTheWelcomeWindow(); }},
        {"2 a drawn rectangle and a typed text autosave, one undo removes the typed text",
         [&] {
             drawRectangle();
             if (!HasFailure()) {
                 typeATextAndUndoIt();
             }
         }},
        {"3 an agent's patch in the terminal shows", [&] { applyAnAgentsPatchInTheTerminal(); }},
        {"4 a drag at actual size moves by 40", [&] { dragTheRectangleAtActualSize(); }},
        {"5 export and presentation", [&] { exportAndPresent(); }},
        {"5b an export onto the open project is refused", [&] { exportOverTheOpenProjectIsRefused(); }},
        {"6 a new start reopens the document", [&] { restartWithoutAPath(); }},
    };
    for (const auto& [name, body] : steps) {
        if (!step(name, body)) {
            return;
        }
    }
}

// Each channel of a light panel over whatever lies below it: the material lets a twentieth through.
bool isLightPanelFill(const DecodedPicture& picture, int x, int y) {
    const std::uint32_t pixel = picture.pixel(x, y);
    for (const int shift : {16, 8, 0}) {
        const int channel = static_cast<int>((pixel >> shift) & 0xFF);
        if (channel < 230 || channel > 248) {
            return false;
        }
    }
    return true;
}

// A window whose path did not open shows the gallery: the panel is drawn where it takes the pointer, all of
// it, and its buttons lead on by mouse.
TEST_F(EditorAcceptanceTest, TheGalleryIsDrawnWhereItTakesThePointer) {
    // The folder opens as the workspace behind the gallery, with its terminal under the panel's right side.
    fs::create_directories(workspace_);
    startEditor({(workspace_ / "missing.zentik").native()});
    ASSERT_FALSE(editorWindow().empty());
    const int panelX = window_.x + (window_.width - galleryWidth) / 2;
    const int panelY = window_.y + menuBarHeight + (window_.height - menuBarHeight - galleryHeight) / 2;
    const std::vector<std::pair<int, int>> corners = {
        {panelX + galleryCornerInset, panelY + galleryCornerInset},
        {panelX + galleryWidth - galleryCornerInset, panelY + galleryCornerInset},
        {panelX + galleryCornerInset, panelY + galleryHeight - galleryCornerInset},
        {panelX + galleryWidth - galleryCornerInset, panelY + galleryHeight - galleryCornerInset},
    };
    const auto panelFillsItsCorners = [&](const DecodedPicture& picture) {
        for (const auto& [x, y] : corners) {
            if (!isLightPanelFill(picture, x, y)) {
                return false;
            }
        }
        return true;
    };
    EXPECT_TRUE(
        waitUntil([&] { return panelFillsItsCorners(DecodedPicture(pictures_.now("gallery"))); }, 10s))
        << "the gallery's panel is not drawn at its place; see gallery.png in " << pictures_.folder();
    pictures_.settled("gallery-settled");

    input_.click(panelX + galleryCreateNewProjectX, panelY + galleryCreateNewProjectY);
    EXPECT_FALSE(windowNamed("Create New Zentik Project").empty());
}

// Start-up reopens the last workspace in a window opened without a path; choosing that workspace again in
// the welcome window brings the same window forward. Each window is titled after its document.
TEST_F(EditorAcceptanceTest, ChoosingTheReopenedWorkspaceAgainRaisesItsWindow) {
    makeTwoPageWorkspace();
    startWindowManager();
    startEditor({workspace_.native()});
    ASSERT_FALSE(windowNamed(twoPagesTitle).empty());
    editor_.end();

    startEditor();
    const std::string reopened = windowNamed(twoPagesTitle);
    ASSERT_FALSE(reopened.empty());
    const std::string welcome = windowNamed("Zentik");
    ASSERT_FALSE(welcome.empty());
    pictures_.settled("reopened");
    input_.activate(welcome);
    const ScreenRect rect = input_.geometry(welcome);
    input_.click(rect.x + firstRecentX, rect.y + firstRecentY);

    EXPECT_TRUE(waitUntil([&] { return input_.activeWindow() == reopened; }, 10s))
        << "the reopened window did not come forward; the active window is " << input_.activeWindow();
    pictures_.settled("chosen-again");
    EXPECT_EQ(input_.windowsNamed(twoPagesTitle).size(), 1u) << "a second window opened on the workspace";
}

// Under a window manager a double click on an empty stretch of the title band maximises the window and a
// second one brings it back; a press that travels moves it.
TEST_F(EditorAcceptanceTest, TheTitleBandMaximisesOnADoubleClickAndMovesOnADrag) {
    makeTwoPageWorkspace();
    startWindowManager();
    startEditor({workspace_.native()});
    const std::string window = windowNamed(twoPagesTitle);
    ASSERT_FALSE(window.empty());
    ASSERT_FALSE(editorWindow().empty());
    const ScreenRect normal = window_;
    pictures_.settled("band-normal");

    input_.doubleClick(normal.x + emptyBandX, normal.y + titleBandY);
    EXPECT_TRUE(waitUntil([&] { return input_.geometry(window).width > normal.width; }, 5s))
        << "a double click on the title band did not maximise the window";
    pictures_.settled("band-maximised");
    const ScreenRect maximised = input_.geometry(window);
    input_.doubleClick(maximised.x + emptyBandX, maximised.y + titleBandY);
    EXPECT_TRUE(waitUntil([&] { return input_.geometry(window).width == normal.width; }, 5s))
        << "a second double click did not bring the window back";

    const ScreenRect before = input_.geometry(window);
    input_.drag(before.x + emptyBandX, before.y + titleBandY, before.x + emptyBandX + 120,
                before.y + titleBandY + 60);
    EXPECT_TRUE(waitUntil([&] { return input_.geometry(window).x != before.x; }, 5s))
        << "a drag on the title band did not move the window";
}

// Pixels of one square that differ from those of another square of the same size.
int differingSquares(const DecodedPicture& one, int oneX, int oneY, const DecodedPicture& other, int otherX,
                     int otherY, int size) {
    int count = 0;
    for (int row = 0; row < size; ++row) {
        for (int column = 0; column < size; ++column) {
            count +=
                one.pixel(oneX + column, oneY + row) != other.pixel(otherX + column, otherY + row) ? 1 : 0;
        }
    }
    return count;
}

TEST_F(EditorAcceptanceTest, TheHandToolPansAndCtrl0FitsTheContent) {
    fs::create_directories(workspace_.parent_path());
    createProjectFromTheWelcomeWindow();
    ASSERT_FALSE(HasFailure());
    const std::string window = editorWindow();
    ASSERT_FALSE(window.empty());
    // A square of the canvas over the starter title, at 100 % as the first view shows it, and the way the
    // Hand tool drags the content.
    constexpr int squareX = 330;
    constexpr int squareY = 170;
    constexpr int square = 100;
    constexpr int panX = 100;
    constexpr int panY = 60;
    const int x = window_.x + squareX;
    const int y = window_.y + squareY;
    const std::string fileBefore = readBytes(document_);

    input_.focus(window);
    const DecodedPicture before(pictures_.settled("hand-before"));
    // The Hand button of the tool dock; a press on the canvas then gives it the keys.
    const int handX = window_.x + handToolX;
    const int dockY = window_.y + window_.height - toolDockFromBottom;
    input_.click(handX, dockY);
    ASSERT_TRUE(waitUntil(
        [&] {
            return differingSquares(DecodedPicture(pictures_.now("hand-tool")), handX - 10, dockY - 10,
                                    before, handX - 10, dockY - 10, 20) > 0;
        },
        5s))
        << "the tool dock does not show the Hand tool";
    input_.drag(x + square, y + square, x + square + panX, y + square + panY);
    const DecodedPicture panned(pictures_.settled("hand-panned"));
    EXPECT_GT(differingSquares(panned, x, y, before, x, y, square), 0)
        << "the square shows the same as before";
    EXPECT_EQ(differingSquares(panned, x + panX, y + panY, before, x, y, square), 0)
        << "the content did not follow the Hand tool's drag";
    EXPECT_EQ(readBytes(document_), fileBefore) << "panning wrote the document";

    // Ctrl+0 fits the content and centres it, wherever the view was.
    input_.key({"ctrl+0"});
    const DecodedPicture fitted(pictures_.settled("fit"));
    EXPECT_GT(differingSquares(fitted, x, y, panned, x, y, square), 0) << "Ctrl+0 changed nothing";
    input_.drag(x + square, y + square, x + square + panX, y + square + panY);
    input_.key({"ctrl+0"});
    const DecodedPicture fittedAgain(pictures_.settled("fit-again"));
    const int canvasLeft = window_.x + 330;
    const int canvasTop = window_.y + 150;
    EXPECT_EQ(differingSquares(fittedAgain, canvasLeft, canvasTop, fitted, canvasLeft, canvasTop, 450), 0)
        << "a second fit after a pan does not show the content where the first did";
}

// Ctrl chords typed in the terminal reach its program as a terminal sends them: Ctrl+/ and Ctrl+_ as the
// shells' undo byte, beside chords whose bytes the terminal already sent. The program reads them raw into a
// file, once it has said it is reading.
TEST_F(EditorAcceptanceTest, TerminalCtrlChordsReachTheProgramAsTheirBytes) {
    makeTwoPageWorkspace();
    startEditor({workspace_.native()});
    const std::string window = editorWindow();
    ASSERT_FALSE(window.empty());
    input_.focus(window);
    input_.click(rightX(terminalTabFromRight), window_.y + titleBandY);
    input_.click(rightX(workColumnWidth / 2), window_.y + window_.height / 2);
    const fs::path reading = sandbox_.path() / "reading";
    const fs::path received = sandbox_.path() / "received";
    input_.type("stty raw -echo; touch '" + reading.native() + "'; head -c 5 > '" + received.native() +
                "'; stty sane");
    input_.key({"Return"});
    ASSERT_TRUE(waitUntil([&] { return fs::exists(reading); }, 10s)) << "the terminal's shell ran nothing";

    input_.key({"ctrl+slash", "ctrl+underscore", "ctrl+a", "ctrl+bracketleft", "ctrl+question"});
    EXPECT_TRUE(waitUntil([&] { return fs::exists(received) && fs::file_size(received) == 5; }, 10s))
        << "the program did not read five bytes";
    pictures_.settled("terminal-chords");
    EXPECT_EQ(readBytes(received), "\x1f\x1f\x01\x1b\x7f");
}

// In the animate workspace the wheel over the inspector scrolls it, also where the pointer passes over a
// slider or a pop-up that does not have the keyboard: the project file is not written.
TEST_F(EditorAcceptanceTest, TheWheelOverTheInspectorScrollsWithoutEditing) {
    fs::create_directories(workspace_);
    const fs::path document = workspace_ / "flow.zentik";
    std::string project = readBytes(fs::path(ZENTIK_EXAMPLES_DIR) / "onboarding-flow.zentik");
    const std::string stillDelay = "\"delay\": 0.0,";
    ASSERT_NE(project.find(stillDelay), std::string::npos);
    project.replace(project.find(stillDelay), stillDelay.size(), "\"delay\": 0.25,");
    writeTextFile(document, project);
    startEditor({document.native()});
    const std::string window = editorWindow();
    ASSERT_FALSE(window.empty());
    input_.focus(window);
    // The animate workspace, the inspector, and the first page's title in the layers.
    input_.click(window_.x + animateSwitchX, window_.y + titleBandY);
    input_.click(rightX(designTabFromRight), window_.y + titleBandY);
    input_.click(window_.x + titleLayerX, window_.y + titleLayerY);
    const DecodedPicture opened(pictures_.settled("wheel-opened"));
    const std::string fileBefore = readBytes(document);

    // Down through the whole inspector, one notch at a time as a person scrolls, then back up: the paint
    // kind pop-up, the segmented pickers and the delay slider all pass under the pointer.
    const int x = rightX(inspectorProbeFromRight);
    const int y = window_.y + inspectorProbeY;
    for (int notch = 0; notch < 40; ++notch) {
        input_.wheel(x, y, -1);
    }
    const DecodedPicture scrolled(pictures_.settled("wheel-scrolled"));
    EXPECT_GT(differingSquares(scrolled, x - 100, y - 100, opened, x - 100, y - 100, 200), 0)
        << "the inspector did not scroll";
    // At the foot of the inspector the delay slider stands here: the wheel over it, without the keys,
    // scrolls the panel too.
    input_.wheel(rightX(inspectorProbeFromRight), window_.y + delaySliderAtTheFootY, 3);
    pictures_.settled("wheel-back");
    EXPECT_EQ(readBytes(document), fileBefore) << "scrolling the inspector wrote the project";
}

// The welcome card's button edited through the fields of the layers tab and the inspector, as a person does.
class EditorFieldsAcceptanceTest : public EditorAcceptanceTest {
  protected:
    // Rows of the layers tab in the order the card lists its nodes, under the page's row, once a selection
    // shows the bar of batch actions above them; the name of a row at x, where a selected row holds its
    // rename field.
    static constexpr int rowNameX = 100;
    static constexpr int buttonRowWithNothingSelectedY = 367;
    static constexpr int titleRowY = 344;
    static constexpr int subtitleRowY = 373;
    static constexpr int buttonRowY = 403;
    static constexpr int rowHalfHeight = 14;
    // The inspector's Name and W fields with the button selected, and the toolbar's Undo.
    static constexpr int nameFieldFromRight = 145;
    static constexpr int nameFieldY = 128;
    static constexpr int widthFieldFromRight = 222;
    static constexpr int widthFieldY = 349;
    static constexpr int undoButtonX = 750;

    void openTheCard() {
        fs::create_directories(workspace_);
        fs::copy_file(fs::path(ZENTIK_EXAMPLES_DIR) / "welcome-card.zentik", card_);
        startEditor({card_.native()});
        const std::string window = editorWindow();
        ASSERT_FALSE(window.empty());
        focusEditor(window);
        input_.click(rightX(designTabFromRight), window_.y + titleBandY);
        input_.click(window_.x + rowNameX, window_.y + buttonRowWithNothingSelectedY);
        ASSERT_TRUE(waitUntil([&] { return button().has_value(); }, 5s));
        pictures_.settled("fields-opened");
    }

    std::optional<DesignNode> storedNode(const char* id) const {
        const std::optional<DesignDocument> document = storedDocument(card_);
        if (!document) {
            return std::nullopt;
        }
        const DesignNode* node = document->nodesById.find(NodeID(id));
        return node != nullptr ? std::optional<DesignNode>(*node) : std::nullopt;
    }
    std::optional<DesignNode> button() const { return storedNode("welcome-button"); }
    bool buttonIsWide(double width) const {
        const std::optional<DesignNode> node = button();
        return node && node->authored.layout.fixedWidth() == std::optional<double>(width);
    }
    bool buttonIsNamed(const std::string& name) const {
        const std::optional<DesignNode> node = button();
        return node && node->name == name;
    }
    std::string buttonName() const {
        const std::optional<DesignNode> node = button();
        return node ? node->name : "(none)";
    }
    double buttonWidth() const {
        const std::optional<DesignNode> node = button();
        return node ? node->authored.layout.fixedWidth().value_or(-1) : -1;
    }

    fs::path card_ = workspace_ / "card.zentik";
};

// Every keystroke in the W and Name fields is stored, so Ctrl+Z and Ctrl+Shift+Z there are the document's
// undo and redo, and an undo from the toolbar shows in the focused field: typing on goes on from it.
TEST_F(EditorFieldsAcceptanceTest, FieldsThatStoreEveryKeystrokeUndoThroughTheDocument) {
    openTheCard();
    ASSERT_FALSE(HasFailure());
    input_.click(rightX(widthFieldFromRight), window_.y + widthFieldY);
    input_.key({"ctrl+a"});
    input_.type("600");
    ASSERT_TRUE(waitUntil([&] { return buttonIsWide(600); }, 5s)) << "W holds " << buttonWidth();
    pictures_.settled("fields-typed-600");

    input_.key({"ctrl+z"});
    EXPECT_TRUE(waitUntil([&] { return buttonIsWide(60); }, 5s))
        << "Ctrl+Z in W did not undo the last keystroke; W holds " << buttonWidth();
    pictures_.settled("fields-ctrl-z");
    input_.key({"ctrl+shift+z"});
    EXPECT_TRUE(waitUntil([&] { return buttonIsWide(600); }, 5s))
        << "Ctrl+Shift+Z in W did not redo the keystroke; W holds " << buttonWidth();

    // The toolbar's Undo leaves the keys in the field, which shows 60: a typed 5 makes it 605.
    input_.click(window_.x + undoButtonX, window_.y + titleBandY);
    EXPECT_TRUE(waitUntil([&] { return buttonIsWide(60); }, 5s)) << "W holds " << buttonWidth();
    pictures_.settled("fields-toolbar-undo");
    input_.type("5");
    EXPECT_TRUE(waitUntil([&] { return buttonIsWide(605); }, 5s))
        << "typing after the toolbar's Undo did not go on from 60; W holds " << buttonWidth();

    input_.click(rightX(nameFieldFromRight), window_.y + nameFieldY);
    input_.key({"ctrl+a"});
    input_.type("Go");
    ASSERT_TRUE(waitUntil([&] { return buttonIsNamed("Go"); }, 5s)) << "the name is " << buttonName();
    input_.click(window_.x + undoButtonX, window_.y + titleBandY);
    EXPECT_TRUE(waitUntil([&] { return buttonIsNamed("G"); }, 5s)) << "the name is " << buttonName();
    pictures_.settled("fields-name-undone");
    input_.type("!");
    EXPECT_TRUE(waitUntil([&] { return buttonIsNamed("G!"); }, 5s))
        << "typing after the toolbar's Undo did not go on from \"G\"; the name is " << buttonName();
}

// W refuses letters at each keystroke, so "abc" there is no step of the document: the first Ctrl+Z puts the
// stored width back in the field and leaves the file alone, the second undoes the rename's last keystroke.
TEST_F(EditorFieldsAcceptanceTest, UndoOverRefusedTextPutsTheStoredValueBackFirst) {
    openTheCard();
    ASSERT_FALSE(HasFailure());
    input_.click(rightX(nameFieldFromRight), window_.y + nameFieldY);
    input_.key({"ctrl+a"});
    input_.type("Go");
    ASSERT_TRUE(waitUntil([&] { return buttonIsNamed("Go"); }, 5s)) << "the name is " << buttonName();
    input_.click(rightX(widthFieldFromRight), window_.y + widthFieldY);
    input_.key({"ctrl+a"});
    input_.type("abc");
    pictures_.settled("refused-typed");
    const std::string renamed = readBytes(card_);
    ASSERT_TRUE(buttonIsWide(320)) << "W holds " << buttonWidth();

    input_.key({"ctrl+z"});
    pictures_.settled("refused-undone");
    EXPECT_TRUE(readBytes(card_) == renamed) << "Ctrl+Z over refused text wrote the document; the name is "
                                             << buttonName() << ", W holds " << buttonWidth();

    input_.key({"ctrl+z"});
    EXPECT_TRUE(waitUntil([&] { return buttonIsNamed("G"); }, 5s))
        << "the second Ctrl+Z did not undo the last keystroke of the rename; the name is " << buttonName();
    // The field shows the stored 320 with the cursor at its end: a typed 5 makes it 3205.
    input_.type("5");
    EXPECT_TRUE(waitUntil([&] { return buttonIsWide(3205); }, 5s))
        << "typing after the undo did not go on from 320; W holds " << buttonWidth();
}

// Return ends a rename in the layers tab: a row dragged onto the renamed row afterwards moves the layer and
// leaves the name alone, and a right-click there opens the layer's menu, not the field's.
TEST_F(EditorFieldsAcceptanceTest, TheLayerRenameEndsWithReturn) {
    openTheCard();
    ASSERT_FALSE(HasFailure());
    const int nameX = window_.x + rowNameX;
    input_.click(nameX, window_.y + buttonRowY);
    input_.key({"ctrl+a"});
    input_.type("Photo Box");
    input_.key({"Return"});
    ASSERT_TRUE(waitUntil([&] { return buttonIsNamed("Photo Box"); }, 5s)) << "the name is " << buttonName();
    const DecodedPicture renamed(pictures_.settled("rename-returned"));

    // The title's row dropped on the upper half of the renamed row goes before it.
    input_.drag(nameX, window_.y + titleRowY, nameX, window_.y + buttonRowY - rowHalfHeight + 4);
    const auto titleFollowsSubtitle = [&] {
        const std::optional<DesignDocument> document = storedDocument(card_);
        if (!document) {
            return false;
        }
        std::vector<std::string> order;
        for (const DesignNode& child : document->children(NodeID("welcome"))) {
            order.push_back(child.id.rawValue());
        }
        return order == std::vector<std::string>{"welcome-subtitle", "welcome-title", "welcome-button"};
    };
    EXPECT_TRUE(waitUntil(titleFollowsSubtitle, 5s)) << "the dropped row did not move its layer";
    pictures_.settled("rename-dropped-on");
    EXPECT_EQ(buttonName(), "Photo Box");

    // The renamed row, selected again where it was, shows its name as it did after Return.
    input_.click(nameX, window_.y + buttonRowY);
    const DecodedPicture reselected(pictures_.settled("rename-reselected"));
    int differingInTheName = 0;
    for (int x = window_.x + rowNameX - 40; x < window_.x + rowNameX + 100; x += 20) {
        const int y = window_.y + buttonRowY - 10;
        differingInTheName += differingSquares(reselected, x, y, renamed, x, y, 20);
    }
    EXPECT_EQ(differingInTheName, 0) << "the renamed row does not show its name as after Return";

    // Bring to Front, Bring Forward, Send Backward, Send to Back, then Duplicate.
    const auto nodeCount = [&] {
        const std::optional<DesignDocument> document = storedDocument(card_);
        return document ? document->nodesById.size() : 0;
    };
    const std::size_t nodesBefore = nodeCount();
    input_.rightClick(nameX, window_.y + buttonRowY);
    pictures_.settled("rename-menu");
    input_.key({"Down", "Down", "Down", "Down", "Down", "Return"});
    // The copy is the button and its label.
    EXPECT_TRUE(waitUntil([&] { return nodeCount() == nodesBefore + 2; }, 5s))
        << "the right-click did not open the layer's menu";

    input_.click(nameX, window_.y + subtitleRowY);
    pictures_.settled("rename-elsewhere");
    EXPECT_EQ(buttonName(), "Photo Box");
}

// The pixels of the square that read as text: every channel dark.
int darkPixelsIn(const DecodedPicture& picture, int left, int top, int width, int height) {
    constexpr std::uint32_t darkest = 0x60;
    int dark = 0;
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x) {
            const std::uint32_t argb = picture.pixel(x, y);
            dark +=
                ((argb >> 16) & 0xff) < darkest && ((argb >> 8) & 0xff) < darkest && (argb & 0xff) < darkest;
        }
    }
    return dark;
}

// The first inline edit after the window opens shows a fixed-width text's wrapped lines as the canvas draws
// them, not only the last one scrolled to the caret.
TEST_F(EditorAcceptanceTest, TheFirstInlineEditOfAWrappedTextShowsEveryLine) {
    fs::create_directories(workspace_.parent_path());
    const ProgramOutcome created = zentik(
        {"project", "create", "--name", "Poster", "--dir", workspace_.parent_path().native()}, scratch_);
    ASSERT_EQ(created.exitCode, 0) << created.standardError;
    // At (300, 160) of the starter canvas, which the first view shows at 100 %: at (543, 297) of the window,
    // wrapped to "Spring" over "sale".
    const fs::path patch = scratch_ / "sale.patch.json";
    writeTextFile(patch, R"({"summary": "A wrapped text", "operations": [{"op": "createText", "id": "sale",
        "name": "Spring sale", "text": "Spring sale", "parentId": "start-canvas",
        "layout": {"width": {"kind": "fixed", "value": 90}, "height": {"kind": "fixed", "value": 60},
                   "positioning": "absolute", "x": 300, "y": 160},
        "style": {"fontSize": 24, "fontWeight": 700}}]})");
    const ProgramOutcome patched = zentik({"patch", "apply", "--document", document_.native(), "--patch",
                                           patch.native(), "--message", "A wrapped text"},
                                          scratch_);
    ASSERT_EQ(patched.exitCode, 0) << patched.standardError;
    startEditor({document_.native()});
    const std::string window = editorWindow();
    ASSERT_FALSE(window.empty());
    constexpr int textLeft = 543;
    constexpr int textTop = 297;
    constexpr int textWidth = 90;
    constexpr int lineHeight = 30;
    const int left = window_.x + textLeft;
    const int firstLineTop = window_.y + textTop;
    const int secondLineTop = firstLineTop + lineHeight;
    const DecodedPicture canvas(pictures_.settled("wrapped-canvas"));
    ASSERT_GT(darkPixelsIn(canvas, left, firstLineTop, textWidth, lineHeight), 0)
        << "the canvas shows no text";
    ASSERT_GT(darkPixelsIn(canvas, left, secondLineTop, textWidth, lineHeight), 0)
        << "the canvas shows the text on one line";

    input_.focus(window);
    input_.doubleClick(left + textWidth / 2, firstLineTop + lineHeight);
    ASSERT_TRUE(waitUntil(
        [&] {
            return differingPixelsIn(DecodedPicture(pictures_.now("wrapped-opening")), canvas, left,
                                     firstLineTop, textWidth) > 0;
        },
        5s))
        << "no text editor showed at the double-click";
    const DecodedPicture editing(pictures_.settled("wrapped-editing"));
    EXPECT_GT(darkPixelsIn(editing, left, firstLineTop, textWidth, lineHeight), 0)
        << "the editor shows nothing on the first line";
    EXPECT_GT(darkPixelsIn(editing, left, secondLineTop, textWidth, lineHeight), 0)
        << "the editor shows only one of the text's two lines";
}

// Saves that cannot write, on a window manager's desktop, where closing a window asks it to close.
class EditorUnsavedEditsAcceptanceTest : public EditorAcceptanceTest {
  protected:
    static std::size_t nodeCount(const fs::path& documentPath) {
        const std::optional<DesignDocument> document = storedDocument(documentPath);
        return document ? document->nodesById.size() : 0;
    }

    // Draws a rectangle with the tool's key and a drag over the canvas; true once the canvas shows it. The
    // click with the select tool first gives the canvas the keys.
    bool drawRectangleAt(int x, int y, const std::string& name) {
        input_.key({"Escape"});
        input_.click(window_.x + x, window_.y + y);
        const DecodedPicture before(pictures_.settled(name + "-before"));
        input_.key({"r"});
        pictures_.settled(name + "-tool");
        input_.drag(window_.x + x, window_.y + y, window_.x + x + rectangleWidth,
                    window_.y + y + rectangleHeight);
        return waitUntil(
            [&] {
                return differingPixelsIn(DecodedPicture(pictures_.now(name)), before, window_.x + x + 10,
                                         window_.y + y + 10, 30) > 0;
            },
            3s);
    }

    // The banner's place, at the top of the canvas column.
    int bannerX() const { return window_.x + 320 + (window_.width - 320 - workColumnWidth) / 2 - 10; }
    int bannerY() const { return window_.y + 44; }

    // The welcome card's workspace open in the editor under openbox; the number of nodes at the start.
    std::size_t openCardInTheEditor() {
        EXPECT_TRUE(windowManager_.start("openbox", {}, sandbox_.path() / "openbox.log"));
        fs::create_directories(workspace_);
        fs::copy_file(fs::path(ZENTIK_EXAMPLES_DIR) / "welcome-card.zentik", card_);
        const std::size_t nodes = nodeCount(card_);
        startEditor({workspace_.native()});
        window_id_ = editorWindow();
        input_.focus(window_id_);
        pictures_.settled("opened");
        return nodes;
    }

    // An agent's run as the tool holds the workspace's lock: flock(2) on `.zentik/zentik.lock`, here from a
    // second process that keeps it until the test lets it go.
    void holdTheLockInAnotherProcess() {
        const fs::path taken = sandbox_.path() / "lock-taken";
        writeTextFile(lockHeld_, "");
        fs::remove(taken);
        const std::vector<std::string> arguments = {"--nonblock",
                                                    "--close",
                                                    (workspace_ / ".zentik/zentik.lock").native(),
                                                    "sh",
                                                    "-c",
                                                    R"(touch "$0"; while [ -e "$1" ]; do sleep 0.02; done)",
                                                    taken.native(),
                                                    lockHeld_.native()};
        // Tried again while the editor's own write holds the lock for a moment.
        ASSERT_TRUE(waitUntil(
            [&] {
                if (!lockHolder_.isRunning()) {
                    lockHolder_.start("flock", arguments, sandbox_.path() / "flock.log");
                }
                return fs::exists(taken);
            },
            5s))
            << "the second process could not take the lock";
    }
    void letTheLockGo() {
        fs::remove(lockHeld_);
        EXPECT_TRUE(waitUntil([&] { return !lockHolder_.isRunning(); }, 5s));
    }

    bool editorWindowShown() {
        const std::vector<std::string> shown = input_.windowsOfProcess(editor_.pid());
        return std::find(shown.begin(), shown.end(), window_id_) != shown.end();
    }
    // The copies of the card kept beside the recovery copies.
    std::vector<fs::path> keptCopies() const {
        std::vector<fs::path> kept;
        std::error_code error;
        for (const fs::directory_entry& entry :
             fs::recursive_directory_iterator(workspace_ / ".zentik/recovery/broken", error)) {
            if (entry.path().filename() == "card.discarded.zentik") {
                kept.push_back(entry.path());
            }
        }
        return kept;
    }

    BackgroundProcess windowManager_;
    BackgroundProcess lockHolder_;
    fs::path card_ = workspace_ / "card.zentik";
    fs::path lockHeld_ = sandbox_.path() / "lock-held";
    std::string window_id_;
};

// A close while an agent's run holds the lock waits for the run, the window saying so and taking input, and
// the edit reaches the file once the run is done: nothing goes to the recovery copies.
TEST_F(EditorUnsavedEditsAcceptanceTest, ClosingBesideAnAgentsRunSavesTheEditOnceTheRunEnds) {
    const std::size_t nodesAtStart = openCardInTheEditor();
    ASSERT_FALSE(window_id_.empty());
    holdTheLockInAnotherProcess();
    ASSERT_TRUE(drawRectangleAt(560, 360, "close-drawn-while-locked"));
    const DecodedPicture drawn(pictures_.settled("close-drawn"));

    input_.focus(window_id_);
    input_.key({"alt+F4"});
    std::this_thread::sleep_for(1s);
    EXPECT_TRUE(editorWindowShown()) << "the window closed while the run held the lock";
    // One grab: the waiting banner's spinner never settles, and the close waits only as long as the tool.
    pictures_.now("close-waiting");
    letTheLockGo();

    EXPECT_TRUE(waitUntil([&] { return !editorWindowShown(); }, 10s)) << "the window did not close";
    EXPECT_EQ(nodeCount(card_), nodesAtStart + 1) << "the edit is not in the file";
    EXPECT_TRUE(keptCopies().empty()) << "the edit went to the recovery copies";
}

// SIGTERM (logout, shutdown, `kill`) ends the program as quitting does: the unsaved edit is saved once the
// agent's run lets the lock go, and the program ends well.
TEST_F(EditorUnsavedEditsAcceptanceTest, ASignalEndsTheProgramAsQuittingDoes) {
    const std::size_t nodesAtStart = openCardInTheEditor();
    ASSERT_FALSE(window_id_.empty());
    holdTheLockInAnotherProcess();
    ASSERT_TRUE(drawRectangleAt(560, 360, "signal-drawn-while-locked"));

    ASSERT_EQ(::kill(editor_.pid(), SIGTERM), 0);
    std::this_thread::sleep_for(1s);
    EXPECT_TRUE(editor_.isRunning()) << "the program ended while the run held the lock";
    letTheLockGo();

    ASSERT_TRUE(waitUntil([&] { return !editor_.isRunning(); }, 15s)) << "the program did not end";
    const std::optional<int> status = editor_.waitStatus();
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0)
        << "the program ended with status " << *status;
    EXPECT_EQ(nodeCount(card_), nodesAtStart + 1) << "the edit is not in the file";
    EXPECT_TRUE(keptCopies().empty()) << "the edit went to the recovery copies";
}

// A signal while one window shows a file dialog ends the program as quitting does: the dialog is cancelled
// before its window closes, and the other window's edit, which waits for an agent's run, is saved once the
// run lets the lock go.
TEST_F(EditorUnsavedEditsAcceptanceTest, ASignalOverAFileDialogClosesEveryWindowAndLosesNoEdit) {
    const fs::path otherWorkspace = sandbox_.path() / "projects/Pages";
    fs::create_directories(otherWorkspace);
    fs::copy_file(fs::path(ZENTIK_ACCEPTANCE_FIXTURES_DIR) / "two-pages.zentik",
                  otherWorkspace / "pages.zentik");
    fs::create_directories(workspace_);
    fs::copy_file(fs::path(ZENTIK_EXAMPLES_DIR) / "welcome-card.zentik", card_);
    const std::size_t nodesAtStart = nodeCount(card_);
    // Without a window manager both windows open at the screen's top left, and the one raised takes input.
    startEditor({otherWorkspace.native(), workspace_.native()});
    const std::string one = windowNamed(twoPagesTitle);
    window_id_ = windowNamed("Welcome Card");
    ASSERT_FALSE(one.empty() || window_id_.empty());
    // The windows' terminals take the keys once their shells have started.
    pictures_.settled("opened");

    ASSERT_TRUE(step("an edit in Two waits for the agent's run", [&] {
        holdTheLockInAnotherProcess();
        input_.raise(window_id_);
        input_.focus(window_id_);
        window_ = input_.geometry(window_id_);
        pictures_.settled("two-raised");
        ASSERT_TRUE(drawRectangleAt(560, 360, "two-drawn-while-locked"));
        EXPECT_EQ(nodeCount(card_), nodesAtStart);
    }));
    ASSERT_TRUE(step("One shows the Export PNG file dialog", [&] {
        input_.raise(one);
        window_ = input_.geometry(one);
        focusEditor(one);
        input_.click(rightX(exportMenuFromRight), window_.y + titleBandY);
        input_.key({"Down", "Return"}); // "Export PNG..."
        const std::string sheet = windowNamed("Export");
        ASSERT_FALSE(sheet.empty());
        input_.focus(sheet);
        input_.key({"Return"});
        ASSERT_FALSE(windowNamed("Export PNG").empty());
        pictures_.settled("one-file-dialog");
    }));

    ASSERT_EQ(::kill(editor_.pid(), SIGTERM), 0);
    EXPECT_TRUE(waitUntil([&] { return input_.windowsNamed("Export PNG").empty(); }, 10s))
        << "the file dialog stayed";
    EXPECT_TRUE(waitUntil([&] { return input_.windowsNamed(twoPagesTitle).empty(); }, 10s))
        << "window One stayed open";
    EXPECT_TRUE(editor_.isRunning()) << "the program ended while the run held the lock";
    pictures_.now("two-waiting-after-signal");
    letTheLockGo();

    ASSERT_TRUE(waitUntil([&] { return !editor_.isRunning(); }, 15s)) << "the program did not end";
    const std::optional<int> status = editor_.waitStatus();
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0)
        << "the program ended with status " << *status;
    EXPECT_TRUE(nodeCount(card_) == nodesAtStart + 1 || !keptCopies().empty())
        << "Two's edit is neither in its file nor in a kept copy";
}

// An agent that changed the file and keeps the lock (a slow commit) never freezes the window: the reload
// of the 2 s check finds the lock taken and tries again later, and the person's drawing shows meanwhile.
TEST_F(EditorUnsavedEditsAcceptanceTest, AnAgentKeepingTheLockAfterItsChangeNeverFreezesTheWindow) {
    openCardInTheEditor();
    ASSERT_FALSE(window_id_.empty());
    holdTheLockInAnotherProcess();
    ZentikProject project = ZentikProjectCodec().read(card_);
    project.metadata.title = "Changed by an agent";
    ZentikProjectCodec().write(project, card_);
    // The window's check comes within 2 s and finds the change.
    std::this_thread::sleep_for(2500ms);

    EXPECT_TRUE(drawRectangleAt(560, 360, "reload-drawn-while-locked"))
        << "the canvas did not show the rectangle while the agent held the lock";
    letTheLockGo();
}

TEST_F(EditorUnsavedEditsAcceptanceTest, ABusyLockAndAFullDiskLoseNoEdit) {
    ASSERT_TRUE(windowManager_.start("openbox", {}, sandbox_.path() / "openbox.log"))
        << "cannot start openbox";
    fs::create_directories(workspace_);
    const fs::path document = workspace_ / "card.zentik";
    fs::copy_file(fs::path(ZENTIK_EXAMPLES_DIR) / "welcome-card.zentik", document);
    const std::size_t nodesAtStart = nodeCount(document);
    ASSERT_GT(nodesAtStart, 0u);
    startEditor({workspace_.native()});
    const std::string window = editorWindow();
    ASSERT_FALSE(window.empty());
    input_.focus(window);
    const DecodedPicture opened(pictures_.settled("7-opened"));

    // An agent's run holds the lock: the window draws the edit at once and says why it is not saved.
    std::optional<WorkspaceWriteLock> lock = lockWorkspaceForWriting(workspace_, 0ms);
    ASSERT_TRUE(lock.has_value());
    EXPECT_TRUE(drawRectangleAt(560, 360, "7-drawn-while-locked"))
        << "the canvas did not show the rectangle while an agent held the lock";
    EXPECT_TRUE(waitUntil(
        [&] {
            return differingPixelsIn(DecodedPicture(pictures_.now("7-save-banner")), opened, bannerX(),
                                     bannerY(), 20) > 0;
        },
        3s))
        << "no banner says the save failed";
    EXPECT_EQ(nodeCount(document), nodesAtStart);
    lock.reset();
    EXPECT_TRUE(waitUntil([&] { return nodeCount(document) > nodesAtStart; }, 6s))
        << "the edit was not written once the lock was free";
    const std::size_t nodesSaved = nodeCount(document);
    pictures_.settled("7-saved-after-lock");

    // The disk takes no write: a folder stands where the file is written. Closing keeps the edit.
    fs::remove(document);
    fs::create_directory(document);
    input_.focus(window);
    EXPECT_TRUE(drawRectangleAt(560, 460, "7-drawn-on-full-disk"));
    pictures_.settled("7-full-disk");
    input_.focus(window);
    input_.key({"alt+F4"});
    EXPECT_TRUE(waitUntil(
        [&] {
            const std::vector<std::string> shown = input_.windowsOfProcess(editor_.pid());
            return std::find(shown.begin(), shown.end(), window) == shown.end();
        },
        10s))
        << "the window did not close";
    std::optional<fs::path> kept;
    std::error_code error;
    for (const fs::directory_entry& entry :
         fs::recursive_directory_iterator(workspace_ / ".zentik/recovery/broken", error)) {
        if (entry.path().filename() == "card.discarded.zentik") {
            kept = entry.path();
        }
    }
    ASSERT_TRUE(kept.has_value()) << "closing kept no copy of the unsaved edit";
    EXPECT_GT(nodeCount(*kept), nodesSaved) << "the kept copy lacks the edit made on the full disk";
}

} // namespace
} // namespace zentik
