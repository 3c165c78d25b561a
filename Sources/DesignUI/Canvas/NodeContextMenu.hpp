#pragma once

#include <functional>
#include <string>

namespace zentik {

// One entry of a drawn node's context menu: a title and what choosing it does; a separator has neither.
struct NodeContextMenuItem {
    std::string title;
    std::function<void()> choose;

    bool isSeparator() const noexcept { return title.empty(); }
};

} // namespace zentik
