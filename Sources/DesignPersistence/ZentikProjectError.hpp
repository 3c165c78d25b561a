#pragma once

#include "Platform/Error.hpp"

#include <string>

namespace zentik {

enum class ZentikProjectErrorKind {
    unsupportedSchemaVersion, // payload: the schemaVersion text found
    corruptData,              // payload: the reading failure's message
    invalidDocument,          // payload: the validation error's message
};

// The project codec's error. Two errors are equal when kind and payload are equal; what() is the fixed
// English text with the payload inserted.
class ZentikProjectError : public Error {
  public:
    static ZentikProjectError unsupportedSchemaVersion(std::string found);
    static ZentikProjectError corruptData(std::string message);
    static ZentikProjectError invalidDocument(std::string message);

    ZentikProjectErrorKind kind() const noexcept { return kind_; }
    const std::string& payload() const noexcept { return payload_; }

    friend bool operator==(const ZentikProjectError& lhs, const ZentikProjectError& rhs) {
        return lhs.kind_ == rhs.kind_ && lhs.payload_ == rhs.payload_;
    }

  private:
    ZentikProjectError(ZentikProjectErrorKind kind, std::string payload);

    ZentikProjectErrorKind kind_;
    std::string payload_;
};

} // namespace zentik
