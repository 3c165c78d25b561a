/*
 * Walks over the input as an array of characters, with one position that only moves forward. The
 * matching methods test and step past fixed text, the parse methods return runs of the original
 * bytes through slice, and failures end in a single throw of a parse error.
 */
#include "ZezezeZA/ZezezeZAScanner.hpp"

#include "Platform/Text.hpp"
#include "ZezezeZA/ZezezeZAError.hpp"

#include <utility>

namespace zentik {

// Keeps a view of the input rather than a copy, so the text must outlive the scanner.
ZezezeZAScanner::ZezezeZAScanner(std::string_view input)
    : input_(input), characters_(userPerceivedCharacters(input)) {}

bool ZezezeZAScanner::characterIs(std::size_t index, char ascii) const noexcept {
    // The one-byte test means that "<" carrying a combining mark does not count as "<". An index
    // past the end is simply no match, which continuesWith relies on.
    return index < characters_.size() && characters_[index].bytes.size() == 1 &&
           characters_[index].bytes.front() == ascii;
}

bool ZezezeZAScanner::isNameCharacter(std::size_t index) const noexcept {
    return isLetterOrNumber(characters_[index].firstScalar) || characters_[index].firstScalar == U'_' ||
           characters_[index].firstScalar == U'-';
}

bool ZezezeZAScanner::isWhitespace(std::size_t index) const noexcept {
    return isWhitespaceOrNewline(characters_[index].firstScalar);
}

bool ZezezeZAScanner::continuesWith(std::string_view literal) const noexcept {
    for (std::size_t index = 0; index < literal.size(); ++index) {
        if (!characterIs(position_ + index, literal[index])) {
            return false;
        }
    }
    return true;
}

bool ZezezeZAScanner::consumeIf(std::string_view literal) noexcept {
    if (!continuesWith(literal)) {
        return false;
    }
    position_ += literal.size();
    return true;
}

void ZezezeZAScanner::consume(std::string_view literal) {
    if (!consumeIf(literal)) {
        failAtPosition("Expected '" + std::string(literal) + "'");
    }
}

std::string ZezezeZAScanner::parseName(std::string_view context) {
    const std::size_t start = position_;
    while (!atEnd() && isNameCharacter(position_)) {
        ++position_;
    }
    if (position_ == start) {
        failAtPosition("Expected " + std::string(context) + " name");
    }
    return slice(start, position_);
}

std::string ZezezeZAScanner::parseQuotedString() {
    if (!characterIs(position_, '"') && !characterIs(position_, '\'')) {
        failAtPosition("Expected quoted attribute value");
    }
    const char quote = characters_[position_].bytes.front();
    const std::size_t start = position_ + 1;
    std::size_t end = start;
    // The other quote character is ordinary text here, and the position moves only once the
    // closing quote is found.
    while (end < characters_.size() && !characterIs(end, quote)) {
        ++end;
    }
    if (end == characters_.size()) {
        fail("Unterminated quoted attribute value.");
    }
    position_ = end + 1;
    return slice(start, end);
}

std::string ZezezeZAScanner::parseText() {
    const std::size_t start = position_;
    // Returns nothing at "<" or at the end; the parser calls it only elsewhere, so its loop
    // advances.
    while (!atEnd() && !characterIs(position_, '<')) {
        ++position_;
    }
    return slice(start, position_);
}

void ZezezeZAScanner::skipWhitespace() noexcept {
    while (!atEnd() && isWhitespace(position_)) {
        ++position_;
    }
}

void ZezezeZAScanner::fail(std::string message) const {
    throw ZezezeZAError::parse(std::move(message));
}

void ZezezeZAScanner::failAtPosition(std::string_view what) const {
    fail(std::string(what) + " at offset " + std::to_string(position_) + ".");
}

std::string ZezezeZAScanner::slice(std::size_t from, std::size_t to) const {
    // An empty range may start at the end of the input, where there is no character to look up.
    if (from >= to) {
        return {};
    }
    // Character indices become byte offsets. In "<Été>" the range [1, 4) runs from byte 1 up to
    // byte 6 when É and é take two bytes each.
    const auto begin = static_cast<std::size_t>(characters_[from].bytes.data() - input_.data());
    const auto& last = characters_[to - 1].bytes;
    const auto end = static_cast<std::size_t>(last.data() - input_.data()) + last.size();
    return std::string(input_.substr(begin, end - begin));
}

} // namespace zentik
