#pragma once

#include <functional>
#include <utility>

namespace zentik {

// The two-way binding of an inspector control: `get` reads the current value (from the session, at every
// refresh), `set` writes what the person entered. The section that builds the control decides what the
// setter does; a setter that calls the session drops its refusals through `runDroppingError`, so the
// control shows the unchanged value again and no message.
template <class Value> struct InspectorBinding {
    std::function<Value()> get;
    std::function<void(const Value&)> set;
};

} // namespace zentik
