/*
 * Checks the sample document and the state that EditorBootstrapState builds from a title, a
 * document and a viewport size. The first test fixes the tree and chosen attributes of the sample,
 * and the second follows it through layout and render commands. The third shows that an unusable
 * document is kept as given while layout and commands stay empty. Two helpers walk the tree and
 * fetch nodes by id.
 */
#include "DuzaziDurOred/Session/State/EditorBootstrapState.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace zentik {
namespace {

// Ids from the page down, each node before its children, children in stored order.
std::vector<std::string> idsInDocumentOrder(const DesignDocument& document) {
    // A depth-first walk with its own stack. Ids are pushed in reverse so that the first is popped
    // first: for poster the stack receives accent, orb, content, and content with its whole
    // subtree comes out before orb. Visited nodes are not recorded, so the child lists must not
    // form a cycle.
    std::vector<std::string> ids;
    std::vector<NodeID> pending(document.pages.rbegin(), document.pages.rend());
    while (!pending.empty()) {
        const NodeID id = pending.back();
        pending.pop_back();
        ids.push_back(id.rawValue());
        // An id without a node is still listed, but there is nothing below it to follow.
        const DesignNode* node = document.find(id);
        if (node != nullptr) {
            pending.insert(pending.end(), node->children.rbegin(), node->children.rend());
        }
    }
    return ids;
}

const DesignNode& nodeNamed(const DesignDocument& document, const std::string& id) {
    const DesignNode* node = document.find(NodeID(id));
    // Throwing ends the test with the missing id in the message. The returned reference points
    // into the document, which has to outlive it.
    if (node == nullptr) {
        throw std::runtime_error("no node " + id);
    }
    return *node;
}

TEST(EditorBootstrapStateTest, SampleDocumentIsTheOnePosterPage) {
    const DesignDocument document = EditorBootstrapState::sampleDocument();
    EXPECT_NO_THROW(document.validateTreeIntegrity());
    EXPECT_EQ(document.schemaVersion, "0.1");
    EXPECT_EQ(document.pages, (std::vector<NodeID>{"poster"}));
    // With 16 nodes stored and 16 different ids expected from the walk below, no node can lie
    // outside the page's tree.
    EXPECT_EQ(document.nodesById.size(), 16U);
    const std::vector<std::string> expectedIds = {
        "poster",   "content",       "badge",    "headline",      "subtitle",   "stats",
        "stat-one", "stat-one-text", "stat-two", "stat-two-text", "stat-three", "stat-three-text",
        "cta",      "cta-label",     "orb",      "accent",
    };
    EXPECT_EQ(idsInDocumentOrder(document), expectedIds);

    const DesignNode& page = nodeNamed(document, "poster");
    EXPECT_EQ(page.type, NodeType::page);
    EXPECT_EQ(page.name, "Poster");
    EXPECT_EQ(page.authored.layout.fixedWidth(), 1080);
    EXPECT_EQ(page.authored.layout.fixedHeight(), 1350);
    EXPECT_EQ(page.children, (std::vector<NodeID>{"content", "orb", "accent"}));

    const DesignNode& orb = nodeNamed(document, "orb");
    EXPECT_EQ(orb.type, NodeType::ellipse);
    EXPECT_EQ(orb.authored.layout.positioning, PositioningMode::overlay);
    EXPECT_EQ(orb.authored.style.opacity, 0.35);

    const DesignNode& label = nodeNamed(document, "cta-label");
    EXPECT_EQ(label.authored.text, "Empezar ahora");
    EXPECT_EQ(label.authored.layout.constraints,
              (LayoutConstraints{HorizontalConstraint::center, VerticalConstraint::center, Size{360, 88}}));
    EXPECT_EQ(label.authored.layout.x, 65.6);
    EXPECT_EQ(label.authored.layout.y, 24.8);

    // The accented letter is written as its UTF-8 bytes, so the test does not depend on the
    // encoding of the source file. The last escape ends where it should because the letter after
    // it is not a hex digit.
    EXPECT_EQ(nodeNamed(document, "headline").authored.text, "Dise\xC3\xB1os editables para humanos e IA");
    EXPECT_EQ(nodeNamed(document, "subtitle").authored.text,
              "ZezezeZA, layout determinista y comandos sem\xC3\xA1nticos en el mismo documento visual.");
    EXPECT_EQ(nodeNamed(document, "badge").authored.text, "DI DIDOZA ZUDARU");
    EXPECT_EQ(nodeNamed(document, "stats").type, NodeType::row);
    EXPECT_EQ(nodeNamed(document, "stat-two").type, NodeType::card);
    EXPECT_EQ(nodeNamed(document, "cta").type, NodeType::button);
    EXPECT_EQ(nodeNamed(document, "accent").type, NodeType::rect);
}

TEST(EditorBootstrapStateTest, BootstrapLaysOutAndDrawsTheSample) {
    const EditorBootstrapState bootstrap("DI Didoza Zudaru", EditorBootstrapState::sampleDocument(),
                                         Size{1080, 1350});
    EXPECT_EQ(bootstrap.title, "DI Didoza Zudaru");
    // A second call has to give an equal document, so the sample cannot hold anything that varies
    // between calls, such as fresh ids.
    EXPECT_EQ(bootstrap.document, EditorBootstrapState::sampleDocument());
    EXPECT_EQ(bootstrap.viewportSize, (Size{1080, 1350}));
    // The count and the lookups below together show that the layout has one entry for each of the
    // 16 nodes and no others.
    EXPECT_EQ(bootstrap.resolvedLayout.size(), 16U);
    for (const std::string& id : idsInDocumentOrder(bootstrap.document)) {
        EXPECT_NE(bootstrap.resolvedLayout[NodeID(id)], nullptr) << id;
    }
    const ResolvedNodeLayout* page = bootstrap.resolvedLayout[NodeID("poster")];
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->globalFrame.width, 1080);
    EXPECT_EQ(page->globalFrame.height, 1350);
    EXPECT_FALSE(bootstrap.renderCommands.empty());
}

TEST(EditorBootstrapStateTest, DocumentsTheModelRefusesGiveNoLayoutAndNoCommands) {
    DesignDocument broken = EditorBootstrapState::sampleDocument();
    broken.nodesById.erase(NodeID("badge")); // still listed among the column's children
    // Confirms that the erasure does break the tree; otherwise the first row would test a sound
    // document.
    ASSERT_ANY_THROW(broken.validateTreeIntegrity());

    struct Row {
        std::string name;
        DesignDocument document;
    };
    const std::vector<Row> rows = {
        {"failing the integrity check", broken},
        {"empty", DesignDocument::empty("0.1")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Construction must not throw for either row: the state keeps its title and document and
        // lacks just the derived parts.
        const EditorBootstrapState bootstrap("Untitled", row.document, Size{1080, 1350});
        EXPECT_EQ(bootstrap.document, row.document);
        EXPECT_TRUE(bootstrap.resolvedLayout.empty());
        EXPECT_TRUE(bootstrap.renderCommands.empty());
        EXPECT_EQ(bootstrap.title, "Untitled");
    }
}

} // namespace
} // namespace zentik
