/*
 * Decodes embedded and local images and keeps the results by asset id, each stored with the source
 * it came from. Both kinds go through one lookup that decodes again when the source differs: a
 * shared buffer for embedded data, a path with size and modification time for files. While a
 * lookup hold lives, two extra maps remember stamps and resolved paths, so repeated draws skip the
 * file system.
 */
#include "DesignUI/Canvas/ImageCache.hpp"

#include "DesignExporting/WorkspaceFiles.hpp"
#include "DesignUI/Canvas/DecodedQImage.hpp"
#include "DesignUI/Canvas/ResolvedLocalPath.hpp"
#include "Platform/Files.hpp"

#include <system_error>

namespace zentik {

namespace {

std::optional<std::uintmax_t> fileSize(const std::filesystem::path& path) {
    // The error code overload reports failure without throwing. A missing file gives an empty
    // size, which compares equal next time, so its null image stays valid until the file appears.
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    return error ? std::nullopt : std::optional(size);
}

std::size_t imageBytes(const QImage& image) {
    return static_cast<std::size_t>(image.sizeInBytes());
}

} // namespace

QImage ImageCache::kept(const AssetID& id, const Source& source, const auto& decode) {
    const Decoded* found =
        decoded_.find(id, [&](const Decoded& decoded) { return decoded.source == source; });
    if (found != nullptr) {
        return found->image;
    }
    // The image is returned from the decode itself, not read back from the cache, which may
    // decline to keep it.
    QImage image = decode();
    decoded_.insert(id, Decoded{source, image}, imageBytes(image));
    return image;
}

QImage ImageCache::embeddedImage(const AssetID& id, const AssetSource::EmbeddedData& data) {
    // Shared pointers compare by address, and the stored one keeps its buffer alive, so a new
    // buffer cannot take the same address and pass for the old one.
    return kept(id, data.sharedBytes(), [&] { return decodedQImage(data.bytes()); });
}

ImageCache::FileStamp ImageCache::stampOf(const std::filesystem::path& path) {
    if (heldStamps_) {
        if (const auto held = heldStamps_->find(path.native()); held != heldStamps_->end()) {
            return held->second;
        }
    }
    FileStamp stamp{path, fileSize(path), modificationTime(path)};
    if (heldStamps_) {
        heldStamps_->emplace(path.native(), stamp);
    }
    return stamp;
}

QImage ImageCache::localImage(const AssetID& id, const std::filesystem::path& path) {
    return fileImage(id, stampOf(path));
}

QImage ImageCache::localImage(const AssetID& id, std::string_view storedPath,
                              const std::optional<std::filesystem::path>& workspaceRoot) {
    if (!heldLocalFiles_) {
        return localImage(id, resolvedLocalPath(storedPath, workspaceRoot));
    }
    const auto sameRoot = [&](const std::optional<std::string>& root) {
        return workspaceRoot ? root && *root == workspaceRoot->native() : !root;
    };
    // A held entry counts only if stored path and workspace root still match; otherwise it is
    // resolved again and replaced.
    auto held = heldLocalFiles_->find(id);
    if (held == heldLocalFiles_->end() || held->second.storedPath != storedPath ||
        !sameRoot(held->second.workspaceRoot)) {
        const std::optional<std::string> root =
            workspaceRoot ? std::optional<std::string>(workspaceRoot->native()) : std::nullopt;
        held =
            heldLocalFiles_
                ->insert_or_assign(id, HeldLocalFile{std::string(storedPath), root,
                                                     stampOf(resolvedLocalPath(storedPath, workspaceRoot))})
                .first;
    }
    return fileImage(id, held->second.stamp);
}

QImage ImageCache::fileImage(const AssetID& id, const FileStamp& stamp) {
    return kept(id, stamp, [&] {
        try {
            return decodedQImage(readFileBytes(stamp.path, maximumWorkspaceFileBytes));
        } catch (const FileError&) {
            // The null image is kept under this stamp, so the next read waits for a change in size
            // or modification time.
            return QImage();
        }
    });
}

ImageCache::FileLookupHold::FileLookupHold(ImageCache& cache) {
    // Only the hold that creates the maps records the cache, so an inner hold's destructor leaves
    // them alone.
    if (!cache.heldStamps_) {
        cache.heldStamps_.emplace();
        cache.heldLocalFiles_.emplace();
        cache_ = &cache;
    }
}

ImageCache::FileLookupHold::~FileLookupHold() {
    if (cache_ != nullptr) {
        cache_->heldStamps_.reset();
        cache_->heldLocalFiles_.reset();
    }
}

} // namespace zentik
