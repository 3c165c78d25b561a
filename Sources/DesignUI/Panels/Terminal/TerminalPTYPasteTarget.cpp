/*
 * Hands pasted text to the session stored under the tab's id, whose title and folder count only
 * when that session is new.
 */
#include "DesignUI/Panels/Terminal/TerminalPTYPasteTarget.hpp"

#include "DesignUI/Panels/Terminal/TerminalPTYRegistry.hpp"
#include "DesignUI/Panels/Terminal/TerminalPTYSession.hpp"

namespace zentik {

void TerminalPTYPasteTarget::paste(const std::string& id, const std::string& title,
                                   const std::filesystem::path& folder, std::string_view text) {
    terminals_.session(id, title, folder).pasteText(text);
}

} // namespace zentik
