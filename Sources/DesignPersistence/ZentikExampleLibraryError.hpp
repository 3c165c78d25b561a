#pragma once

#include "Platform/Error.hpp"

#include <filesystem>
#include <string>
#include <variant>

namespace zentik {

enum class ZentikExampleLibraryErrorKind {
    manifestNotFound,    // payload: the manifest's location
    invalidManifest,     // payload: the reason
    exampleNotFound,     // payload: the requested id
    exampleFileNotFound, // payload: the item's file text
};

// The example library's error. Two errors are equal when kind and payload are equal; what() is the fixed
// English text with the payload inserted.
class ZentikExampleLibraryError : public Error {
  public:
    using Payload = std::variant<std::filesystem::path, std::string>;

    static ZentikExampleLibraryError manifestNotFound(std::filesystem::path location);
    static ZentikExampleLibraryError invalidManifest(std::string reason);
    static ZentikExampleLibraryError exampleNotFound(std::string id);
    static ZentikExampleLibraryError exampleFileNotFound(std::string file);

    ZentikExampleLibraryErrorKind kind() const noexcept { return kind_; }
    const Payload& payload() const noexcept { return payload_; }

    friend bool operator==(const ZentikExampleLibraryError& lhs, const ZentikExampleLibraryError& rhs) {
        return lhs.kind_ == rhs.kind_ && lhs.payload_ == rhs.payload_;
    }

  private:
    ZentikExampleLibraryError(ZentikExampleLibraryErrorKind kind, Payload payload, std::string message);

    ZentikExampleLibraryErrorKind kind_;
    Payload payload_;
};

} // namespace zentik
