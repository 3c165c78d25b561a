/*
 * Builds the screens of a prototype preview, with the flow's links turned into tappable areas, and
 * moves between them. build validates the store, picks the flow, scans the pages and places each
 * link on the page its source node lies on. After that, tap and goBack work on the built screens
 * alone: tap pushes the index it leaves onto the history, and goBack pops it.
 */
#include "DuzaziDurOred/Playback/PrototypeRuntime.hpp"

#include "DesignPrototype/PrototypeValidator.hpp"
#include "DuzaziDurOred/Playback/PrototypePlayback.hpp"

#include <algorithm>
#include <cstddef>

namespace zentik {

namespace {

// The hotspot of a link, or none when its source node, the source's layout or its target node is missing.
std::optional<PrototypeHotspot> prototypeHotspotOf(const PrototypeConnection& link, const Rect& pageFrame,
                                                   const DesignDocument& document,
                                                   const ResolvedLayout& layout) {
    const DesignNode* source = document.find(link.sourceId);
    const ResolvedNodeLayout* sourceLayout = layout[link.sourceId];
    // The target only has to exist at this point; tap later looks for a screen that shows it and
    // does nothing when there is none.
    const DesignNode* target = document.find(link.action.pageId());
    if (source == nullptr || sourceLayout == nullptr || target == nullptr) {
        return std::nullopt;
    }
    return PrototypeHotspot{
        .connectionId = link.id,
        .sourceId = link.sourceId,
        .sourceName = source->name,
        .frame = inPageCoordinates(sourceLayout->globalFrame, pageFrame),
        .targetPageId = link.action.pageId(),
        .targetPageName = target->name,
    };
}

std::size_t prototypeStartScreen(const std::vector<PrototypeScreen>& screens,
                                 const std::optional<NodeID>& startPageId, const PrototypeFlow& flow) {
    // The order of the list is the priority. An id that no screen shows falls through to the next
    // candidate: when startPageId matches nothing and the flow starts on the page at position 2,
    // the result is 2.
    for (const std::optional<NodeID>& pageId : {startPageId, flow.startingPageId}) {
        if (pageId) {
            if (const std::optional<std::size_t> index = playback::indexShowingPage(screens, *pageId)) {
                return *index;
            }
        }
    }
    return 0;
}

} // namespace

PrototypeRuntime PrototypeRuntime::build(std::string title, const DesignDocument& document,
                                         const ResolvedLayout& layout,
                                         const std::vector<RenderCommand>& renderCommands,
                                         const PrototypeStore& prototypes,
                                         const std::optional<NodeID>& startPageId) {
    if (document.pages.empty()) {
        throw PrototypeRuntimeError::emptyDocument();
    }
    // Runs before the pages are scanned, so with both an invalid store and a page that cannot be
    // shown, the validator's error is the one thrown.
    PrototypeValidator().validate(prototypes, document);
    // This local copy has to outlive linksByPage, which holds pointers into its connections.
    const PrototypeFlow flow = activeOrDefaultFlow(prototypes, document);
    playback::Pages pages = playback::pagesOrThrow<PrototypeRuntimeError>(document, layout, renderCommands);

    std::vector<std::vector<const PrototypeConnection*>> linksByPage(pages.pages.size());
    for (const PrototypeConnection& link : flow.connections) {
        // The source may be any node below the page, not just the page itself; a link whose source
        // lies on no listed page is dropped.
        if (const std::optional<std::size_t> index = pages.pageIndexOf(link.sourceId)) {
            linksByPage[*index].push_back(&link);
        }
    }

    PrototypeRuntime runtime;
    runtime.title = std::move(title);
    const auto total = static_cast<std::int64_t>(document.pages.size());
    for (std::size_t index = 0; index < pages.pages.size(); ++index) {
        playback::Page& page = pages.pages[index];
        std::vector<const PrototypeConnection*>& links = linksByPage[index];
        // Sorting has to precede making the hotspots, because tap follows the first one that
        // matches: of two links from one node with orders 1 and 2, the link with order 1 is
        // followed.
        std::stable_sort(links.begin(), links.end(), LinkOrder{});
        std::vector<PrototypeHotspot> hotspots;
        for (const PrototypeConnection* link : links) {
            if (std::optional<PrototypeHotspot> hotspot =
                    prototypeHotspotOf(*link, page.globalFrame, document, layout)) {
                hotspots.push_back(std::move(*hotspot));
            }
        }
        runtime.screens.push_back(PrototypeScreen{
            .pageId = std::move(page.pageId),
            .pageName = std::move(page.pageName),
            .index = static_cast<std::int64_t>(index),
            .total = total,
            .pageSize = page.globalFrame.size(),
            .commands = std::move(page.commands),
            .hotspots = std::move(hotspots),
        });
    }
    runtime.currentIndex =
        static_cast<std::int64_t>(prototypeStartScreen(runtime.screens, startPageId, flow));
    return runtime;
}

const PrototypeScreen& PrototypeRuntime::currentScreen() const {
    // at() also catches a negative index, which the cast turns into a huge one.
    return screens.at(static_cast<std::size_t>(currentIndex));
}

void PrototypeRuntime::tap(const NodeID& nodeId) {
    const std::vector<PrototypeHotspot>& hotspots = currentScreen().hotspots;
    const auto hotspot =
        std::find_if(hotspots.begin(), hotspots.end(),
                     [&nodeId](const PrototypeHotspot& spot) { return spot.sourceId == nodeId; });
    if (hotspot == hotspots.end()) {
        return;
    }
    const std::optional<std::size_t> target = playback::indexShowingPage(screens, hotspot->targetPageId);
    // A link to the screen already shown adds no history entry, so goBack does not need an extra
    // call that changes nothing.
    if (!target || static_cast<std::int64_t>(*target) == currentIndex) {
        return;
    }
    // Saved before currentIndex is overwritten. Taps from 0 to 2 and then to 1 leave the history
    // 0, 2, and two calls of goBack lead to 2 and then 0.
    history.push_back(currentIndex);
    currentIndex = static_cast<std::int64_t>(*target);
}

// The screen being left is not recorded, so there is no way forward again except another tap.
void PrototypeRuntime::goBack() {
    if (history.empty()) {
        return;
    }
    currentIndex = history.back();
    history.pop_back();
}

// Clearing the history keeps goBack from returning to screens visited before the restart.
void PrototypeRuntime::restart() {
    currentIndex = 0;
    history.clear();
}

} // namespace zentik
