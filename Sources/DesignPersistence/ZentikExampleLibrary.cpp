/*
 * Reads a folder of example projects through its manifest. Listing and lookup by id both go
 * through manifest(), which reads, decodes and validates the file, so neither sees an unvalidated
 * item. Lookup by id then hands the item to the other project() overload, which resolves its path,
 * keeps it inside the folder and decodes the file. That overload can also be called directly, and
 * then the item has not been validated here.
 */
#include "DesignPersistence/ZentikExampleLibrary.hpp"

#include "DesignPersistence/DesignPersistenceModule.hpp"
#include "Platform/Files.hpp"
#include "Platform/Paths.hpp"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <system_error>
#include <unordered_set>
#include <utility>

namespace zentik {

namespace {

// Anything counts, a folder included; a location that cannot be examined counts as absent.
bool somethingExistsAt(const std::filesystem::path& location) {
    // The overload with an error code returns false on failure where the other one would throw.
    std::error_code ignored;
    return std::filesystem::exists(location, ignored);
}

bool hasRequiredTexts(const ZentikExampleManifestItem& item) {
    return !isBlank(item.id.raw()) && !isBlank(item.title) && !isBlank(item.category) && !isBlank(item.file);
}

} // namespace

std::filesystem::path ZentikExampleLibrary::manifestURL() const {
    return joinedUnder(rootURL, manifestFileName);
}

void ZentikExampleLibrary::validate(const ZentikExampleManifest& manifest) {
    if (manifest.schemaVersion != DesignPersistenceModule::currentZentikSchemaVersion) {
        throw ZentikExampleLibraryError::invalidManifest("schemaVersion '" + manifest.schemaVersion +
                                                         "' is not supported.");
    }
    std::unordered_set<CanonicalText, CanonicalTextHash> seenIds;
    seenIds.reserve(manifest.examples.size());
    for (const ZentikExampleManifestItem& item : manifest.examples) {
        // insert reports false when an equal id is already in the set, which is how a duplicate
        // shows.
        if (!seenIds.insert(item.id).second) {
            throw ZentikExampleLibraryError::invalidManifest("example IDs must be unique.");
        }
    }
    // A second pass, so a duplicate id anywhere is reported before a blank text: two items with
    // blank, equal ids fail as duplicates.
    for (const ZentikExampleManifestItem& item : manifest.examples) {
        if (!hasRequiredTexts(item)) {
            throw ZentikExampleLibraryError::invalidManifest(
                "example items require id, title, category and file.");
        }
    }
}

ZentikExampleManifest ZentikExampleLibrary::manifest() const {
    const std::filesystem::path location = manifestURL();
    // Checked ahead of reading so that a missing manifest gets its own error; inside the try it
    // would turn into invalidManifest.
    if (!somethingExistsAt(location)) {
        throw ZentikExampleLibraryError::manifestNotFound(location);
    }
    ZentikExampleManifest result;
    try {
        const JsonDocument document = JsonDocument::parse(readFileText(location, maximumManifestBytes));
        result = JsonReader(document).decode<ZentikExampleManifest>();
    } catch (const Error& failure) {
        throw ZentikExampleLibraryError::invalidManifest(failure.message());
    }
    // Runs outside the try, so its error reaches the caller as thrown, without passing through the
    // conversion above.
    validate(result);
    return result;
}

std::vector<ZentikExampleManifestItem> ZentikExampleLibrary::examples() const {
    std::vector<ZentikExampleManifestItem> items = manifest().examples;

    // Keys are computed once: normalising inside the comparator would redo it O(n log n) times.
    struct SortKey {
        std::int64_t sortOrder;
        std::string title; // NFC: its bytes sort in Unicode scalar order
        std::size_t position;
    };
    std::vector<SortKey> keys;
    keys.reserve(items.size());
    for (std::size_t position = 0; position < items.size(); ++position) {
        keys.push_back(SortKey{items[position].sortOrder, canonicalForm(items[position].title), position});
    }
    // Items (2, "B"), (1, "Z"), (1, "A") at positions 0, 1, 2 sort to positions 2, 1, 0.
    std::stable_sort(keys.begin(), keys.end(), [](const SortKey& lhs, const SortKey& rhs) {
        if (lhs.sortOrder != rhs.sortOrder) {
            return lhs.sortOrder < rhs.sortOrder;
        }
        return lhs.title < rhs.title;
    });

    std::vector<ZentikExampleManifestItem> sorted;
    sorted.reserve(items.size());
    for (const SortKey& key : keys) {
        // Each position occurs in exactly one key, so no item is moved from twice.
        sorted.push_back(std::move(items[key.position]));
    }
    return sorted;
}

ZentikProject ZentikExampleLibrary::project(const CanonicalText& id) const {
    const ZentikExampleManifest listed = manifest();
    auto item =
        std::find_if(listed.examples.begin(), listed.examples.end(),
                     [&id](const ZentikExampleManifestItem& candidate) { return candidate.id == id; });
    if (item == listed.examples.end()) {
        throw ZentikExampleLibraryError::exampleNotFound(id.raw());
    }
    return project(*item);
}

ZentikProject ZentikExampleLibrary::project(const ZentikExampleManifestItem& item) const {
    // The file is taken as written (untrimmed) but never leaves the library folder: a leading "/" does not
    // replace the folder, and a path climbing out through ".." counts as absent.
    const std::filesystem::path location = standardizedPath(joinedUnder(rootURL, item.file));
    // The path is standardized before this test, so ".." parts are resolved when it is compared
    // with the folder. Both failures give the same error, carrying the file text as the manifest
    // has it.
    if (!isPathInside(location, rootURL) || !somethingExistsAt(location)) {
        throw ZentikExampleLibraryError::exampleFileNotFound(item.file);
    }
    // The text is a temporary that lives until the end of this full expression, long enough for
    // the view passed to decode.
    return codec.decode(std::string_view(readFileText(location, ZentikProjectCodec::maximumFileBytes)));
}

} // namespace zentik
