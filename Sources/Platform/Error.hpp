#pragma once

#include <exception>
#include <string>
#include <utility>

namespace zentik {

// Base of every component's error type. A component error carries its case and payload, compares equal by
// them, and what() is the fixed English text shown to people and agents.
class Error : public std::exception {
  public:
    explicit Error(std::string message) : message_(std::move(message)) {}

    const char* what() const noexcept override { return message_.c_str(); }
    const std::string& message() const noexcept { return message_; }

  private:
    std::string message_;
};

} // namespace zentik
