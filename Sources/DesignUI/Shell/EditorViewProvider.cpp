/*
 * Builds the widgets that fill the shell's slots and wires them to the session. The base class
 * supplies the two full-window players and keeps each one current through a bridge watch on its
 * runtime field; PlainEditorViewProvider supplies the sidebar, canvas stage and work column. The
 * factories are const and the provider keeps no pointer to what they make, so what the views share
 * is the set of services held in its members. The session parameter goes unused in the plain
 * factories, whose views reach the session through the bridge.
 */
#include "DesignUI/Shell/EditorViewProvider.hpp"

#include "DesignUI/Canvas/CanvasPrecisionOverlaysPreference.hpp"
#include "DesignUI/Canvas/CanvasStage.hpp"
#include "DesignUI/Canvas/CanvasView.hpp"
#include "DesignUI/Canvas/PresentationView.hpp"
#include "DesignUI/Canvas/PrototypePreviewView.hpp"
#include "DesignUI/Canvas/RemoteImages.hpp"
#include "DesignUI/Controls/PlainColumnSurface.hpp"
#include "DesignUI/Inspector/AnimationTimelinePanel.hpp"
#include "DesignUI/Inspector/InspectorImageSection.hpp"
#include "DesignUI/Inspector/RightInspector.hpp"
#include "DesignUI/Panels/LeftSidebar.hpp"
#include "DesignUI/Panels/Terminal/WorkTerminalPlaceholder.hpp"
#include "DesignUI/Panels/WorkPanelContent.hpp"
#include "DesignUI/Panels/WorkPanelTitlebar.hpp"
#include "DesignUI/Services/SessionBridge.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"

#include <QPainter>

#include <utility>

namespace zentik {

// Each change of the runtime reaches the player as a new value; when the runtime ends, the window removes
// the player.
QWidget* EditorViewProvider::makePresentationPlayer(EditorSession& session, SessionBridge& bridge,
                                                    const DesignEditorTheme& theme,
                                                    PresentationPlayerInputs inputs, QWidget* parent) const {
    // `inputs` is a by-value parameter, so moving the callbacks out empties just this call's copy.
    // The runtime and document inside it are references and are passed on as they are.
    PresentationViewCallbacks callbacks{
        .onPrevious = std::move(inputs.onPrevious),
        .onNext = std::move(inputs.onNext),
        .onRestart = std::move(inputs.onRestart),
        .onTick = std::move(inputs.onTick),
        .onExit = std::move(inputs.onExit),
    };
    // `parent` is used twice: it parents the player widget, and it is also given to the object
    // through which the player deals with its top-level window.
    auto* player = new PresentationView(inputs.runtime, inputs.document, std::move(inputs.workspaceRootURL),
                                        std::move(callbacks), inputs.timer, theme,
                                        std::make_unique<TopLevelPresentationWindow>(parent),
                                        std::make_unique<NetworkImageFetcher>(), parent);
    // The optional is tested because the field also changes when the runtime ends. In that case
    // the player is left with its last runtime until it is removed. The document is read again
    // from the session on each change, so runtime and document are handed over as a pair.
    bridge.watch({EditorSessionField::presentationRuntime}, player, [&session, player] {
        if (const std::optional<PresentationRuntime>& runtime = session.presentationRuntime()) {
            player->setRuntime(*runtime, session.document());
        }
    });
    return player;
}

QWidget* EditorViewProvider::makePrototypePlayer(EditorSession& session, SessionBridge& bridge,
                                                 const DesignEditorTheme& theme, PrototypePlayerInputs inputs,
                                                 QWidget* parent) const {
    PrototypePreviewCallbacks callbacks{
        .onBack = std::move(inputs.onBack),
        .onRestart = std::move(inputs.onRestart),
        .onTap = std::move(inputs.onTap),
        .onExit = std::move(inputs.onExit),
    };
    auto* player = new PrototypePreviewView(inputs.runtime, inputs.document,
                                            std::move(inputs.workspaceRootURL), std::move(callbacks), theme,
                                            std::make_unique<NetworkImageFetcher>(), parent);
    // Works as in the presentation player: a new runtime is pushed in with the session's current
    // document, and an empty optional leaves the player untouched. The lambda holds the session by
    // reference, so the session has to outlive the watch.
    bridge.watch({EditorSessionField::prototypePreviewRuntime}, player, [&session, player] {
        if (const std::optional<PrototypeRuntime>& runtime = session.prototypePreviewRuntime()) {
            player->setRuntime(*runtime, session.document());
        }
    });
    return player;
}

// The overlay preference is created once here, over the user's defaults folder, so stages made by
// the same provider work on one object. The terminal registry is kept as a bare pointer and not
// owned, so it must outlive the provider.
PlainEditorViewProvider::PlainEditorViewProvider(TerminalPTYRegistry& terminals,
                                                 std::shared_ptr<FileChooser> fileChooser,
                                                 std::shared_ptr<ColorChooser> colorChooser,
                                                 std::shared_ptr<TextSpriteFonts> textFonts)
    : precisionOverlays_(
          std::make_shared<CanvasPrecisionOverlaysPreference>(DefaultsStore(DefaultsStore::userFolder()))),
      terminals_(&terminals), fileChooser_(std::move(fileChooser)), colorChooser_(std::move(colorChooser)),
      textFonts_(std::move(textFonts)) {}

QWidget* PlainEditorViewProvider::makeLeftSidebar(EditorSession& /*session*/, SessionBridge& bridge,
                                                  const DesignEditorTheme& theme, QWidget* parent) const {
    return new LeftSidebar(bridge, theme, parent);
}

QWidget* PlainEditorViewProvider::makeCanvasStage(EditorSession& /*session*/, SessionBridge& bridge,
                                                  const DesignEditorTheme& theme,
                                                  CanvasStageCallbacks callbacks, QWidget* parent) const {
    // The window's bridge outlives its stage and every panel the stage makes.
    TimelinePanelFactory timelinePanel = [&bridge](EditorSession& /*session*/,
                                                   const DesignEditorTheme& rowTheme,
                                                   QWidget* rowParent) -> QWidget* {
        return new AnimationTimelinePanel(bridge, rowTheme, rowParent);
    };
    // The stage receives the timeline as a factory and not as a widget, so the panel is built with
    // the theme and parent given when the factory is called. The image fetcher belongs to this
    // stage alone, while the overlay preference is shared.
    auto* stage = new CanvasStage(bridge, theme, std::move(callbacks), precisionOverlays_,
                                  std::move(timelinePanel), std::make_unique<NetworkImageFetcher>(), parent);
    stage->canvas().shareTextFonts(textFonts_);
    return stage;
}

QWidget* PlainEditorViewProvider::makeWorkPanelTitlebar(EditorSession& /*session*/, SessionBridge& bridge,
                                                        const DesignEditorTheme& theme,
                                                        QWidget* parent) const {
    return new WorkPanelTitlebar(bridge, theme, parent);
}

QWidget* PlainEditorViewProvider::makeWorkPanelContent(EditorSession& /*session*/, SessionBridge& bridge,
                                                       const DesignEditorTheme& theme,
                                                       QWidget* parent) const {
    auto* content = new WorkPanelContent(bridge, theme, parent);
    // The design page is passed as a maker, unlike the terminal page below, which is constructed
    // at once. The maker copies the shared pointers to both choosers instead of capturing `this`,
    // so it stays valid even if the provider is gone. The bridge is captured by reference and must
    // still exist when the maker runs.
    content->setDesignPage([&bridge, colorChooser = colorChooser_, fileChooser = fileChooser_] {
        auto* inspector = new RightInspector(bridge, colorChooser);
        // The inner maker takes its own copy of the file chooser pointer, because it is kept by
        // the inspector and can run after the outer lambda has returned.
        inspector->setSectionMaker(InspectorSlot::image, [&session = bridge.session(), fileChooser] {
            return new InspectorImageSection(session, fileChooser);
        });
        return inspector;
    });
    content->setTerminalPage(new WorkTerminalPlaceholder(bridge, *terminals_, theme));
    return content;
}

} // namespace zentik
