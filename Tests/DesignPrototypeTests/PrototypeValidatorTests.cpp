/*
 * Runs the validator on prototype stores that refer to nodes of a small document and checks which
 * problem it reports. Builders make the document, connections and flows, and validationMessage
 * turns the outcome into an optional text, empty when validation passes. The main table fixes the
 * order of checks: for a flow its duplicate id, then its starting page, then its connections,
 * where a duplicate id comes before the source and the source before the target. The last case
 * looks at the thrown error itself.
 */
#include "DesignPrototype/PrototypeValidationError.hpp"
#include "DesignPrototype/PrototypeValidator.hpp"

#include "Fixtures/DocumentFixtures.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace zentik {
namespace {

// Pages page-1 and page-2; page-1 holds frame-1 and button-1.
DesignDocument twoPages() {
    DesignDocument document = DesignDocument::empty("0.1");
    test_support::addRootPage(document, test_support::makePage("page-1"));
    test_support::addRootPage(document, test_support::makePage("page-2"));
    // These two nodes exist but are not pages, so they can be the source of a connection, yet are
    // refused as its target or as a starting page.
    test_support::attach(document, NodeID("page-1"), test_support::makeNode("frame-1", NodeType::frame));
    test_support::attach(document, NodeID("page-1"), test_support::makeNode("button-1", NodeType::button));
    return document;
}

// The name is left empty because the expected messages quote ids. The order can be set so that two
// connections may share one.
PrototypeConnection link(const std::string& id, const std::string& source, const std::string& page,
                         std::int64_t order = 0) {
    return PrototypeConnection{PrototypeConnectionID(id),
                               "",
                               NodeID(source),
                               PrototypeTrigger::tap,
                               PrototypeAction::navigateToPage(NodeID(page)),
                               PrototypeTransition::instant,
                               order};
}

// The starting page has no default here, so each call states whether the flow has one.
PrototypeFlow unnamedFlow(const std::string& id, std::optional<std::string> startingPage,
                          std::vector<PrototypeConnection> connections = {}) {
    std::optional<NodeID> start;
    if (startingPage) {
        start = NodeID(*startingPage);
    }
    return PrototypeFlow{PrototypeFlowID(id), "", start, std::move(connections)};
}

// An empty result means that validation passed. An exception of another type is not caught and
// fails the test instead of looking like a message.
std::optional<std::string> validationMessage(const PrototypeStore& store, const DesignDocument& document) {
    try {
        PrototypeValidator().validate(store, document);
        return std::nullopt;
    } catch (const PrototypeValidationError& error) {
        // Copies the text, because the error object may be gone once the handler ends.
        return std::string(error.what());
    }
}

// An empty store refers to no nodes, so a document without pages is no obstacle.
TEST(PrototypeValidatorTest, EmptyStorePassesAPagelessDocument) {
    EXPECT_EQ(validationMessage(PrototypeStore::empty(), DesignDocument::empty("0.1")), std::nullopt);
}

TEST(PrototypeValidatorTest, ReportsTheFirstProblemInCheckOrder) {
    const DesignDocument document = twoPages();
    // A row without a message must pass validation.
    struct Row {
        std::string label;
        PrototypeStore store;
        std::optional<std::string> message;
    };
    // Several rows hold more than one problem, and the message shows which check ran first. In the
    // duplicate flow row, the second f1 also starts on ghost and links ghost to ghost, but the
    // duplicate id is reported. In the last row the second f1 is a duplicate, yet the missing
    // target in the first flow wins, so a flow is checked to its end before the next begins.
    // Canonically equivalent ids count as equal, and the message quotes the later spelling; letter
    // case does make ids differ.
    const std::vector<Row> rows = {
        {"valid, a page as source",
         {std::nullopt,
          {unnamedFlow("f1", "page-1", {link("c1", "button-1", "page-2"), link("c2", "page-2", "page-1")})}},
         std::nullopt},
        {"dangling active id and shared order",
         {PrototypeFlowID("nowhere"),
          {unnamedFlow("f1", std::nullopt,
                       {link("c1", "frame-1", "page-2", 3), link("c2", "button-1", "page-2", 3)})}},
         std::nullopt},
        {"ids differing in letter case",
         {std::nullopt,
          {unnamedFlow("f", std::nullopt, {link("c", "button-1", "page-2")}),
           unnamedFlow("F", std::nullopt, {link("C", "button-1", "page-2")})}},
         std::nullopt},
        {"connection ids are unique across flows",
         {std::nullopt,
          {unnamedFlow("f1", "page-1", {link("c1", "button-1", "page-2")}),
           unnamedFlow("f2", "page-2", {link("c1", "frame-1", "page-1")})}},
         "Prototype connection 'c1' is duplicated."},
        {"duplicate flow before its starting page",
         {std::nullopt,
          {unnamedFlow("f1", "page-1"), unnamedFlow("f1", "ghost", {link("c1", "ghost", "ghost")})}},
         "Prototype flow 'f1' is duplicated."},
        {"canonically equivalent flow ids",
         {std::nullopt,
          {unnamedFlow("caf" + test_support::composedE, std::nullopt),
           unnamedFlow("caf" + test_support::decomposedE, std::nullopt)}},
         "Prototype flow 'caf" + test_support::decomposedE + "' is duplicated."},
        {"starting page that is a frame",
         {std::nullopt, {unnamedFlow("f1", "frame-1")}},
         "Prototype flow 'f1' starts on missing page 'frame-1'."},
        {"starting page that is absent",
         {std::nullopt, {unnamedFlow("f1", "ghost")}},
         "Prototype flow 'f1' starts on missing page 'ghost'."},
        {"starting page before connections",
         {std::nullopt, {unnamedFlow("f1", "ghost", {link("c1", "ghost", "ghost")})}},
         "Prototype flow 'f1' starts on missing page 'ghost'."},
        {"duplicate connection before its source",
         {std::nullopt,
          {unnamedFlow("f1", std::nullopt,
                       {link("c1", "button-1", "page-2"), link("c1", "ghost", "ghost")})}},
         "Prototype connection 'c1' is duplicated."},
        {"missing source before missing target",
         {std::nullopt, {unnamedFlow("f1", std::nullopt, {link("c1", "ghost", "gone")})}},
         "Prototype connection 'c1' uses missing source 'ghost'."},
        {"target that is absent",
         {std::nullopt, {unnamedFlow("f1", std::nullopt, {link("c1", "button-1", "gone")})}},
         "Prototype connection 'c1' targets missing page 'gone'."},
        {"target that is not a page",
         {std::nullopt, {unnamedFlow("f1", std::nullopt, {link("c1", "button-1", "frame-1")})}},
         "Prototype connection 'c1' targets missing page 'frame-1'."},
        {"later flows are not examined",
         {std::nullopt,
          {unnamedFlow("f1", std::nullopt, {link("c1", "button-1", "gone")}), unnamedFlow("f1", "ghost")}},
         "Prototype connection 'c1' targets missing page 'gone'."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        // Comparing the optionals covers both outcomes, since an unexpected pass differs from a
        // message just as an unexpected error differs from none.
        EXPECT_EQ(validationMessage(row.store, document), row.message);
    }
}

TEST(PrototypeValidatorTest, ErrorsCarryTheirCaseAndPayload) {
    const PrototypeStore store{std::nullopt,
                               {unnamedFlow("f1", std::nullopt, {link("c1", "ghost", "page-1")})}};
    try {
        PrototypeValidator().validate(store, twoPages());
        // Without this the test would succeed when nothing is thrown, as the checks are in the
        // handler.
        FAIL() << "validated";
    } catch (const PrototypeValidationError& error) {
        EXPECT_EQ(error, PrototypeValidationError::missingSource("c1", "ghost"));
        // The payload is the same but the case differs, so equality must take the case into
        // account and not just the ids.
        EXPECT_NE(error, PrototypeValidationError::missingTargetPage("c1", "ghost"));
        EXPECT_EQ(error.errorCase(), PrototypeValidationErrorCase::missingSource);
    }
}

} // namespace
} // namespace zentik
