/*
 * Builds the entries of the recent list and turns them into JSON and back. Both factories make the
 * path absolute and derive title and subtitle from it; they and the JSON reader end in the one
 * constructor that standardizes the location, so a stored item comes back standardized too.
 */
#include "DuzaziDurOred/Workspace/ZentikRecentItem.hpp"

#include "Platform/FileURL.hpp"
#include "Platform/Paths.hpp"

#include <utility>

namespace zentik {

ZentikRecentItem::ZentikRecentItem(std::string title, std::string subtitle, const std::filesystem::path& url,
                                   ZentikRecentKind kind)
    : title(std::move(title)), subtitle(std::move(subtitle)), url(standardizedPath(url)), kind(kind) {}

ZentikRecentItem ZentikRecentItem::workspace(const std::filesystem::path& url) {
    const std::filesystem::path absolute = absolutePath(url);
    return ZentikRecentItem(lastPathComponent(absolute), deletingLastPathComponent(absolute).native(),
                            absolute, ZentikRecentKind::workspace);
}

ZentikRecentItem ZentikRecentItem::document(const std::filesystem::path& url) {
    // For "/work/site.ext" the title becomes "site" and the subtitle "/work"; a workspace keeps
    // its full last component as title.
    const std::filesystem::path absolute = absolutePath(url);
    return ZentikRecentItem(lastPathComponentWithoutExtension(absolute),
                            deletingLastPathComponent(absolute).native(), absolute,
                            ZentikRecentKind::document);
}

Json toJSON(const ZentikRecentItem& item) {
    return Json{
        {"title", item.title},
        {"subtitle", item.subtitle},
        {"url", fileURLText(item.url)},
        {"kind", std::string(toText(item.kind))},
    };
}

template <> ZentikRecentItem fromJSON<ZentikRecentItem>(const JsonReader& reader) {
    std::string title = reader.decode<std::string>("title");
    std::string subtitle = reader.decode<std::string>("subtitle");
    // The reader for "url" is kept so that a bad URL is reported at that value and not at the
    // whole item.
    const JsonReader urlReader = reader.required("url");
    const std::optional<std::filesystem::path> url = pathFromFileURL(urlReader.string());
    if (!url) {
        // The dereference of url below relies on this call not returning.
        urlReader.fail(JsonReadErrorKind::dataCorrupted, "Invalid file URL string.");
    }
    const ZentikRecentKind kind = reader.required("kind").enumeration<ZentikRecentKind>();
    return ZentikRecentItem(std::move(title), std::move(subtitle), *url, kind);
}

} // namespace zentik
