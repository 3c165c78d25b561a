#pragma once

#include "DesignAnimation/DesignAnimation.hpp"
#include "DesignPersistence/ZentikProject.hpp"
#include "DesignPrototype/PrototypeStore.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"
#include "Fixtures/DocumentFixtures.hpp"
#include "Platform/Paths.hpp"
#include "Support/EditorSessionSurroundings.hpp"

#include <QCoreApplication>
#include <QImage>
#include <QWidget>

#include <memory>
#include <string>
#include <utility>
#include <vector>

// The documents and sessions the players' tests play.

namespace zentik::test_support {

// A node of a fixed size at x, y of its page, with the name given.
inline DesignNode placedOnPage(const std::string& id, NodeType type, const std::string& name, Rect frame) {
    DesignNode node = test_support::makeNode(id, type, name);
    node.authored.layout.x = frame.x;
    node.authored.layout.y = frame.y;
    node.authored.layout.width = Dimension::fixed(frame.width);
    node.authored.layout.height = Dimension::fixed(frame.height);
    return node;
}

// One page "p<n>" of `size` per name, named as given, each holding the rectangle "r<n>" (100, 100, 200, 100).
inline DesignDocument namedPages(const std::vector<std::string>& names, Size size = {1080, 1350}) {
    DesignDocument document = DesignDocument::empty("0.1");
    for (std::size_t index = 0; index < names.size(); ++index) {
        const std::string number = std::to_string(index + 1);
        DesignNode page = test_support::makePage("p" + number, size.width, size.height);
        page.name = names[index];
        page.authored.layout.x = static_cast<double>(index) * (size.width + 200);
        page.authored.style.fill = Paint(ColorValue::white);
        test_support::addRootPage(document, std::move(page));
        DesignNode rect = placedOnPage("r" + number, NodeType::rect, "Rect " + number, {100, 100, 200, 100});
        rect.authored.style.fill = Paint(ColorValue("#2563EB"));
        test_support::attach(document, NodeID("p" + number), std::move(rect));
    }
    return document;
}

// An opacity animation of the node, from 0 to 1 over `duration` seconds.
inline DesignAnimation fadeOf(const std::string& id, const std::string& target, AnimationTrigger trigger,
                              double duration = 0.5) {
    return DesignAnimation(AnimationID(id), id, NodeID(target), AnimationEffectKind::fade, trigger, 0,
                           AnimationTiming{.delay = 0, .duration = duration},
                           {AnimationTrack{.property = AnimatableProperty::opacity,
                                           .keyframes = {Keyframe{.time = 0, .value = 0},
                                                         Keyframe{.time = duration, .value = 1}}}});
}

// One flow whose links lead from each source node to its page.
inline PrototypeStore flowOf(const std::vector<std::pair<std::string, std::string>>& sourceToPage) {
    PrototypeFlow flow{
        .id = PrototypeFlowID("flow"), .name = "Flow", .startingPageId = std::nullopt, .connections = {}};
    for (const auto& [source, page] : sourceToPage) {
        flow.connections.push_back(
            PrototypeConnection{.id = PrototypeConnectionID(source + "-link"),
                                .name = source + " link",
                                .sourceId = NodeID(source),
                                .action = PrototypeAction::navigateToPage(NodeID(page)),
                                .order = static_cast<std::int64_t>(flow.connections.size())});
    }
    PrototypeStore store;
    store.flows.push_back(std::move(flow));
    return store;
}

// A session in the test home with the project loaded, its title "Deck".
inline std::unique_ptr<EditorSession> sessionPlaying(DesignDocument document,
                                                     std::vector<DesignAnimation> animations = {},
                                                     PrototypeStore prototypes = {}) {
    ZentikProject project;
    project.schemaVersion = "1";
    project.metadata.title = "Deck";
    project.document = std::move(document);
    project.animations = std::move(animations);
    project.prototypes = std::move(prototypes);
    std::unique_ptr<EditorSession> session =
        EditorSessionSurroundings(homeFolder()).makeSession(EditorSessionSurroundings::sampleBootstrap());
    session->load(std::move(project));
    return session;
}

// The widget drawn on a clear image, without the window's background.
inline QImage drawnOnClear(QWidget& widget) {
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

// Lets the posted calls run.
inline void turnEventLoop() {
    for (int round = 0; round < 4; ++round) {
        QCoreApplication::processEvents();
    }
}

} // namespace zentik::test_support
