#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <utility>

namespace zentik::test_support {

// The error of type E that `action` throws; none (and a test failure) when it returns or throws something
// else.
template <class E, class Action> std::optional<E> thrownBy(Action&& action) {
    try {
        std::forward<Action>(action)();
    } catch (const E& error) {
        return error;
    } catch (...) {
        ADD_FAILURE() << "another kind of error was thrown";
        return std::nullopt;
    }
    ADD_FAILURE() << "nothing was thrown";
    return std::nullopt;
}

} // namespace zentik::test_support
