/*
 * Delivers each changed session field to the subscribed callbacks and lets a handle end its own
 * subscription at any moment. The observers object owns the entry list, while handles keep only a
 * weak pointer and a number, so a handle that outlives the observers finds no list and does
 * nothing. Whether a subscription ends by erasing its entry or by emptying it depends on the
 * notifying flag, which the notification sets before its loop and clears after it.
 */
#include "DuzaziDurOred/Session/State/EditorSessionObservation.hpp"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace zentik {

struct EditorSessionObservation::Subscribers {
    struct Entry {
        std::uint64_t id;
        // Shared, so a callback stays alive while it runs even when it ends its own subscription.
        std::shared_ptr<const EditorSessionObserver> callback; // null once the subscription ended
    };

    std::vector<Entry> entries;
    // Starts at 1 because 0 is the id of a handle that observes nothing, so such an id matches no
    // entry.
    std::uint64_t nextId = 1;
    bool isNotifying = false;

    // While notifying, an ended entry is only emptied: removing it would shift the entries still to call.
    void end(std::uint64_t id) noexcept {
        const auto entry =
            std::find_if(entries.begin(), entries.end(), [id](const Entry& each) { return each.id == id; });
        if (entry == entries.end()) {
            return;
        }
        if (isNotifying) {
            entry->callback = nullptr;
        } else {
            entries.erase(entry);
        }
    }

    void removeEnded() {
        std::erase_if(entries, [](const Entry& entry) { return entry.callback == nullptr; });
    }
};

EditorSessionObservation::EditorSessionObservation(std::weak_ptr<Subscribers> subscribers,
                                                   std::uint64_t id) noexcept
    : subscribers_(std::move(subscribers)), id_(id) {}

EditorSessionObservation::EditorSessionObservation(EditorSessionObservation&& other) noexcept
    : subscribers_(std::move(other.subscribers_)), id_(std::exchange(other.id_, 0)) {
    other.subscribers_.reset();
}

EditorSessionObservation& EditorSessionObservation::operator=(EditorSessionObservation&& other) noexcept {
    // Without this test, assigning a handle to itself would end its subscription.
    if (this != &other) {
        // The old subscription has to end before its id is overwritten, or its entry would stay
        // listed with no handle left to end it.
        reset();
        subscribers_ = std::move(other.subscribers_);
        other.subscribers_.reset();
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

EditorSessionObservation::~EditorSessionObservation() {
    reset();
}

void EditorSessionObservation::reset() noexcept {
    // Locking fails once the observers are gone; otherwise it keeps the list alive until the entry
    // has been ended.
    if (const std::shared_ptr<Subscribers> subscribers = subscribers_.lock()) {
        subscribers->end(id_);
    }
    subscribers_.reset();
    id_ = 0;
}

bool EditorSessionObservation::isActive() const noexcept {
    const std::shared_ptr<Subscribers> subscribers = subscribers_.lock();
    return subscribers != nullptr &&
           std::any_of(subscribers->entries.begin(), subscribers->entries.end(),
                       [this](const Subscribers::Entry& entry) { return entry.id == id_ && entry.callback; });
}

EditorSessionObservers::EditorSessionObservers()
    : subscribers_(std::make_shared<EditorSessionObservation::Subscribers>()) {}

EditorSessionObservation EditorSessionObservers::subscribe(EditorSessionObserver callback) {
    // Ids are not reused: after 1, 2 and 3, ending 2 and subscribing again gives 4, so a handle
    // can't reach a later subscriber's entry.
    const std::uint64_t id = subscribers_->nextId++;
    subscribers_->entries.push_back({id, std::make_shared<const EditorSessionObserver>(std::move(callback))});
    return EditorSessionObservation(subscribers_, id);
}

void EditorSessionObservers::notify(EditorSessionField field) {
    EditorSessionObservation::Subscribers& subscribers = *subscribers_;
    // Ends the notification also when a callback throws, against the rule.
    struct NotifyingScope {
        EditorSessionObservation::Subscribers& subscribers;
        explicit NotifyingScope(EditorSessionObservation::Subscribers& subscribers)
            : subscribers(subscribers) {
            subscribers.isNotifying = true;
        }
        // The sweep waits for this point because the loop's indexes are no longer in use.
        ~NotifyingScope() {
            subscribers.isNotifying = false;
            subscribers.removeEnded();
        }
    } scope(subscribers);
    // Entries added by a callback come after `count` and first hear of the next change.
    const std::size_t count = subscribers.entries.size();
    // Goes by index because a callback that subscribes may make the vector reallocate, which would
    // invalidate iterators. With three entries and a fourth added by the first callback, the loop
    // still stops after index 2.
    for (std::size_t index = 0; index < count; ++index) {
        const std::shared_ptr<const EditorSessionObserver> callback = subscribers.entries[index].callback;
        // The first test skips an entry ended earlier in this loop; the second skips an empty
        // function, whose call would throw.
        if (callback && *callback) {
            (*callback)(field);
        }
    }
}

bool EditorSessionObservers::isNotifying() const noexcept {
    return subscribers_->isNotifying;
}

} // namespace zentik
