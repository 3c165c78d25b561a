#pragma once

#include "DesignPersistence/ZentikExampleLibraryError.hpp"
#include "DesignPersistence/ZentikExampleManifest.hpp"
#include "DesignPersistence/ZentikProject.hpp"
#include "DesignPersistence/ZentikProjectCodec.hpp"
#include "Platform/Text.hpp"

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace zentik {

// A folder of example project files with a manifest listing them. A plain value that keeps nothing between
// calls: every call that needs the manifest reads it again, so changes in the folder show at the next call.
struct ZentikExampleLibrary {
    // Manifests are small; a larger file is refused before it is read into memory.
    static constexpr std::size_t maximumManifestBytes = std::size_t{64} * 1024 * 1024;

    std::filesystem::path rootURL; // the library folder
    std::string manifestFileName;  // the manifest's name inside rootURL
    ZentikProjectCodec codec;      // reads the example files

    // rootURL with manifestFileName appended.
    std::filesystem::path manifestURL() const;

    // The validated manifest, items in file order. manifestNotFound when nothing exists at manifestURL();
    // any failure to read or parse it is invalidManifest with that failure's message.
    ZentikExampleManifest manifest() const;
    // The manifest's items by sortOrder, then by title (Unicode scalar order after canonical normalisation);
    // items equal in both keep their manifest order.
    std::vector<ZentikExampleManifestItem> examples() const;
    // The project of the first item whose id equals `id` (untrimmed, case-sensitive); exampleNotFound when
    // none does.
    ZentikProject project(const CanonicalText& id) const;
    // The project of `item`, without reading the manifest. exampleFileNotFound when nothing exists at the
    // item's file or the file lies outside rootURL; file-system failures pass through as FileError and codec
    // failures as ZentikProjectError.
    ZentikProject project(const ZentikExampleManifestItem& item) const;

    // In order: schemaVersion "0.1", ids pairwise different, every item's id, title, category and file
    // non-blank. Throws invalidManifest with the first failure's reason.
    static void validate(const ZentikExampleManifest& manifest);

    friend bool operator==(const ZentikExampleLibrary&, const ZentikExampleLibrary&) = default;
};

} // namespace zentik
