#include "DesignUI/Canvas/ImageCache.hpp"

#include "DesignExporting/WorkspaceFiles.hpp"
#include "DesignUI/Canvas/DecodedQImage.hpp"
#include "Platform/Files.hpp"

#include <system_error>

namespace zentik {

namespace {

std::optional<std::uintmax_t> fileSize(const std::filesystem::path& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    return error ? std::nullopt : std::optional(size);
}

std::size_t imageBytes(const QImage& image) {
    return static_cast<std::size_t>(image.sizeInBytes());
}

} // namespace

QImage ImageCache::kept(const AssetID& id, const Source& source, const auto& decode) {
    const auto found = entries_.find(id);
    if (found != entries_.end() && found->second.source == source) {
        found->second.lastUse = ++uses_;
        return found->second.image;
    }
    ++decodes_;
    Entry entry{source, decode(), ++uses_};
    QImage image = entry.image;
    entries_.insert_or_assign(id, std::move(entry));
    keepWithinBudget();
    return image;
}

void ImageCache::keepWithinBudget() {
    std::size_t total = 0;
    for (const auto& [id, entry] : entries_) {
        total += imageBytes(entry.image);
    }
    while (total > byteBudget_ && entries_.size() > 1) {
        auto oldest = entries_.begin();
        for (auto entry = entries_.begin(); entry != entries_.end(); ++entry) {
            oldest = entry->second.lastUse < oldest->second.lastUse ? entry : oldest;
        }
        total -= imageBytes(oldest->second.image);
        entries_.erase(oldest);
    }
}

QImage ImageCache::embeddedImage(const AssetID& id, const AssetSource::EmbeddedData& data) {
    return kept(id, data.sharedBytes(), [&] { return decodedQImage(data.bytes()); });
}

QImage ImageCache::localImage(const AssetID& id, const std::filesystem::path& path) {
    const FileStamp stamp{path, fileSize(path), modificationTime(path)};
    return kept(id, stamp, [&] {
        try {
            return decodedQImage(readFileBytes(path, maximumWorkspaceFileBytes));
        } catch (const FileError&) {
            return QImage();
        }
    });
}

} // namespace zentik
