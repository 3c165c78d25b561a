// Runs the Qt Test classes named on the command line (all of them without a name), each in turn, in one
// application object. Arguments that start with "-" go to Qt Test. HOME, XDG_CONFIG_HOME, XDG_CACHE_HOME and
// XDG_RUNTIME_DIR point into a fresh temporary folder, removed at the end, so no test reads or writes the
// machine's settings; animations are instant.
#include "DesignUI/Services/Motion.hpp"
#include "DesignUI/Theme/PopupScheme.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"

#include <QApplication>
#include <QStringList>
#include <QStyleFactory>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

class TestHome {
  public:
    TestHome() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zentik-qt-test-XXXXXX").native();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::perror("cannot create the test home");
            std::exit(2);
        }
        root_ = pattern;
        point("HOME", "home");
        point("XDG_CONFIG_HOME", "config");
        point("XDG_CACHE_HOME", "cache");
        point("XDG_RUNTIME_DIR", "runtime");
        std::filesystem::permissions(root_ / "runtime", std::filesystem::perms::owner_all);
    }
    ~TestHome() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    TestHome(const TestHome&) = delete;
    TestHome& operator=(const TestHome&) = delete;

  private:
    void point(const char* variable, const char* folder) const {
        const std::filesystem::path path = root_ / folder;
        std::filesystem::create_directories(path);
        setenv(variable, path.c_str(), 1);
    }

    std::filesystem::path root_;
};

} // namespace

int main(int argc, char** argv) {
    TestHome home;
    QApplication application(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // As in the program: popups and widgets with style sheets follow their window's scheme.
    zentik::SchemeFollower::install(application);
    zentik::Motion::setInstant(true);

    std::vector<std::string> classNames;
    QStringList testArguments{QString::fromLocal8Bit(argv[0])};
    const QStringList arguments = QApplication::arguments();
    for (qsizetype index = 1; index < arguments.size(); ++index) {
        if (arguments[index].startsWith(QLatin1Char('-'))) {
            testArguments << arguments[index];
        } else {
            classNames.push_back(arguments[index].toStdString());
        }
    }
    const auto& classes = zentik::test_support::testClasses();
    if (classNames.empty()) {
        for (const auto& entry : classes) {
            classNames.push_back(entry.first);
        }
    }
    int failures = 0;
    for (const std::string& name : classNames) {
        const auto found = classes.find(name);
        if (found == classes.end()) {
            std::fprintf(stderr, "no Qt test class named %s\n", name.c_str());
            return 2;
        }
        const auto testObject = found->second();
        failures += QTest::qExec(testObject.get(), testArguments);
    }
    return failures == 0 ? 0 : 1;
}
