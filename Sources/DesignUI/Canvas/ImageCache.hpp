#pragma once

#include "DesignDocument/Assets.hpp"
#include "DesignUI/Canvas/ByteBudgetCache.hpp"

#include <QImage>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace zentik {

// The decoded embedded and local images of the assets drawn, kept per asset id while their source stays the
// same (the same embedded buffer; the same file path, size and modification time) and the images together
// fit the byte budget, least recently drawn dropped first. Images that cannot be shown are kept too, as
// null, so a broken file is not read again on every frame. An image larger than the whole budget is not
// kept, as in every cache of the drawing, but still drawn from its decode. Images are decoded as the export
// decodes them, so both take the same formats.
class ImageCache {
  public:
    static constexpr std::size_t defaultByteBudget = std::size_t{256} * 1024 * 1024;

    explicit ImageCache(std::size_t byteBudget = defaultByteBudget) : decoded_(byteBudget) {}

    // The embedded image, or the local file at `path` (read only when it is a regular file of at most 64
    // MiB; the read never blocks); null when it cannot be shown.
    QImage embeddedImage(const AssetID& id, const AssetSource::EmbeddedData& data);
    QImage localImage(const AssetID& id, const std::filesystem::path& path);
    // The local file as an asset stores it: `storedPath` resolved against `workspaceRoot` when relative.
    // While a hold lives, each asset's file is resolved and looked up once.
    QImage localImage(const AssetID& id, std::string_view storedPath,
                      const std::optional<std::filesystem::path>& workspaceRoot);

    // While a hold lives, each local file's size and modification time are read once and then taken as read,
    // and each asset's stored path resolved once, so a paint that draws an image many times looks its file up
    // once; a file changed meanwhile shows from the next paint on. A hold taken inside another leaves the
    // outer one's lookups in place.
    class [[nodiscard]] FileLookupHold {
      public:
        explicit FileLookupHold(ImageCache& cache);
        ~FileLookupHold();
        FileLookupHold(const FileLookupHold&) = delete;
        FileLookupHold& operator=(const FileLookupHold&) = delete;

      private:
        ImageCache* cache_ = nullptr; // null for a hold inside another
    };
    FileLookupHold holdFileLookups() { return FileLookupHold(*this); }

    // How many times bytes were decoded (or a file read); each source is decoded once while it is kept.
    std::size_t decodes() const noexcept { return decoded_.counters().misses; }
    // The images kept and their bytes; a hit is an image drawn from the cache, a miss a decode.
    const RenderCacheCounters& counters() const noexcept { return decoded_.counters(); }

  private:
    struct FileStamp {
        std::filesystem::path path;
        std::optional<std::uintmax_t> size;
        std::optional<std::chrono::system_clock::time_point> modified;
        friend bool operator==(const FileStamp&, const FileStamp&) = default;
    };
    using Source = std::variant<std::shared_ptr<const AssetSource::Bytes>, FileStamp>;
    struct Decoded {
        Source source;
        QImage image;
    };

    QImage kept(const AssetID& id, const Source& source, const auto& decode);
    FileStamp stampOf(const std::filesystem::path& path);
    // The image of the file the stamp names, decoded once while the file stays as stamped.
    QImage fileImage(const AssetID& id, const FileStamp& stamp);

    ByteBudgetCache<AssetID, Decoded> decoded_;
    // An asset's local file as a hold found it, with the stored path and workspace it was resolved from.
    struct HeldLocalFile {
        std::string storedPath;
        std::optional<std::string> workspaceRoot;
        FileStamp stamp;
    };

    // The stamps read while a hold lives, by path, and the local files it resolved, by asset.
    std::optional<std::unordered_map<std::string, FileStamp>> heldStamps_;
    std::optional<std::unordered_map<AssetID, HeldLocalFile>> heldLocalFiles_;
};

} // namespace zentik
