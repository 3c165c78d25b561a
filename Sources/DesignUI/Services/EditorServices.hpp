#pragma once

#include "DesignUI/Services/ColorChooser.hpp"
#include "DesignUI/Services/FileChooser.hpp"
#include "DesignUI/Services/FileRevealer.hpp"
#include "DesignUI/Theme/ColorSchemeSource.hpp"
#include "DuzaziDurOred/Installer/ZentikCLIInstaller.hpp"
#include "DuzaziDurOred/Session/Road/DocumentWriter.hpp"
#include "DuzaziDurOred/Workspace/ZentikRecentStore.hpp"
#include "DuzaziDurOred/ZentikWorkspaceService.hpp"
#include "Platform/Defaults.hpp"

#include <filesystem>
#include <functional>
#include <memory>

namespace zentik {

class EditorViewProvider;
class ProgramThreads;
class TerminalPasteTarget;
class TextSpriteFonts;

// What an editor or welcome window needs of the world outside it, handed to each window so that tests can
// pass fakes: the workspace service, the recent items, the command-line tool's installer, the per-user
// defaults, the example library, and the desktop's file dialogs, file manager and colour scheme, the colour
// dialog, and the views of the window's columns.
struct EditorServices {
    ZentikWorkspaceService workspaceService;
    ZentikRecentStore recentStore;
    ZentikCLIInstaller cliInstaller;
    DefaultsStore defaults;
    std::filesystem::path examplesRootPath;
    std::shared_ptr<FileChooser> fileChooser;
    std::shared_ptr<FileRevealer> fileRevealer;
    std::shared_ptr<ColorSchemeSource> colorSchemeSource;
    // The colour dialog of the inspector's colour wells.
    std::shared_ptr<ColorChooser> colorChooser;
    // The views that fill an editor window's columns; none gives plain surfaces.
    std::shared_ptr<const EditorViewProvider> viewProvider;
    // Where Paste sends text while a terminal tab is shown; none skips the terminal.
    std::shared_ptr<TerminalPasteTarget> terminalPasteTarget;
    // Makes the writer of an editor window's autosave, given what it calls (on any thread) once a write has
    // finished; none writes on the window's thread.
    std::function<std::unique_ptr<DocumentWriter>(std::function<void()> finished)> documentWriter;
    // Where a window's Git start runs, so closing the window never waits for it; shared by the program's
    // windows, which wait for it at the program's end. None: each window runs its own and waits as it goes.
    std::shared_ptr<ProgramThreads> programThreads;
    // The font maps of the helper threads that make a canvas's text sprites, shared by the program's
    // canvases, so that a window's first frame finds the fonts earlier windows loaded. None: each canvas's
    // helpers load their own.
    std::shared_ptr<TextSpriteFonts> textSpriteFonts;

    // Holds the recent items the welcome window and the editor windows share.
    static constexpr std::size_t recentItemLimit = 12;

    // The real services: the system's clock and folders, documents' nodes read on several threads at once
    // (programPartRunner), the standard defaults in the user's folder, the installer's built-in locations,
    // Qt's file and colour dialogs, the desktop's file manager and colour scheme over the session bus,
    // autosaves written on a thread of each window's own, the program's threads for the windows' Git starts,
    // and the font maps its canvases' text helpers share. Call with the application object alive.
    static EditorServices desktop(std::filesystem::path examplesRootPath);
};

} // namespace zentik
