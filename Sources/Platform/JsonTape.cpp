#include "Platform/JsonTape.hpp"

#include "Platform/NumberText.hpp"
#include "Platform/Text.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zentik::json_tape {

namespace {

constexpr std::uint32_t word(Kind kind, std::size_t offset) noexcept {
    return (static_cast<std::uint32_t>(kind) << kindShift) | static_cast<std::uint32_t>(offset);
}

constexpr bool isDigit(char byte) noexcept {
    return byte >= '0' && byte <= '9';
}

constexpr bool isSpace(char byte) noexcept {
    // Every white-space byte lies at or below the space, most other bytes above it.
    return static_cast<unsigned char>(byte) <= ' ' &&
           (byte == ' ' || byte == '\n' || byte == '\r' || byte == '\t');
}

constexpr bool isNumberByte(char byte) noexcept {
    return isDigit(byte) || byte == '-' || byte == '+' || byte == '.' || byte == 'e' || byte == 'E';
}

constexpr std::uint64_t everyByte(unsigned char byte) noexcept {
    return 0x0101010101010101ULL * byte;
}

std::uint64_t loadEightBytes(const char* bytes) noexcept {
    std::uint64_t value = 0;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

// The first bytes of a sought name, with its closing quote when that falls among the first eight, as one word
// read the way the text is read, and the mask of the bytes it covers: most names are decided by one compare.
struct NamePrefix {
    std::uint64_t bytes = 0;
    std::uint64_t mask = 0;
    // Whether the name may hold a quote; a short one is known to hold none.
    bool mayHoldQuote = true;

    explicit NamePrefix(std::string_view name) noexcept {
        if (name.size() >= sizeof bytes) {
            bytes = loadEightBytes(name.data());
            mask = ~std::uint64_t{0};
            return;
        }
        mayHoldQuote = false;
        for (std::size_t index = 0; index < name.size(); ++index) {
            bytes |= byteInWord(static_cast<unsigned char>(name[index]), index);
            mask |= byteInWord(0xFF, index);
            mayHoldQuote = mayHoldQuote || name[index] == '"';
        }
        bytes |= byteInWord('"', name.size());
        mask |= byteInWord(0xFF, name.size());
    }

  private:
    // The byte as it stands in a word loaded from memory when it lies at `position` of the eight.
    static std::uint64_t byteInWord(unsigned char byte, std::size_t position) noexcept {
        const std::size_t shift =
            std::endian::native == std::endian::little ? 8 * position : 56 - 8 * position;
        return std::uint64_t{byte} << shift;
    }
};

// Whether any of eight bytes stops a plain run inside a string: a quote, a backslash, a control character or
// a byte of a multi-byte sequence. (Each test is exact for "any byte", which is all that is asked here.)
bool stopsPlainRun(std::uint64_t bytes) noexcept {
    constexpr std::uint64_t highBits = everyByte(0x80);
    const auto hasZeroByte = [](std::uint64_t value) {
        return (value - everyByte(0x01)) & ~value & highBits;
    };
    const std::uint64_t controlBytes = (bytes - everyByte(0x20)) & ~bytes & highBits;
    return ((bytes & highBits) | controlBytes | hasZeroByte(bytes ^ everyByte('"')) |
            hasZeroByte(bytes ^ everyByte('\\'))) != 0;
}

// Where the plain run of string bytes from `at` stops, found sixteen or eight bytes at a time; the bytes of
// the last few before `end` are left to the caller.
const char* skipPlainBlocks(const char* at, const char* end) noexcept {
#if defined(__SSE2__)
    // A signed comparison with 0x20 catches control characters and every byte from 0x80 at once.
    const __m128i below = _mm_set1_epi8(0x20);
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    while (end - at >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        const __m128i stops =
            _mm_or_si128(_mm_cmplt_epi8(bytes, below),
                         _mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, backslash)));
        if (const auto mask = static_cast<unsigned>(_mm_movemask_epi8(stops)); mask != 0) {
            return at + std::countr_zero(mask);
        }
        at += 16;
    }
#endif
    while (end - at >= 8 && !stopsPlainRun(loadEightBytes(at))) {
        at += 8;
    }
    return at;
}

// Where a run of spaces from `at` ends, found sixteen or eight bytes at a time, as far as whole blocks reach.
const char* skipSpaceBlocks(const char* at, const char* end) noexcept {
#if defined(__SSE2__)
    const __m128i space = _mm_set1_epi8(' ');
    while (end - at >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        const auto spaces = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, space)));
        if (spaces != 0xFFFF) {
            return at + std::countr_one(spaces);
        }
        at += 16;
    }
#endif
    while (end - at >= 8 && loadEightBytes(at) == everyByte(' ')) {
        at += 8;
    }
    return at;
}

// The code unit of the four hex digits at `digits`, or -1.
int codeUnit(const char* digits) noexcept {
    int unit = 0;
    for (int index = 0; index < 4; ++index) {
        const std::optional<unsigned> digit = hexDigitValue(digits[index]);
        if (!digit) {
            return -1;
        }
        unit = unit * 16 + static_cast<int>(*digit);
    }
    return unit;
}

void appendUTF8(std::string& text, std::uint32_t scalar) {
    if (scalar < 0x80) {
        text += static_cast<char>(scalar);
    } else if (scalar < 0x800) {
        text += static_cast<char>(0xC0 | (scalar >> 6));
        text += static_cast<char>(0x80 | (scalar & 0x3F));
    } else if (scalar < 0x10000) {
        text += static_cast<char>(0xE0 | (scalar >> 12));
        text += static_cast<char>(0x80 | ((scalar >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (scalar & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (scalar >> 18));
        text += static_cast<char>(0x80 | ((scalar >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((scalar >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (scalar & 0x3F));
    }
}

// A decimal without exponent of at most 15 digits, read without a general conversion: its digits make an
// integer that a double holds exactly, and dividing it by an exactly held power of ten rounds once, as the
// correctly rounded conversion does. Other texts give none.
std::optional<double> exactlyRepresentedDecimal(std::string_view number) noexcept {
    static constexpr std::array<double, 16> powersOfTen = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                           1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const bool negative = number.starts_with('-');
    std::uint64_t digits = 0;
    std::size_t digitCount = 0;
    std::size_t fractionDigits = 0;
    bool inFraction = false;
    for (std::size_t index = negative ? 1 : 0; index < number.size(); ++index) {
        const char byte = number[index];
        if (byte == '.') {
            inFraction = true;
            continue;
        }
        if (!isDigit(byte) || ++digitCount > 15) {
            return std::nullopt;
        }
        digits = digits * 10 + static_cast<std::uint64_t>(byte - '0');
        fractionDigits += inFraction ? 1 : 0;
    }
    const double value = static_cast<double>(digits) / powersOfTen[fractionDigits];
    return negative ? -value : value;
}

// Whether a number whose text failed to convert for being out of range was at least 1 in size: its first
// nonzero digit stands at a nonnegative power of ten. Out of range is then overflow, else underflow.
bool isAtLeastOne(std::string_view number) {
    std::size_t position = number.starts_with('-') ? 1 : 0;
    const std::size_t integerEnd = number.find_first_not_of("0123456789", position);
    const std::size_t integerDigits =
        (integerEnd == std::string_view::npos ? number.size() : integerEnd) - position;
    long long power = static_cast<long long>(integerDigits) - 1;
    bool found = false;
    for (; position < number.size() && number[position] != 'e' && number[position] != 'E'; ++position) {
        if (number[position] == '.') {
            continue;
        }
        if (number[position] != '0') {
            found = true;
            break;
        }
        --power;
    }
    if (!found) {
        return false;
    }
    long long exponent = 0;
    if (const std::size_t mark = number.find_first_of("eE"); mark != std::string_view::npos) {
        std::size_t digit = mark + 1;
        const bool negative = number[digit] == '-';
        if (number[digit] == '-' || number[digit] == '+') {
            ++digit;
        }
        for (; digit < number.size() && exponent < 1'000'000'000; ++digit) {
            exponent = exponent * 10 + (number[digit] - '0');
        }
        exponent = negative ? -exponent : exponent;
    }
    return power + exponent >= 0;
}

// One pass over the text. An object whose names come plain and ascending, as in every file the system writes,
// has distinct names by that alone; any other object has its names compared when it closes.
class Scanner {
  public:
    explicit Scanner(Tape& tape)
        : tape_(tape), begin_(tape.text.data()), at_(begin_), end_(begin_ + tape.text.size()) {}

    std::optional<ScanFailure> run() {
        if (tape_.text.size() > maximumTextBytes) {
            return ScanFailure::tooLarge;
        }
        tape_.words.clear();
        tape_.words.reserve(tape_.text.size() / 8 + 16);
        skipByteOrderMark();
        return scanValues() ? std::nullopt : std::optional<ScanFailure>(failure_);
    }

  private:
    struct OpenContainer {
        std::uint32_t head;  // index of its first word
        std::uint32_t count; // members or elements so far
        bool object;
        // Objects: whether every name so far is plain ASCII and each one follows the one before in byte
        // order, and the last of them.
        bool ascending = true;
        std::string_view lastName;
    };
    struct Name {
        std::uint32_t length; // bytes between the quotes
        bool simple;          // ASCII without escapes: the text between the quotes is the name itself
        bool escaped;
    };

    Tape& tape_;
    const char* begin_;
    const char* at_;
    const char* end_;
    std::vector<OpenContainer> open_;
    ScanFailure failure_ = ScanFailure::invalid;
    bool valueDue_ = false;   // a container has just opened and its first value starts here
    bool hasEscapes_ = false; // of the string scanned last

    std::size_t offset() const noexcept { return static_cast<std::size_t>(at_ - begin_); }

    void skipByteOrderMark() noexcept {
        if (tape_.text.starts_with("\xEF\xBB\xBF")) {
            at_ += 3;
        }
    }

    void skipSpace() noexcept {
        while (at_ != end_ && isSpace(*at_)) {
            ++at_;
            // Indentation comes in long runs of spaces.
            at_ = skipSpaceBlocks(at_, end_);
        }
    }

    bool scanValues() {
        skipSpace();
        for (;;) {
            if (!scanValue()) {
                return false;
            }
            if (valueDue_) {
                continue;
            }
            if (!scanToNextValue()) {
                return false;
            }
            if (open_.empty()) {
                skipSpace();
                if (at_ != end_) {
                    failure_ = ScanFailure::trailingBytes;
                    return false;
                }
                return true;
            }
        }
    }

    // Reads the value that starts here. A container is left open when it has content, with its first
    // member's name read and valueDue_ set; an empty one is closed at once.
    bool scanValue() {
        valueDue_ = false;
        if (at_ == end_) {
            return false;
        }
        if (!open_.empty()) {
            ++open_.back().count;
        }
        switch (*at_) {
        case '{':
            return openContainer(Kind::object);
        case '[':
            return openContainer(Kind::array);
        case '"': {
            const std::size_t start = offset();
            if (!scanString()) {
                return false;
            }
            tape_.words.push_back(word(hasEscapes_ ? Kind::escapedString : Kind::string, start));
            return true;
        }
        case 't':
            return scanLiteral("true", Kind::trueValue);
        case 'f':
            return scanLiteral("false", Kind::falseValue);
        case 'n':
            return scanLiteral("null", Kind::null);
        default:
            return scanNumber();
        }
    }

    // Moves past the separators after a value to where the next value starts, closing every container that
    // ends on the way; returns with nothing open when the outermost value has ended.
    bool scanToNextValue() {
        for (;;) {
            skipSpace();
            if (open_.empty()) {
                return true;
            }
            if (at_ == end_) {
                return false;
            }
            const bool object = open_.back().object;
            if (*at_ == ',') {
                ++at_;
                skipSpace();
                return !object || scanMemberName();
            }
            if (*at_ != (object ? '}' : ']')) {
                return false;
            }
            ++at_;
            if (!closeContainer()) {
                return false;
            }
        }
    }

    bool openContainer(Kind kind) {
        if (open_.size() == maximumDepth) {
            return false;
        }
        const auto head = static_cast<std::uint32_t>(tape_.words.size());
        tape_.words.push_back(word(kind, offset()));
        tape_.words.push_back(0);
        tape_.words.push_back(0);
        const bool object = kind == Kind::object;
        open_.push_back(OpenContainer{head, 0, object});
        ++at_;
        skipSpace();
        if (at_ != end_ && *at_ == (object ? '}' : ']')) {
            ++at_;
            return closeContainer();
        }
        valueDue_ = true;
        return !object || scanMemberName();
    }

    bool closeContainer() {
        const OpenContainer container = open_.back();
        open_.pop_back();
        tape_.words[container.head + 1] = static_cast<std::uint32_t>(tape_.words.size());
        tape_.words[container.head + 2] = container.count;
        if (!container.object) {
            return true;
        }
        return container.ascending || namesAreDistinct(container.head);
    }

    // A member's name, its colon and the white space before its value.
    bool scanMemberName() {
        if (at_ == end_ || *at_ != '"') {
            return false;
        }
        const std::size_t start = offset();
        const std::optional<Name> name = scanString();
        if (!name) {
            return false;
        }
        tape_.words.push_back(word(name->escaped ? Kind::escapedString : Kind::string, start));
        noteName(open_.back(), *name, tape_.text.substr(start + 1, name->length));
        skipSpace();
        if (at_ == end_ || *at_ != ':') {
            return false;
        }
        ++at_;
        skipSpace();
        return true;
    }

    // A string from its opening quote; the caller pushes its word.
    std::optional<Name> scanString() {
        const char* content = ++at_;
        hasEscapes_ = false;
        bool ascii = true;
        for (;;) {
            at_ = skipPlainBlocks(at_, end_);
            if (at_ == end_) {
                return std::nullopt;
            }
            const auto byte = static_cast<unsigned char>(*at_);
            if (byte == '"') {
                const auto length = static_cast<std::uint32_t>(at_ - content);
                ++at_;
                return Name{length, ascii && !hasEscapes_, hasEscapes_};
            }
            if (byte == '\\') {
                hasEscapes_ = true;
                if (!scanEscape()) {
                    return std::nullopt;
                }
            } else if (byte < 0x20) {
                return std::nullopt;
            } else if (byte >= 0x80) {
                ascii = false;
                if (!scanMultiByteSequence()) {
                    return std::nullopt;
                }
            } else {
                ++at_;
            }
        }
    }

    // An escape from its backslash. A \u escape of a high surrogate must be followed by one of a low
    // surrogate; a low surrogate alone is refused.
    bool scanEscape() {
        if (end_ - at_ < 2) {
            return false;
        }
        switch (at_[1]) {
        case '"':
        case '\\':
        case '/':
        case 'b':
        case 'f':
        case 'n':
        case 'r':
        case 't':
            at_ += 2;
            return true;
        case 'u':
            break;
        default:
            return false;
        }
        if (end_ - at_ < 6) {
            return false;
        }
        const int unit = codeUnit(at_ + 2);
        at_ += 6;
        if (unit < 0 || (unit >= 0xDC00 && unit <= 0xDFFF)) {
            return false;
        }
        if (unit < 0xD800 || unit > 0xDBFF) {
            return true;
        }
        if (end_ - at_ < 6 || at_[0] != '\\' || at_[1] != 'u') {
            return false;
        }
        const int low = codeUnit(at_ + 2);
        at_ += 6;
        return low >= 0xDC00 && low <= 0xDFFF;
    }

    // A well-formed UTF-8 sequence of two to four bytes: no overlong forms, no surrogates, nothing above
    // U+10FFFF.
    bool scanMultiByteSequence() {
        const auto lead = static_cast<unsigned char>(*at_);
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        std::ptrdiff_t continuations = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            continuations = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            continuations = 2;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            continuations = 3;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        if (end_ - at_ <= continuations) {
            return false;
        }
        const auto second = static_cast<unsigned char>(at_[1]);
        if (second < low || second > high) {
            return false;
        }
        for (std::ptrdiff_t index = 2; index <= continuations; ++index) {
            const auto next = static_cast<unsigned char>(at_[index]);
            if (next < 0x80 || next > 0xBF) {
                return false;
            }
        }
        at_ += continuations + 1;
        return true;
    }

    bool scanLiteral(std::string_view literal, Kind kind) {
        if (static_cast<std::size_t>(end_ - at_) < literal.size() ||
            std::memcmp(at_, literal.data(), literal.size()) != 0) {
            return false;
        }
        tape_.words.push_back(word(kind, offset()));
        at_ += literal.size();
        return true;
    }

    // A number as RFC 8259 spells it. Only a number that may exceed a double's range is converted here: the
    // reference parser refuses one that overflows.
    bool scanNumber() {
        const char* start = at_;
        const char* cursor = at_;
        if (*cursor == '-') {
            ++cursor;
        }
        const char* integerStart = cursor;
        if (cursor != end_ && *cursor == '0') {
            ++cursor;
        } else if (cursor != end_ && isDigit(*cursor)) {
            while (cursor != end_ && isDigit(*cursor)) {
                ++cursor;
            }
        } else {
            return false;
        }
        const auto integerDigits = static_cast<long long>(cursor - integerStart);
        if (cursor != end_ && *cursor == '.') {
            ++cursor;
            if (cursor == end_ || !isDigit(*cursor)) {
                return false;
            }
            while (cursor != end_ && isDigit(*cursor)) {
                ++cursor;
            }
        }
        long long exponent = 0;
        if (cursor != end_ && (*cursor == 'e' || *cursor == 'E')) {
            ++cursor;
            const bool negative = cursor != end_ && *cursor == '-';
            if (cursor != end_ && (*cursor == '-' || *cursor == '+')) {
                ++cursor;
            }
            if (cursor == end_ || !isDigit(*cursor)) {
                return false;
            }
            for (; cursor != end_ && isDigit(*cursor); ++cursor) {
                exponent = std::min(exponent * 10 + (*cursor - '0'), 1'000'000LL);
            }
            exponent = negative ? -exponent : exponent;
        }
        // Below 10^308 nothing can overflow.
        if (integerDigits + std::max(exponent, 0LL) > 308) {
            double value = 0;
            const auto result = std::from_chars(start, cursor, value);
            if (result.ec == std::errc::result_out_of_range &&
                isAtLeastOne(std::string_view(start, static_cast<std::size_t>(cursor - start)))) {
                return false;
            }
        }
        tape_.words.push_back(word(Kind::number, offset()));
        at_ = cursor;
        return true;
    }

    // Keeps whether the object's names still come plain and ascending; a name out of order ends that.
    static void noteName(OpenContainer& object, const Name& name, std::string_view text) noexcept {
        if (!object.ascending) {
            return;
        }
        object.ascending =
            name.simple && (object.lastName.data() == nullptr || precedes(object.lastName, text));
        object.lastName = text;
    }

    // Byte order of plain ASCII names, which mostly differ in their first byte.
    static bool precedes(std::string_view earlier, std::string_view later) noexcept {
        if (!earlier.empty() && !later.empty() && earlier.front() != later.front()) {
            return earlier.front() < later.front();
        }
        return earlier < later;
    }

    // The canonical forms of the object's names, compared all at once: for objects the system did not write.
    bool namesAreDistinct(std::uint32_t object) const {
        std::vector<std::string> canonical;
        canonical.reserve(tape_.count(object));
        for (std::uint32_t name = tape_.firstChild(object); name < tape_.after(object);
             name = tape_.after(name + 1)) {
            canonical.push_back(canonicalForm(tape_.string(name)));
        }
        std::sort(canonical.begin(), canonical.end());
        return std::adjacent_find(canonical.begin(), canonical.end()) == canonical.end();
    }
};

} // namespace

std::optional<ScanFailure> scan(Tape& tape) {
    return Scanner(tape).run();
}

std::string_view Tape::plainString(std::uint32_t index) const noexcept {
    const std::size_t start = offset(index) + 1;
    const char* end = text.data() + text.size();
    // A plain string holds no quote, so its closing one is the first; most strings are shorter than a block.
    const char* at = text.data() + start;
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"');
    while (end - at >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        if (const auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, quote)));
            mask != 0) {
            return text.substr(start,
                               static_cast<std::size_t>(at - text.data()) + std::countr_zero(mask) - start);
        }
        at += 16;
    }
#endif
    return text.substr(start, text.find('"', static_cast<std::size_t>(at - text.data())) - start);
}

std::string Tape::string(std::uint32_t index) const {
    if (kind(index) == Kind::string) {
        return std::string(plainString(index));
    }
    std::string result;
    const char* at = text.data() + offset(index) + 1;
    for (;;) {
        const char* run = at;
        while (*at != '"' && *at != '\\') {
            ++at;
        }
        result.append(run, at);
        if (*at == '"') {
            return result;
        }
        const char escaped = at[1];
        at += 2;
        switch (escaped) {
        case 'b':
            result += '\b';
            break;
        case 'f':
            result += '\f';
            break;
        case 'n':
            result += '\n';
            break;
        case 'r':
            result += '\r';
            break;
        case 't':
            result += '\t';
            break;
        case 'u': {
            auto scalar = static_cast<std::uint32_t>(codeUnit(at));
            at += 4;
            if (scalar >= 0xD800 && scalar <= 0xDBFF) {
                const auto low = static_cast<std::uint32_t>(codeUnit(at + 2));
                at += 6;
                scalar = 0x10000 + ((scalar - 0xD800) << 10) + (low - 0xDC00);
            }
            appendUTF8(result, scalar);
            break;
        }
        default: // '"', '\\' and '/' stand for themselves
            result += escaped;
            break;
        }
    }
}

std::optional<std::uint32_t> Tape::member(std::uint32_t object, std::string_view name) const {
    const NamePrefix prefix(name);
    // A plain name runs to the first quote, so a name holding one can only match an escaped name; asked only
    // of a name that matches, as names with quotes are rare.
    const auto comparesPlainly = [name, &prefix] {
        return !prefix.mayHoldQuote || name.find('"') == std::string_view::npos;
    };
    const std::uint32_t end = after(object);
    for (std::uint32_t index = firstChild(object); index < end; index = after(index + 1)) {
        if (kind(index) == Kind::escapedString) {
            if (string(index) == name) {
                return index + 1;
            }
            continue;
        }
        const std::size_t start = offset(index) + 1;
        const char* bytes = text.data() + start;
        // A name in the text is followed at least by its quote, a colon and a value, but near the end of the
        // text there may be fewer than eight bytes to load.
        if (start + sizeof(std::uint64_t) <= text.size()) {
            if ((loadEightBytes(bytes) & prefix.mask) != prefix.bytes) {
                continue;
            }
            if ((name.size() < sizeof(std::uint64_t) ||
                 (start + name.size() < text.size() && bytes[name.size()] == '"' &&
                  std::memcmp(bytes + sizeof(std::uint64_t), name.data() + sizeof(std::uint64_t),
                              name.size() - sizeof(std::uint64_t)) == 0)) &&
                comparesPlainly()) {
                return index + 1;
            }
            continue;
        }
        if (start + name.size() < text.size() && bytes[name.size()] == '"' &&
            std::memcmp(bytes, name.data(), name.size()) == 0 && comparesPlainly()) {
            return index + 1;
        }
    }
    return std::nullopt;
}

std::string_view Tape::numberText(std::uint32_t index) const noexcept {
    const std::size_t start = offset(index);
    std::size_t end = start + 1;
    while (end < text.size() && isNumberByte(text[end])) {
        ++end;
    }
    return text.substr(start, end - start);
}

Number Tape::number(std::uint32_t index) const {
    const std::string_view digits = numberText(index);
    const char* first = digits.data();
    const char* last = first + digits.size();
    // Integers are kept exactly when they fit: negative ones signed, others unsigned; the rest are doubles.
    // One pass over a few bytes, where a search for any of three would search the three once per byte.
    const bool integral = std::none_of(digits.begin(), digits.end(),
                                       [](char byte) { return byte == '.' || byte == 'e' || byte == 'E'; });
    if (integral) {
        if (digits.front() == '-') {
            std::int64_t value = 0;
            if (std::from_chars(first, last, value).ec == std::errc()) {
                return value;
            }
        } else {
            std::uint64_t value = 0;
            if (std::from_chars(first, last, value).ec == std::errc()) {
                return value;
            }
        }
    }
    if (const std::optional<double> exact = exactlyRepresentedDecimal(digits)) {
        return *exact;
    }
    double value = 0;
    if (std::from_chars(first, last, value).ec == std::errc::result_out_of_range) {
        // The scan refused overflow, so this is a number too small for a double: it reads as zero.
        return digits.front() == '-' ? -0.0 : 0.0;
    }
    return value;
}

} // namespace zentik::json_tape
