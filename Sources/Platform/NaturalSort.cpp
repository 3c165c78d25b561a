/*
 * Orders names by comparing precomputed keys in three stages, each used only when the one before
 * ties: folded text without marks, folded text with marks, then the original bytes. The first two
 * stages share one comparison that walks both texts in step and treats digit runs as numbers. All
 * folding and allocation happens when a key is built, so comparisons only read.
 */
#include "Platform/NaturalSort.hpp"

#include <algorithm>

#include "Platform/LetterCase.hpp"

#include <utf8proc.h>

#include <cstdlib>
#include <memory>

namespace zentik {

namespace {

bool isDigit(char byte) noexcept {
    return byte >= '0' && byte <= '9';
}

std::size_t digitRunEnd(std::string_view text, std::size_t start) noexcept {
    while (start < text.size() && isDigit(text[start])) {
        ++start;
    }
    return start;
}

// Keeps the last digit even if it is zero, so "007" becomes "7" and "000" becomes "0", never an
// empty run.
std::string_view withoutLeadingZeros(std::string_view digits) noexcept {
    while (digits.size() > 1 && digits.front() == '0') {
        digits.remove_prefix(1);
    }
    return digits;
}

// Digit runs of any length compare by value: fewer significant digits is smaller, then digit by digit.
std::strong_ordering compareNumbers(std::string_view lhs, std::string_view rhs) noexcept {
    lhs = withoutLeadingZeros(lhs);
    rhs = withoutLeadingZeros(rhs);
    if (lhs.size() != rhs.size()) {
        return lhs.size() <=> rhs.size();
    }
    // With equal lengths and no leading zeros, byte order is numeric order. No integer is built,
    // so a long run cannot overflow.
    return lhs.compare(rhs) <=> 0;
}

// UTF-8 byte order is scalar order, so other text compares byte by byte. A digit run meeting other text
// compares by its first digit's byte, which keeps the order consistent.
std::strong_ordering compareFolded(std::string_view lhs, std::string_view rhs) noexcept {
    std::size_t left = 0;
    std::size_t right = 0;
    while (left < lhs.size() && right < rhs.size()) {
        // For "item 2" and "item 10" the first five bytes match, then the runs "2" and "10" meet
        // here and the shorter one is smaller.
        if (isDigit(lhs[left]) && isDigit(rhs[right])) {
            const std::size_t leftEnd = digitRunEnd(lhs, left);
            const std::size_t rightEnd = digitRunEnd(rhs, right);
            const auto order =
                compareNumbers(lhs.substr(left, leftEnd - left), rhs.substr(right, rightEnd - right));
            if (order != std::strong_ordering::equal) {
                return order;
            }
            // Equal values may have different lengths: after "a007" and "a7" the positions are 4
            // and 2, so each side needs its own index.
            left = leftEnd;
            right = rightEnd;
            continue;
        }
        // Compared unsigned, because a signed char would put bytes from 0x80 up before ASCII.
        const auto leftByte = static_cast<unsigned char>(lhs[left]);
        const auto rightByte = static_cast<unsigned char>(rhs[right]);
        if (leftByte != rightByte) {
            return leftByte <=> rightByte;
        }
        ++left;
        ++right;
    }
    // At least one side is used up here, so the one with text left sorts later. Equal does not
    // mean identical: "a01" and "a1" tie, and the caller must settle it.
    return (lhs.size() - left) <=> (rhs.size() - right);
}

// The folded text without combining marks; the folded text itself when it is ASCII or not UTF-8.
std::string withoutMarks(const std::string& folded) {
    const bool isASCII = std::all_of(folded.begin(), folded.end(),
                                     [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
    if (isASCII) {
        return folded;
    }
    // STRIPMARK needs COMPOSE or DECOMPOSE beside it, or utf8proc rejects the options. The result
    // is malloc memory that the caller frees.
    utf8proc_uint8_t* stripped = nullptr;
    const utf8proc_ssize_t length =
        utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(folded.data()),
                     static_cast<utf8proc_ssize_t>(folded.size()), &stripped,
                     static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE | UTF8PROC_STRIPMARK));
    if (length < 0) {
        return folded;
    }
    const std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> owner(stripped, &std::free);
    return std::string(reinterpret_cast<const char*>(stripped), static_cast<std::size_t>(length));
}

} // namespace

// Members are initialised in declaration order, so folded_ must stay declared before baseLetters_,
// which is computed from it.
NaturalSortKey::NaturalSortKey(std::string_view name)
    : name_(name), folded_(caseFolded(name)), baseLetters_(withoutMarks(folded_)) {}

std::strong_ordering operator<=>(const NaturalSortKey& lhs, const NaturalSortKey& rhs) noexcept {
    if (const auto order = compareFolded(lhs.baseLetters_, rhs.baseLetters_);
        order != std::strong_ordering::equal) {
        return order;
    }
    if (const auto order = compareFolded(lhs.folded_, rhs.folded_); order != std::strong_ordering::equal) {
        return order;
    }
    // Reports equal only for identical bytes, which keeps this operator in agreement with
    // operator==.
    return lhs.name_.compare(rhs.name_) <=> 0;
}

// Folds both names on every call; naturallySorted avoids that repetition when sorting a list.
bool naturallyPrecedes(std::string_view lhs, std::string_view rhs) {
    return NaturalSortKey(lhs) < NaturalSortKey(rhs);
}

} // namespace zentik
