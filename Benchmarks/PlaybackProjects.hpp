/*
 * Builds the input for playback benchmarks in memory: a project of slides, animations for its
 * rectangles, and an editor session that has the project loaded. The pieces are joined by node
 * ids, so an animation must name a rectangle that the slide loop really created. Animations are
 * returned on their own, and a caller has to put them into the project before the session takes it
 * over.
 */
#pragma once

#include "DesignAnimation/DesignAnimation.hpp"
#include "DesignDocument/DesignDocument.hpp"
#include "DesignPersistence/ZentikProject.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"
#include "Fixtures/DocumentFixtures.hpp"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace zentik::bench {

// The slides the playback benchmarks present: `pageCount` 1920 x 1080 pages "page-1", ... of `nodesPerPage`
// nodes each, every one drawing one command: the page, filled frames of up to 100 rectangles, and the
// rectangles "page-<p>-rect-<n>" inside them.
inline ZentikProject slideProject(std::size_t pageCount, std::size_t nodesPerPage) {
    ZentikProject project;
    project.schemaVersion = "1";
    project.metadata.title = "Slides";
    project.document = DesignDocument::empty("0.1");
    DesignDocument& document = project.document;
    for (std::size_t pageIndex = 1; pageIndex <= pageCount; ++pageIndex) {
        const std::string pageId = "page-" + std::to_string(pageIndex);
        DesignNode page = test_support::makePage(pageId, 1920, 1080);
        page.authored.style.fill = Paint(ColorValue::white);
        test_support::addRootPage(document, std::move(page));
        std::string frameId;
        // Starts at 1 because the page itself counts as the first of the nodes.
        for (std::size_t node = 1; node < nodesPerPage; ++node) {
            // Nodes 1, 102, 203 and so on become frames, and the 100 after each go inside it. Node
            // 1 being a frame means frameId is set before any rectangle needs it. Rectangles keep
            // the running number, so "page-1-rect-2" is the first and "page-1-rect-102" does not
            // exist.
            if (node % 101 == 1) {
                DesignNode frame =
                    test_support::makeNode(pageId + "-frame-" + std::to_string(node), NodeType::frame);
                frame.authored.style.fill = Paint(ColorValue::black);
                // Read before the frame is moved into the document.
                frameId = frame.id.rawValue();
                test_support::attach(document, NodeID(pageId), std::move(frame));
                continue;
            }
            DesignNode rect =
                test_support::makeNode(pageId + "-rect-" + std::to_string(node), NodeType::rect);
            // A grid of 40 columns and 20 rows that repeats after 800 nodes. Node 85 gets x = 5 *
            // 45 = 225 and y = 2 * 50 = 100; the largest offsets, 1755 and 950, leave room for 40
            // x 40 within 1920 x 1080.
            rect.authored.layout.x = static_cast<double>(node % 40) * 45;
            rect.authored.layout.y = static_cast<double>(node / 40 % 20) * 50;
            rect.authored.layout.width = Dimension::fixed(40);
            rect.authored.layout.height = Dimension::fixed(40);
            rect.authored.style.fill = Paint(ColorValue("#2563EB"));
            test_support::attach(document, NodeID(frameId), std::move(rect));
        }
    }
    return project;
}

// An animation of the rectangle with opacity and scale tracks.
inline DesignAnimation rectAnimation(const std::string& id, const std::string& rectId,
                                     AnimationTrigger trigger, std::int64_t order, double duration) {
    // Both tracks run from time 0 to the full duration, so they end together.
    const auto track = [duration](AnimatableProperty property, double from, double to) {
        return AnimationTrack{
            .property = property,
            .keyframes = {Keyframe{.time = 0, .value = from}, Keyframe{.time = duration, .value = to}}};
    };
    return DesignAnimation(
        AnimationID(id), id, NodeID(rectId), AnimationEffectKind::fade, trigger, order,
        AnimationTiming{.delay = 0.1, .duration = duration},
        {track(AnimatableProperty::opacity, 0, 1), track(AnimatableProperty::scale, 0.5, 1)});
}

// A session over the project, with no workspace and nothing else around it.
inline std::unique_ptr<EditorSession> playbackSession(ZentikProject project) {
    auto session = std::make_unique<EditorSession>(
        EditorBootstrapState("Empty", DesignDocument::empty("0.1"), Size{1920, 1080}), std::nullopt,
        ZentikWorkspaceService(),
        ZentikRecentStore{std::string(ZentikRecentStore::defaultKey), std::nullopt, 12},
        ZentikCLIInstaller());
    // The session starts on an empty document; loading then hands it the project, moved rather
    // than copied.
    session->load(std::move(project));
    return session;
}

} // namespace zentik::bench
