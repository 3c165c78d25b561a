/*
 * Compares the render command builder with a slow, literal walk of the same rules over random
 * documents. For each seed a document is made and laid out once, and the reference walk gives the
 * expected list. The builder must match it with the layout as it came, with the layout's entries
 * stored in reverse, and over the child lists of a layout pass whose scratch is shared by the
 * seeds. The suite runs once for each way of listing a node twice, and a last test ties those ways
 * to what the integrity proof claims.
 */
#include "DesignRendering/NodeCommand.hpp"
#include "Fixtures/FixtureSequence.hpp"
#include "RenderTesting.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace zentik {
namespace {

using test_support::FixtureSequence;

// The builder's rules read literally, over copies and recursion: each id at its first place in the walk, a
// hidden node ends its subtree, a node's children are those listed by the node stored under its id, drawn
// in-flow first, then absolute, then overlay.
class ReferenceBuilder {
  public:
    // Only references are kept, so the document and the layout must outlive the builder. The drawn
    // ids and the commands pile up in the instance, which is why each document gets a new one.
    ReferenceBuilder(const DesignDocument& document, const ResolvedLayout& layout)
        : document_(document), layout_(layout) {}

    std::vector<RenderCommand> build() {
        // Comes first so that a broken document throws here, before the walk dereferences what it
        // looks up.
        document_.validateTreeIntegrity();
        for (const NodeID& pageId : document_.pages) {
            visit(*document_.find(pageId));
        }
        return commands_;
    }

  private:
    void visit(const DesignNode& node) {
        // The id is recorded before the hidden flag is read, so a hidden node uses up its id and a
        // later visible entry with the same id is not drawn either. Returning here also means that
        // a hidden node never needs a layout entry.
        if (!drawn_.insert(node.id.rawValue()).second || node.authored.isHidden) {
            return;
        }
        const ResolvedNodeLayout* entry = layout_[node.id];
        if (entry == nullptr) {
            throw RenderCommandBuilderError::layoutMissing(node.id);
        }
        // A node may draw nothing, such as a path, and its children are still visited.
        if (std::optional<RenderCommand> command = nodeCommand(node, entry->globalFrame)) {
            commands_.push_back(*command);
        }
        // Looked up by the node's own id, not by the key it was reached through. A twin stored
        // under another key therefore leads to the children of the node it copies, even though its
        // own list is empty.
        const std::vector<DesignNode> children = document_.children(node.id);
        // Going over the whole list once per group keeps the listed order inside each group:
        // absolute a, in-flow b, absolute c are drawn as b, a, c.
        for (PositioningMode group :
             {PositioningMode::inFlow, PositioningMode::absolute, PositioningMode::overlay}) {
            for (const DesignNode& child : children) {
                if (child.authored.layout.positioning == group) {
                    visit(child);
                }
            }
        }
    }

    const DesignDocument& document_;
    const ResolvedLayout& layout_;
    std::set<std::string> drawn_; // the test's ids are written in composed form
    std::vector<RenderCommand> commands_;
};

constexpr std::array<NodeType, 8> nodeTypes{NodeType::frame,   NodeType::row,  NodeType::column,
                                            NodeType::group,   NodeType::text, NodeType::rect,
                                            NodeType::ellipse, NodeType::path};

// Pages of nested nodes with every positioning, some hidden, some painted. The ways a checked document may
// still list a node twice are added on request.
struct RandomDocument {
    enum class Repeat { none, child, page, alias };

    static DesignDocument make(std::uint64_t seed, Repeat repeat) {
        FixtureSequence random(seed);
        DesignDocument document = DesignDocument::empty("0.1");
        std::vector<std::string> containers;
        // One to three pages, and below 20 to 139 nodes, as below(n) stays under n.
        const std::size_t pageCount = 1 + random.below(3);
        for (std::size_t page = 0; page < pageCount; ++page) {
            const std::string id = "page-" + std::to_string(page);
            test_support::addRootPage(document, test_support::makePage(id, 300, 200));
            containers.push_back(id);
        }
        const std::size_t nodeCount = 20 + random.below(120);
        for (std::size_t index = 0; index < nodeCount; ++index) {
            // The parent is picked among containers already stored, so nesting can grow deep but
            // can't form a cycle.
            const std::string parent = containers[random.below(containers.size())];
            DesignNode node = test_support::fixedNode("node-" + std::to_string(index),
                                                      nodeTypes[random.below(nodeTypes.size())],
                                                      static_cast<double>(5 + random.below(40)), 12);
            // The cast relies on the three positioning modes having the values 0, 1 and 2.
            node.authored.layout.positioning = static_cast<PositioningMode>(random.below(3));
            node.authored.isHidden = random.below(10) == 0;
            if (random.below(2) == 0) {
                node.authored.style.fill = Paint(ColorValue("#0000ff"));
            }
            // Text may not have children, so it is the one type kept out of the possible parents.
            if (node.type == NodeType::text) {
                node.authored.text = "text " + std::to_string(index);
            } else {
                containers.push_back(node.id.rawValue());
            }
            attach(document, parent, std::move(node));
        }
        // Comes last, because a repeat needs the finished child lists.
        addRepeat(document, random, repeat, containers);
        return document;
    }

    // The parent must be stored already. The id is copied out first because the node is moved into
    // the table in the last statement, which also needs the id as its key.
    static void attach(DesignDocument& document, const std::string& parent, DesignNode node) {
        node.parentId = NodeID(parent);
        const NodeID id = node.id;
        document.nodesById.update(NodeID(parent), [&id](DesignNode& owner) { owner.children.push_back(id); });
        document.nodesById.insertOrAssign(id, std::make_shared<const DesignNode>(std::move(node)));
    }

    static void addRepeat(DesignDocument& document, FixtureSequence& random, Repeat repeat,
                          const std::vector<std::string>& containers) {
        switch (repeat) {
        case Repeat::none:
            return;
        case Repeat::page:
            document.pages.push_back(document.pages.front());
            return;
        case Repeat::child:
            // Takes the first container that has children and lists one of them again at the end.
            // Both entries name the same key, unlike the alias case.
            for (const std::string& container : containers) {
                const DesignNode& owner = *document.find(NodeID(container));
                if (!owner.children.empty()) {
                    const NodeID again = owner.children[random.below(owner.children.size())];
                    document.nodesById.update(NodeID(container),
                                              [&again](DesignNode& node) { node.children.push_back(again); });
                    return;
                }
            }
            return;
        case Repeat::alias:
            // A twin of the first page's first child, stored under another key and listed first.
            const NodeID pageId = document.pages.front();
            const DesignNode& page = *document.find(pageId);
            // Without a child there is nothing to copy, and the document stays free of repeats.
            if (page.children.empty()) {
                return;
            }
            // The copy keeps the child's id, so its key and its id differ. Being listed first, it
            // is the one drawn, as a rectangle even where the original is text, and the original
            // is then passed over as already drawn.
            DesignNode twin = *document.find(page.children.front());
            twin.children.clear();
            twin.type = NodeType::rect;
            document.nodesById.insertOrAssign(NodeID("alias"), std::make_shared<const DesignNode>(twin));
            document.nodesById.update(pageId, [](DesignNode& node) {
                node.children.insert(node.children.begin(), NodeID("alias"));
            });
            return;
        }
    }
};

// The same entries, stored in the opposite order.
ResolvedLayout reversed(const ResolvedLayout& layout) {
    // Pointers into the given layout, which stays unchanged while they are in use.
    std::vector<const FlatNodeMapEntry<ResolvedNodeLayout>*> entries;
    for (const auto& entry : layout.nodesById) {
        entries.push_back(&entry);
    }
    ResolvedLayout result;
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        result.nodesById.try_emplace((*entry)->first, (*entry)->second);
    }
    return result;
}

class ReferenceComparison : public testing::TestWithParam<RandomDocument::Repeat> {};

// Also over the child lists a layout pass read, which a pass over the previous document read before.
TEST_P(ReferenceComparison, TheBuilderDrawsWhatTheRulesSayInAnyLayoutOrder) {
    LayoutScratch scratch;
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        const DesignDocument document = RandomDocument::make(seed, GetParam());
        const ResolvedLayout layout = LayoutEngine().layout(document, {1440, 900});
        const std::vector<RenderCommand> expected = ReferenceBuilder(document, layout).build();
        // A lone page would make the comparisons nearly empty, so each seed must draw something
        // beyond it.
        ASSERT_GT(expected.size(), 1u) << "seed " << seed;
        EXPECT_EQ(RenderCommandBuilder().buildCommands(document, layout), expected) << "seed " << seed;
        EXPECT_EQ(RenderCommandBuilder().buildCommands(document, reversed(layout)), expected)
            << "seed " << seed;
        EXPECT_EQ(test_support::buildOverLayoutPass(document, scratch), expected) << "seed " << seed;
    }
}

std::string repeatName(const testing::TestParamInfo<RandomDocument::Repeat>& info) {
    // The order must follow the enumerators of Repeat, whose values index the array. The names
    // become part of the test names, so they must be unique and free of spaces.
    constexpr std::array<const char*, 4> names{"none", "child", "page", "alias"};
    return names[static_cast<std::size_t>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Repeats, ReferenceComparison,
                         testing::Values(RandomDocument::Repeat::none, RandomDocument::Repeat::child,
                                         RandomDocument::Repeat::page, RandomDocument::Repeat::alias),
                         repeatName);

// The plain documents above are the ones a check proves free of repeats; the others are not.
TEST(ReferenceComparisonFixture, OnlyThePlainDocumentsAreProvenFreeOfRepeatedChildren) {
    const DesignDocument plain = RandomDocument::make(7, RandomDocument::Repeat::none);
    plain.validateTreeIntegrity();
    EXPECT_TRUE(plain.integrityProof.holds() && plain.integrityProof.childListsRepeatNothing());
    const DesignDocument repeated = RandomDocument::make(7, RandomDocument::Repeat::child);
    repeated.validateTreeIntegrity();
    // Either half may fail here: a proof that holds must at least not claim lists without repeats.
    // For the alias below the proof itself must not hold.
    EXPECT_FALSE(repeated.integrityProof.holds() && repeated.integrityProof.childListsRepeatNothing());
    const DesignDocument aliased = RandomDocument::make(7, RandomDocument::Repeat::alias);
    aliased.validateTreeIntegrity();
    EXPECT_FALSE(aliased.integrityProof.holds());
}

} // namespace
} // namespace zentik
