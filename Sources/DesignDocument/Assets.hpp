#pragma once

#include "DesignDocument/CowMap.hpp"
#include "DesignFoundation/Geometry.hpp"
#include "DesignFoundation/Identifiers.hpp"
#include "Platform/EnumText.hpp"
#include "Platform/Json.hpp"
#include "Platform/JsonEncoder.hpp"
#include "Platform/Text.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace zentik {

// Where an image's bytes are. The document model stores the payload as given and never loads, fetches or
// resolves it. Texts compare by canonical equivalence, bytes by content.
class AssetSource {
  public:
    using Bytes = std::vector<std::uint8_t>;

    // The image file's bytes held in the document. Copies of a document share one buffer, so the bytes are
    // immutable and held by a shared pointer that is never null.
    class EmbeddedData {
      public:
        EmbeddedData() : bytes_(std::make_shared<const Bytes>()) {}
        explicit EmbeddedData(Bytes bytes) : bytes_(std::make_shared<const Bytes>(std::move(bytes))) {}
        // A null pointer stands for no bytes.
        explicit EmbeddedData(std::shared_ptr<const Bytes> bytes)
            : bytes_(bytes ? std::move(bytes) : std::make_shared<const Bytes>()) {}

        const Bytes& bytes() const noexcept { return *bytes_; }
        const std::shared_ptr<const Bytes>& sharedBytes() const noexcept { return bytes_; }

        friend bool operator==(const EmbeddedData& lhs, const EmbeddedData& rhs) {
            return lhs.bytes_ == rhs.bytes_ || *lhs.bytes_ == *rhs.bytes_;
        }

      private:
        std::shared_ptr<const Bytes> bytes_;
    };
    // A reference to an image held elsewhere, passed on unchanged.
    struct ReferencedAsset {
        CanonicalText reference;
        friend bool operator==(const ReferencedAsset&, const ReferencedAsset&) = default;
    };
    // A file path relative to the workspace folder.
    struct LocalPath {
        CanonicalText path;
        friend bool operator==(const LocalPath&, const LocalPath&) = default;
    };
    // The text of a remote address, passed on unchanged.
    struct RemoteURL {
        CanonicalText url;
        friend bool operator==(const RemoteURL&, const RemoteURL&) = default;
    };
    using Value = std::variant<EmbeddedData, ReferencedAsset, LocalPath, RemoteURL>;

    // The cases in the order of Value's alternatives; their texts are the JSON "kind".
    enum class Kind { embeddedData, referencedAsset, localPath, remoteURL };

    AssetSource(EmbeddedData data) : value_(std::move(data)) {}              // NOLINT: each case is a source
    AssetSource(ReferencedAsset reference) : value_(std::move(reference)) {} // NOLINT
    AssetSource(LocalPath path) : value_(std::move(path)) {}                 // NOLINT
    AssetSource(RemoteURL url) : value_(std::move(url)) {}                   // NOLINT

    static AssetSource embeddedData(Bytes bytes) { return EmbeddedData(std::move(bytes)); }
    static AssetSource referencedAsset(CanonicalText reference) {
        return ReferencedAsset{std::move(reference)};
    }
    static AssetSource localPath(CanonicalText path) { return LocalPath{std::move(path)}; }
    static AssetSource remoteURL(CanonicalText url) { return RemoteURL{std::move(url)}; }

    const Value& value() const noexcept { return value_; }
    Kind kind() const noexcept { return static_cast<Kind>(value_.index()); }
    // The embedded bytes; null for the other cases.
    const EmbeddedData* embedded() const noexcept { return std::get_if<EmbeddedData>(&value_); }

    // Same case and equal payloads: a local path never equals a remote address holding the same text.
    friend bool operator==(const AssetSource&, const AssetSource&) = default;

  private:
    Value value_;
};

template <> struct EnumTexts<AssetSource::Kind> {
    static constexpr std::array<std::string_view, 4> texts{"embeddedData", "referencedAsset", "localPath",
                                                           "remoteURL"};
};

// An image that image nodes show. Nothing is derived or validated: a MIME type or pixel size that contradicts
// the bytes, an empty path or a name shared with another asset are all kept.
struct ImageAsset {
    AssetID id; // the key the store keeps it under when stored through insert
    CanonicalText name;
    AssetSource source;
    std::optional<CanonicalText> mimeType{};
    std::optional<Size> pixelSize{}; // in pixels; absent when not measured
    CowMap<CanonicalText, CanonicalText> metadata{};

    friend bool operator==(const ImageAsset&, const ImageAsset&) = default;
};

// The document's image assets by id. Copies share the table and every asset in it until one copy writes.
// Keys are taken as they come from the constructor and from JSON, and never compared with the assets' own
// ids.
class AssetStore {
  public:
    using ImageMap = CowMap<AssetID, ImageAsset>;

    AssetStore() = default;
    explicit AssetStore(ImageMap imagesById) : imagesById_(std::move(imagesById)) {}

    const ImageMap& imagesById() const noexcept { return imagesById_; }
    // For edits the store itself does not offer, such as dropping an asset; other copies stay unchanged.
    ImageMap& mutableImagesById() noexcept { return imagesById_; }

    // A copy of the asset under that key, or none.
    std::optional<ImageAsset> operator[](const AssetID& id) const;
    // The asset under that key without copying it; null when absent.
    const ImageAsset* find(const AssetID& id) const { return imagesById_.find(id); }
    bool containsImage(const AssetID& id) const { return imagesById_.contains(id); }
    std::size_t size() const noexcept { return imagesById_.size(); }

    // Stores the asset under its own id, replacing whatever was stored under that key (whose spelling stays).
    void insert(ImageAsset asset);

    friend bool operator==(const AssetStore&, const AssetStore&) = default;

  private:
    ImageMap imagesById_;
};

void toJSON(JsonEncoder& json, const AssetSource& source);
void toJSON(JsonEncoder& json, const ImageAsset& asset);
void toJSON(JsonEncoder& json, const AssetStore& store);
Json toJSON(AssetSource::Kind kind);
Json toJSON(const AssetSource& source);
Json toJSON(const ImageAsset& asset);
Json toJSON(const AssetStore& store);

template <> AssetSource::Kind fromJSON<AssetSource::Kind>(const JsonReader& reader);
// Embedded data must be strict Base64 (padding included, no white space); anything else is corrupted data.
template <> AssetSource fromJSON<AssetSource>(const JsonReader& reader);
template <> ImageAsset fromJSON<ImageAsset>(const JsonReader& reader);
template <> AssetStore fromJSON<AssetStore>(const JsonReader& reader);

} // namespace zentik
