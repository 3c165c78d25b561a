#pragma once

#include "DuzaziDurOred/Workspace/ZentikRecentItem.hpp"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zentik {

// The recently opened workspaces and project files, newest first, kept in the per-user defaults under `key`
// as one data value: the compact JSON array of the items. Nothing is held in memory; every call reads or
// writes the defaults, and no call fails: unreadable or malformed stored data reads as an empty list, which
// the next `add` overwrites, and a failed write leaves the stored value as it was.
struct ZentikRecentStore {
    static constexpr std::string_view defaultKey = "zentik.recentItems";

    std::string key;
    // A named defaults suite; none, or a name the defaults refuse, means the standard defaults.
    std::optional<std::string> suiteName;
    std::size_t limit = 0;
    // The folder of the defaults; none means the user's (DefaultsStore::userFolder, read at every call).
    std::optional<std::filesystem::path> folder;

    // At most `limit` items.
    std::vector<ZentikRecentItem> load() const;
    // Moves `item` to the front, dropping any item at the same standardized location and the oldest beyond
    // `limit`; saves and returns that list.
    std::vector<ZentikRecentItem> add(const ZentikRecentItem& item) const;
    // Adds the items in turn, so the last ends first, reading and saving once; nothing is saved when the list
    // comes out as it is stored.
    std::vector<ZentikRecentItem> add(std::span<const ZentikRecentItem> items) const;
    // Stores the first `limit` items.
    void save(const std::vector<ZentikRecentItem>& items) const;
    void clear() const;

    bool operator==(const ZentikRecentStore&) const = default;
};

} // namespace zentik
