#pragma once

#include "DesignAI/AIPatch.hpp"
#include "DesignAI/AIPatchProcessor.hpp"
#include "Fixtures/DocumentFixtures.hpp"
#include "PatchTestSupport.hpp"
#include "Platform/Clock.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <exception>
#include <string>
#include <utility>
#include <vector>

namespace zentik::test_support {

// 2024-03-05T07:08:09Z
inline const FixedClock fixedClock(std::chrono::sys_days(std::chrono::year(2024) / 3 / 5) +
                                   std::chrono::hours(7) + std::chrono::minutes(8) + std::chrono::seconds(9));
inline const std::string fixedUUID = "0A1B2C3D-4E5F-4A6B-8C7D-8E9FA0B1C2D3";

inline AIPatchProcessor fixedProcessor() {
    return AIPatchProcessor(fixedClock, [] { return fixedUUID; });
}

inline AIPatch patchOf(const Json& operations, const std::string& summary = "Change") {
    return readAIPatch(patchText(operations, summary));
}

// The text of the error `action` throws; fails the test when it throws nothing.
template <class Action> std::string errorText(Action&& action) {
    try {
        std::forward<Action>(action)();
    } catch (const std::exception& error) {
        return error.what();
    }
    ADD_FAILURE() << "no error was thrown";
    return {};
}

// The ids of a node's children, in order.
inline std::vector<std::string> childIds(const DesignDocument& document, const std::string& id) {
    std::vector<std::string> ids;
    if (const DesignNode* node = document.find(NodeID(id))) {
        for (const NodeID& child : node->children) {
            ids.push_back(child.rawValue());
        }
    }
    return ids;
}

// A fixed page with `children` under it, each a fixed frame named as its id.
inline DesignDocument pageWithFrames(const std::vector<std::string>& children,
                                     const std::string& pageId = "page-1") {
    DesignDocument document = DesignDocument::empty("0.1");
    test_support::addRootPage(document, test_support::makePage(pageId));
    for (const std::string& child : children) {
        test_support::attach(document, NodeID(pageId), test_support::makeNode(child, NodeType::frame));
    }
    return document;
}

} // namespace zentik::test_support
