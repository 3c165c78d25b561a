/*
 * Breaks the laid-out three slides in various ways and checks which error building a presentation
 * and a prototype preview ends in. `buildFailure` turns the outcome into one string of error type
 * and message, and the two helpers after it do so for one player each, so a single row can hold
 * the expectations for both. The rows with two faults show that pages are examined in listed
 * order, the first bad one deciding the error.
 */
#include "DesignDocument/DocumentErrors.hpp"
#include "DuzaziDurOred/Playback/PresentationRuntime.hpp"
#include "DuzaziDurOred/Playback/PrototypeRuntime.hpp"
#include "DuzaziDurOredTests/Playback/PlaybackDocuments.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace zentik {
namespace {

using test_support::LaidOutDocument;

// The type and text of what building threw.
template <class Build> std::string buildFailure(Build build) {
    // The type name goes in front because both players give the same text for several faults; the
    // text alone would not show that a player threw its own error type. Exceptions of other types
    // pass through and fail the test.
    try {
        build();
    } catch (const PresentationRuntimeError& error) {
        return std::string("PresentationRuntimeError: ") + error.what();
    } catch (const PrototypeRuntimeError& error) {
        return std::string("PrototypeRuntimeError: ") + error.what();
    } catch (const DesignDocumentError& error) {
        return std::string("DesignDocumentError: ") + error.what();
    }
    return "nothing thrown";
}

std::string presentationFailure(const LaidOutDocument& state) {
    return buildFailure([&state] {
        PresentationRuntime::build("Deck", state.document, state.layout, state.commands, {}, std::nullopt);
    });
}

std::string prototypeFailure(const LaidOutDocument& state) {
    return buildFailure([&state] {
        PrototypeRuntime::build("Deck", state.document, state.layout, state.commands, PrototypeStore{},
                                std::nullopt);
    });
}

void listPages(LaidOutDocument& state, std::vector<NodeID> pages) {
    state.document.pages = std::move(pages);
}

// r3 stays listed under p2 but leaves the node table.
void dropListedChild(LaidOutDocument& state) {
    state.document.nodesById.erase(NodeID("r3"));
}

TEST(PlaybackBuildErrorTest, TheFirstPageThatCannotBeShownDecides) {
    // The expected message is put together from the same string as the page id, so the id has to
    // appear in it unchanged, byte for byte.
    const std::string ghost = "ghost-" + test_support::decomposedE;
    const std::string missingGhost = "Page '" + ghost + "' is listed in document.pages but does not exist.";
    const std::string listedFrame = "Node 'f1' is listed as a page but is not a Page node.";
    // This text already carries its type, as a missing child is reported as a document error by
    // both players and not as an error of their own.
    const std::string missingChild =
        std::string("DesignDocumentError: ") + DesignDocumentError::childNotFound(NodeID("r3")).what();
    struct Row {
        std::string name;
        std::function<void(LaidOutDocument&)> arrange;
        std::string presentation; // without the type, for the runtime errors
        std::string prototype;
    };
    const std::vector<Row> rows = {
        {"no pages listed", [](LaidOutDocument& s) { listPages(s, {}); },
         "This document has no pages to present.", "This document has no screens to preview."},
        {"a listed id without node",
         [&ghost](LaidOutDocument& s) {
             listPages(s, {"p1", NodeID(ghost), "p2"});
         },
         missingGhost, missingGhost},
        {"a listed frame",
         [](LaidOutDocument& s) {
             listPages(s, {"p1", "f1"});
         },
         listedFrame, listedFrame},
        {"a page without layout", [](LaidOutDocument& s) { s.layout.nodesById.erase(NodeID("p2")); },
         "Page 'p2' has no resolved layout.", "Page 'p2' has no resolved layout."},
        {"a frame before a missing page",
         [&ghost](LaidOutDocument& s) {
             // This row and the next hold the same two faults in opposite order. With f1 first the
             // message is about the frame, with the ghost first about the missing page.
             listPages(s, {"p1", "f1", NodeID(ghost)});
         },
         listedFrame, listedFrame},
        {"a missing page before a frame",
         [&ghost](LaidOutDocument& s) {
             listPages(s, {"p1", NodeID(ghost), "f1"});
         },
         missingGhost, missingGhost},
        {"a missing page before a page missing a child",
         [&ghost](LaidOutDocument& s) {
             // p2 now lacks its child r3, but the ghost is listed before it and is reported first.
             // The next row swaps the two pages, and the missing child decides.
             dropListedChild(s);
             listPages(s, {NodeID(ghost), "p2"});
         },
         missingGhost, missingGhost},
        {"a page missing a child before a missing page",
         [&ghost](LaidOutDocument& s) {
             dropListedChild(s);
             listPages(s, {"p2", NodeID(ghost)});
         },
         missingChild, missingChild},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Laid out anew for each row, since `arrange` damages the state for good.
        LaidOutDocument state = test_support::laidOut(test_support::threeSlides());
        row.arrange(state);
        // Puts the player's own error type before a bare message and leaves a text that starts
        // with the document error's type as it is.
        const auto expected = [](const std::string& type, const std::string& text) {
            return text.starts_with("DesignDocumentError: ") ? text : type + ": " + text;
        };
        EXPECT_EQ(presentationFailure(state), expected("PresentationRuntimeError", row.presentation));
        EXPECT_EQ(prototypeFailure(state), expected("PrototypeRuntimeError", row.prototype));
    }
}

} // namespace
} // namespace zentik
