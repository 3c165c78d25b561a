#include "DuzaziDurOred/Installer/ZentikCLIInstallerSettings.hpp"
#include "desktop/DirectUpdateManager.hpp"
#include "desktop/TolvaneApp.hpp"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    zentik::TolvaneApp::configureApplication();
    const auto examplesRoot =
        zentik::TolvaneApp::examplesRootPath(zentik::ZentikCLIInstallerSettings::builtIn().programFolder);
    zentik::TolvaneApp app(zentik::EditorServices::desktop(examplesRoot));
    zentik::DirectUpdateManager::shared().start();
    app.start(zentik::TolvaneApp::commandLinePaths(QApplication::arguments()));
    return QApplication::exec();
}
