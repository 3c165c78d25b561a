#pragma once

#include "Platform/UserPerceivedCharacters.hpp"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zentik {

// The reading state of one parse, private to the parser. The input is split into user-perceived characters
// once; every comparison and every offset in a message works on that array, so a base with its combining
// marks, an emoji sequence or CR LF is one character. Failures throw ZezezeZAError::parse.
class ZezezeZAScanner {
  public:
    explicit ZezezeZAScanner(std::string_view input);

    std::size_t position() const noexcept { return position_; }
    bool atEnd() const noexcept { return position_ >= characters_.size(); }

    // True when the characters at the position are exactly those of the ASCII `literal`, one per character.
    bool continuesWith(std::string_view literal) const noexcept;
    // Advances past `literal` when the input continues with it.
    bool consumeIf(std::string_view literal) noexcept;
    // consumeIf, failing with "Expected '<literal>' at offset <n>." when the input does not continue with it.
    void consume(std::string_view literal);
    // The longest run of name characters; an empty run fails with "Expected <context> name at offset <n>.".
    std::string parseName(std::string_view context);
    // A value in single or double quotes, taken literally up to the same quote character.
    std::string parseQuotedString();
    // The characters up to the next "<" or the end of the input.
    std::string parseText();
    void skipWhitespace() noexcept;

    [[noreturn]] void fail(std::string message) const;
    [[noreturn]] void failAtPosition(std::string_view what) const;

  private:
    bool isNameCharacter(std::size_t index) const noexcept;
    bool isWhitespace(std::size_t index) const noexcept;
    bool characterIs(std::size_t index, char ascii) const noexcept;
    // The input's bytes of the characters [from, to).
    std::string slice(std::size_t from, std::size_t to) const;

    std::string_view input_;
    std::vector<UserPerceivedCharacter> characters_;
    std::size_t position_ = 0;
};

} // namespace zentik
