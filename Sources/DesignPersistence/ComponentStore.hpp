#pragma once

#include "DesignDocument/DesignNode.hpp"
#include "Platform/Json.hpp"
#include "Platform/JsonEncoder.hpp"
#include "Platform/Text.hpp"

#include <string>
#include <vector>

namespace zentik {

// A reusable component: a stored copy of a node subtree. Its nodes are not part of the document; they keep
// the ids, parent links and child lists they had when the component was made, whatever the document holds
// now.
struct ComponentDefinition {
    CanonicalText id; // unique by convention only
    std::string name;
    DesignNode rootNode;
    std::vector<DesignNode> descendants; // the other nodes of the subtree, in the order they were collected

    friend bool operator==(const ComponentDefinition&, const ComponentDefinition&) = default;
};

// The project's component definitions, in the order the inspector lists them. The editor appends to
// `definitions` directly; the store adds no rules of its own.
struct ComponentStore {
    std::vector<ComponentDefinition> definitions;

    static ComponentStore empty() { return {}; }

    // The first definition in store order whose id equals `id` (no trimming, no case folding); null when
    // none has it. Points into this store.
    const ComponentDefinition* operator[](const CanonicalText& id) const noexcept;

    friend bool operator==(const ComponentStore&, const ComponentStore&) = default;
};

void toJSON(JsonEncoder& json, const ComponentDefinition& definition);
void toJSON(JsonEncoder& json, const ComponentStore& store);
Json toJSON(const ComponentDefinition& definition);
Json toJSON(const ComponentStore& store);

// Every member is required ("descendants" may be an empty array); members not named are ignored.
template <> ComponentDefinition fromJSON<ComponentDefinition>(const JsonReader& reader);
// "definitions" is required whenever a store object is present.
template <> ComponentStore fromJSON<ComponentStore>(const JsonReader& reader);

} // namespace zentik
