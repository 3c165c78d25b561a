#pragma once

#include "DesignDocument/Assets.hpp"
#include "DesignUI/Canvas/ByteBudgetCache.hpp"

#include <QImage>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <variant>

namespace zentik {

// The decoded embedded and local images of the assets drawn, kept per asset id while their source stays the
// same (the same embedded buffer; the same file path, size and modification time) and the images together
// fit the byte budget, least recently drawn dropped first. Images that cannot be shown are kept too, as
// null, so a broken file is not read again on every frame. The image last decoded is kept even when it alone
// exceeds the budget, so that it is not decoded again for every frame. Images are decoded as the export
// decodes them, so both take the same formats.
class ImageCache {
  public:
    static constexpr std::size_t defaultByteBudget = std::size_t{256} * 1024 * 1024;

    explicit ImageCache(std::size_t byteBudget = defaultByteBudget) : byteBudget_(byteBudget) {}

    // The embedded image, or the local file at `path` (read only when it is a regular file of at most 64
    // MiB; the read never blocks); null when it cannot be shown.
    QImage embeddedImage(const AssetID& id, const AssetSource::EmbeddedData& data);
    QImage localImage(const AssetID& id, const std::filesystem::path& path);

    // How many times bytes were decoded (or a file read); each source is decoded once while it is kept.
    std::size_t decodes() const noexcept { return counters_.misses; }
    // The images kept and their bytes; a hit is an image drawn from the cache, a miss a decode.
    const RenderCacheCounters& counters() const noexcept { return counters_; }

  private:
    struct FileStamp {
        std::filesystem::path path;
        std::optional<std::uintmax_t> size;
        std::optional<std::chrono::system_clock::time_point> modified;
        friend bool operator==(const FileStamp&, const FileStamp&) = default;
    };
    using Source = std::variant<std::shared_ptr<const AssetSource::Bytes>, FileStamp>;
    struct Entry {
        Source source;
        QImage image;
        std::uint64_t lastUse = 0;
    };

    QImage kept(const AssetID& id, const Source& source, const auto& decode);
    void keepWithinBudget();

    std::size_t byteBudget_;
    std::map<AssetID, Entry> entries_;
    std::uint64_t uses_ = 0;
    RenderCacheCounters counters_;
};

} // namespace zentik
