/*
 * Handles paths as byte strings: makes them absolute, removes redundant segments, tests
 * containment, and splits off names and extensions. Containment rests on standardizing both sides
 * first, so that a plain prefix comparison is enough. The name helpers work on the path as given,
 * dropping only trailing slashes, and the two extension helpers share one rule for where an
 * extension starts. The current folder, HOME and the password database are the only outside
 * inputs.
 */
#include "Platform/Paths.hpp"

#include "Platform/LetterCase.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>
#include <system_error>
#include <vector>

namespace zentik {

namespace {

// Stops at one character, so "/" and "///" both end as "/" rather than empty.
std::string_view withoutTrailingSlashes(std::string_view text) noexcept {
    while (text.size() > 1 && text.back() == '/') {
        text.remove_suffix(1);
    }
    return text;
}

std::filesystem::path currentFolder() {
    std::error_code error;
    // The error_code overload reports failure here instead of throwing.
    std::filesystem::path folder = std::filesystem::current_path(error);
    // A deleted current folder has no name; the root keeps the result absolute.
    return error ? std::filesystem::path("/") : folder;
}

} // namespace

std::filesystem::path absolutePath(const std::filesystem::path& path) {
    if (path.native().starts_with('/')) {
        return path;
    }
    // An empty path yields the current folder with a trailing slash, which standardizedPath later
    // removes.
    return currentFolder() / path;
}

std::filesystem::path standardizedPath(const std::filesystem::path& path) {
    const std::string absolute = absolutePath(path).native();
    // The segments are views into `absolute`, which must stay alive and unchanged until the result
    // is joined.
    std::vector<std::string_view> segments;
    std::string_view rest(absolute);
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        const std::string_view segment = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        if (segment.empty() || segment == ".") {
            continue;
        }
        // Drops the segment before it, so "/a/b/../c/" collects a and b, removes b, adds c and
        // gives "/a/c". With nothing collected, ".." is ignored and the path stays at the root.
        if (segment == "..") {
            if (!segments.empty()) {
                segments.pop_back();
            }
            continue;
        }
        segments.push_back(segment);
    }
    if (segments.empty()) {
        return std::filesystem::path("/");
    }
    std::string result;
    // Enough for any outcome, since each kept segment already had a slash before it in `absolute`.
    result.reserve(absolute.size());
    for (std::string_view segment : segments) {
        result.push_back('/');
        result.append(segment);
    }
    return std::filesystem::path(std::move(result));
}

std::optional<std::string> pathBelow(const std::filesystem::path& file, const std::filesystem::path& root) {
    const std::string filePath = standardizedPath(file).native();
    const std::string rootPath = standardizedPath(root).native();
    // The root is the one standardized path that ends in a slash, so the separator test further
    // down would not work for it.
    if (rootPath == "/") {
        // Every other absolute path lies below the root folder.
        if (filePath == "/") {
            return std::nullopt;
        }
        return filePath.substr(1);
    }
    // The size test comes first because it makes the index below valid. The slash test rejects
    // "/a/bc" under "/a/b", where the byte after the prefix is "c".
    if (filePath.size() > rootPath.size() + 1 && filePath.starts_with(rootPath) &&
        filePath[rootPath.size()] == '/') {
        return filePath.substr(rootPath.size() + 1);
    }
    return std::nullopt;
}

bool isPathInside(const std::filesystem::path& file, const std::filesystem::path& root) {
    // pathBelow excludes the root itself, so equality is tested separately.
    return standardizedPath(file) == standardizedPath(root) || pathBelow(file, root).has_value();
}

std::string absolutePathText(const std::filesystem::path& path) {
    // The view points into a temporary path that lives until the end of this statement, so the
    // text must be copied here.
    return std::string(withoutTrailingSlashes(absolutePath(path).native()));
}

std::string lastPathComponent(const std::filesystem::path& path) {
    const std::string_view text = withoutTrailingSlashes(path.native());
    if (text == "/") {
        return "/";
    }
    const std::size_t slash = text.rfind('/');
    return std::string(slash == std::string_view::npos ? text : text.substr(slash + 1));
}

std::filesystem::path deletingLastPathComponent(const std::filesystem::path& path) {
    const std::string_view text = withoutTrailingSlashes(path.native());
    const std::size_t slash = text.rfind('/');
    if (slash == std::string_view::npos) {
        return std::filesystem::path();
    }
    // Trims again because the cut can leave slashes behind: "a//b" is cut to "a/" and returned as
    // "a". A slash at position 0 means the parent is the root.
    return std::filesystem::path(
        std::string(withoutTrailingSlashes(slash == 0 ? "/" : text.substr(0, slash))));
}

namespace {

// Position of the "." that starts the extension of `name`, or npos when it has none.
std::size_t extensionDot(std::string_view name) noexcept {
    // The last dot counts, so "a.tar.gz" has the extension "gz". A dot at either end of the name
    // starts none.
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == name.size()) {
        return std::string_view::npos;
    }
    return dot;
}

} // namespace

std::string lowercasedExtension(const std::filesystem::path& path) {
    const std::string name = lastPathComponent(path);
    const std::size_t dot = extensionDot(name);
    return dot == std::string::npos ? std::string() : lowercased(std::string_view(name).substr(dot + 1));
}

std::string lastPathComponentWithoutExtension(const std::filesystem::path& path) {
    std::string name = lastPathComponent(path);
    const std::size_t dot = extensionDot(name);
    if (dot != std::string::npos) {
        name.erase(dot);
    }
    return name;
}

std::filesystem::path joinedUnder(const std::filesystem::path& folder,
                                  const std::filesystem::path& relative) {
    std::string_view text = relative.native();
    while (text.starts_with('/')) {
        text.remove_prefix(1);
    }
    // If nothing but slashes was given, the joined part is empty and the result is the folder
    // ending in a slash.
    return folder / std::filesystem::path(std::string(text));
}

std::filesystem::path homeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
        return std::filesystem::path(home);
    }
    long bufferSize = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when it has no fixed limit, hence the fallback size.
    std::vector<char> buffer(bufferSize > 0 ? static_cast<std::size_t>(bufferSize) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r also returns 0 when the user has no entry, and only the null `found` tells.
    // pw_dir points into `buffer`, so it is copied into a path before returning.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr && found->pw_dir[0] == '/') {
        return std::filesystem::path(found->pw_dir);
    }
    return std::filesystem::path("/");
}

} // namespace zentik
