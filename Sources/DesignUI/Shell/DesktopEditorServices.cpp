/*
 * Puts together the full set of services a desktop editor runs on, in a single expression. The
 * caller supplies the examples folder, and the rest is built here from system sources, built-in
 * settings or defaults. The paste target is bound to the shared terminal registry, which is what
 * ties this code to the terminal panel.
 */
#include "DesignUI/Services/EditorServices.hpp"

#include "DesignUI/Canvas/TextSpriteHelpers.hpp"
#include "DesignUI/Panels/Terminal/TerminalPTYPasteTarget.hpp"
#include "DesignUI/Panels/Terminal/TerminalPTYRegistry.hpp"
#include "DesignUI/Services/ProgramThreads.hpp"
#include "DesignUI/Services/ThreadedDocumentWriter.hpp"
#include "DesignUI/Services/ThreadedPartRunner.hpp"

#include <utility>

namespace zentik {

// The real services hand Paste to the terminal panel's shells, so they are put together here, above every
// area they draw on.
EditorServices EditorServices::desktop(std::filesystem::path examplesRootPath) {
    // The designated initializers must follow the order in which EditorServices declares its
    // members, because C++20 rejects any other order.
    return EditorServices{
        .workspaceService = ZentikWorkspaceService(systemClock(), systemFolderLister(), programPartRunner()),
        .recentStore =
            ZentikRecentStore{std::string(ZentikRecentStore::defaultKey), std::nullopt, recentItemLimit},
        .cliInstaller = ZentikCLIInstaller(ZentikCLIInstallerSettings::builtIn()),
        .defaults = DefaultsStore(DefaultsStore::userFolder()),
        .examplesRootPath = std::move(examplesRootPath),
        .fileChooser = std::make_shared<DialogFileChooser>(),
        .fileRevealer = std::make_shared<DesktopFileRevealer>(),
        .colorSchemeSource = std::make_shared<DesktopColorSchemeSource>(),
        .colorChooser = std::make_shared<DialogColorChooser>(),
        .viewProvider = nullptr,
        .terminalPasteTarget = std::make_shared<TerminalPTYPasteTarget>(TerminalPTYRegistry::shared()),
        .documentWriter = [](std::function<void()> finished) -> std::unique_ptr<DocumentWriter> {
            // This member is a factory: each call makes a new writer, owned by its caller, and
            // moves that caller's finished callback into it.
            return std::make_unique<ThreadedDocumentWriter>(std::move(finished));
        },
        .programThreads = std::make_shared<ProgramThreads>(),
        .textSpriteFonts = std::make_shared<TextSpriteFonts>(),
    };
}

} // namespace zentik
