#pragma once

#include "DuzaziDurOred/Session/State/LayerTreeItem.hpp"
#include "Platform/EnumText.hpp"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace zentik {

// The layers tab's filter by a row's own hidden and locked flags.
enum class LayerStateFilter { all, visible, hidden, locked, unlocked };

template <> struct EnumTexts<LayerStateFilter> {
    static constexpr std::array<std::string_view, 5> texts{"all", "visible", "hidden", "locked", "unlocked"};
};

// The layers tab's filter by a row's node type.
enum class LayerKindFilter { all, containers, shapes, text, images };

template <> struct EnumTexts<LayerKindFilter> {
    static constexpr std::array<std::string_view, 5> texts{"all", "containers", "shapes", "text", "images"};
};

// The titles the pickers show, in case order.
inline constexpr std::array<std::string_view, 5> layerStateFilterTitles{"All", "Visible", "Hidden", "Locked",
                                                                        "Unlocked"};
inline constexpr std::array<std::string_view, 5> layerKindFilterTitles{"Any", "Containers", "Shapes", "Text",
                                                                       "Images"};

// Only the row's own flags count: the child of a hidden layer is not hidden for this test.
bool matches(const LayerTreeItem& item, LayerStateFilter filter) noexcept;
// Pages, animations and keyframes pass only `all`.
bool matches(const LayerTreeItem& item, LayerKindFilter filter) noexcept;

// What the layers tab narrows its tree by: the search text as typed and the two pickers.
struct LayerFilter {
    std::string query;
    LayerStateFilter state = LayerStateFilter::all;
    LayerKindFilter kind = LayerKindFilter::all;

    bool operator==(const LayerFilter&) const = default;
};

// The test of one row against a filter, the query trimmed and put in its search form once.
class LayerMatcher {
  public:
    explicit LayerMatcher(const LayerFilter& filter);

    // A query of white space only is no query.
    bool isFiltering() const noexcept;
    // The text test (name, else id, else type, else positioning contains the query, letter case ignored) and
    // both pickers.
    bool matches(const LayerTreeItem& item) const;
    bool matchesText(const LayerTreeItem& item) const;

  private:
    std::string needle_;
    LayerStateFilter state_;
    LayerKindFilter kind_;
};

bool isFilteringLayers(const LayerFilter& filter);

// The tree as it is without filtering; otherwise each page with only the rows that match or lead to a match,
// the pages without any left out.
// Takes the tree by value, so a tree that needs no filtering is moved through rather than copied.
std::vector<LayerTreeItem> filteredLayerTree(std::vector<LayerTreeItem> tree, const LayerFilter& filter);

} // namespace zentik
