/*
 * Checks JSON reading and writing against hand-written expectations and against what nlohmann's
 * own parser and dump give. Reading tests parse a text into a JsonDocument, walk it through a
 * JsonReader and compare the values found. Failure tests go through readFailure, which turns a
 * thrown JsonReadError into a value whose kind, path, key and explanation can be compared;
 * expectFailures does this for a table of rows. The nesting tests pin the depth limit at 512
 * levels from both sides. The writer tests cover refused values, layout options and agreement with
 * dump.
 */
#include "Platform/Json.hpp"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zentik {
namespace {

enum class Shade { light, dark };

} // namespace

// The position in texts pairs with the enumerator's value: dark is 1 and texts[1] is "dark", so
// reordering one list without the other would swap meanings. The unnamed namespace is closed
// around this specialization because a template may be specialized only in a namespace that
// encloses it.
template <> struct EnumTexts<Shade> {
    static constexpr std::array<std::string_view, 2> texts{"light", "dark"};
};

namespace {

using Read = std::function<void(const JsonReader&)>;

// Parses the text, runs the read and returns the reader's error; fails the test when nothing is thrown.
std::optional<JsonReadError> readFailure(const std::string& text, const Read& read) {
    // Parsing and reading share one try block, so a row can expect its failure from either step.
    // Any exception of another type passes through and is reported by the test framework. An empty
    // result means nothing was thrown; callers assert on has_value before they look inside.
    try {
        JsonDocument document = JsonDocument::parse(text);
        read(JsonReader(document));
    } catch (const JsonReadError& error) {
        return error;
    }
    return std::nullopt;
}

// Stands in for the read step where parsing itself must throw. As it touches nothing, an error
// seen with it can come only from parsing or from making the reader.
const Read noRead = [](const JsonReader&) {};

// One expected failure. Rows are filled by position, so a row may stop after path and take the
// defaults for the last two fields, which are treated differently: a missing explanation is not
// compared, a missing key is.
struct FailureRow {
    std::string name;
    std::string text;
    Read read;
    JsonReadErrorKind kind;
    std::string path;
    // Leaving this out still asserts something: the error must then carry no key. That is right
    // for a null or mistyped value, where the path already leads to the value itself.
    std::optional<std::string> key = std::nullopt;
    std::string explanation = {}; // checked when not empty
};

// Runs the rows in order, naming the current one in failure messages. The ASSERT returns from this
// function, so the first row that throws no JsonReadError also ends the run for the rows after it,
// while mismatched fields are reported and the loop goes on.
void expectFailures(const std::vector<FailureRow>& rows) {
    for (const FailureRow& row : rows) {
        SCOPED_TRACE(row.name);
        std::optional<JsonReadError> error = readFailure(row.text, row.read);
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->errorCase(), row.kind);
        EXPECT_EQ(jsonPathText(error->path()), row.path);
        EXPECT_EQ(error->key(), row.key);
        if (!row.explanation.empty()) {
            EXPECT_EQ(error->explanation(), row.explanation);
        }
        // Holds for rows without an expected text too, so every reported failure has to explain
        // itself in some words.
        EXPECT_FALSE(error->explanation().empty());
    }
}

TEST(JsonReaderTest, FailuresReportKindPathAndKey) {
    // The path stops at the deepest place that exists. For {"a":{}} a missing "b" gives path "a"
    // and key "b", but for {"a":{"b":null}} the value is there, so the path is "a.b" and the key
    // is empty. Syntax errors are reported at the root, whereas a repeated name is reported at the
    // object holding it, such as "a[2]". Texts with a NUL pass their length (7 + 1 + 7 = 15
    // bytes), since std::string would otherwise stop at the NUL.
    const std::vector<FailureRow> rows = {
        {"absent required key", R"({"a":{}})", [](const JsonReader& r) { r.required("a").required("b"); },
         JsonReadErrorKind::missingKey, "a", "b", R"(No value associated with key "b".)"},
        {"null required key", R"({"a":{"b":null}})",
         [](const JsonReader& r) { r.required("a").required("b"); }, JsonReadErrorKind::missingValue, "a.b",
         std::nullopt, R"(Expected a value for key "b" but found null instead.)"},
        {"absent key at the root", "{}", [](const JsonReader& r) { r.decode<std::string>("title"); },
         JsonReadErrorKind::missingKey, "<root>", "title"},
        {"null string", "null", [](const JsonReader& r) { r.string(); }, JsonReadErrorKind::missingValue,
         "<root>", std::nullopt, "Expected String value but found null instead."},
        {"number for a string", R"({"title":5})", [](const JsonReader& r) { r.decode<std::string>("title"); },
         JsonReadErrorKind::typeMismatch, "title", std::nullopt,
         "Expected to decode String but found a number instead."},
        {"string for a number", R"({"x":"1"})", [](const JsonReader& r) { r.decode<double>("x"); },
         JsonReadErrorKind::typeMismatch, "x"},
        {"number for a bool", R"({"b":0})", [](const JsonReader& r) { r.decode<bool>("b"); },
         JsonReadErrorKind::typeMismatch, "b"},
        {"array element of the wrong type", R"({"a":[1,2,"3"]})",
         [](const JsonReader& r) { r.required("a").decodeArray<double>(); }, JsonReadErrorKind::typeMismatch,
         "a[2]"},
        {"array where an object is needed", "[]", [](const JsonReader& r) { r.optional("a"); },
         JsonReadErrorKind::typeMismatch, "<root>", std::nullopt,
         "Expected to decode Object but found an array instead."},
        {"object where an array is needed", R"({"a":{}})",
         [](const JsonReader& r) { r.required("a").elements(); }, JsonReadErrorKind::typeMismatch, "a"},
        {"null where an array is needed", R"([null])", [](const JsonReader& r) { r.elements()[0].size(); },
         JsonReadErrorKind::missingValue, "[0]"},
        {"enumeration text outside its set", R"({"shade":"Dark"})",
         [](const JsonReader& r) { r.required("shade").enumeration<Shade>(); },
         JsonReadErrorKind::dataCorrupted, "shade"},
        {"enumeration given as a number", R"({"shade":1})",
         [](const JsonReader& r) { r.required("shade").enumeration<Shade>(); },
         JsonReadErrorKind::typeMismatch, "shade"},
        {"a member's own failure", R"({"m":{"k":true}})",
         [](const JsonReader& r) {
             // Each members() entry pairs a name with a reader that knows its own place, so going
             // through "m" and then "k" makes fail report "m.k" without the caller passing a path.
             r.members()[0].second.members()[0].second.fail(JsonReadErrorKind::dataCorrupted, "bad");
         },
         JsonReadErrorKind::dataCorrupted, "m.k", std::nullopt, "bad"},
        {"not JSON", "{\"a\":", noRead, JsonReadErrorKind::dataCorrupted, "<root>"},
        {"empty text", "", noRead, JsonReadErrorKind::dataCorrupted, "<root>"},
        {"trailing text", "{} {}", noRead, JsonReadErrorKind::dataCorrupted, "<root>"},
        {"bytes after a NUL", std::string("{\"a\":1}\0{\"a\":2}", 15), noRead,
         JsonReadErrorKind::dataCorrupted, "<root>", std::nullopt,
         "The given data was not valid JSON: bytes follow the end of the value."},
        {"a NUL alone after the value", std::string("[]\0", 3), noRead, JsonReadErrorKind::dataCorrupted,
         "<root>"},
        {"number beyond a double", R"({"a":[1e400]})", noRead, JsonReadErrorKind::dataCorrupted, "<root>"},
        {"invalid UTF-8 in a value", "{\"a\":\"\xff\"}", noRead, JsonReadErrorKind::dataCorrupted, "<root>"},
        {"invalid UTF-8 in a name", "{\"\xc3\x28\":1}", noRead, JsonReadErrorKind::dataCorrupted, "<root>"},
        {"lone surrogate escape", R"(["\ud800"])", noRead, JsonReadErrorKind::dataCorrupted, "<root>"},
        {"repeated name at the root", R"({"a":1,"b":2,"a":3})", noRead, JsonReadErrorKind::dataCorrupted,
         "<root>", std::nullopt, R"(The member name "a" appears more than once in one object.)"},
        {"repeated name, nested", R"({"a":[{"x":1},[0],{"y":1,"z":{},"y":2}]})", noRead,
         JsonReadErrorKind::dataCorrupted, "a[2]"},
        {"repeated name spelled with an escape", R"({"n":{"\u00e9":1,"é":2}})", noRead,
         JsonReadErrorKind::dataCorrupted, "n"},
        {"repeated name next to itself", R"({"k":{"a":1,"a":2}})", noRead, JsonReadErrorKind::dataCorrupted,
         "k"},
        {"NFC and NFD twin names", "{\"p\":{\"q\":{\"\xc3\xa9\":1,\"e\xcc\x81\":2}}}", noRead,
         JsonReadErrorKind::dataCorrupted, "p.q"},
    };
    expectFailures(rows);
}

TEST(JsonReaderTest, ParseFailureExplanationsStayShortValidText) {
    // The offending bytes must not leak into the explanation: it ends up in messages that are written as
    // JSON.
    for (const std::string& text : {std::string("\"abc\xff\""), "[\"" + std::string(5000, 'x') + "\xc0\"]"}) {
        std::optional<JsonReadError> error = readFailure(text, noRead);
        ASSERT_TRUE(error.has_value());
        // checkWritable throws on text that is not valid UTF-8, so this fails if a raw \xff or
        // \xc0 is copied into the explanation.
        EXPECT_NO_THROW(checkWritable(Json(error->explanation())));
        EXPECT_LT(error->explanation().size(), 300U);
        // rfind with position 0 can match only at the very start, which makes this a prefix test;
        // the rest of the wording is left open.
        EXPECT_EQ(error->explanation().rfind("The given data was not valid JSON", 0), 0U);
    }
}

TEST(JsonReaderTest, EqualNamesInSeparateObjectsAreAccepted) {
    // Names must be unique within one object, not across the document. "x" occurs at the root, in
    // "a", in "a.y" and in both elements of "b". The composed and decomposed spellings of é,
    // refused as twins inside one object, are accepted here because one lies in "x" and the other
    // at the root.
    JsonDocument document = JsonDocument::parse(
        R"({"a":{"x":1,"y":{"x":2}},"b":[{"x":3},{"x":4}],"x":{"\u00e9":1},"e\u0301":2})");
    JsonReader reader(document);
    EXPECT_EQ(reader.required("b").elements()[1].decode<double>("x"), 4.0);
    EXPECT_EQ(reader.required("a").required("y").decode<double>("x"), 2.0);
}

TEST(JsonDocumentTest, ParsedValueEqualsNlohmannsOwn) {
    // Covers each kind of value, empty containers at several depths and an empty member name.
    // 18446744073709551615 is 2^64 - 1, which fits an unsigned 64-bit integer but not a signed
    // one.
    const std::string text = R"({"a":[1,-2,18446744073709551615,2.5,"s",true,false,null,[],{}],
        "b":{"c":[[{"d":[{}]}],{"e":null}],"f":"é"},"":0})";
    EXPECT_EQ(JsonDocument::parse(text).value(), Json::parse(text));
    EXPECT_EQ(JsonDocument::parse("7").value(), Json(7));
}

// Texts at the edges of the grammar: the reader accepts those nlohmann accepts, reads the same values of the
// same types from them, and refuses the others as not valid JSON at the root.
TEST(JsonDocumentTest, AcceptsWhatNlohmannAcceptsAndReadsTheSameValues) {
    // No row states its outcome: nlohmann's verdict, taken in the loop, is the expectation. A text
    // can therefore be added without working out whether it is valid.
    const std::vector<std::string> texts = {
        // Numbers.
        "0", "-0", "-0.0", "1.5e3", "1E+2", "0.1", "1e-400", "-1e-400", "4e-320", "1.7976931348623157e308",
        "1.7976931348623159e308", "1e400", "-1e400", "0.5e309", "0.00001e310", "18446744073709551615",
        "18446744073709551616", "-9223372036854775808", "-9223372036854775809",
        "123456789012345678901234567890", "01", "1.", ".5", "+1", "-", "1e", "1e+", "--1", "0x10", "1.5e3x",
        "-a",
        // Strings.
        R"("\"\\\/\b\f\n\r\t")", R"("\u0000")", R"("\u00e9\u20AC")", R"("\ud83d\ude00")", R"("\ud83d")",
        R"("\ude00")", R"("\ud83d\u0041")", R"("\uZZZZ")", R"("\u12")", R"("\a")", "\"\x7f\"", "\"\x1f\"",
        "\"tab\there\"", "\"\xc3\xa9\"", "\"\xc0\x80\"", "\"\xed\xa0\x80\"", "\"\xf4\x90\x80\x80\"",
        "\"\xf0\x9f\x98\x80\"", "\"\xe0\x80\xaf\"", "\"\xc3\"", "\"\xc3(\"", "\"unterminated", "\"\\",
        // Structure.
        "", " ", "\xEF\xBB\xBF{}", "\xEF\xBB{}", " \t\r\n[ 1 , 2 ] \n", "[1,]", "[,1]", "{,}", R"({"a"})",
        R"({"a":})", R"({"a" 1})", R"({"a":1,})", "{1:2}", "[1 2]", "[]]", "{}}", "[", "{", "{\"a\":[1,{}]",
        "tru", "nul", "truex", "true false", "[true,false,null]", R"({"b":{"a":[{}]},"a":[]})", "\"a\"\"b\"",
        "[\"x\"\x01]", "\x01", "\xff"};
    for (const std::string& text : texts) {
        // PrintToString shows control and non-ASCII bytes as escapes, which keeps texts such as
        // "\x01" readable in a failure message.
        SCOPED_TRACE(testing::PrintToString(text));
        // Stays empty when nlohmann refuses the text; both branches below decide by that.
        std::optional<Json> reference;
        std::string referenceFailure;
        try {
            // Caught through the library's base exception, because a refusal need not be a syntax
            // error: 1e400 is well formed but out of range for a double, and nlohmann throws a
            // different type for it.
            reference = Json::parse(text);
        } catch (const Json::exception& failure) {
            referenceFailure = failure.what();
        }
        try {
            const Json value = JsonDocument::parse(text).value();
            ASSERT_TRUE(reference.has_value()) << "accepted what nlohmann refuses: " << referenceFailure;
            // Dumped text is compared because == on nlohmann values takes -0.0 for 0.0 and 1 for
            // 1.0. The type check adds what the dump cannot show, namely whether an integer is
            // held as signed or unsigned.
            EXPECT_EQ(value.dump(), reference->dump());
            EXPECT_EQ(value.type(), reference->type());
        } catch (const JsonReadError& error) {
            EXPECT_FALSE(reference.has_value()) << "refused what nlohmann accepts: " << error.what();
            EXPECT_EQ(error.errorCase(), JsonReadErrorKind::dataCorrupted);
            EXPECT_EQ(error.path(), JsonPath{});
            EXPECT_EQ(error.explanation().rfind("The given data was not valid JSON", 0), 0U);
        }
    }
}

TEST(JsonDocumentTest, WideContainersOfObjectsParse) {
    // A builder that revisits earlier siblings would take hours here (and fail on the test timeout).
    constexpr std::size_t count = 200'000;
    std::string text = "[";
    for (std::size_t index = 0; index < count; ++index) {
        text += index == 0 ? R"({"k":{}})" : R"(,{"k":{}})";
    }
    text += "]";
    JsonDocument document = JsonDocument::parse(text);
    EXPECT_EQ(JsonReader(document).size(), count);
}

// Every place a string or a run of indentation may end within and past the blocks the scan takes at once.
TEST(JsonDocumentTest, StringsAndSpaceRunsEndWhereverTheirStopByteFalls) {
    const std::vector<std::string> stops = {"\"", "\\n\"", "\xc3\xa9\"", "\\u00e9\"", "\x01\"", "\xff\""};
    // The length shifts both runs. The string's content starts at offset 2, so its stop byte falls
    // at offset 2 + length, and the same number of spaces is put between the comma and the 1.
    for (std::size_t length = 0; length <= 40; ++length) {
        for (const std::string& stop : stops) {
            const std::string text =
                "[\"" + std::string(length, 'x') + stop + "," + std::string(length, ' ') + "1]";
            SCOPED_TRACE(text);
            // accept gives nlohmann's verdict without throwing. Refused texts must be refused here
            // as well and have no value to compare.
            if (!Json::accept(text)) {
                EXPECT_THROW(JsonDocument::parse(text), JsonReadError);
                continue;
            }
            EXPECT_EQ(JsonDocument::parse(text).value(), Json::parse(text));
        }
    }
}

// Lookups in objects written in ascending order of plain names, in others and in ones with escaped names must
// each find what a full search finds.
TEST(JsonReaderTest, LookupsInOrderedAndUnorderedObjectsFindTheSameMembers) {
    // Names of eight bytes and more are compared eight bytes at a time, and the text's last name has fewer
    // than eight bytes after it; a sought name holding quotes must not match the text after a plain name.
    const std::vector<std::string> names = {
        "",        "a",        "a b",       "a!",         "ab",          "abc",          "abd",
        "b",       "y",        "z",         "\u00e9",     "ab\"c",       "a\":",         "a\":\"x",
        "abcdefg", "abcdefgh", "abcdefghi", "abcdefghij", "abcdefgh\":", "abcdefgh\":1,"};
    for (const std::string text :
         {R"({"":0,"a":1,"ab":2,"abc":3,"b":4,"y":5})", R"({"y":5,"b":4,"abc":3,"ab":2,"a":1,"":0})",
          R"({"":0,"a":1,"a\u0062":2,"abc":3,"b":4,"y":5})", R"({"a":"x","abcdefgh":1,"abcdefghij":2,"z":3})",
          R"({"abcdefghi":1,"abcdefgh":2})", R"({"abcdefg":1})"}) {
        SCOPED_TRACE(text);
        const JsonDocument document = JsonDocument::parse(text);
        const Json tree = Json::parse(text);
        const JsonReader reader(document);
        for (const std::string& name : names) {
            SCOPED_TRACE(name);
            const std::optional<JsonReader> member = reader.optional(name);
            // Comparing with contains works because no value in these texts is null; optional
            // gives nothing for a null member, whereas contains is true for it.
            ASSERT_EQ(member.has_value(), tree.contains(name));
            if (member && tree.at(name).is_string()) {
                EXPECT_EQ(member->string(), tree.at(name).get<std::string>());
            } else if (member) {
                EXPECT_EQ(member->number(), tree.at(name).get<double>());
            }
        }
    }
}

TEST(JsonReaderTest, Int64AcceptsWholeNumbersWithinRange) {
    struct Row {
        std::string text;
        std::int64_t expected;
    };
    // What counts is the value, not the spelling: 600.0 and 6e2 are whole and read as 600. The
    // limits are included when written as integers, and 9.2e18 fits because 2^63 is about
    // 9.223e18.
    const std::vector<Row> rows = {
        {"600", 600},
        {"600.0", 600},
        {"6e2", 600},
        {"-0.0", 0},
        {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
        {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
        {"9.2e18", 9200000000000000000},
        {"-9.2e18", -9200000000000000000},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        JsonDocument document = JsonDocument::parse(R"({"fontWeight":)" + row.text + "}");
        EXPECT_EQ(JsonReader(document).decode<std::int64_t>("fontWeight"), row.expected);
    }
}

TEST(JsonReaderTest, Int64RefusesOtherValuesAsTypeMismatch) {
    // The first three are a fraction, a string and a bool; the rest are numbers outside the range
    // or on its edge. All must give the same kind of error, so callers need not tell a wrong type
    // from a number that does not fit.
    const std::vector<std::string> texts = {
        "600.5",
        R"("600")",
        "true",
        "9223372036854775808",  // 2^63, held as an unsigned integer
        "18446744073709551616", // 2^64, held as a double
        "9.3e18",
        "-9.3e18",
        "1e300",
        // Integer texts below -2^63 round to the double -2^63; they must not read as that number.
        "-9223372036854775809",
        // So the double -2^63 itself is refused; the integer text -9223372036854775808 reads (above).
        "-9223372036854775808.0",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        std::optional<JsonReadError> error =
            readFailure(R"({"style":{"fontWeight":)" + text + "}}",
                        [](const JsonReader& r) { r.required("style").decode<std::int64_t>("fontWeight"); });
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->errorCase(), JsonReadErrorKind::typeMismatch);
        EXPECT_EQ(jsonPathText(error->path()), "style.fontWeight");
    }
    // Read at the root to pin the explanation, which quotes the number that did not fit.
    std::optional<JsonReadError> error = readFailure("600.5", [](const JsonReader& r) { r.int64(); });
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->explanation(), "Parsed JSON number <600.5> does not fit in Int64.");
}

TEST(JsonReaderTest, NumbersReadIntegersAsDoubles) {
    JsonDocument document = JsonDocument::parse(R"([3, -4, 18446744073709551615, 0.5])");
    std::vector<double> numbers = JsonReader(document).decodeArray<double>();
    // 2^64 - 1 has no exact double. Both the parsed integer and the literal here round to 2^64, so
    // the comparison is exact.
    EXPECT_EQ(numbers, (std::vector<double>{3.0, -4.0, 18446744073709551615.0, 0.5}));
}

// Short decimals are read without the general conversion; every one must give the very double it gives.
TEST(JsonReaderTest, DecimalsReadAsTheCorrectlyRoundedDouble) {
    // Chosen edge cases. 9007199254740993.0 is 2^53 + 1, exactly halfway between two doubles, and
    // must round to the even one, 9007199254740992.
    std::vector<std::string> texts = {"0.1",
                                      "-0.0",
                                      "0.30000000000000004",
                                      "999999999999999.9",
                                      "1.5e3",
                                      "123456789012345.6",
                                      "0.000000000000001",
                                      "-7.25",
                                      "9007199254740993.0"};
    // Start of a xorshift sequence. The fixed seed gives the same 20,000 numbers on every run, so
    // a failure can be repeated; it must not be zero, because the shifts and xors would then yield
    // zero forever.
    std::uint64_t state = 88172645463325252ULL;
    for (int count = 0; count < 20000; ++count) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        // The remainder has at most 15 digits, and to_string writes no leading zeros, which JSON
        // would refuse.
        std::string digits = std::to_string(state % 1'000'000'000'000'000ULL);
        // Takes the point from the top 14 bits of the state. The + 1 lets it fall anywhere from
        // before the first digit to after the last.
        const std::size_t point = (state >> 50) % (digits.size() + 1);
        // JSON needs a digit on both sides of the point, so a zero fills an empty side. For the
        // digits 725, point 1 gives 7.25, point 0 gives 0.725 and point 3 gives 725.0.
        texts.push_back((count % 2 == 0 ? "-" : "") + digits.substr(0, point) + (point == 0 ? "0" : "") +
                        "." + digits.substr(point) + (point == digits.size() ? "0" : ""));
    }
    std::string text = "[";
    for (const std::string& number : texts) {
        text += (text.size() > 1 ? "," : "") + number;
    }
    const JsonDocument document = JsonDocument::parse(text + "]");
    const std::vector<double> read = JsonReader(document).decodeArray<double>();
    ASSERT_EQ(read.size(), texts.size());
    for (std::size_t index = 0; index < texts.size(); ++index) {
        double expected = 0;
        // from_chars yields the double nearest to the text, which makes it the reference here.
        std::from_chars(texts[index].data(), texts[index].data() + texts[index].size(), expected);
        // Compares bits, since == would accept 0.0 where -0.0 is due.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(read[index]), std::bit_cast<std::uint64_t>(expected))
            << texts[index];
    }
}

TEST(JsonReaderTest, OptionalKeysTreatAbsentAndNullAsNone) {
    JsonDocument document = JsonDocument::parse(R"({"nothing":null,"shade":"dark"})");
    JsonReader reader(document);
    EXPECT_FALSE(reader.optional("missing").has_value());
    EXPECT_FALSE(reader.optional("nothing").has_value());
    EXPECT_EQ(reader.decodeIfPresent<double>("nothing"), std::nullopt);
    // contains asks whether the name is present, so it is the call that tells a null member from
    // an absent one; optional and decodeIfPresent give nothing for both.
    EXPECT_TRUE(reader.contains("nothing"));
    EXPECT_FALSE(reader.contains("missing"));
    std::optional<JsonReader> shade = reader.optional("shade");
    ASSERT_TRUE(shade.has_value());
    EXPECT_EQ(shade->enumeration<Shade>(), Shade::dark);
    EXPECT_EQ(shade->path(), JsonPath{std::string("shade")});
}

TEST(JsonReaderTest, MembersComeInKeyOrderWithTheirPaths) {
    // The text lists b, a, B, but members come sorted by byte value: "B" is 0x42, "a" is 0x61 and
    // "b" is 0x62, so capitals precede small letters.
    JsonDocument document = JsonDocument::parse(R"({"b":[10,20],"a":1,"B":2})");
    std::vector<std::string> names;
    for (const auto& [name, member] : JsonReader(document).members()) {
        names.push_back(name);
        EXPECT_EQ(member.path(), JsonPath{name});
    }
    EXPECT_EQ(names, (std::vector<std::string>{"B", "a", "b"}));
    JsonReader second = JsonReader(document).required("b").elements()[1];
    // A path mixes names, held as strings, with array positions, held as std::size_t; the explicit
    // types here select the right alternative.
    EXPECT_EQ(second.path(), (JsonPath{std::string("b"), std::size_t{1}}));
    EXPECT_EQ(second.number(), 20.0);
}

TEST(JsonReaderTest, ReaderStartedInsideAFileKeepsTheOuterPath) {
    Json inner = Json::parse(R"({"nodes":[{}]})");
    // The second argument is the place of this value in a larger file. Steps taken by the reader
    // are appended to it, so errors name the position in the whole file and not just within the
    // inner value.
    JsonReader reader(inner, JsonPath{std::string("document"), std::size_t{3}});
    std::optional<JsonReadError> error;
    try {
        reader.required("nodes").elements()[0].decode<std::string>("id");
    } catch (const JsonReadError& failure) {
        error = failure;
    }
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(jsonPathText(error->path()), "document[3].nodes[0]");
    // The missing name is kept apart from the path, which ends at nodes[0], the object that lacks
    // it.
    EXPECT_EQ(error->key(), "id");
}

TEST(JsonReaderTest, ErrorTextNamesKindPathAndKey) {
    std::optional<JsonReadError> error = readFailure("{}", [](const JsonReader& r) { r.required("tags"); });
    ASSERT_TRUE(error.has_value());
    // what() joins the kind, the key, the path and the explanation into one line; the key is left
    // out of the path, which is why the place reads <root>.
    EXPECT_STREQ(error->what(), R"(Missing key 'tags' at <root>: No value associated with key "tags".)");
}

TEST(JsonPathTextTest, JoinsNamesWithDotsAndIndicesInBrackets) {
    // An empty path gets a visible marker instead of an empty string. Below, a dot appears only
    // before a name that follows something, never before a bracket.
    EXPECT_EQ(jsonPathText({}), "<root>");
    EXPECT_EQ(jsonPathText({std::size_t{2}}), "[2]");
    EXPECT_EQ(jsonPathText({std::string("a"), std::string("b"), std::size_t{2}, std::string("c")}),
              "a.b[2].c");
    EXPECT_EQ(jsonPathText({std::size_t{0}, std::size_t{1}}), "[0][1]");
}

TEST(JsonDeepNestingTest, NestingUpToTheLimitParsesReadsWritesAndFrees) {
    // The deepest nesting still accepted. The same constant sets the expected path length, one
    // entry fewer, as the outermost container has an empty path.
    constexpr std::size_t depth = 512;
    std::string text = std::string(depth, '[') + std::string(depth, ']');
    {
        JsonDocument document = JsonDocument::parse(text);
        JsonReader reader(document);
        // Starts at 1 because the reader already stands on the first array; 511 steps lead to the
        // innermost one, which is empty. The document is destroyed at the end of this block, so
        // freeing the deep value is exercised too.
        for (std::size_t level = 1; level < depth; ++level) {
            reader = reader.elements()[0];
        }
        EXPECT_EQ(reader.size(), 0U);
        EXPECT_EQ(reader.path().size(), depth - 1);
        EXPECT_EQ(writeJSON(document.value(), {.pretty = false}), text);
    }
    // A repeated name at the bottom of a deep object chain is still found, with its full path.
    std::string objects;
    // 511 wrapping objects plus the innermost one, which holds the repeated name, make exactly 512
    // levels. The failure is thus the repeat and not the depth.
    for (std::size_t level = 1; level < depth; ++level) {
        objects += R"({"k":)";
    }
    objects += R"({"x":1,"x":2})" + std::string(depth - 1, '}');
    std::optional<JsonReadError> error = readFailure(objects, noRead);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->errorCase(), JsonReadErrorKind::dataCorrupted);
    EXPECT_EQ(error->path().size(), depth - 1);
}

// Each level costs memory, so a file of brackets could exhaust the machine; deeper nesting is refused where
// it begins, before anything is kept of it.
TEST(JsonDeepNestingTest, DeeperNestingIsRefusedAtThePlaceWhereItGoesTooDeep) {
    const std::string tooDeep = "The given data was not valid JSON: it nests deeper than 512 levels.";
    std::string objects;
    std::string objectsPath;
    // Adds one wrapping object and its path entry together. The "{}" put inside later is the 513th
    // level, so the refused object lies at a path of 512 names.
    for (std::size_t level = 0; level < 512; ++level) {
        objects += R"({"a":)";
        objectsPath += objectsPath.empty() ? "a" : ".a";
    }
    std::string arraysPath;
    for (std::size_t level = 0; level < 512; ++level) {
        arraysPath += "[0]";
    }
    // The path leads to the first container beyond the limit, hence 512 entries. The twenty
    // million brackets are never closed, yet the depth is reported rather than the missing end. In
    // "[[}" the syntax error comes third, before the limit, so it is reported at the root as
    // usual.
    const std::vector<FailureRow> rows = {
        {"arrays one level too deep", std::string(513, '[') + std::string(513, ']'), noRead,
         JsonReadErrorKind::dataCorrupted, arraysPath, std::nullopt, tooDeep},
        {"twenty megabytes of brackets", std::string(20'000'000, '['), noRead,
         JsonReadErrorKind::dataCorrupted, arraysPath, std::nullopt, tooDeep},
        {"objects one level too deep", objects + "{}" + std::string(512, '}'), noRead,
         JsonReadErrorKind::dataCorrupted, objectsPath, std::nullopt, tooDeep},
        {"a syntax error before the limit comes first", "[[}" + std::string(600, '['), noRead,
         JsonReadErrorKind::dataCorrupted, "<root>"},
    };
    expectFailures(rows);
}

// ---------------------------------------------------------------------------------------------------------------

TEST(JsonWriterTest, RefusesNonFiniteNumbersAndInvalidTextNamingThePath) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Row {
        std::string name;
        Json value;
        std::string path;
        std::string explanation;
    };
    // Objects are kept sorted by name, so the member "m" is met before "z" although it is listed
    // second, and m[1] is the value reported. A bad member name cannot itself stand in the path,
    // so the path ends at its object, "o".
    const std::vector<Row> rows = {
        {"NaN at the root", Json(nan), "<root>", "Unable to encode nan directly in JSON."},
        {"infinity in an array", Json{{"a", Json::array({1.0, 2.0, inf})}}, "a[2]",
         "Unable to encode inf directly in JSON."},
        {"negative infinity, nested", Json{{"a", 1}, {"b", {{"c", {{"d", -inf}}}}}}, "b.c.d",
         "Unable to encode -inf directly in JSON."},
        {"first bad value in key order", Json{{"z", nan}, {"m", Json::array({Json::object(), nan})}}, "m[1]",
         "Unable to encode nan directly in JSON."},
        {"invalid UTF-8 text", Json{{"s", Json::array({"ok", "bad\xff"})}}, "s[1]",
         "The text is not valid UTF-8."},
        {"invalid UTF-8 member name", Json{{"o", {{"bad\xc3", 1}}}}, "o",
         "A member name is not valid UTF-8."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The layout must not change which value is refused or how it is described.
        for (bool pretty : {true, false}) {
            try {
                writeJSON(row.value, {.pretty = pretty});
                // Reached only when writeJSON returns normally. It records a failure without
                // ending the test, so the other layout and the remaining rows still run.
                ADD_FAILURE() << "written without error";
            } catch (const JsonWriteError& error) {
                EXPECT_EQ(jsonPathText(error.path()), row.path);
                EXPECT_EQ(error.explanation(), row.explanation);
            }
        }
        // The separate check must refuse the same values as the writer does.
        EXPECT_THROW(checkWritable(row.value), JsonWriteError);
    }
}

TEST(JsonWriterTest, WritesSortedKeysAndSlashesAsOptionsSay) {
    Json value = {{"path", "Assets/a.png"}, {"b", {{"y", 1}, {"x", Json::array()}}}, {"a", Json::object()}};
    // With default options the output is indented by two spaces a level, members are sorted and
    // empty containers stay on one line as {} and [].
    EXPECT_EQ(writeJSON(value), "{\n"
                                "  \"a\": {},\n"
                                "  \"b\": {\n"
                                "    \"x\": [],\n"
                                "    \"y\": 1\n"
                                "  },\n"
                                "  \"path\": \"Assets/a.png\"\n"
                                "}");
    EXPECT_EQ(writeJSON(value, {.pretty = false}), R"({"a":{},"b":{"x":[],"y":1},"path":"Assets/a.png"})");
    // Escaping applies to member names as well as to string values.
    EXPECT_EQ(writeJSON(Json{{"a/b", "c/d"}}, {.pretty = false, .escapeSlashes = true}),
              R"({"a\/b":"c\/d"})");
}

TEST(JsonWriterTest, TextMatchesNlohmannDumpForEveryKindOfValue) {
    // The raw string leaves the escapes for the JSON parser to resolve. The numbers cover cases
    // where formatting could differ: a negative zero, both exponent signs and 600.0, which has to
    // stay distinct from the integer 600.
    Json value = Json::parse(R"({
        "text": "quote \" backslash \\ tab \t newline \n control \u0001 é 😀",
        "numbers": [0, -1, 18446744073709551615, 0.1, -0.0, 1e16, 1.5e-7, 600.0],
        "flags": [true, false, null],
        "nested": [[[]], [{}], {"a": [1, {"b": [2]}]}]
    })");
    EXPECT_EQ(writeJSON(value), value.dump(2));
    EXPECT_EQ(writeJSON(value, {.pretty = false}), value.dump());
    // Checked by parsing back, because the requirement for this option is that the value stays the
    // same, whatever the text looks like.
    EXPECT_EQ(Json::parse(writeJSON(value, {.escapeSlashes = true})), value);
    for (const Json& scalar : {Json(nullptr), Json(2.5), Json("x"), Json::array(), Json::object()}) {
        EXPECT_EQ(writeJSON(scalar), scalar.dump(2));
    }
}

} // namespace
} // namespace zentik
