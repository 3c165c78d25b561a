/*
 * Pins the JSON form of a prototype store, the input that reading refuses, and the choice of the
 * active flow. Small builders make flows and connections, toJSON turns a store into a tree, and a
 * JsonReader over a tree or parsed text leads back to a store. The refusal cases break one valid
 * tree in one place at a time and expect an error kind, a path and sometimes a key.
 */
#include "DesignPrototype/DesignPrototypeModule.hpp"
#include "DesignPrototype/PrototypeStore.hpp"

#include "Support/JsonReading.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace zentik {
namespace {

// Derives the name from the target page, so a connection to page-2 is called "Go to page-2";
// expected JSON relies on that.
PrototypeConnection connection(const std::string& id, const std::string& source, const std::string& page,
                               PrototypeTransition transition = PrototypeTransition::instant,
                               std::int64_t order = 0) {
    return PrototypeConnection{PrototypeConnectionID(id),
                               "Go to " + page,
                               NodeID(source),
                               PrototypeTrigger::tap,
                               PrototypeAction::navigateToPage(NodeID(page)),
                               transition,
                               order};
}

PrototypeFlow flow(const std::string& id, std::optional<std::string> startingPage = std::nullopt,
                   std::vector<PrototypeConnection> connections = {}) {
    // Converted by hand so that a missing page stays an absent optional instead of becoming an id
    // with empty text.
    std::optional<NodeID> start;
    if (startingPage) {
        start = NodeID(*startingPage);
    }
    return PrototypeFlow{PrototypeFlowID(id), "Flow " + id, start, std::move(connections)};
}

// The reader starts at the root of the tree, so error paths begin there, as in flows[0].id.
PrototypeStore readStore(const Json& json) {
    return fromJSON<PrototypeStore>(JsonReader(json));
}

TEST(PrototypeStoreTest, AStoreWithAnActiveFlowSurvivesARoundTrip) {
    // The order 9007199254740993 is 2^53 + 1, which a double cannot hold. Passing through floating
    // point would turn it into 9007199254740992 and break the final comparison. The negative order
    // shows that values below zero are kept too.
    const PrototypeStore store{
        PrototypeFlowID("checkout"),
        {flow("browse", "page-1",
              {connection("c1", "button-1", "page-2", PrototypeTransition::dissolve, -4)}),
         flow("checkout", std::nullopt,
              {connection("c2", "page-2", "page-1"),
               connection("c3", "card", "page-3", PrototypeTransition::instant, 9'007'199'254'740'993)})},
    };
    const Json written = toJSON(store);
    // Flow and connection ids are wrapped in an object with rawValue, while node ids such as
    // sourceId and pageId are bare strings.
    EXPECT_EQ(written["activeFlowId"], (Json{{"rawValue", "checkout"}}));
    EXPECT_EQ(written["flows"][0]["connections"][0],
              (Json{
                  {"id", {{"rawValue", "c1"}}},
                  {"name", "Go to page-2"},
                  {"sourceId", "button-1"},
                  {"trigger", "tap"},
                  {"action", {{"type", "navigateToPage"}, {"pageId", "page-2"}}},
                  {"transition", "dissolve"},
                  {"order", -4},
              }));
    EXPECT_EQ(written["flows"][0]["startingPageId"], "page-1");
    // A flow without a starting page omits the member rather than writing null.
    EXPECT_FALSE(written["flows"][1].contains("startingPageId"));

    // Goes through real text, not just the tree, so number writing and parsing are covered as
    // well.
    const JsonDocument reparsed = JsonDocument::parse(writeJSON(written));
    EXPECT_EQ(fromJSON<PrototypeStore>(JsonReader(reparsed)), store);
}

TEST(PrototypeStoreTest, EmptyStoreWritesOnlyAnEmptyFlowList) {
    EXPECT_EQ(toJSON(PrototypeStore::empty()), (Json{{"flows", Json::array()}}));
    EXPECT_EQ(toJSON(flow("f")),
              (Json{{"id", {{"rawValue", "f"}}}, {"name", "Flow f"}, {"connections", Json::array()}}));
    // A null active id reads like an absent one, and an unknown member is ignored.
    EXPECT_EQ(readStore(Json{{"flows", Json::array()}, {"activeFlowId", nullptr}, {"extra", 1}}),
              PrototypeStore::empty());
}

TEST(PrototypeStoreTest, ReadingRefusesMissingMembersAndUnknownTexts) {
    const Json valid =
        toJSON(PrototypeStore{std::nullopt, {flow("f", "page-1", {connection("c1", "s", "page-2")})}});
    using Row = test_support::RefusedRead;
    std::vector<Row> rows;
    // Copies the valid tree before changing it, so no row sees the change of another. The key is
    // given for the missing-key rows and stays empty for the other kinds.
    auto add = [&](std::string label, auto change, JsonReadErrorKind kind, std::string path,
                   std::optional<std::string> key = std::nullopt) {
        Json json = valid;
        change(json);
        rows.push_back({std::move(label), std::move(json), kind, std::move(path), std::move(key)});
    };
    const std::string first = "flows[0].connections[0]";
    // A missing key is reported at the object that lacks it, with the name in the key field.
    add(
        "no order", [](Json& j) { j["flows"][0]["connections"][0].erase("order"); },
        JsonReadErrorKind::missingKey, first, "order");
    // With null the member exists, so the path goes one step further and ends in .order.
    add(
        "null order", [](Json& j) { j["flows"][0]["connections"][0]["order"] = nullptr; },
        JsonReadErrorKind::missingValue, first + ".order");
    add(
        "fractional order", [](Json& j) { j["flows"][0]["connections"][0]["order"] = 2.5; },
        JsonReadErrorKind::typeMismatch, first + ".order");
    add(
        "trigger click", [](Json& j) { j["flows"][0]["connections"][0]["trigger"] = "click"; },
        JsonReadErrorKind::dataCorrupted, first + ".trigger");
    add(
        "transition fade", [](Json& j) { j["flows"][0]["connections"][0]["transition"] = "fade"; },
        JsonReadErrorKind::dataCorrupted, first + ".transition");
    add(
        "unknown action", [](Json& j) { j["flows"][0]["connections"][0]["action"]["type"] = "openURL"; },
        JsonReadErrorKind::dataCorrupted, first + ".action.type");
    add(
        "action type read first",
        [](Json& j) {
            // The new action lacks pageId as well. Expecting the error at type rather than a
            // missing key proves that type is examined before pageId.
            j["flows"][0]["connections"][0]["action"] = {{"type", "openURL"}};
        },
        JsonReadErrorKind::dataCorrupted, first + ".action.type");
    // The next rows give an id as plain text where the wrapped form is required.
    add(
        "bare-string connection id", [](Json& j) { j["flows"][0]["connections"][0]["id"] = "c1"; },
        JsonReadErrorKind::typeMismatch, first + ".id");
    add(
        "bare-string flow id", [](Json& j) { j["flows"][0]["id"] = "f"; }, JsonReadErrorKind::typeMismatch,
        "flows[0].id");
    add(
        "bare-string active id", [](Json& j) { j["activeFlowId"] = "f"; }, JsonReadErrorKind::typeMismatch,
        "activeFlowId");
    // Here the object is present but empty, so the path stops at the id and rawValue is the
    // missing key.
    add(
        "id object without rawValue", [](Json& j) { j["flows"][0]["id"] = Json::object(); },
        JsonReadErrorKind::missingKey, "flows[0].id", "rawValue");
    add(
        "no connections", [](Json& j) { j["flows"][0].erase("connections"); }, JsonReadErrorKind::missingKey,
        "flows[0]", "connections");
    // With no enclosing member to name, the path is the text <root>.
    add(
        "no flows", [](Json& j) { j.erase("flows"); }, JsonReadErrorKind::missingKey, "<root>", "flows");

    // The store that is read is dropped, since these rows are about the refusal.
    test_support::expectRefusedReads(rows, [](const Json& json) { readStore(json); });
}

TEST(PrototypeStoreTest, ActiveFlowFallsBackToTheFirstFlow) {
    struct Row {
        std::string label;
        PrototypeStore store;
        std::optional<std::string> expectedName;
    };
    // Both flows have the id B but different names, so the name reveals which one was picked: the
    // earlier.
    PrototypeFlow sharedFirst = flow("B");
    sharedFirst.name = "earlier B";
    PrototypeFlow sharedSecond = flow("B");
    sharedSecond.name = "later B";
    // An id that matches no flow, including one that differs in letter case, falls back to the
    // first flow: Z and b both give Flow A. With no flows there is nothing to fall back to, and
    // the result is null.
    const std::vector<Row> rows = {
        {"no active id", {std::nullopt, {flow("A"), flow("B")}}, "Flow A"},
        {"active id B", {PrototypeFlowID("B"), {flow("A"), flow("B")}}, "Flow B"},
        {"dangling id", {PrototypeFlowID("Z"), {flow("A"), flow("B")}}, "Flow A"},
        {"letter case differs", {PrototypeFlowID("b"), {flow("A"), flow("B")}}, "Flow A"},
        {"two flows share the id",
         {PrototypeFlowID("B"), {flow("A"), sharedFirst, sharedSecond}},
         "earlier B"},
        {"no flows", {PrototypeFlowID("A"), {}}, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        const PrototypeFlow* active = row.store.activeFlow();
        if (row.expectedName) {
            // A null pointer must end the test before its name is read.
            ASSERT_NE(active, nullptr);
            EXPECT_EQ(active->name, *row.expectedName);
        } else {
            EXPECT_EQ(active, nullptr);
        }
    }
}

// Texts are matched exactly: "Tap" yields no value although "tap" does.
TEST(PrototypeStoreTest, EnumerationsKnowOnlyTheirTexts) {
    EXPECT_EQ(fromText<PrototypeTrigger>("tap"), PrototypeTrigger::tap);
    EXPECT_EQ(fromText<PrototypeTrigger>("Tap"), std::nullopt);
    EXPECT_EQ(fromText<PrototypeTransition>("dissolve"), PrototypeTransition::dissolve);
    EXPECT_EQ(fromText<PrototypeTransition>("fade"), std::nullopt);
    // Adding a transition breaks this count, a reminder to extend the texts tested above.
    EXPECT_EQ(allCases<PrototypeTransition>().size(), 2U);
    EXPECT_EQ(DesignPrototypeModule::name, "DesignPrototype");
    EXPECT_EQ(DesignPrototypeModule::documentModuleName, "DesignDocument");
    EXPECT_EQ(DesignPrototypeModule::foundationModuleName, "DesignFoundation");
}

} // namespace
} // namespace zentik
