/*
 * Checks that a value described as a run of encoder events gives the same result in two ways:
 * streamed straight to text, or first collected into a Json tree and then written. The tests wrap
 * a function in Events, turn it into a JsonEncodable and compare both texts, or both errors, under
 * various options. nlohmann's own dump serves as the reference for numbers and escapes. Members
 * must arrive in ascending order of their names, because a tree sorts them and the streamed text
 * could not match otherwise.
 */
#include "Platform/JsonEncoder.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace zentik {
namespace {

// A value written by the given events, as a record's toJSON writes it.
struct Events {
    std::function<void(JsonEncoder&)> write;
};

// Lets a JsonEncodable be built from Events: writing the value runs the stored function on the
// encoder.
void toJSON(JsonEncoder& json, const Events& events) {
    events.write(json);
}

// The same value may be written many times, as text and as a tree, so write has to give the same
// events on every run. Functions that capture by reference must not outlive what they refer to.
JsonEncodable encodable(std::function<void(JsonEncoder&)> write) {
    return JsonEncodable(Events{std::move(write)});
}

// The text, or the error as "<path>: <explanation>".
std::string outcome(const std::function<std::string()>& write) {
    try {
        return write();
    } catch (const JsonWriteError& error) {
        return jsonPathText(error.path()) + ": " + error.explanation();
    }
}

// Writes the events directly to text, without a tree in between.
std::string streamedOutcome(const JsonEncodable& value, JsonWriteOptions options = {}) {
    return outcome([&] { return writeJSON(value, options); });
}

// Builds the tree first. The conversion happens inside outcome, so an error thrown while building
// is turned into text as well.
std::string treeOutcome(const JsonEncodable& value, JsonWriteOptions options = {}) {
    return outcome([&] { return writeJSON(Json(value), options); });
}

std::vector<JsonWriteOptions> everyOptionSet() {
    std::vector<JsonWriteOptions> sets;
    // Each of the five bits switches one option, so 0 to 31 covers every combination. For example,
    // 5 is binary 00101 and sets pretty and shortestNumbers.
    for (unsigned bits = 0; bits < 32; ++bits) {
        sets.push_back(JsonWriteOptions{.pretty = (bits & 1U) != 0,
                                        .escapeSlashes = (bits & 2U) != 0,
                                        .shortestNumbers = (bits & 4U) != 0,
                                        .omitNullMembers = (bits & 8U) != 0,
                                        .replaceInvalidUTF8 = (bits & 16U) != 0});
    }
    return sets;
}

// Nested and empty containers, null members and elements, every kind of scalar and an embedded tree.
void writeSample(JsonEncoder& json) {
    // The names follow in ascending order, a/b, empty, list, nested, onlyNulls, tree. A new member
    // has to go in at its sorted place, and the expected texts below need it too.
    json.beginObject();
    json.member("a/b", "c/d \"q\" \\ \n é");
    json.key("empty");
    json.beginArray();
    json.endArray();
    json.key("list");
    json.beginArray();
    json.null();
    json.integer(-3);
    // This value does not fit a signed 64-bit integer, so it shows whether the unsigned kind is
    // kept.
    json.unsignedInteger(std::numeric_limits<std::uint64_t>::max());
    json.number(0.1);
    // A whole number held as a double: written as 600.0 by default and as 600 with
    // shortestNumbers.
    json.number(600.0);
    json.boolean(false);
    json.beginObject();
    json.endObject();
    json.endArray();
    json.key("nested");
    json.beginObject();
    json.key("n");
    json.null();
    json.member("z", 1e21);
    json.endObject();
    json.key("onlyNulls");
    json.beginObject();
    json.key("x");
    json.null();
    json.endObject();
    json.key("tree");
    // The text names b before a, but the parsed tree holds its members sorted, so a is written
    // first.
    json.value(Json::parse(R"({"b": [1, {"c": null}, 2.5], "a": "x/y"})"));
    json.endObject();
}

TEST(JsonEncoderTest, StreamedTextEqualsTheTreesTextUnderEveryOption) {
    const JsonEncodable sample = encodable(writeSample);
    const Json tree = sample;
    // The default options mean pretty text indented by two spaces.
    EXPECT_EQ(writeJSON(sample), tree.dump(2));
    EXPECT_EQ(writeJSON(sample, {.pretty = false}), tree.dump());
    for (const JsonWriteOptions& options : everyOptionSet()) {
        SCOPED_TRACE(testing::Message() << options.pretty << options.escapeSlashes << options.shortestNumbers
                                        << options.omitNullMembers << options.replaceInvalidUTF8);
        EXPECT_EQ(writeJSON(sample, options), writeJSON(tree, options));
    }
    // Leaving out null members does not touch null elements, so list keeps its null. An object
    // that loses its last member stays as {}, as onlyNulls and the object around c show.
    EXPECT_EQ(
        writeJSON(sample,
                  {.pretty = false, .escapeSlashes = true, .shortestNumbers = true, .omitNullMembers = true}),
        R"({"a\/b":"c\/d \"q\" \\ \n é","empty":[],"list":[null,-3,18446744073709551615,0.1,600,false,{}],)"
        R"("nested":{"z":1e+21},"onlyNulls":{},"tree":{"a":"x\/y","b":[1,{},2.5]}})");
}

TEST(JsonEncoderTest, TreeKeepsEachNumberKind) {
    const Json tree = encodable(writeSample);
    EXPECT_EQ(tree, Json::parse(R"({"a/b": "c/d \"q\" \\ \n é", "empty": [],
        "list": [null, -3, 18446744073709551615, 0.1, 600.0, false, {}], "nested": {"n": null, "z": 1e21},
        "onlyNulls": {"x": null}, "tree": {"a": "x/y", "b": [1, {"c": null}, 2.5]}})"));
    const Json& list = tree["list"];
    // Equality of trees compares numbers by value, so 600 and 600.0 would count as equal. The
    // kinds therefore need checks of their own.
    EXPECT_TRUE(list[1].is_number_integer());
    EXPECT_TRUE(list[2].is_number_unsigned());
    EXPECT_TRUE(list[4].is_number_float());
}

TEST(JsonEncoderTest, NumbersAreWrittenAsNlohmannWritesThem) {
    struct Row {
        double value;
        std::string text;
    };
    // The rows sit around the switch between notations: 1e-4 is written as 0.0001 but 1e-5 as
    // 1e-05, and 123456789012345.6 stays plain while 1e15 becomes 1e+15. Exponents have at least
    // two digits, whole values in plain notation keep .0, and negative zero keeps its sign.
    const std::vector<Row> rows = {
        {0.1, "0.1"},
        {1e21, "1e+21"},
        {1e-7, "1e-07"},
        {5e-324, "5e-324"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {-0.0, "-0.0"},
        {0.0, "0.0"},
        {100, "100.0"},
        {123456789012345680000.0, "1.2345678901234568e+20"},
        {1e15, "1e+15"},
        {123456789012345.6, "123456789012345.6"},
        {1e-4, "0.0001"},
        {1e-5, "1e-05"},
        {0.30000000000000004, "0.30000000000000004"},
        {2.2250738585072014e-308, "2.2250738585072014e-308"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(writeJSON(encodable([&](JsonEncoder& json) { json.number(row.value); })), row.text);
        // Checks the table against nlohmann itself, so a change in its output is not mistaken for
        // a fault in the encoder.
        EXPECT_EQ(Json(row.value).dump(), row.text);
    }
    EXPECT_EQ(writeJSON(encodable([](JsonEncoder& json) {
                            json.beginArray();
                            // The lowest 64-bit value has no positive counterpart, so code that
                            // negates before writing digits would overflow here.
                            json.integer(std::numeric_limits<std::int64_t>::min());
                            json.integer(0);
                            json.endArray();
                        }),
                        {.pretty = false}),
              "[-9223372036854775808,0]");
}

TEST(JsonEncoderTest, TextsAreEscapedAsNlohmannEscapesThem) {
    std::vector<std::string> texts = {"é 😀 \x7f", "bad \xff\xfe end \xc3", "surrogate \xed\xa0\x80", "a/b"};
    // Covers every ASCII byte, with the control characters, the quote and the backslash among
    // them. The one-character string keeps byte 0 in the text, where a C string would end.
    for (int byte = 0; byte < 0x80; ++byte) {
        texts.push_back("<" + std::string(1, static_cast<char>(byte)) + ">");
    }
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        // The arguments ask for no indentation and leave é unescaped. The replace handler puts
        // U+FFFD where the bytes are not valid UTF-8 instead of throwing.
        const std::string nlohmannText = Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
        std::string slashesEscaped;
        // nlohmann leaves slashes alone, so the text for escapeSlashes is its output with a
        // backslash put before each one.
        for (char byte : nlohmannText) {
            slashesEscaped += byte == '/' ? std::string("\\/") : std::string(1, byte);
        }
        const JsonEncodable asValue = encodable([&](JsonEncoder& json) { json.string(text); });
        // Uses the same text as a member name, since names must be escaped just like values.
        const JsonEncodable asName = encodable([&](JsonEncoder& json) {
            json.beginObject();
            json.member(text, true);
            json.endObject();
        });
        EXPECT_EQ(writeJSON(asValue, {.replaceInvalidUTF8 = true}), nlohmannText);
        EXPECT_EQ(writeJSON(asValue, {.escapeSlashes = true, .replaceInvalidUTF8 = true}), slashesEscaped);
        EXPECT_EQ(writeJSON(asName, {.pretty = false, .replaceInvalidUTF8 = true}),
                  "{" + nlohmannText + ":true}");
    }
}

TEST(JsonEncoderTest, WriteErrorsNameTheFirstBadValueInKeyOrder) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Row {
        std::string name;
        std::function<void(JsonEncoder&)> write;
        std::string error;
    };
    // The path leads to the first bad value in writing order, with member names and array indexes.
    // A bad name cannot be part of a path, so that error stops at the object that holds it.
    const std::vector<Row> rows = {
        {"NaN at the root", [&](JsonEncoder& json) { json.number(nan); },
         "<root>: Unable to encode nan directly in JSON."},
        {"infinity in an array",
         [&](JsonEncoder& json) {
             json.beginObject();
             json.key("a");
             json.beginArray();
             // This element is fine and takes index 0, so the error below names a[1].
             json.number(1);
             json.number(-inf);
             json.endArray();
             json.endObject();
         },
         "a[1]: Unable to encode -inf directly in JSON."},
        {"invalid text before a NaN",
         [&](JsonEncoder& json) {
             json.beginObject();
             // Both m and z hold something bad. m is written first and its first element is valid,
             // so the error is at m[1].
             json.member("m", std::vector<std::string>{"ok", "bad\xff"});
             json.member("z", nan);
             json.endObject();
         },
         "m[1]: The text is not valid UTF-8."},
        {"a member name is checked before its value",
         [&](JsonEncoder& json) {
             json.beginObject();
             json.key("o");
             json.beginObject();
             // The infinite value is bad too, but the name is looked at first, so the error speaks
             // of the name.
             json.member("bad\xc3", inf);
             json.endObject();
             json.endObject();
         },
         "o: A member name is not valid UTF-8."},
        {"inside an embedded tree",
         [&](JsonEncoder& json) {
             json.beginArray();
             // The path runs on from the events into the tree: [0] for the array, .t for the
             // member, [1] for the NaN after 0.5.
             json.value(Json{{"t", Json::array({0.5, nan})}});
             json.endArray();
         },
         "[0].t[1]: Unable to encode nan directly in JSON."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const JsonEncodable value = encodable(row.write);
        // Layout must not change which error is found or how its path reads.
        for (bool pretty : {true, false}) {
            EXPECT_EQ(streamedOutcome(value, {.pretty = pretty}), row.error);
            EXPECT_EQ(treeOutcome(value, {.pretty = pretty}), row.error);
        }
        // Replacing invalid bytes writes past the texts and names, and both ways still agree.
        EXPECT_EQ(streamedOutcome(value, {.replaceInvalidUTF8 = true}),
                  treeOutcome(value, {.replaceInvalidUTF8 = true}));
    }
}

TEST(JsonEncoderTest, NullMembersLeftOutAreNotChecked) {
    const JsonEncodable value = encodable([](JsonEncoder& json) {
        json.beginObject();
        // Whether this name matters is known only when its value arrives: with omitNullMembers the
        // null drops the member, bad name included.
        json.key("bad\xff");
        json.null();
        json.member("ok", 1.5);
        json.endObject();
    });
    EXPECT_EQ(streamedOutcome(value, {.pretty = false, .omitNullMembers = true}), R"({"ok":1.5})");
    // With nulls kept, the same name is written and fails. The path is that of the enclosing
    // object, here the root.
    EXPECT_EQ(streamedOutcome(value, {.pretty = false}), "<root>: A member name is not valid UTF-8.");
}

TEST(JsonEncoderTest, MembersOutOfOrderOrNamedTwiceFailAtTheObjectsPath) {
    struct Row {
        std::string first;
        std::string second;
        std::string error;
    };
    // The order is strict and goes by bytes. A repeated name fails like one that comes too early,
    // and B, 0x42, may not follow a, 0x61.
    const std::vector<Row> rows = {
        {"b", "a",
         R"(x[0]: The member "a" comes after "b": members must come in ascending order of their names.)"},
        {"a", "a",
         R"(x[0]: The member "a" comes after "a": members must come in ascending order of their names.)"},
        {"a", "B",
         R"(x[0]: The member "B" comes after "a": members must come in ascending order of their names.)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.first + row.second);
        const JsonEncodable value = encodable([&](JsonEncoder& json) {
            json.beginObject();
            // Nesting the object in x[0] shows that the error carries the path of the object and
            // not that of the second member.
            json.key("x");
            json.beginArray();
            json.beginObject();
            json.member(row.first, 1.0);
            json.member(row.second, 2.0);
            json.endObject();
            json.endArray();
            json.endObject();
        });
        EXPECT_EQ(streamedOutcome(value), row.error);
        // Building a tree keeps the same rule, although a tree could sort the members itself.
        // Otherwise a value might work as a tree and fail only when streamed.
        EXPECT_EQ(outcome([&] { return Json(value).dump(); }), row.error);
    }
}

} // namespace
} // namespace zentik
