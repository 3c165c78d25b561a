#pragma once

#include "Platform/EnumText.hpp"
#include "Platform/Json.hpp"

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace zentik {

enum class ZentikRecentKind { workspace, document };

template <> struct EnumTexts<ZentikRecentKind> {
    static constexpr std::array<std::string_view, 2> texts{"workspace", "document"};
};

// A workspace folder or project file that the user opened recently.
struct ZentikRecentItem {
    std::string title;         // what the list shows in large type
    std::string subtitle;      // the path of the folder that holds the item
    std::filesystem::path url; // held standardized
    ZentikRecentKind kind = ZentikRecentKind::workspace;

    ZentikRecentItem(std::string title, std::string subtitle, const std::filesystem::path& url,
                     ZentikRecentKind kind);

    // Title and subtitle come from `url` as passed in, before it is standardized.
    static ZentikRecentItem workspace(const std::filesystem::path& url);
    // The title drops the file's extension.
    static ZentikRecentItem document(const std::filesystem::path& url);

    const std::string& id() const noexcept { return url.native(); }

    bool operator==(const ZentikRecentItem&) const = default;
};

// {"kind", "subtitle", "title", "url"} with the url as its "file://" text; all four are required.
Json toJSON(const ZentikRecentItem& item);
template <> ZentikRecentItem fromJSON<ZentikRecentItem>(const JsonReader& reader);

} // namespace zentik
