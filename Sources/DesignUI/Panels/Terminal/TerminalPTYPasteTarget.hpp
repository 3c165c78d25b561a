#pragma once

#include "DesignUI/Services/TerminalPasteTarget.hpp"

namespace zentik {

class TerminalPTYRegistry;

// Paste into a terminal tab through the registry: the tab's session, made when the tab has none, gets the
// text as typed.
class TerminalPTYPasteTarget final : public TerminalPasteTarget {
  public:
    explicit TerminalPTYPasteTarget(TerminalPTYRegistry& terminals) : terminals_(terminals) {}

    void paste(const std::string& id, const std::string& title, const std::filesystem::path& folder,
               std::string_view text) override;

  private:
    TerminalPTYRegistry& terminals_;
};

} // namespace zentik
