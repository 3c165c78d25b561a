#pragma once

#include "DuzaziDurOred/Installer/ZentikCLIInstaller.hpp"
#include "Platform/Files.hpp"
#include "Support/EditorSessionSurroundings.hpp"

#include <filesystem>
#include <string_view>

namespace zentik::test_support {

// A program that, installed, tells itself apart from the tool the test home starts with.
inline constexpr std::string_view installableTool = "#!/bin/sh\necho installable\n";

// An installer that finds a program to install in `programFolder`, besides the test home's settings.
inline ZentikCLIInstaller installerWithSource(const EditorSessionSurroundings& surroundings,
                                              const std::filesystem::path& programFolder) {
    std::filesystem::create_directories(programFolder);
    writeFileAtomically(programFolder / "zentik", installableTool, 0755);
    ZentikCLIInstallerSettings settings = surroundings.cliInstaller().settings();
    settings.programFolder = programFolder;
    return ZentikCLIInstaller(settings);
}

} // namespace zentik::test_support
