/*
 * Keeps the test classes in a function-local static, so registrations made during static
 * initialization find the map already built.
 */
#include "DesignUITests/Qt/QtTestRegistry.hpp"

namespace zentik::test_support {

std::map<std::string, TestClassFactory>& testClasses() {
    static std::map<std::string, TestClassFactory> classes;
    return classes;
}

bool registerTestClass(const std::string& name, TestClassFactory factory) {
    return testClasses().emplace(name, std::move(factory)).second;
}

} // namespace zentik::test_support
