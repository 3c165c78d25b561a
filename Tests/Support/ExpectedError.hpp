#pragma once

#include <gtest/gtest.h>

#include <string>

namespace zentik::test_support {

// Runs `action` and checks that it throws exactly `expected`, with `text` as its message when one is given.
template <class Error, class Action>
void expectThrown(Action&& action, const Error& expected, const char* text = nullptr) {
    try {
        action();
        ADD_FAILURE() << "no error";
    } catch (const Error& error) {
        EXPECT_EQ(error, expected);
        if (text != nullptr) {
            EXPECT_EQ(std::string(error.what()), text);
        }
    }
}

} // namespace zentik::test_support
