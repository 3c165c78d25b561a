#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace zentik {

// One user-perceived character (an extended grapheme cluster) of a UTF-8 text: its bytes and its first
// scalar. A byte that is not part of well-formed UTF-8 counts as U+FFFD.
struct UserPerceivedCharacter {
    std::string_view bytes;
    char32_t firstScalar = 0;
};

// The text split into user-perceived characters, in order; the views point into `text`.
std::vector<UserPerceivedCharacter> userPerceivedCharacters(std::string_view text);

// Letters and numbers in the Unicode sense (general categories L and N).
bool isLetterOrNumber(char32_t scalar) noexcept;

// Letters, marks and numbers of any script (general categories L, M and N).
bool isLetterMarkOrNumber(char32_t scalar) noexcept;

// One Unicode scalar of a UTF-8 text: its bytes and its value. A byte that is not part of well-formed UTF-8
// is a scalar of its own with the value U+FFFD.
struct UnicodeScalar {
    std::string_view bytes;
    char32_t value = 0;
};

// The text split into Unicode scalars, in order; the views point into `text`.
std::vector<UnicodeScalar> unicodeScalars(std::string_view text);

} // namespace zentik
