#pragma once

#include "DesignAnimation/DesignAnimation.hpp"
#include "DesignPersistence/ComponentStore.hpp"
#include "DesignPrototype/PrototypeStore.hpp"

#include <vector>

namespace zentik {

// One step of a side store's undo history: the whole store before and after one edit. The session keeps
// these for animations, prototype flows and components; nothing outside it sees them.
template <class Store> struct EditSnapshot {
    Store before;
    Store after;

    friend bool operator==(const EditSnapshot&, const EditSnapshot&) = default;
};

using AnimationEditSnapshot = EditSnapshot<std::vector<DesignAnimation>>;
using PrototypeEditSnapshot = EditSnapshot<PrototypeStore>;
using ComponentEditSnapshot = EditSnapshot<ComponentStore>;

} // namespace zentik
