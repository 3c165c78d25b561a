#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "DesignFoundation/Geometry.hpp"
#include "DesignFoundation/Identifiers.hpp"
#include "DesignLayout/ResolvedLayout.hpp"
#include "DesignPrototype/PrototypeIdentifiers.hpp"
#include "DesignPrototype/PrototypeStore.hpp"
#include "DesignRendering/RenderCommand.hpp"
#include "DuzaziDurOred/Playback/PlaybackPages.hpp"
#include "Platform/Error.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zentik {

// A tappable area of a screen: one link of the flow whose source lies on that screen's page.
struct PrototypeHotspot {
    PrototypeConnectionID connectionId;
    NodeID sourceId;
    std::string sourceName;
    Rect frame; // the source's frame in page coordinates
    NodeID targetPageId;
    std::string targetPageName;

    friend bool operator==(const PrototypeHotspot&, const PrototypeHotspot&) = default;
};

// One page of a running prototype preview.
struct PrototypeScreen {
    NodeID pageId;
    std::string pageName;
    std::int64_t index = 0; // the page's position in the document's page list
    std::int64_t total = 0; // the number of listed pages
    Size pageSize;
    // The draw commands of the page and everything below it, in paint order, in page coordinates.
    std::vector<RenderCommand> commands;
    std::vector<PrototypeHotspot> hotspots; // by link order, then id

    friend bool operator==(const PrototypeScreen&, const PrototypeScreen&) = default;
};

// Why a prototype preview cannot start; what() is the fixed text with the page id inserted as written.
class PrototypeRuntimeError : public PlaybackStartError<PrototypeRuntimeError> {
  public:
    static constexpr std::string_view emptyDocumentText = "This document has no screens to preview.";

  private:
    friend PlaybackStartError;
    PrototypeRuntimeError(Case errorCase, Payload payload)
        : PlaybackStartError(errorCase, std::move(payload)) {}
};

// The state of a running prototype preview: a value built once from a snapshot of the session, one screen
// per listed page with the active flow's links as hotspots, moved on only by its own operations.
struct PrototypeRuntime {
    std::vector<PrototypeScreen> screens; // never empty
    std::int64_t currentIndex = 0;        // always names one of the screens
    std::string title;
    std::vector<std::int64_t> history; // the screens left by taps, oldest first; no limit

    // Starts on the screen of `startPageId`, else on the flow's starting page, else on the first screen.
    // Throws emptyDocument without pages (before anything else), the validator's PrototypeValidationError
    // unchanged, the first page in page order that cannot be shown (missingPage, invalidPage, missingLayout),
    // or the document's error for a missing child below a page. A link whose source node, source layout or
    // target node is missing makes no hotspot.
    static PrototypeRuntime build(std::string title, const DesignDocument& document,
                                  const ResolvedLayout& layout,
                                  const std::vector<RenderCommand>& renderCommands,
                                  const PrototypeStore& prototypes, const std::optional<NodeID>& startPageId);

    // Throws std::out_of_range only for a runtime whose fields were set against the invariants.
    const PrototypeScreen& currentScreen() const;
    bool canGoBack() const noexcept { return !history.empty(); }
    // Follows the first hotspot of the current screen whose source is the node, to the first screen of its
    // target page; nothing without such a hotspot or screen, or when that screen is the current one.
    void tap(const NodeID& nodeId);
    // Back to the screen the last tap left; nothing with an empty history.
    void goBack();
    // The first screen (not the flow's starting page), with an empty history.
    void restart();

    friend bool operator==(const PrototypeRuntime&, const PrototypeRuntime&) = default;
};

} // namespace zentik
