#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "DesignFoundation/Geometry.hpp"
#include "DesignFoundation/Identifiers.hpp"
#include "DesignLayout/ResolvedLayout.hpp"
#include "DesignRendering/RenderCommand.hpp"
#include "Platform/Error.hpp"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

// What the presentation and the prototype preview build alike from a snapshot of the session: one entry per
// listed page with its draw list moved into page coordinates, and the page every node lies on.

namespace zentik {

// The cases of both players' errors: three ways a listed page cannot be shown, and a document without pages.
enum class PlaybackErrorCase { missingPage, invalidPage, missingLayout, emptyDocument };

// The first listed page, in page order, that cannot be shown, and why (never emptyDocument).
struct PlaybackPageProblem {
    PlaybackErrorCase errorCase = PlaybackErrorCase::missingPage;
    NodeID pageId;

    friend bool operator==(const PlaybackPageProblem&, const PlaybackPageProblem&) = default;
};

// The text both players give a page that cannot be shown, the id inserted as written.
std::string playbackPageProblemText(PlaybackErrorCase errorCase, const NodeID& pageId);

// Why a player cannot start: the page problems both players share, and the player's own text for a document
// without pages (`Derived::emptyDocumentText`); what() has the page id inserted as written.
template <class Derived>
class PlaybackStartError : public CaseError<PlaybackErrorCase, std::optional<NodeID>> {
  public:
    static Derived missingPage(NodeID pageId) { return Derived(Case::missingPage, std::move(pageId)); }
    static Derived invalidPage(NodeID pageId) { return Derived(Case::invalidPage, std::move(pageId)); }
    static Derived missingLayout(NodeID pageId) { return Derived(Case::missingLayout, std::move(pageId)); }
    static Derived emptyDocument() { return Derived(Case::emptyDocument, std::nullopt); }
    static Derived of(const PlaybackPageProblem& problem) {
        return Derived(problem.errorCase, problem.pageId);
    }

  protected:
    PlaybackStartError(Case errorCase, Payload payload)
        : CaseError(errorCase, std::move(payload), describe) {}

  private:
    static std::string describe(Case errorCase, const Payload& pageId) {
        if (errorCase == Case::emptyDocument) {
            return std::string(Derived::emptyDocumentText);
        }
        return playbackPageProblemText(errorCase, pageId.value_or(NodeID()));
    }
};

// `frame`, given on the canvas, relative to the origin of a page whose canvas frame is `pageFrame`; the size
// stays.
Rect inPageCoordinates(const Rect& frame, const Rect& pageFrame) noexcept;

namespace playback {

// One listed page as both players show it.
struct Page {
    NodeID pageId;
    std::string pageName;
    Rect globalFrame;
    // The draw commands of the page and everything below it, in the order of the session's list, moved
    // into page coordinates.
    std::vector<RenderCommand> commands;
};

struct Pages {
    std::vector<Page> pages; // one per listed id, in page order
    // The position in `pages` of the page each node lies on, the pages themselves included.
    std::unordered_map<NodeID, std::size_t> pageIndexByNodeId;

    // None for a node that lies on no listed page.
    std::optional<std::size_t> pageIndexOf(const NodeID& id) const;
};

// Each listed page in page order: it must name a node, that node must be a page, and it must have a layout;
// the first page that fails is returned as the problem. Each page's nodes are walked without recursion,
// each id once, checking every node's listed children before its subtree; a child that names no node throws
// the document's childNotFound as listing the children does. The commands are then bucketed by page in one
// pass over the list.
std::variant<Pages, PlaybackPageProblem> scanPages(const DesignDocument& document,
                                                   const ResolvedLayout& layout,
                                                   const std::vector<RenderCommand>& renderCommands);

// The scanned pages; the first page that cannot be shown throws `Error::of` its problem.
template <class Error>
Pages pagesOrThrow(const DesignDocument& document, const ResolvedLayout& layout,
                   const std::vector<RenderCommand>& renderCommands) {
    std::variant<Pages, PlaybackPageProblem> scan = scanPages(document, layout, renderCommands);
    if (const auto* problem = std::get_if<PlaybackPageProblem>(&scan)) {
        throw Error::of(*problem);
    }
    return std::move(std::get<Pages>(scan));
}

// The position of the first slide or screen that shows the page; none when none does.
template <class Shown>
std::optional<std::size_t> indexShowingPage(const std::vector<Shown>& shown, const NodeID& pageId) {
    const auto found = std::find_if(shown.begin(), shown.end(),
                                    [&pageId](const Shown& entry) { return entry.pageId == pageId; });
    if (found == shown.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - shown.begin());
}

} // namespace playback

} // namespace zentik
