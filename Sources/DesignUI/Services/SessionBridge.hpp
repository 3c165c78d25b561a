#pragma once

#include "DesignUI/Services/SessionFieldSet.hpp"
#include "DuzaziDurOred/Session/State/EditorSessionObservation.hpp"

#include <QObject>
#include <QTimer>

#include <functional>
#include <type_traits>
#include <utility>

namespace zentik {

class EditorSession;

// An editor window's view of its session's changes. The session reports each field as it stores it, in the
// middle of an operation; the bridge collects the fields and emits `changed` once per event-loop turn, with
// every field changed since the last emission. Widgets read the session from there, so none sees half an
// operation or re-enters the session from its notification. An assignment of an equal value is no change.
//
// Ownership: the window owns its session and its bridge and declares the session first, so the bridge is
// destroyed first and ends its subscription; the session never calls it again. The other order is safe
// too: a bridge whose session is gone drops what it collected and emits nothing more (its `session()` must
// not be used then).
class SessionBridge final : public QObject {
    Q_OBJECT

  public:
    explicit SessionBridge(EditorSession& session, QObject* parent = nullptr);
    ~SessionBridge() override;
    SessionBridge(const SessionBridge&) = delete;
    SessionBridge& operator=(const SessionBridge&) = delete;

    EditorSession& session() const noexcept { return session_; }
    // False once the session is destroyed.
    bool isObserving() const noexcept { return observation_.isActive(); }

    // Calls `slot` after every emission that names one of `fields`, while both the bridge and `receiver`
    // live. `slot` is a member function of the receiver or any callable; it takes nothing or the watched
    // fields that changed. Disconnect through the returned connection.
    template <typename Receiver, typename Slot>
    QMetaObject::Connection watch(SessionFieldSet fields, Receiver* receiver, Slot slot);

    // Emits what was collected now rather than at the end of the turn: for a caller whose operation has ended
    // and whose window's next paint must show all of it, not the widgets' state from before.
    void reportCollectedNow();

  Q_SIGNALS:
    void changed(const zentik::SessionFieldSet& fields);

  private:
    void collect(EditorSessionField field) noexcept;
    void emitCollected();

    EditorSession& session_;
    SessionFieldSet collected_;
    QTimer endOfTurn_;
    // Last, so that the subscription ends before anything it writes to is destroyed.
    EditorSessionObservation observation_;
};

namespace session_bridge {

template <typename Receiver, typename Slot>
void callWatcher(Receiver* receiver, Slot& slot, const SessionFieldSet& fields) {
    if constexpr (std::is_member_function_pointer_v<Slot>) {
        if constexpr (std::is_invocable_v<Slot, Receiver*, const SessionFieldSet&>) {
            std::invoke(slot, receiver, fields);
        } else {
            std::invoke(slot, receiver);
        }
    } else if constexpr (std::is_invocable_v<Slot&, const SessionFieldSet&>) {
        std::invoke(slot, fields);
    } else {
        std::invoke(slot);
    }
}

} // namespace session_bridge

template <typename Receiver, typename Slot>
QMetaObject::Connection SessionBridge::watch(SessionFieldSet fields, Receiver* receiver, Slot slot) {
    static_assert(std::is_base_of_v<QObject, Receiver>,
                  "a watcher is a QObject, so its death disconnects it");
    // The receiver is the connection's context: Qt disconnects it when the receiver is destroyed.
    return connect(this, &SessionBridge::changed, receiver,
                   [fields, receiver, slot = std::move(slot)](const SessionFieldSet& changedFields) mutable {
                       const SessionFieldSet watched = changedFields & fields;
                       if (!watched.empty()) {
                           session_bridge::callWatcher(receiver, slot, watched);
                       }
                   });
}

} // namespace zentik
