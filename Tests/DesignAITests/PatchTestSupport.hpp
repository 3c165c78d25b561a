#pragma once

#include "DesignAI/AIPatch.hpp"
#include "Platform/Json.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>

namespace zentik::test_support {

// The case number of a payload type within AICommand.
template <class P, std::size_t I = 0> constexpr std::size_t caseIndex() {
    if constexpr (std::is_same_v<std::variant_alternative_t<I, AICommand::Payload>, P>) {
        return I;
    } else {
        return caseIndex<P, I + 1>();
    }
}

// A patch holding the given operations (a JSON array of operation objects).
inline std::string patchText(const Json& operations, const std::string& summary = "Change") {
    return Json{{"summary", summary}, {"operations", operations}}.dump();
}

// The single operation of a one-operation patch.
inline AICommand readOperation(const Json& operation) {
    AIPatch patch = readAIPatch(patchText(Json::array({operation})));
    EXPECT_EQ(patch.operations.size(), 1u);
    return patch.operations.at(0);
}

template <class P> P readPayload(const Json& operation) {
    AICommand command = readOperation(operation);
    const P* payload = std::get_if<P>(&command.payload);
    if (payload == nullptr) {
        ADD_FAILURE() << "operation read into case " << command.payload.index() << ": " << operation.dump();
        return P{};
    }
    return *payload;
}

// The error a patch text fails with; fails the test when reading succeeds.
inline std::optional<JsonReadError> readFailure(const std::string& text) {
    try {
        (void)readAIPatch(text);
    } catch (const JsonReadError& error) {
        return error;
    }
    ADD_FAILURE() << "patch read succeeded: " << text;
    return std::nullopt;
}

// The error a one-operation patch fails with.
inline std::optional<JsonReadError> operationFailure(const Json& operation) {
    return readFailure(patchText(Json::array({operation})));
}

// Path of a member of the first operation: operations[0].<key>.
inline JsonPath firstOperationPath(const std::string& key) {
    return JsonPath{std::string("operations"), std::size_t{0}, key};
}

} // namespace zentik::test_support
