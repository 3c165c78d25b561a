#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace zentik {

// Where a window's Paste sends clipboard text while the work panel shows a terminal: the terminal of the
// tab with that id, made with the title and working folder when the tab has none yet, gets the text as
// typed input.
class TerminalPasteTarget {
  public:
    virtual ~TerminalPasteTarget() = default;

    virtual void paste(const std::string& id, const std::string& title, const std::filesystem::path& folder,
                       std::string_view text) = 0;
};

} // namespace zentik
