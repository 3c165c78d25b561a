#pragma once

#include "DesignUI/Panels/Terminal/TerminalChildReaper.hpp"

#include <QObject>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace zentik {

class TerminalPTYSession;

// The live terminal sessions, keyed by terminal tab id and shared by every editor window of the program;
// tab ids are unique, so windows never share an entry. A session stays until its tab is closed.
class TerminalPTYRegistry final : public QObject {
    Q_OBJECT

  public:
    using Sessions = std::map<std::string, std::unique_ptr<TerminalPTYSession>>;

    explicit TerminalPTYRegistry(QObject* parent = nullptr);
    ~TerminalPTYRegistry() override;

    // The program's registry, kept for the whole run.
    static TerminalPTYRegistry& shared();

    // The session stored under `id`; else a new one, made with the title and folder, stored and returned.
    // For a stored session the title and folder are ignored.
    TerminalPTYSession& session(const std::string& id, const std::string& title,
                                const std::filesystem::path& cwdURL);
    const Sessions& sessions() const noexcept { return sessions_; }
    // Removes the session (its view and screen go with it); its child is kept until it has ended.
    void remove(const std::string& id);
    // What closing a terminal tab does to its session: the child is terminated, then the session removed.
    // Nothing when the tab has no session.
    void terminateAndRemove(const std::string& id);

    const TerminalChildReaper& reaper() const noexcept { return *reaper_; }

  private:
    Sessions sessions_;
    TerminalChildReaper* reaper_;
};

} // namespace zentik
