#pragma once

#include <exception>
#include <string>

namespace zentik::cli {

// The text of a failure for people and agents: what() of the exception. Our own errors carry their fixed
// English texts; std::filesystem errors name the operation and the path. An empty text becomes
// "unknown failure".
std::string describe(const std::exception& failure);

// describe() of the exception being handled; "unknown failure" when it is not a std::exception.
// Call only inside a catch block.
std::string describeCurrentException();

} // namespace zentik::cli
