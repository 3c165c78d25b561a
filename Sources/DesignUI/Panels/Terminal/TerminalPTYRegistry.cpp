#include "DesignUI/Panels/Terminal/TerminalPTYRegistry.hpp"

#include "DesignUI/Panels/Terminal/PtyChild.hpp"
#include "DesignUI/Panels/Terminal/TerminalPTYSession.hpp"
#include "DesignUI/Panels/Terminal/TerminalView.hpp"

#include <utility>

namespace zentik {

TerminalPTYRegistry::TerminalPTYRegistry(QObject* parent)
    : QObject(parent), reaper_(new TerminalChildReaper(this)) {}

// The sessions' views go before the reaper and the application they belong to.
TerminalPTYRegistry::~TerminalPTYRegistry() {
    sessions_.clear();
}

TerminalPTYRegistry& TerminalPTYRegistry::shared() {
    // Kept for the whole run; its shells get the hang-up when the program's terminals close at its end.
    static auto* registry = new TerminalPTYRegistry;
    return *registry;
}

TerminalPTYSession& TerminalPTYRegistry::session(const std::string& id, const std::string& title,
                                                 const std::filesystem::path& cwdURL) {
    std::unique_ptr<TerminalPTYSession>& entry = sessions_[id];
    if (!entry) {
        entry = std::make_unique<TerminalPTYSession>(id, title, cwdURL);
    }
    return *entry;
}

void TerminalPTYRegistry::remove(const std::string& id) {
    const auto found = sessions_.find(id);
    if (found == sessions_.end()) {
        return;
    }
    const std::unique_ptr<TerminalPTYSession> removed = std::move(found->second);
    sessions_.erase(found);
    reaper_->adopt(removed->terminalView().takeChild());
}

void TerminalPTYRegistry::terminateAndRemove(const std::string& id) {
    const auto found = sessions_.find(id);
    if (found == sessions_.end()) {
        return;
    }
    found->second->terminalView().terminate();
    remove(id);
}

} // namespace zentik
