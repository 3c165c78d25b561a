#pragma once

// The parsed form behind JsonDocument and JsonReader, private to Platform's JSON reading. The text stays the
// one copy of every string and number; the tape adds one 32-bit word per value and per member name, in the
// order of the text, so a 130 MB project file costs about 45 MB on top of its bytes and nothing is built
// that must be freed piece by piece.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zentik::json_tape {

// The kind of a word's value. Literals carry their meaning in the kind, so reading them never touches the
// text; strings say whether they hold escapes, so a plain one is read straight from the text.
enum class Kind : std::uint8_t { string, escapedString, number, null, trueValue, falseValue, object, array };

// A word: the kind in the top three bits, the offset of the value's first byte in the text below them. An
// object or array takes three words: its own, the index of the first word after its content, and its count
// of elements or members. A member is its name's word followed by its value's words.
inline constexpr unsigned kindShift = 29;
inline constexpr std::uint32_t offsetMask = (std::uint32_t{1} << kindShift) - 1;
inline constexpr std::size_t containerWords = 3;

// Texts must stay below 512 MiB for offsets to fit; the largest file the system reads is that size.
inline constexpr std::size_t maximumTextBytes = std::size_t{1} << kindShift;
// Nesting deeper than this is refused: no file the system writes comes near it, and each level costs the
// reader memory.
inline constexpr std::size_t maximumDepth = 512;

// Why a scan stopped. Everything but trailing bytes and size is reported with the wording of the reference
// parser, which is run again to find it (see Json.cpp).
enum class ScanFailure : std::uint8_t { invalid, trailingBytes, tooLarge };

// A number as the text spells it: an integer kept exactly when it fits 64 bits, otherwise a double.
using Number = std::variant<std::int64_t, std::uint64_t, double>;

struct Tape {
    std::string ownedText; // empty when the text belongs to the caller
    std::string_view text;
    std::vector<std::uint32_t> words;

    Kind kind(std::uint32_t index) const noexcept { return static_cast<Kind>(words[index] >> kindShift); }
    std::uint32_t offset(std::uint32_t index) const noexcept { return words[index] & offsetMask; }
    bool isContainer(std::uint32_t index) const noexcept {
        return kind(index) == Kind::object || kind(index) == Kind::array;
    }
    // The index of the word after the value that starts at `index`.
    std::uint32_t after(std::uint32_t index) const noexcept {
        return isContainer(index) ? words[index + 1] : index + 1;
    }
    // Members or elements of the container at `index`.
    std::uint32_t count(std::uint32_t index) const noexcept { return words[index + 2]; }
    std::uint32_t firstChild(std::uint32_t index) const noexcept {
        return index + static_cast<std::uint32_t>(containerWords);
    }

    // The text of the string (or member name) at `index`, escapes resolved.
    std::string string(std::uint32_t index) const;
    // The bytes of a string without escapes, straight from the text.
    std::string_view plainString(std::uint32_t index) const noexcept;
    // The index of the value of the object's member called `name` (compared byte for byte, escapes
    // resolved), if it has one.
    std::optional<std::uint32_t> member(std::uint32_t object, std::string_view name) const;
    // The number at `index`, read as the reference parser reads it.
    Number number(std::uint32_t index) const;
    // The number's text as written.
    std::string_view numberText(std::uint32_t index) const noexcept;
};

// Scans the whole text once, checking it and filling `tape.words`: JSON as RFC 8259 has it, strings of
// well-formed UTF-8, numbers within a double's range, no two canonically equivalent member names in one
// object, at most maximumDepth levels, nothing but white space after the value. A leading UTF-8 byte order
// mark is skipped.
std::optional<ScanFailure> scan(Tape& tape);

} // namespace zentik::json_tape
