#pragma once

#include "DesignUI/Services/EditorServices.hpp"
#include "DesignUITests/Qt/FakeServices.hpp"
#include "Platform/Files.hpp"
#include "Support/EditorSessionSurroundings.hpp"

#include <filesystem>
#include <memory>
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

inline FakeFileChooser& fakeChooser(const EditorServices& services) {
    return dynamic_cast<FakeFileChooser&>(*services.fileChooser);
}

} // namespace zentik::test_support
