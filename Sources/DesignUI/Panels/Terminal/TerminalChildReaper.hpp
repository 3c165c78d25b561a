#pragma once

#include <QObject>

#include <cstddef>
#include <memory>
#include <vector>

class QSocketNotifier;
class QTimer;

namespace zentik {

class PtyChild;

// Keeps the children of closed terminals until they have ended and been reaped, so that none stays a zombie
// for the rest of the editor's run. Watches each child's own exit descriptor (or polls it where the system
// has none); never waits for any other child.
class TerminalChildReaper final : public QObject {
    Q_OBJECT

  public:
    explicit TerminalChildReaper(QObject* parent = nullptr);
    ~TerminalChildReaper() override;

    // Reaps the child now when it has ended, else once it ends.
    void adopt(std::unique_ptr<PtyChild> child);
    // Children not yet reaped.
    std::size_t watchedCount() const noexcept { return watched_.size(); }

  private:
    struct Watched {
        std::unique_ptr<PtyChild> child;
        QSocketNotifier* exitNotifier = nullptr;
    };

    void reapEnded();

    std::vector<Watched> watched_;
    QTimer* poll_;
};

} // namespace zentik
