#pragma once

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

namespace zentik {

// Work a window starts off its thread that must not hold the window when it goes: a Git start runs on while
// its window closes, so closing never waits for it, and the program waits for it at its end instead. One per
// program, living on the program's thread, which every finished work's result reaches.
class ProgramThreads final : public QObject {
  public:
    // What to do on the program's thread once the work is done.
    using Result = std::function<void()>;

    ProgramThreads() = default;
    // Waits for the work still running.
    ~ProgramThreads() override;
    ProgramThreads(const ProgramThreads&) = delete;
    ProgramThreads& operator=(const ProgramThreads&) = delete;

    // Runs `work` on a thread of its own; the result it returns runs on the program's thread unless `owner`
    // has gone by then. The work must not touch `owner`: it may outlive it.
    void run(QObject& owner, std::function<Result()> work);
    // True while work `owner` started has not handed over its result.
    bool isRunning(const QObject& owner) const;
    // Waits for all the work still running; results not handed over yet are dropped.
    void waitForAll();

  private:
    struct Running {
        std::uint64_t id;
        QPointer<QObject> owner;
        std::thread thread;
    };
    void finish(std::uint64_t id, const Result& result);

    std::uint64_t nextId_ = 0;
    std::vector<Running> running_;
};

// Lowers the calling thread's scheduling priority below the window's, and that of the processes it starts
// after, so that long work on two busy cores leaves the window's keys and paints their share. Only the
// thread is lowered, never the program.
void runCallingThreadBehindTheWindow();

} // namespace zentik
