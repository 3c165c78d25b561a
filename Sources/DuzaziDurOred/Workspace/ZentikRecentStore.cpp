/*
 * Keeps the list of recent items in the defaults as one JSON value. Each operation opens the
 * defaults anew through defaultsFor; load and add read through storedItems and cut to the limit,
 * and add hands its result to save. Two running adds are not merged: each reads, changes and
 * writes the whole list.
 */
#include "DuzaziDurOred/Workspace/ZentikRecentStore.hpp"

#include "Platform/Defaults.hpp"
#include "Platform/Paths.hpp"

#include <algorithm>
#include <cstddef>

namespace zentik {

namespace {

DefaultsStore defaultsFor(const std::optional<std::string>& suiteName,
                          const std::optional<std::filesystem::path>& givenFolder) {
    std::filesystem::path folder = givenFolder ? *givenFolder : DefaultsStore::userFolder();
    if (suiteName) {
        // A refused suite name falls through to the standard defaults in the same folder.
        if (std::optional<DefaultsStore> suite = DefaultsStore::suite(*suiteName, folder)) {
            return *suite;
        }
    }
    return DefaultsStore(std::move(folder));
}

std::vector<ZentikRecentItem> firstItems(std::vector<ZentikRecentItem> items, std::size_t limit) {
    if (items.size() > limit) {
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(limit), items.end());
    }
    return items;
}

// Every item stored, however many; none when the data is missing or unreadable.
std::vector<ZentikRecentItem> storedItems(const DefaultsStore& defaults, std::string_view key) {
    const std::optional<std::vector<std::uint8_t>> data = defaults.data(key);
    if (!data) {
        return {};
    }
    try {
        const JsonDocument document =
            JsonDocument::parse(std::string_view(reinterpret_cast<const char*>(data->data()), data->size()));
        // One malformed item fails the decoding of the whole array, so no partial list is
        // returned.
        return JsonReader(document).decodeArray<ZentikRecentItem>();
    } catch (const Error&) {
        return {};
    }
}

} // namespace

std::vector<ZentikRecentItem> ZentikRecentStore::load() const {
    return firstItems(storedItems(defaultsFor(suiteName, folder), key), limit);
}

std::vector<ZentikRecentItem> ZentikRecentStore::add(const ZentikRecentItem& item) const {
    return add(std::span(&item, 1));
}

std::vector<ZentikRecentItem> ZentikRecentStore::add(std::span<const ZentikRecentItem> added) const {
    const std::vector<ZentikRecentItem> stored = storedItems(defaultsFor(suiteName, folder), key);
    std::vector<ZentikRecentItem> items = firstItems(stored, limit);
    for (const ZentikRecentItem& item : added) {
        // The url field is public and may have been changed since construction, so both sides are
        // standardized again before they are compared.
        const std::filesystem::path location = standardizedPath(item.url);
        std::erase_if(items, [&location](const ZentikRecentItem& kept) {
            return standardizedPath(kept.url).native() == location.native();
        });
        items.insert(items.begin(), item);
        // With limit 3 and [A, B, C] stored, adding B then D gives [B, A, C], then [D, B, A, C],
        // cut to [D, B, A].
        items = firstItems(std::move(items), limit);
    }
    // The comparison is with the uncut stored list, so a list longer than the limit is written
    // back shortened. The new list is returned even when the save fails.
    if (items != stored) {
        save(items);
    }
    return items;
}

void ZentikRecentStore::save(const std::vector<ZentikRecentItem>& items) const {
    try {
        Json array = Json::array();
        // Bounded here as well, since callers may pass a longer list directly.
        for (std::size_t index = 0; index < items.size() && index < limit; ++index) {
            array.push_back(toJSON(items[index]));
        }
        const std::string text = writeJSON(array, JsonWriteOptions{.pretty = false});
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
        defaultsFor(suiteName, folder).setData(key, std::span<const std::uint8_t>(bytes, text.size()));
    } catch (const Error&) {
        // An item that cannot be written, or defaults that cannot be: the stored list stays as it was.
    }
}

void ZentikRecentStore::clear() const {
    try {
        defaultsFor(suiteName, folder).remove(key);
    } catch (const Error&) {
        // Defaults that cannot be written keep the old list.
    }
}

} // namespace zentik
