#pragma once

#include <QObject>

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace zentik::test_support {

using TestClassFactory = std::function<std::unique_ptr<QObject>()>;

// The Qt Test classes of this program by name, in name order.
std::map<std::string, TestClassFactory>& testClasses();

bool registerTestClass(const std::string& name, TestClassFactory factory);

} // namespace zentik::test_support

// Declares a Qt Test class to the program's main and, through the build (which reads these lines), to CTest
// as the entry DesignUI.<Class>. Write it at the start of a line, after the class.
#define ZENTIK_QT_TEST(Class)                                                                                \
    static const bool zentikQtTestRegistered##Class =                                                        \
        ::zentik::test_support::registerTestClass(#Class, [] { return std::make_unique<Class>(); });
