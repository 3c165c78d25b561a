#include "DuzaziDurOred/Installer/ZentikCLIInstallerSettings.hpp"
#include "desktop/DirectUpdateManager.hpp"
#include "desktop/TerminationSignals.hpp"
#include "desktop/TolvaneApp.hpp"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    zentik::TolvaneApp::configureApplication();
    const auto examplesRoot =
        zentik::TolvaneApp::examplesRootPath(zentik::ZentikCLIInstallerSettings::builtIn().programFolder);
    zentik::TolvaneApp app(zentik::EditorServices::desktop(examplesRoot));
    // Logout, shutdown or `kill` end the program as quitting does: no unsaved edit is dropped.
    const zentik::TerminationSignals endingSignals([&app](int) { app.quit(); });
    zentik::DirectUpdateManager::shared().start();
    app.start(zentik::TolvaneApp::commandLinePaths(QApplication::arguments()));
    const int status = QApplication::exec();
    // Signals still arrive as a note here, so a second one cannot end the program under a running Git start.
    app.finish();
    return status;
}
