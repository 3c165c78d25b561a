#pragma once

#include <filesystem>

namespace zentik {

// Where the CLI installer looks for a tool to install and how it builds one in a development checkout.
struct ZentikCLIInstallerSettings {
    // The running program's folder: a `zentik` in it or in `../libexec/zentik/` from it can be installed.
    // Empty: neither is looked at.
    std::filesystem::path programFolder;
    // The checkout the program was built from; a development build runs only when it holds CMakeLists.txt.
    std::filesystem::path sourceTreeRoot;
    // The checkout's build folder and the `zentik` program a build there produces.
    std::filesystem::path buildFolder;
    std::filesystem::path developmentProduct;
    // Started as `<buildTool> --build <buildFolder> --target zentik`.
    std::filesystem::path buildTool = "/usr/bin/cmake";
    // The home whose `.local/bin/zentik` is the install location; empty: the current user's home, read at
    // every call.
    std::filesystem::path homeFolder;

    // The locations fixed when this program was built, with the folder of /proc/self/exe (empty when that
    // cannot be read).
    static ZentikCLIInstallerSettings builtIn();

    friend bool operator==(const ZentikCLIInstallerSettings&, const ZentikCLIInstallerSettings&) = default;
};

} // namespace zentik
