/*
 * Tests the record of which store took which step, from which undo and redo get their order of
 * stores. Rows run a short script of recorded, undone and redone steps on a fresh timeline and
 * then read the order in both directions. An order lists stores by their newest entry and names a
 * store once, however many steps it has. The results depend on the sequence of calls, so the lines
 * of a script must not be rearranged.
 */
#include "DuzaziDurOred/Session/Road/HistoryTimeline.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace zentik {
namespace {

using Stores = std::vector<HistoryStore>;
// Short names keep the scripts below readable as sequences of steps.
constexpr HistoryStore document = HistoryStore::document;
constexpr HistoryStore prototypes = HistoryStore::prototypes;
constexpr HistoryStore animations = HistoryStore::animations;
constexpr HistoryStore components = HistoryStore::components;
constexpr HistoryDirection undo = HistoryDirection::undo;
constexpr HistoryDirection redo = HistoryDirection::redo;

TEST(HistoryTimelineTest, OrdersTheStoresByTheirNewestStepEachWay) {
    struct Row {
        std::string name;
        std::function<void(HistoryTimeline&)> steps;
        Stores undoOrder;
        Stores redoOrder;
    };
    const std::vector<Row> rows = {
        {"nothing done", [](HistoryTimeline&) {}, {}, {}},
        {"newest first, each store once",
         [](HistoryTimeline& timeline) {
             timeline.recorded(prototypes);
             timeline.recorded(document);
             timeline.recorded(prototypes);
             timeline.recorded(animations);
         },
         {animations, prototypes, document},
         {}},
        {"an undone step is the first to redo",
         [](HistoryTimeline& timeline) {
             timeline.recorded(prototypes);
             timeline.recorded(animations);
             timeline.stepped(animations, undo);
             timeline.stepped(prototypes, undo);
         },
         {},
         {prototypes, animations}},
        {"an undo takes the store's newest entry, the older stays in its place",
         [](HistoryTimeline& timeline) {
             timeline.recorded(document);
             timeline.recorded(components);
             timeline.recorded(document);
             timeline.stepped(document, undo);
         },
         {components, document},
         {document}},
        {"a new step ends its own store's redo line only",
         [](HistoryTimeline& timeline) {
             timeline.recorded(prototypes);
             timeline.recorded(document);
             timeline.stepped(document, undo);
             timeline.stepped(prototypes, undo);
             timeline.recorded(prototypes);
         },
         {prototypes},
         {document}},
        {"a redone step is again the newest to undo",
         [](HistoryTimeline& timeline) {
             timeline.recorded(animations);
             timeline.recorded(document);
             timeline.stepped(document, undo);
             timeline.stepped(animations, undo);
             timeline.stepped(animations, redo);
         },
         {animations},
         {document}},
        {"cleared",
         [](HistoryTimeline& timeline) {
             timeline.recorded(animations);
             timeline.recorded(document);
             timeline.stepped(document, undo);
             timeline.clear();
         },
         {},
         {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new timeline for each row keeps one script's steps out of the next.
        HistoryTimeline timeline;
        row.steps(timeline);
        EXPECT_EQ(timeline.order(undo), row.undoOrder);
        EXPECT_EQ(timeline.order(redo), row.redoOrder);
    }
}

} // namespace
} // namespace zentik
