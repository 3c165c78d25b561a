#include "DesignUITests/Qt/QtTestRegistry.hpp"

namespace zentik::qt_test {

std::map<std::string, TestClassFactory>& testClasses() {
    static std::map<std::string, TestClassFactory> classes;
    return classes;
}

bool registerTestClass(const std::string& name, TestClassFactory factory) {
    return testClasses().emplace(name, std::move(factory)).second;
}

} // namespace zentik::qt_test
