#pragma once

#include "DesignDocument/DesignDocument.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zentik::test_support {

// Deterministic document generators shared by tests and benchmarks. They fill the node table directly
// (not through addNode, which checks the whole document on every call).

// `pageCount` pages of 1,000 nodes each (fan-out about 8, depth at most 5), 20 image assets, 200 comments.
DesignDocument balanced(std::size_t pageCount = 10);
// One 1440 x 900 page whose content stays on it, as a person's page does: `nodeCount` nodes in all, freeform
// cards of 130 x 80 in rows, each holding about 99 small leaves (texts, rectangles, ellipses, images) placed
// within it, and the balanced document's 20 image assets.
DesignDocument cardPage(std::size_t nodeCount = 10'000);
// One page holding one row with `count` text children.
DesignDocument wide(std::size_t count = 10'000);
// A chain of `depth` nested hug columns ending in a text.
DesignDocument deep(std::size_t depth);
// `levels` nested frames, each listing its one child twice.
DesignDocument duplicatedChildren(std::size_t levels = 40);

// One fixed 1080 x 1350 page "page-1" with a row (padding 8, gap 10) holding a text "Hello" and a rect.
DesignDocument minimalValid();
// The balanced document of `pageCount` pages with its comments replaced by `count` open ones, "comment-1" to
// "comment-<count>", pinned to its nodes in turn by node or point anchors; every third has two replies.
DesignDocument openComments(std::size_t count, std::size_t pageCount = 1);
// One node of every type, an asset of every source kind, both gradients, two shadows, metadata, tokens,
// comments with every anchor kind, replies with and without author, a resolved comment.
DesignDocument everyField();
// A page's authored width and height, fixed or not.
struct PageSize {
    Dimension width;
    Dimension height;
};
// One root page per size, "page-1", "page-2", ..., in order, with nothing on them.
DesignDocument documentWithPageSizes(const std::vector<PageSize>& sizes);
// JSON of a document whose table members differ from the ids inside them (node, asset and comment tables).
std::string keyDifferentFromIdJSON();

// "é" composed (one scalar) and decomposed (e + combining acute).
inline const std::string composedE = "\xC3\xA9";
inline const std::string decomposedE = "e\xCC\x81";

// Small builders.
DesignNode makeNode(const std::string& id, NodeType type, const std::string& name = {});
DesignNode makePage(const std::string& id, double width = 1080, double height = 1350);
// Links `child` under `parent` (appending to its children) and stores both.
void attach(DesignDocument& document, const NodeID& parent, DesignNode child);
void addRootPage(DesignDocument& document, DesignNode page);
// Stores `node` as it is, linked to nothing, for documents that show a broken tree.
void storeUnlinked(DesignDocument& document, DesignNode node);

} // namespace zentik::test_support
