#pragma once

#include "Platform/Json.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zentik {

// The entries of one defaults file as one read found them, typed as the store reads them. An operation that
// needs several keys reads the file once and asks this value; it never sees later writes.
class DefaultsSnapshot {
  public:
    // The entries of a file that is missing, unreadable or corrupt: every key reads as none.
    DefaultsSnapshot() = default;

    std::optional<std::vector<std::uint8_t>> data(std::string_view key) const;
    std::optional<std::string> string(std::string_view key) const;
    std::optional<bool> boolean(std::string_view key) const;
    std::optional<double> number(std::string_view key) const;

    bool operator==(const DefaultsSnapshot&) const = default;

  private:
    friend class DefaultsStore;
    explicit DefaultsSnapshot(Json entries) : entries_(std::move(entries)) {}

    std::optional<Json> entryValue(std::string_view key, std::string_view type) const;

    Json entries_ = Json::object();
};

// New values for several keys of one defaults file, stored by DefaultsStore::apply in one replacement of the
// file. A later change of the same key wins.
class DefaultsChanges {
  public:
    void setData(std::string_view key, std::span<const std::uint8_t> bytes);
    void setString(std::string_view key, std::string_view text);
    void setBoolean(std::string_view key, bool value);
    void setNumber(std::string_view key, double value);

    bool empty() const noexcept { return entries_.empty(); }

  private:
    friend class DefaultsStore;
    void set(std::string_view key, std::string_view type, Json value);

    // Each key with its whole stored entry ({"type": ..., "value": ...}).
    std::vector<std::pair<std::string, Json>> entries_;
};

// Per-user settings: typed values under text keys, one JSON file per suite. The standard defaults live in
// `<folder>/defaults.json` and suite S in `<folder>/S.json`; each key maps to {"type": ..., "value": ...}
// with type "data" (Base64 text), "string", "bool" or "number".
//
// Reading never fails: a missing, unreadable or corrupt file reads as empty, and a key holding another type
// (or a malformed entry) reads as none. Every write rereads the file, changes its keys and replaces the whole
// file atomically, creating the folder first, unless the file already holds those values; a corrupt file is
// thereby replaced. Writes throw FileError when the file cannot be written and JsonWriteError for a
// non-finite number or a text that is not UTF-8.
class DefaultsStore {
  public:
    // The standard defaults kept in `folder`.
    explicit DefaultsStore(std::filesystem::path folder);

    // The suite called `name` kept in `folder`; none when the name is refused (empty, containing "/" or NUL,
    // starting with ".", or "defaults", the standard defaults' own file).
    static std::optional<DefaultsStore> suite(std::string_view name, std::filesystem::path folder);
    static bool isAcceptableSuiteName(std::string_view name) noexcept;

    // `$XDG_CONFIG_HOME/zentik`, or `<home>/.config/zentik` when that variable is unset or not absolute.
    static std::filesystem::path userFolder();

    const std::filesystem::path& filePath() const noexcept { return filePath_; }

    // The file read once, for reading several keys.
    DefaultsSnapshot snapshot() const;
    // Each reads the file.
    std::optional<std::vector<std::uint8_t>> data(std::string_view key) const;
    std::optional<std::string> string(std::string_view key) const;
    std::optional<bool> boolean(std::string_view key) const;
    std::optional<double> number(std::string_view key) const;

    void setData(std::string_view key, std::span<const std::uint8_t> bytes) const;
    void setString(std::string_view key, std::string_view text) const;
    void setBoolean(std::string_view key, bool value) const;
    void setNumber(std::string_view key, double value) const;
    // Sets every key of `changes` in one write (none when they all hold their values already).
    void apply(const DefaultsChanges& changes) const;
    // Removing a key that is not there leaves the file untouched.
    void remove(std::string_view key) const;

    bool operator==(const DefaultsStore&) const = default;

  private:
    DefaultsStore(std::filesystem::path folder, std::string_view fileStem);

    // The file's top-level object, empty when the file is missing, unreadable or not a JSON object.
    Json readEntries() const;
    void writeEntries(const Json& entries) const;

    std::filesystem::path folder_;
    std::filesystem::path filePath_;
};

} // namespace zentik
