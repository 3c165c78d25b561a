#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace zentik {

// A text that compares by canonical equivalence: the raw UTF-8 is kept verbatim (for display, JSON and error
// texts), while equality, ordering and hashing use its NFC form. Case-sensitive, never trimmed.
// Ordering is by the NFC bytes, which is the order of Unicode scalar values. Invalid UTF-8 (possible only
// from C++ callers) compares by its raw bytes.
class CanonicalText {
  public:
    CanonicalText() = default;
    CanonicalText(std::string raw); // NOLINT(google-explicit-constructor): texts convert freely
    CanonicalText(std::string_view raw) : CanonicalText(std::string(raw)) {}
    CanonicalText(const char* raw) : CanonicalText(std::string(raw)) {}

    const std::string& raw() const noexcept { return raw_; }
    // The NFC form; the raw text itself when that is already composed.
    const std::string& canonical() const noexcept { return composed_ ? *composed_ : raw_; }
    std::uint64_t hash() const noexcept { return hash_; }
    bool empty() const noexcept { return raw_.empty(); }

    friend bool operator==(const CanonicalText& lhs, const CanonicalText& rhs) noexcept {
        return lhs.hash_ == rhs.hash_ && sameBytes(lhs.canonical(), rhs.canonical());
    }
    friend std::strong_ordering operator<=>(const CanonicalText& lhs, const CanonicalText& rhs) noexcept {
        return lhs.canonical().compare(rhs.canonical()) <=> 0;
    }

  private:
    // Texts whose hashes match are all but certainly equal, so the bytes are read only to confirm it. Ids and
    // colours are short: two overlapping words of each, read in place, cost less than a call to memcmp.
    static bool sameBytes(const std::string& lhs, const std::string& rhs) noexcept {
        const std::size_t size = lhs.size();
        if (size != rhs.size()) {
            return false;
        }
        if (size >= 8 && size <= 16) {
            return sameEnds<std::uint64_t>(lhs.data(), rhs.data(), size);
        }
        if (size >= 4 && size < 8) {
            return sameEnds<std::uint32_t>(lhs.data(), rhs.data(), size);
        }
        return lhs.compare(rhs) == 0;
    }
    // Whether the first and the last word of `size` bytes (at least one word, at most two) are equal.
    template <class Word> static bool sameEnds(const char* lhs, const char* rhs, std::size_t size) noexcept {
        Word leftFirst;
        Word rightFirst;
        Word leftLast;
        Word rightLast;
        std::memcpy(&leftFirst, lhs, sizeof(Word));
        std::memcpy(&rightFirst, rhs, sizeof(Word));
        std::memcpy(&leftLast, lhs + size - sizeof(Word), sizeof(Word));
        std::memcpy(&rightLast, rhs + size - sizeof(Word), sizeof(Word));
        return ((leftFirst ^ rightFirst) | (leftLast ^ rightLast)) == 0;
    }

    std::string raw_;
    // Set only for the rare text that composing changes: ids and colours are held by every node, so a second
    // string in each would make documents a third larger for nothing.
    std::shared_ptr<const std::string> composed_;
    std::uint64_t hash_ = emptyHash();

    static std::uint64_t emptyHash() noexcept;
};

struct CanonicalTextHash {
    std::size_t operator()(const CanonicalText& text) const noexcept {
        return static_cast<std::size_t>(text.hash());
    }
};

// The NFC form of a UTF-8 text; invalid UTF-8 is returned unchanged.
std::string canonicalForm(std::string_view text);

// SipHash-2-4 of bytes under a constant key: the same value in every run and on every machine, so hashed
// tables iterate in a repeatable order. The key is public, so this gives good mixing, not secrecy.
std::uint64_t stableHash(std::string_view bytes) noexcept;
// SipHash-2-4 under the 128-bit key (k0, k1), each half read little-endian from the key bytes.
std::uint64_t sipHash24(std::string_view bytes, std::uint64_t k0, std::uint64_t k1) noexcept;

bool isValidUTF8(std::string_view text) noexcept;
// The text with each byte that is not part of well-formed UTF-8 replaced by U+FFFD, as a decoding reader
// shows it; valid text comes back unchanged.
std::string replacingInvalidUTF8(std::string_view text);

// White space and line breaks: categories Zs, Zl, Zp, U+0009 to U+000D and U+0085.
bool isWhitespaceOrNewline(char32_t scalar) noexcept;
// The text without white space and line breaks at either end.
std::string trimmed(std::string_view text);
// True when nothing but white space and line breaks remains after trimming.
bool isBlank(std::string_view text);
// Number of extended grapheme clusters ("characters" as people count them).
std::size_t graphemeCount(std::string_view text);

} // namespace zentik

template <> struct std::hash<zentik::CanonicalText> {
    std::size_t operator()(const zentik::CanonicalText& text) const noexcept {
        return static_cast<std::size_t>(text.hash());
    }
};
