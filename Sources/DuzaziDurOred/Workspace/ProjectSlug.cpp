/*
 * Makes slugs in two stages: slugSeparatedText lower-cases the text and puts "-" in place of
 * unusable characters, and projectSlug cuts the result at each "-" and joins the pieces that are
 * not empty. Characters are judged as whole Unicode scalars, but positions are counted in bytes.
 */
#include "DuzaziDurOred/Workspace/ProjectSlug.hpp"

#include "Platform/LetterCase.hpp"

#include <utf8proc.h>

#include <algorithm>

namespace zentik {

namespace {

// Letters, marks and digits (general categories L, M and N), "-" and "_".
bool isKeptInSlug(utf8proc_int32_t scalar) {
    if (scalar == '-' || scalar == '_') {
        return true;
    }
    // Marks are kept with the letters, so a letter written as a base and a combining accent stays
    // whole.
    switch (utf8proc_category(scalar)) {
    case UTF8PROC_CATEGORY_LU:
    case UTF8PROC_CATEGORY_LL:
    case UTF8PROC_CATEGORY_LT:
    case UTF8PROC_CATEGORY_LM:
    case UTF8PROC_CATEGORY_LO:
    case UTF8PROC_CATEGORY_MN:
    case UTF8PROC_CATEGORY_MC:
    case UTF8PROC_CATEGORY_ME:
    case UTF8PROC_CATEGORY_ND:
    case UTF8PROC_CATEGORY_NL:
    case UTF8PROC_CATEGORY_NO:
        return true;
    default:
        return false;
    }
}

} // namespace

std::string slugSeparatedText(std::string_view text) {
    const std::string lowered = lowercased(text);
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(lowered.data());
    std::string separated;
    separated.reserve(lowered.size());
    std::size_t offset = 0;
    while (offset < lowered.size()) {
        utf8proc_int32_t scalar = 0;
        // Returns the number of bytes read, or a negative error. Passing the remaining length
        // keeps a sequence cut off at the end from being read past the text.
        const utf8proc_ssize_t length =
            utf8proc_iterate(bytes + offset, static_cast<utf8proc_ssize_t>(lowered.size() - offset), &scalar);
        // A byte that is not UTF-8 separates like any other unusable character.
        const std::size_t step = length > 0 ? static_cast<std::size_t>(length) : 1;
        if (length > 0 && isKeptInSlug(scalar)) {
            // Copies all bytes of the scalar, so letters outside ASCII come through unchanged.
            separated.append(lowered, offset, step);
        } else {
            separated.push_back('-');
        }
        offset += step;
    }
    return separated;
}

std::string projectSlug(std::string_view name, std::string_view fallback) {
    const std::string separated = slugSeparatedText(name);
    std::string slug;
    std::size_t start = 0;
    // "My  App!" arrives as "my--app-"; the pieces are "my", "", "app" and "", and the result is
    // "my-app". The last step sets start to size + 1, which ends the loop, for an empty text too.
    while (start <= separated.size()) {
        // find gives npos, the largest value, when no "-" is left; min turns that into the end of
        // the text.
        const std::size_t end = std::min(separated.find('-', start), separated.size());
        if (end > start) {
            if (!slug.empty()) {
                slug.push_back('-');
            }
            slug.append(separated, start, end - start);
        }
        start = end + 1;
    }
    return slug.empty() ? std::string(fallback) : slug;
}

} // namespace zentik
