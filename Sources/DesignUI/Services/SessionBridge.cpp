#include "DesignUI/Services/SessionBridge.hpp"

#include "DuzaziDurOred/Session/EditorSession.hpp"

#include <utility>

namespace zentik {

SessionBridge::SessionBridge(EditorSession& session, QObject* parent)
    : QObject(parent), session_(session),
      observation_(session.observe([this](EditorSessionField field) { collect(field); })) {
    endOfTurn_.setSingleShot(true);
    endOfTurn_.setInterval(0);
    connect(&endOfTurn_, &QTimer::timeout, this, &SessionBridge::emitCollected);
}

SessionBridge::~SessionBridge() = default;

// Runs inside the session's operation: it only notes the field, and the timer fires once the event loop
// is back.
void SessionBridge::collect(EditorSessionField field) noexcept {
    collected_.insert(field);
    if (!endOfTurn_.isActive()) {
        endOfTurn_.start();
    }
}

void SessionBridge::reportCollectedNow() {
    endOfTurn_.stop();
    emitCollected();
}

void SessionBridge::emitCollected() {
    // Taken before emitting: a slot that changes the session starts the next turn's collection.
    const SessionFieldSet fields = std::exchange(collected_, {});
    if (fields.empty() || !isObserving()) {
        return;
    }
    Q_EMIT changed(fields);
}

} // namespace zentik
