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

// The one shape of a component error: a case of the component's enumeration, the payload that case carries
// (a value, a std::variant or a small struct) and what(), which the component's one table of texts writes
// from the two. A component error derives from it, names its cases with static factories and passes its
// table to the constructor:
//   class LayoutError : public CaseError<LayoutErrorCase, std::optional<NodeID>> { ... };
template <class CaseType, class PayloadType> class CaseError : public Error {
  public:
    using Case = CaseType;
    using Payload = PayloadType;
    // The fixed English text of a case with its payload inserted.
    using Description = std::string (*)(Case errorCase, const Payload& payload);

    Case errorCase() const noexcept { return case_; }
    const Payload& payload() const noexcept { return payload_; }

    // Numbers in the payload compare as numbers, so a NaN never compares equal.
    friend bool operator==(const CaseError& lhs, const CaseError& rhs) {
        return lhs.case_ == rhs.case_ && lhs.payload_ == rhs.payload_;
    }

  protected:
    CaseError(Case errorCase, Payload payload, Description description)
        : Error(description(errorCase, payload)), case_(errorCase), payload_(std::move(payload)) {}

  private:
    Case case_;
    Payload payload_;
};

} // namespace zentik
