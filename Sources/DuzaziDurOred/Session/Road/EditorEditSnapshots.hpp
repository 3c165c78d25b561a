#pragma once

#include "DesignAnimation/DesignAnimation.hpp"
#include "DesignPersistence/ComponentStore.hpp"
#include "DesignPrototype/PrototypeStore.hpp"
#include "DuzaziDurOred/Session/Road/SnapshotHistory.hpp"

#include <vector>

namespace zentik {

// The side stores' histories: the session keeps one for animations, prototype flows and components; nothing
// outside it sees them.
using AnimationEditSnapshot = EditSnapshot<std::vector<DesignAnimation>>;
using PrototypeEditSnapshot = EditSnapshot<PrototypeStore>;
using ComponentEditSnapshot = EditSnapshot<ComponentStore>;

using AnimationHistory = SnapshotHistory<std::vector<DesignAnimation>>;
using PrototypeHistory = SnapshotHistory<PrototypeStore>;
using ComponentHistory = SnapshotHistory<ComponentStore>;

} // namespace zentik
