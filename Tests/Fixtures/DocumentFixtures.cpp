/*
 * Builds sample documents for tests, from a small valid tree to very wide, very deep, large and
 * deliberately odd ones. Small documents are put together node by node with helpers that change
 * the node table in place. Large ones collect their nodes in a list of entries, complete the child
 * lists there and build the table once at the end. Whichever way is used, a parent's child list
 * and the child's parent id are set separately and must agree. The generated documents draw from a
 * sequence with a fixed seed, so the order of the draws is part of their content.
 */
#include "Fixtures/DocumentFixtures.hpp"

#include "Fixtures/FixtureSequence.hpp"

#include <utility>
#include <vector>

namespace zentik::test_support {
namespace {

using Sequence = FixtureSequence;

// Returns a whole new layout, so assigning it discards any position, gap or direction set before.
// Callers set those afterwards.
LayoutProperties fixedSize(double width, double height) {
    LayoutProperties layout;
    layout.width = Dimension::fixed(width);
    layout.height = Dimension::fixed(height);
    return layout;
}

} // namespace

// An empty name falls back to the id. The parent and the children are left for the caller to link.
DesignNode makeNode(const std::string& id, NodeType type, const std::string& name) {
    DesignNode node;
    node.id = NodeID(id);
    node.type = type;
    node.name = name.empty() ? id : name;
    return node;
}

DesignNode makePage(const std::string& id, double width, double height) {
    DesignNode page = makeNode(id, NodeType::page);
    page.authored.layout = fixedSize(width, height);
    return page;
}

// Links both ways: the child gets its parent id, and the stored parent gets the child's id at the
// end of its list. Attach a parent before its children, since the parent is changed inside the
// table and not in the caller's copy.
void attach(DesignDocument& document, const NodeID& parent, DesignNode child) {
    child.parentId = parent;
    // Copied because the child is moved into the table below, while its id is still needed as the
    // key.
    const NodeID childId = child.id;
    document.nodesById.update(parent, [&childId](DesignNode& node) { node.children.push_back(childId); });
    document.nodesById.insertOrAssign(childId, std::move(child));
}

// Puts the same id into the page list and the node table, which have to agree. A second call with
// the same id would replace the node but list the page twice.
void addRootPage(DesignDocument& document, DesignNode page) {
    const NodeID id = page.id; // copied first: the move below would empty page.id
    document.pages.push_back(id);
    document.nodesById.insertOrAssign(id, std::move(page));
}

// Stores the node without entering it in a child list or the page list, so a test can have a node
// that nothing leads to.
void storeUnlinked(DesignDocument& document, DesignNode node) {
    const NodeID id = node.id;
    document.nodesById.insertOrAssign(id, std::move(node));
}

// Pages are named from "page-1" in the order of the sizes. An empty list gives a document without
// pages.
DesignDocument documentWithPageSizes(const std::vector<PageSize>& sizes) {
    DesignDocument document = DesignDocument::empty("0.1");
    for (std::size_t index = 0; index < sizes.size(); ++index) {
        DesignNode page = makePage("page-" + std::to_string(index + 1));
        page.authored.layout.width = sizes[index].width;
        page.authored.layout.height = sizes[index].height;
        addRootPage(document, page);
    }
    return document;
}

// The tree is page-1, then row-1, which holds text-1 and rect-1 in that order. Each node is
// attached after its parent, as attach requires.
DesignDocument minimalValid() {
    DesignDocument document = DesignDocument::empty("0.1");
    addRootPage(document, makePage("page-1"));
    DesignNode row = makeNode("row-1", NodeType::row);
    row.authored.layout.direction = LayoutDirection::row;
    row.authored.layout.padding = Insets(8);
    row.authored.layout.gap = 10;
    attach(document, NodeID("page-1"), row);
    DesignNode text = makeNode("text-1", NodeType::text);
    text.authored.text = "Hello";
    attach(document, NodeID("row-1"), text);
    DesignNode rect = makeNode("rect-1", NodeType::rect);
    rect.authored.layout = fixedSize(100, 40);
    rect.authored.style.fill = Paint(ColorValue("#FF0000"));
    attach(document, NodeID("row-1"), rect);
    return document;
}

// Puts `count` texts into one row. The row is completed outside the table, because attaching the
// texts singly would update the stored row once for each of them. A count of 0 leaves the row
// empty.
DesignDocument wide(std::size_t count) {
    DesignDocument document = DesignDocument::empty("0.1");
    addRootPage(document, makePage("page-1", 100'000, 1000));
    DesignNode row = makeNode("row", NodeType::row);
    row.authored.layout.direction = LayoutDirection::row;
    row.authored.layout.gap = 4;
    row.parentId = NodeID("page-1");
    std::vector<std::pair<NodeID, NodeTable::ValuePointer>> entries;
    for (std::size_t index = 0; index < count; ++index) {
        DesignNode text = makeNode("text-" + std::to_string(index), NodeType::text);
        text.authored.text = "Item " + std::to_string(index);
        text.parentId = row.id;
        row.children.push_back(text.id);
        const NodeID textId = text.id; // copied first: the move below would empty text.id
        entries.emplace_back(textId, std::make_shared<const DesignNode>(std::move(text)));
    }
    // Must come before the page is fetched below, or the entry would hold a page that does not
    // list the row.
    document.nodesById.update(NodeID("page-1"),
                              [](DesignNode& page) { page.children.push_back(NodeID("row")); });
    const NodeID rowId = row.id; // copied first: the move below would empty row.id
    entries.emplace_back(rowId, std::make_shared<const DesignNode>(std::move(row)));
    // The new table replaces the old one completely, so the page stored earlier has to be carried
    // over as an entry.
    entries.emplace_back(NodeID("page-1"), document.nodesById.findShared(NodeID("page-1")));
    document.nodesById = NodeTable::fromEntries(std::move(entries));
    return document;
}

// Builds one chain below the page, ending in a text. A depth of 2 gives column-0, column-1 and
// text-2, and a depth of 0 puts text-0 directly under the page.
DesignDocument deep(std::size_t depth) {
    DesignDocument document = DesignDocument::empty("0.1");
    std::vector<std::pair<NodeID, NodeTable::ValuePointer>> entries;
    DesignNode page = makePage("page-1");
    document.pages.push_back(page.id);
    DesignNode* previous = &page;
    std::vector<DesignNode> chain;
    // Needed for correctness and not only for speed: `previous` points into this vector, and
    // growth beyond its capacity would leave the pointer dangling. The loop adds exactly depth + 1
    // nodes.
    chain.reserve(depth + 1);
    for (std::size_t level = 0; level <= depth; ++level) {
        const bool last = level == depth;
        DesignNode node = makeNode((last ? "text-" : "column-") + std::to_string(level),
                                   last ? NodeType::text : NodeType::column);
        if (last) {
            node.authored.text = "Bottom";
        } else {
            node.authored.layout.direction = LayoutDirection::column;
        }
        node.parentId = previous->id;
        // Changes the parent through the pointer while it is still a plain local node. The nodes
        // are made constant only after the loop, when their child lists are complete.
        previous->children.push_back(node.id);
        chain.push_back(std::move(node));
        previous = &chain.back();
    }
    const NodeID pageId = page.id; // copied first: the move below would empty page.id
    entries.emplace_back(pageId, std::make_shared<const DesignNode>(std::move(page)));
    for (DesignNode& node : chain) {
        NodeID id = node.id;
        entries.emplace_back(std::move(id), std::make_shared<const DesignNode>(std::move(node)));
    }
    document.nodesById = NodeTable::fromEntries(std::move(entries));
    return document;
}

// Builds a chain of frames in which each one is listed twice by its parent. Code that follows
// every listed child without remembering visited nodes doubles its work at each level: after 10
// levels it reaches the last frame 1,024 times.
DesignDocument duplicatedChildren(std::size_t levels) {
    DesignDocument document = DesignDocument::empty("0.1");
    addRootPage(document, makePage("page-1"));
    NodeID parent("page-1");
    for (std::size_t level = 0; level < levels; ++level) {
        DesignNode frame = makeNode("frame-" + std::to_string(level), NodeType::frame);
        const NodeID id = frame.id;
        attach(document, parent, frame);
        // attach has already listed the frame once, and this adds the second entry. The table
        // still holds a single node for the id.
        document.nodesById.update(parent, [&id](DesignNode& node) { node.children.push_back(id); });
        parent = id;
    }
    return document;
}

} // namespace zentik::test_support

namespace zentik::test_support {
namespace {

constexpr NodeType leafTypes[] = {NodeType::text, NodeType::rect, NodeType::ellipse, NodeType::image};
constexpr LayoutDirection containerDirections[] = {LayoutDirection::row, LayoutDirection::column,
                                                   LayoutDirection::freeform};

// The size is drawn for each type, although a text then drops it. The asset count must be above
// zero, since an image picks its asset below that number.
DesignNode generatedLeaf(Sequence& sequence, const std::string& id, std::size_t assetCount) {
    const NodeType type = leafTypes[sequence.below(std::size(leafTypes))];
    DesignNode node = makeNode(id, type);
    node.authored.layout = fixedSize(static_cast<double>(20 + sequence.below(200)),
                                     static_cast<double>(20 + sequence.below(120)));
    if (type == NodeType::text) {
        // Clears the fixed size again, so the text is left without a set width or height.
        node.authored.layout = LayoutProperties{};
        node.authored.text = "Text " + id;
        node.authored.style.fontSize = static_cast<double>(12 + sequence.below(24));
    } else if (type == NodeType::image) {
        // Names an id that addPhotoAssets creates, provided both are given the same asset count.
        node.authored.imageAssetId = AssetID("asset-" + std::to_string(sequence.below(assetCount)));
        node.authored.imageContentMode = ImageContentMode::fill;
    } else {
        node.authored.style.fill = Paint(ColorValue("#3366FF"));
        node.authored.style.cornerRadius = static_cast<double>(sequence.below(12));
    }
    return node;
}

// The `count` local photos "asset-0" onwards that the generated image leaves name.
void addPhotoAssets(DesignDocument& document, std::size_t count) {
    for (std::size_t index = 0; index < count; ++index) {
        ImageAsset asset{
            AssetID("asset-" + std::to_string(index)), CanonicalText("Photo " + std::to_string(index)),
            AssetSource::localPath(CanonicalText("Assets/photo-" + std::to_string(index) + ".png"))};
        asset.mimeType = CanonicalText("image/png");
        asset.pixelSize = Size{640, 480};
        document.assets.insert(std::move(asset));
    }
}

} // namespace

// The node count includes the page and the cards. With 250 nodes, cards start at indices 1, 101
// and 201; the first two hold 99 leaves and the last holds 48. A count of 0 or 1 gives the page
// alone.
DesignDocument cardPage(std::size_t nodeCount) {
    constexpr std::size_t leavesPerCard = 99;
    constexpr std::size_t cardsPerRow = 10;
    constexpr std::size_t assetCount = 20;
    Sequence sequence(20261213);
    DesignDocument document = DesignDocument::empty("0.1");
    addRootPage(document, makePage("page-1", 1440, 900));
    std::vector<std::pair<NodeID, NodeTable::ValuePointer>> entries;
    // A working copy that collects the card ids. The page still in the table stays without
    // children until the table is rebuilt at the end.
    DesignNode page = *document.find(NodeID("page-1"));
    DesignNode card;
    std::size_t cardCount = 0;
    // Stores the current card once its leaves are listed. An empty id means that no card has been
    // started, which is the case on the first call. The reset gives the variable a known state
    // again after the move.
    const auto finishCard = [&] {
        if (!card.id.rawValue().empty()) {
            const NodeID id = card.id; // copied first: the move below would empty card.id
            entries.emplace_back(id, std::make_shared<const DesignNode>(std::move(card)));
            card = DesignNode();
        }
    };
    for (std::size_t index = 1; index < nodeCount; ++index) {
        // Counts from the first node after the page, so one card and its 99 leaves make a block of
        // 100.
        if ((index - 1) % (leavesPerCard + 1) == 0) {
            finishCard();
            card = makeNode("card-" + std::to_string(cardCount), NodeType::frame);
            card.authored.layout = fixedSize(130, 80);
            // Cards of 130 by 80 stand in steps of 140 and 88, ten to a row. Card 12 is the third
            // of the second row, at x 300 and y 108.
            card.authored.layout.x = static_cast<double>(20 + (cardCount % cardsPerRow) * 140);
            card.authored.layout.y = static_cast<double>(20 + (cardCount / cardsPerRow) * 88);
            card.authored.style.fill = Paint(ColorValue("#F1F5F9"));
            card.parentId = page.id;
            page.children.push_back(card.id);
            ++cardCount;
            continue;
        }
        DesignNode leaf = generatedLeaf(sequence, "leaf-" + std::to_string(index), assetCount);
        // Replaces the sizes from generatedLeaf with smaller ones that suit a card: fonts from 6
        // to 11, boxes up to 33 by 23.
        if (leaf.type == NodeType::text) {
            leaf.authored.style.fontSize = static_cast<double>(6 + sequence.below(6));
        } else {
            leaf.authored.layout = fixedSize(static_cast<double>(4 + sequence.below(30)),
                                             static_cast<double>(4 + sequence.below(20)));
        }
        // Set after the size, because assigning a new layout above would wipe the position. The
        // largest box at the largest x ends at 122, within the card's width of 130.
        leaf.authored.layout.x = static_cast<double>(sequence.below(90));
        leaf.authored.layout.y = static_cast<double>(sequence.below(60));
        leaf.parentId = card.id;
        card.children.push_back(leaf.id);
        const NodeID id = leaf.id;
        entries.emplace_back(id, std::make_shared<const DesignNode>(std::move(leaf)));
    }
    // The last card has no following card to store it, so this call does.
    finishCard();
    entries.emplace_back(page.id, std::make_shared<const DesignNode>(page));
    document.nodesById = NodeTable::fromEntries(std::move(entries));
    addPhotoAssets(document, assetCount);
    return document;
}

// Fills each page to 1,000 nodes, the page included, then adds 200 comments. At least one page is
// needed, since each comment picks its target from the nodes made here.
DesignDocument balanced(std::size_t pageCount) {
    constexpr std::size_t nodesPerPage = 1000;
    constexpr std::size_t fanOut = 8;
    constexpr std::size_t maxDepth = 5;
    constexpr std::size_t assetCount = 20;
    constexpr std::size_t commentCount = 200;

    Sequence sequence(20261212);
    DesignDocument document = DesignDocument::empty("0.1");
    std::vector<std::pair<NodeID, NodeTable::ValuePointer>> entries;
    std::vector<NodeID> allNodes;

    for (std::size_t pageIndex = 0; pageIndex < pageCount; ++pageIndex) {
        std::vector<DesignNode> nodes;
        nodes.reserve(nodesPerPage);
        nodes.push_back(makePage("page-" + std::to_string(pageIndex + 1), 1440, 900));
        // Runs in step with `nodes`: an entry is the depth of the node at the same index, and the
        // page is at 0.
        std::vector<std::size_t> depths{0};
        // Breadth-first filling: each container takes up to fanOut children until the page is full.
        for (std::size_t parent = 0; parent < nodes.size() && nodes.size() < nodesPerPage; ++parent) {
            // Only the page and frames take children. Leaves stay in the queue but are passed
            // over.
            if (nodes[parent].type != NodeType::page && nodes[parent].type != NodeType::frame) {
                continue;
            }
            for (std::size_t child = 0; child < fanOut && nodes.size() < nodesPerPage; ++child) {
                const std::string id =
                    "p" + std::to_string(pageIndex + 1) + "-n" + std::to_string(nodes.size());
                // Depths 1 and 2 hold only containers, 8 and then 64 of them, which gives depth 3
                // room for 512 nodes. At depths 3 and 4 a draw decides, and from depth 5 on there
                // are only leaves. Where the depth alone decides, no number is drawn.
                const std::size_t childDepth = depths[parent] + 1;
                // Shallow levels are all containers so that every page reaches its node count.
                const bool container = childDepth <= 2 || (childDepth < maxDepth && sequence.below(2) == 0);
                DesignNode node =
                    container ? makeNode(id, NodeType::frame) : generatedLeaf(sequence, id, assetCount);
                if (container) {
                    // The bound of 3 is the length of containerDirections and has to change with
                    // it.
                    node.authored.layout.direction = containerDirections[sequence.below(3)];
                    node.authored.layout.gap = static_cast<double>(sequence.below(16));
                    node.authored.layout.padding = Insets(static_cast<double>(sequence.below(12)));
                }
                // A position is drawn only under a freeform parent. The parent's direction is
                // already final, because it was set before the parent joined the queue.
                if (nodes[parent].authored.layout.direction == LayoutDirection::freeform) {
                    node.authored.layout.x = static_cast<double>(sequence.below(1200));
                    node.authored.layout.y = static_cast<double>(sequence.below(800));
                }
                node.parentId = nodes[parent].id;
                nodes[parent].children.push_back(node.id);
                nodes.push_back(std::move(node));
                depths.push_back(depths[parent] + 1);
            }
        }
        // Read before the loop below moves the nodes away.
        document.pages.push_back(nodes.front().id);
        for (DesignNode& node : nodes) {
            allNodes.push_back(node.id);
            NodeID id = node.id;
            entries.emplace_back(std::move(id), std::make_shared<const DesignNode>(std::move(node)));
        }
    }
    document.nodesById = NodeTable::fromEntries(std::move(entries));

    addPhotoAssets(document, assetCount);
    for (std::size_t index = 0; index < commentCount; ++index) {
        DesignComment comment;
        comment.id = CommentID("comment-" + std::to_string(index));
        comment.body = "Please check this " + std::to_string(index);
        // Drawn from the nodes of all pages, so a comment may point at a page, a frame or a leaf,
        // and one node may get several.
        const NodeID& target = allNodes[sequence.below(allNodes.size())];
        comment.anchor =
            index % 2 == 0 ? CommentAnchor::node(target) : CommentAnchor::pointOnNode(Point{4, 4}, target);
        // Indices 0, 5, 10 and so on are resolved, which makes 40 of the 200 comments.
        comment.status = index % 5 == 0 ? CommentStatus::resolved : CommentStatus::open;
        document.comments.insertOrAssign(comment.id.text(), comment);
    }
    return document;
}

// Keeps the nodes and assets of a balanced document and swaps its comments for `count` new ones.
// The page count must be at least 1, as for balanced.
DesignDocument openComments(std::size_t count, std::size_t pageCount) {
    DesignDocument document = balanced(pageCount);
    document.comments = CommentStore();
    std::vector<NodeID> targets;
    // Targets follow the order in which the table is walked, so the comments are spread without
    // further draws.
    for (const auto& entry : document.nodesById) {
        targets.push_back(entry.key);
    }
    for (std::size_t index = 1; index <= count; ++index) {
        DesignComment comment;
        comment.id = CommentID("comment-" + std::to_string(index));
        comment.body = "Review note " + std::to_string(index);
        // Wraps round when there are more comments than nodes. With one page of 1,000 nodes,
        // comment 1,000 points at the first target.
        const NodeID& target = targets[index % targets.size()];
        comment.anchor = index % 2 == 0 ? CommentAnchor::node(target)
                                        : CommentAnchor::pointOnNode(Point{4.5, 8.25}, target);
        // Every third comment gets two replies, the first with an author and the second without
        // one.
        if (index % 3 == 0) {
            comment.replies = {
                CommentReply{CanonicalText("reply"), "On it", std::string("Agent"), std::nullopt},
                CommentReply{CanonicalText("reply-2"), "Thanks", std::nullopt, std::nullopt}};
        }
        // Copied because the comment is moved in the same call that needs its key.
        const CanonicalText key = comment.id.text();
        document.comments.insertOrAssign(key, std::move(comment));
    }
    return document;
}

// Gives the many optional fields a value at least once, so that code which drops or alters one
// shows a difference. Several values are chosen to be awkward, such as negative numbers,
// fractions, empty strings and unsorted lists.
DesignDocument everyField() {
    DesignDocument document = DesignDocument::empty("0.1");
    DesignNode page = makePage("page-1");
    page.authored.layout.x = 0;
    page.authored.layout.y = -0.5;
    addRootPage(document, page);

    // The name differs from the id here, while the other nodes take their id as their name.
    DesignNode frame = makeNode("frame-1", NodeType::frame, "Frame");
    frame.authored.layout.positioning = PositioningMode::inFlow;
    frame.authored.layout.direction = LayoutDirection::column;
    frame.authored.layout.padding = Insets{1, 2, 3, 4};
    frame.authored.layout.gap = 6.5;
    frame.authored.layout.alignItems = LayoutAlignment::center;
    frame.authored.layout.justifyContent = LayoutDistribution::spaceBetween;
    frame.authored.layout.width = Dimension::fill();
    frame.authored.style.fill = Paint::linearGradient(
        {GradientStop{ColorValue("#FF0000"), 0}, GradientStop{ColorValue("#0000FF80"), 1}}, Point{0, 0},
        Point{1, 1});
    frame.authored.style.stroke =
        Paint::radialGradient({GradientStop{ColorValue::white, 0.25}}, Point{0.5, 0.5}, 40);
    frame.authored.style.strokeWidth = 2;
    frame.authored.style.opacity = 0.75;
    frame.authored.style.cornerRadius = 12;
    frame.authored.style.effects = {
        StyleEffect{StyleEffect::Kind::shadow, ColorValue("#00000040"), 0, 4, 12, 0.3},
        StyleEffect{StyleEffect::Kind::shadow, ColorValue::black, -2, 2, 0, 1}};
    frame.metadata.semanticRole = "hero";
    // Not in alphabetical order, so sorting the tags on the way would show.
    frame.metadata.tags = {"b", "a"};
    frame.metadata.userInfo.insertOrAssign(CanonicalText("owner"), "design");
    // A key with a slash and an empty value: the entry must be kept, not taken for a missing one.
    frame.metadata.userInfo.insertOrAssign(CanonicalText("z/key"), "");
    // Passes a copy, so the frame's id is still valid below. The children are then listed on the
    // stored frame and not on this local one.
    attach(document, page.id, frame);

    const NodeType types[] = {NodeType::row,     NodeType::column,  NodeType::group, NodeType::text,
                              NodeType::rect,    NodeType::ellipse, NodeType::path,  NodeType::image,
                              NodeType::button,  NodeType::card,    NodeType::icon,  NodeType::svg,
                              NodeType::animate, NodeType::keyframe};
    for (NodeType type : types) {
        // The id is the type's text plus "-1". The comment anchors further down name "text-1" and
        // "rect-1" and so depend on this form.
        DesignNode node = makeNode(std::string(toText(type)) + "-1", type);
        if (type == NodeType::text) {
            // Holds a letter outside ASCII, a slash and quotes. In JSON the quotes must be
            // escaped, while the slash and the accent may be written either way.
            node.authored.text = "Caf\xC3\xA9 / \"quoted\"";
            node.authored.style.fontSize = 18;
            node.authored.style.fontWeight = 650;
        }
        if (type == NodeType::image) {
            // Names an asset that is added further down. The link is only an id, so the order of
            // the two does not matter.
            node.authored.imageAssetId = AssetID("asset-embedded");
            node.authored.imageContentMode = ImageContentMode::fit;
            node.authored.imageTransform = ImageTransform{10, -5, 1.5};
        }
        if (type == NodeType::button) {
            // The button carries the rarer flags and layout settings, so the other nodes stay at
            // their defaults for them.
            node.authored.layout.positioning = PositioningMode::absolute;
            node.authored.layout.constraints =
                LayoutConstraints{HorizontalConstraint::right, VerticalConstraint::scale, Size{400, 300}};
            node.authored.isHidden = true;
            node.authored.isLocked = true;
        }
        attach(document, frame.id, node);
    }

    // The four assets cover the four source kinds used here. The embedded and the local one state
    // a type and a size, and the other two leave both out.
    document.assets.insert(ImageAsset{AssetID("asset-embedded"),
                                      CanonicalText("Embedded"),
                                      AssetSource::embeddedData({0x00, 0xFF, 0x10}),
                                      CanonicalText("image/png"),
                                      Size{1, 1},
                                      {}});
    document.assets.insert(ImageAsset{AssetID("asset-referenced"),
                                      CanonicalText("Referenced"),
                                      AssetSource::referencedAsset(CanonicalText("library://logo")),
                                      std::nullopt,
                                      std::nullopt,
                                      {}});
    ImageAsset local{AssetID("asset-local"),
                     CanonicalText("Local"),
                     AssetSource::localPath(CanonicalText("Assets/photo.png")),
                     CanonicalText("image/png"),
                     Size{640, 480},
                     {}};
    local.metadata.insertOrAssign(CanonicalText("credit"), CanonicalText("Studio"));
    document.assets.insert(std::move(local));
    document.assets.insert(ImageAsset{AssetID("asset-remote"),
                                      CanonicalText("Remote"),
                                      AssetSource::remoteURL(CanonicalText("https://example.com/a.png")),
                                      std::nullopt,
                                      std::nullopt,
                                      {}});

    document.tokens.colors.insertOrAssign(CanonicalText("brand"), CanonicalText("#123456"));
    // "m" goes in before "l", and one value is whole while the other has a fraction. This shows
    // whether key order and number format are handled.
    document.tokens.spacing.insertOrAssign(CanonicalText("m"), 8);
    document.tokens.spacing.insertOrAssign(CanonicalText("l"), 12.5);

    // Five anchors are attached or free, and three are orphaned. The "gone-" ids of the orphaned
    // ones belong to no node in this document.
    const CommentAnchor anchors[] = {
        CommentAnchor::node(NodeID("frame-1")),
        CommentAnchor::point(Point{1, 2}),
        CommentAnchor::pointOnNode(Point{3, 4}, NodeID("text-1")),
        CommentAnchor::rect(Rect{0, 0, 10, 20}),
        CommentAnchor::rectOnNode(Rect{1, 1, 5, 5}, NodeID("rect-1")),
        CommentAnchor::orphanedNode(NodeID("gone-1")),
        CommentAnchor::orphanedPoint(Point{7, 8}, NodeID("gone-2")),
        CommentAnchor::orphanedRect(Rect{2, 2, 3, 3}, NodeID("gone-3")),
    };
    for (std::size_t index = 0; index < std::size(anchors); ++index) {
        DesignComment comment;
        comment.id = CommentID("c" + std::to_string(index));
        comment.body = "Comment " + std::to_string(index);
        comment.anchor = anchors[index];
        // The first comment has an author, a time and two replies, the second is resolved with a
        // time, and the third is addressed. The other five keep the defaults, so set and unset
        // fields appear side by side.
        if (index == 0) {
            comment.author = "Ana";
            comment.createdAt = "2026-01-02T03:04:05Z";
            comment.replies = {CommentReply{CanonicalText("r1"), "Done", std::string("Agent"),
                                            std::string("2026-01-03T00:00:00Z")},
                               CommentReply{CanonicalText("r2"), "Thanks", std::nullopt, std::nullopt}};
        }
        if (index == 1) {
            comment.status = CommentStatus::resolved;
            comment.resolvedAt = "2026-02-01T00:00:00Z";
        }
        if (index == 2) {
            comment.status = CommentStatus::addressed;
        }
        document.comments.insertOrAssign(comment.id.text(), comment);
    }
    return document;
}

// Written as raw JSON because the helpers above store a node under its own id and cannot produce
// this mismatch. The node and the image under "a" both have the id "b", and the comment under "k"
// has the id "c". The page list names "a", the key and not the id.
std::string keyDifferentFromIdJSON() {
    return R"({
  "schemaVersion": "0.1",
  "pages": ["a"],
  "nodesById": {
    "a": {"id": "b", "type": "page", "name": "Page", "children": [], "authored": {},
          "metadata": {"tags": [], "userInfo": {}}}
  },
  "tokens": {"colors": {}, "spacing": {}},
  "assets": {"imagesById": {
    "a": {"id": "b", "name": "Logo", "source": {"kind": "localPath", "value": "Assets/logo.png"}, "metadata": {}}
  }},
  "comments": {"commentsById": {
    "k": {"id": {"rawValue": "c"}, "body": "Hello", "anchor": {"kind": "point", "point": {"x": 1, "y": 2}}}
  }}
})";
}

} // namespace zentik::test_support
