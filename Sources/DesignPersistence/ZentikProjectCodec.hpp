#pragma once

#include "DesignPersistence/ZentikProject.hpp"
#include "DesignPersistence/ZentikProjectError.hpp"
#include "Platform/Json.hpp"
#include "Platform/PartRunner.hpp"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace zentik {

// The one road between a project record and its bytes. Both directions run the same validation, so no
// invalid project is ever written or returned. Stateless: every instance behaves the same.
struct ZentikProjectCodec {
    // Larger files are refused before they are read into memory.
    static constexpr std::size_t maximumFileBytes = std::size_t{512} * 1024 * 1024;

    // Validates, then writes pretty-printed JSON with every object's members sorted by key and "/" unescaped.
    // A non-finite number fails with the JSON writer's own error.
    std::string encode(const ZentikProject& project) const;
    // Reads the whole text with the record readers (any failure: corruptData), then validates.
    ZentikProject decode(std::string_view bytes) const;
    ZentikProject decode(std::span<const std::uint8_t> bytes) const;
    // The same, with the document's nodes decoded in parts through `runner`: the same project or error.
    ZentikProject decode(std::string_view bytes, const PartRunner& runner) const;
    // Encodes, then replaces the file atomically. Creates no folders; file-system failures pass through as
    // FileError.
    void write(const ZentikProject& project, const std::filesystem::path& url) const;
    ZentikProject read(const std::filesystem::path& url) const;
    ZentikProject read(const std::filesystem::path& url, const PartRunner& runner) const;

    // In order: the project's schemaVersion is "0.1" exactly, the document's tree integrity, the animations
    // in list order, the prototype store. Throws the first failure as a ZentikProjectError.
    void validate(const ZentikProject& project) const;

    // The corruptData message of a reading failure: "<What> at <path>: <explanation>" for the reader's own
    // errors, the failure's message for anything else.
    static std::string decodeErrorMessage(const std::exception& failure);
    // Member names and decimal array positions joined with "."; the empty path is "<root>".
    static std::string format(const JsonPath& path);

    friend bool operator==(const ZentikProjectCodec&, const ZentikProjectCodec&) = default;
};

} // namespace zentik
