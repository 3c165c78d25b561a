#include "DesignUI/Panels/Terminal/TerminalSize.hpp"

#include <algorithm>

namespace zentik {

TerminalSize usableTerminalSize(std::optional<TerminalSize> size) {
    if (!size) {
        return unlaidTerminalSize;
    }
    return {std::clamp(size->columns, minimumTerminalSize.columns, maximumTerminalSize.columns),
            std::clamp(size->rows, minimumTerminalSize.rows, maximumTerminalSize.rows)};
}

} // namespace zentik
