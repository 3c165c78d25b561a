#include "Platform/JsonTape.hpp"

#include "Platform/NumberText.hpp"
#include "Platform/Text.hpp"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <optional>
#include <span>

namespace zentik::json_tape {

namespace {

constexpr std::uint32_t word(Kind kind, std::size_t offset) noexcept {
    return (static_cast<std::uint32_t>(kind) << kindShift) | static_cast<std::uint32_t>(offset);
}

constexpr bool isDigit(char byte) noexcept {
    return byte >= '0' && byte <= '9';
}

constexpr bool isSpace(char byte) noexcept {
    return byte == ' ' || byte == '\n' || byte == '\r' || byte == '\t';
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

// One pass over the text. Member names of the open objects wait in `names_` until their object closes, when
// they are checked for repeats.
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
        std::uint32_t head;      // index of its first word
        std::uint32_t count;     // members or elements so far
        std::uint32_t firstName; // objects: index of its first name in names_
        bool object;
    };
    struct Name {
        std::uint32_t word;   // index of the name's word
        std::uint32_t length; // bytes between the quotes
        bool simple;          // ASCII without escapes: the text between the quotes is the name itself
        bool escaped;
    };

    Tape& tape_;
    const char* begin_;
    const char* at_;
    const char* end_;
    std::vector<OpenContainer> open_;
    std::vector<Name> names_;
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
            while (end_ - at_ >= 8 && loadEightBytes(at_) == everyByte(' ')) {
                at_ += 8;
            }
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
        open_.push_back(OpenContainer{head, 0, static_cast<std::uint32_t>(names_.size()), object});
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
        if (container.object) {
            const bool distinct = namesAreDistinct(container.firstName);
            names_.resize(container.firstName);
            return distinct;
        }
        return true;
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
        names_.push_back(*name);
        skipSpace();
        if (at_ == end_ || *at_ != ':') {
            return false;
        }
        ++at_;
        skipSpace();
        return true;
    }

    // A string from its opening quote. What it returns refers to the string's word, which the caller pushes
    // next.
    std::optional<Name> scanString() {
        const char* content = ++at_;
        hasEscapes_ = false;
        bool ascii = true;
        for (;;) {
            while (end_ - at_ >= 8 && !stopsPlainRun(loadEightBytes(at_))) {
                at_ += 8;
            }
            if (at_ == end_) {
                return std::nullopt;
            }
            const auto byte = static_cast<unsigned char>(*at_);
            if (byte == '"') {
                const auto length = static_cast<std::uint32_t>(at_ - content);
                ++at_;
                return Name{static_cast<std::uint32_t>(tape_.words.size()), length, ascii && !hasEscapes_,
                            hasEscapes_};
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

    // Every file the system writes lists an object's members in ascending byte order of plain ASCII names,
    // which is checked in one pass; other objects compare the canonical forms of their names.
    bool namesAreDistinct(std::uint32_t firstName) const {
        const std::span<const Name> names(names_.data() + firstName, names_.size() - firstName);
        if (names.size() < 2) {
            return true;
        }
        const auto simpleText = [&](const Name& name) {
            return tape_.text.substr(tape_.offset(name.word) + 1, name.length);
        };
        bool ascending = names.front().simple;
        for (std::size_t index = 1; ascending && index < names.size(); ++index) {
            ascending = names[index].simple && simpleText(names[index - 1]) < simpleText(names[index]);
        }
        if (ascending) {
            return true;
        }
        std::vector<std::string> canonical;
        canonical.reserve(names.size());
        for (const Name& name : names) {
            canonical.push_back(name.simple ? std::string(simpleText(name))
                                            : canonicalForm(tape_.string(name.word)));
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
    return text.substr(start, text.find('"', start) - start);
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
    // A plain name runs to the first quote, so a name holding one can only match an escaped name.
    const bool comparesPlainly = name.find('"') == std::string_view::npos;
    const std::uint32_t end = after(object);
    for (std::uint32_t index = firstChild(object); index < end; index = after(index + 1)) {
        if (kind(index) == Kind::escapedString) {
            if (string(index) == name) {
                return index + 1;
            }
            continue;
        }
        // Most names differ in their first byte; the closing quote then checks the length.
        const std::size_t start = offset(index) + 1;
        const char* bytes = text.data() + start;
        if (comparesPlainly && start + name.size() < text.size() && (name.empty() || bytes[0] == name[0]) &&
            bytes[name.size()] == '"' && std::memcmp(bytes, name.data(), name.size()) == 0) {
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
    if (digits.find_first_of(".eE") == std::string_view::npos) {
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
    double value = 0;
    if (std::from_chars(first, last, value).ec == std::errc::result_out_of_range) {
        // The scan refused overflow, so this is a number too small for a double: it reads as zero.
        return digits.front() == '-' ? -0.0 : 0.0;
    }
    return value;
}

} // namespace zentik::json_tape
