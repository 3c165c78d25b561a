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
        ++counters_.hits;
        found->second.lastUse = ++uses_;
        return found->second.image;
    }
    ++counters_.misses;
    Entry entry{source, decode(), ++uses_};
    QImage image = entry.image;
    if (found != entries_.end()) {
        counters_.bytes -= imageBytes(found->second.image);
        found->second = std::move(entry);
    } else {
        entries_.emplace(id, std::move(entry));
    }
    counters_.bytes += imageBytes(image);
    keepWithinBudget();
    counters_.entries = entries_.size();
    return image;
}

void ImageCache::keepWithinBudget() {
    while (counters_.bytes > byteBudget_ && entries_.size() > 1) {
        auto oldest = entries_.begin();
        for (auto entry = entries_.begin(); entry != entries_.end(); ++entry) {
            oldest = entry->second.lastUse < oldest->second.lastUse ? entry : oldest;
        }
        counters_.bytes -= imageBytes(oldest->second.image);
        ++counters_.evictions;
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
