/*
 * Builds one fixed project in memory, its parts tied together by literal ids. panelProject starts
 * from an empty document and passes it by reference through the add functions, which fill in
 * pages, nodes, assets and comments; the animations, the prototype link and the component are then
 * made as separate values. Comments, animations and links refer to nodes by id text such as
 * "title", "photo" or "cta", so renaming a node means changing each place that spells its id.
 */
#include "Fixtures/PanelFixtures.hpp"

#include "Fixtures/DocumentFixtures.hpp"

#include <string>
#include <utility>

namespace zentik::test_support::fixtures {

namespace {

// `text` becomes both the node's name and its content: the subtitle is named "Book now" and also
// says it.
DesignNode textNode(const std::string& id, const std::string& text) {
    DesignNode node = makeNode(id, NodeType::text, text);
    node.authored.text = text;
    node.authored.style.fontSize = 24;
    return node;
}

// Takes the node by value and hands it back, so a call can wrap makeNode inside attach. The
// direction is given apart from the node type, and callers keep the two in step: a row node gets
// LayoutDirection::row.
DesignNode laidOut(DesignNode node, LayoutDirection direction) {
    node.authored.layout.direction = direction;
    node.authored.layout.padding = Insets(12);
    node.authored.layout.gap = 8;
    return node;
}

// Sets absolute positioning together with the coordinates and fixed sizes, for children of the
// freeform frame. The three there stay clear of each other: badge spans x 10 to 90 and y 20 to 60,
// dot starts at x 120 and cta at y 80.
DesignNode placed(DesignNode node, double x, double y, double width, double height) {
    node.authored.layout.positioning = PositioningMode::absolute;
    node.authored.layout.x = x;
    node.authored.layout.y = y;
    node.authored.layout.width = Dimension::fixed(width);
    node.authored.layout.height = Dimension::fixed(height);
    return node;
}

// Parents are attached before their children, because attach appends to the parent's child list.
// The order of calls is therefore also the order of children: hero-row, card-column, then
// free-frame under home.
void addHomePage(DesignDocument& document) {
    addRootPage(document, makePage("home", 1080, 1350));
    attach(document, NodeID("home"),
           laidOut(makeNode("hero-row", NodeType::row, "Hero"), LayoutDirection::row));
    attach(document, NodeID("hero-row"), textNode("title", "Spring Launch"));
    attach(document, NodeID("hero-row"), textNode("subtitle", "Book now"));

    attach(document, NodeID("home"),
           laidOut(makeNode("card-column", NodeType::column, "Card"), LayoutDirection::column));
    DesignNode photo = makeNode("photo", NodeType::image, "Photo");
    // The node holds just an id; addAssets supplies the entry later, so both places must spell it
    // alike.
    photo.authored.imageAssetId = AssetID("asset-photo");
    attach(document, NodeID("card-column"), std::move(photo));
    DesignNode missing = makeNode("missing-photo", NodeType::image, "Missing photo");
    // This id has an entry in the asset table too, so the reference resolves; unlike the photo's,
    // that entry carries no size.
    missing.authored.imageAssetId = AssetID("asset-missing");
    attach(document, NodeID("card-column"), std::move(missing));
    attach(document, NodeID("card-column"), textNode("caption", "Caption"));

    DesignNode freeform = makeNode("free-frame", NodeType::frame, "Free frame");
    freeform.authored.layout.direction = LayoutDirection::freeform;
    attach(document, NodeID("home"), std::move(freeform));
    attach(document, NodeID("free-frame"),
           placed(makeNode("badge", NodeType::rect, "Badge"), 10, 20, 80, 40));
    DesignNode dot = placed(makeNode("dot", NodeType::ellipse, "Dot"), 120, 20, 24, 24);
    // The only node set hidden here, as cta below is the only one set locked.
    dot.authored.isHidden = true;
    attach(document, NodeID("free-frame"), std::move(dot));
    DesignNode button = placed(makeNode("cta", NodeType::button, "Call to action"), 10, 80, 160, 44);
    button.authored.isLocked = true;
    attach(document, NodeID("free-frame"), std::move(button));
}

void addOtherPages(DesignDocument& document) {
    addRootPage(document, makePage("about", 1080, 1350));
    attach(document, NodeID("about"), textNode("about-title", "About us"));
    addRootPage(document, makePage("contact", 1080, 1350));
    attach(document, NodeID("contact"), makeNode("contact-frame", NodeType::frame, "Contact frame"));
}

void addAssets(DesignDocument& document) {
    document.assets.insert(ImageAsset{AssetID("asset-photo"),
                                      CanonicalText("Photo"),
                                      AssetSource::localPath(CanonicalText("Assets/photo.png")),
                                      CanonicalText("image/png"),
                                      Size{4, 3},
                                      {}});
    document.assets.insert(ImageAsset{AssetID("asset-missing"),
                                      CanonicalText("Missing"),
                                      AssetSource::localPath(CanonicalText("Assets/missing.png")),
                                      CanonicalText("image/png"),
                                      std::nullopt,
                                      {}});
}

// The day comes from the id's length, which keeps dates fixed from run to run: "c-gone-point" has
// 12 characters, 12 % 9 is 3, so it is made on 2026-03-04. The remainder keeps the day between 1
// and 9, a single digit after the literal 0.
DesignComment comment(const std::string& id, CommentAnchor anchor, CommentStatus status) {
    DesignComment made;
    made.id = CommentID(id);
    made.body = "About " + id;
    made.anchor = std::move(anchor);
    made.status = status;
    made.author = "Ana";
    made.createdAt = "2026-03-0" + std::to_string(1 + id.size() % 9) + "T10:00:00Z";
    // Only a resolved comment gets a resolution time; open and addressed ones keep the default.
    if (status == CommentStatus::resolved) {
        made.resolvedAt = "2026-04-01T00:00:00Z";
    }
    return made;
}

void addComments(DesignDocument& document) {
    DesignComment onTitle = comment("c-title", CommentAnchor::node(NodeID("title")), CommentStatus::open);
    onTitle.body = "Is the title big enough?";
    onTitle.replies = {CommentReply{CanonicalText("r-1"), "Making it larger.", std::string("Agent"),
                                    std::string("2026-03-02T09:00:00Z")},
                       CommentReply{CanonicalText("r-2"), "Thanks", std::nullopt, std::nullopt}};
    // onTitle is copied into the array, so its body and replies have to be set before this point.
    // No node is ever added as "gone-node", so the three orphaned anchors name a node the document
    // lacks.
    const DesignComment comments[] = {
        onTitle,
        comment("c-point", CommentAnchor::point(Point{40, 60}), CommentStatus::open),
        comment("c-photo", CommentAnchor::pointOnNode(Point{5, 5}, NodeID("photo")),
                CommentStatus::addressed),
        comment("c-rect", CommentAnchor::rect(Rect{0, 0, 200, 100}), CommentStatus::resolved),
        comment("c-badge", CommentAnchor::rectOnNode(Rect{1, 1, 20, 10}, NodeID("badge")),
                CommentStatus::resolved),
        comment("c-gone", CommentAnchor::orphanedNode(NodeID("gone-node")), CommentStatus::resolved),
        comment("c-gone-point", CommentAnchor::orphanedPoint(Point{7, 8}, NodeID("gone-node")),
                CommentStatus::resolved),
        comment("c-gone-rect", CommentAnchor::orphanedRect(Rect{2, 2, 3, 3}, NodeID("gone-node")),
                CommentStatus::resolved),
    };
    for (const DesignComment& made : comments) {
        // The key is taken from the comment's own id, so the two agree. A repeated id would
        // replace the earlier comment rather than add one.
        document.comments.insertOrAssign(made.id.text(), made);
    }
}

DesignAnimation fadeIn(const std::string& id, const std::string& target, AnimationTrigger trigger,
                       double delay) {
    // The last keyframe below sits at 0.4 as well, so the fade ends with the animation; change
    // both together.
    const AnimationTiming timing{.delay = delay, .duration = 0.4};
    return DesignAnimation(AnimationID(id), std::nullopt, NodeID(target), AnimationEffectKind::fade, trigger,
                           0, timing,
                           {AnimationTrack{AnimatableProperty::opacity, {Keyframe{0, 0}, Keyframe{0.4, 1}}}});
}

PrototypeStore oneLink() {
    PrototypeFlow flow{.id = PrototypeFlowID("main"), .name = "Main flow", .startingPageId = NodeID("home")};
    flow.connections.push_back(PrototypeConnection{
        .id = PrototypeConnectionID("cta-to-about"),
        .name = "Call to action",
        .sourceId = NodeID("cta"),
        .action = PrototypeAction::navigateToPage(NodeID("about")),
        .transition = PrototypeTransition::dissolve,
        .order = 0,
    });
    PrototypeStore store;
    // Has to equal the id of the flow pushed below, or the store would name an active flow it does
    // not hold.
    store.activeFlowId = PrototypeFlowID("main");
    store.flows.push_back(std::move(flow));
    return store;
}

// The result of find is dereferenced directly, so "cta" must already be in the document: call this
// after addHomePage. The definition takes the button as it stands there, locked and absolutely
// placed.
ComponentStore buttonComponent(const DesignDocument& document) {
    ComponentStore store;
    store.definitions.push_back(ComponentDefinition{
        CanonicalText("component-cta"), "Primary button", *document.nodesById.find(NodeID("cta")), {}});
    return store;
}

} // namespace

ZentikProject panelProject() {
    ZentikProject project;
    project.schemaVersion = "0.1";
    project.metadata.title = "Panel fixture";
    project.document = DesignDocument::empty("0.1");
    addHomePage(project.document);
    addOtherPages(project.document);
    addAssets(project.document);
    addComments(project.document);
    project.animations = {fadeIn("fade-title", "title", AnimationTrigger::onPageEnter, 0),
                          fadeIn("fade-photo", "photo", AnimationTrigger::onAppear, 0.2)};
    project.prototypes = oneLink();
    project.components = buttonComponent(project.document);
    return project;
}

} // namespace zentik::test_support::fixtures
