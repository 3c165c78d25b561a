#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "DesignPrototype/PrototypeStore.hpp"

// What the editor's link lists and the prototype player share: the flow a store without flows stands for,
// and the order of the links on one page.

namespace zentik {

// The store's active flow; without flows, an unsaved "main" flow named "Main flow" that starts on the
// document's first page and has no links.
PrototypeFlow activeOrDefaultFlow(const PrototypeStore& store, const DesignDocument& document);

// Links by order, then by id. Use it with std::stable_sort.
struct LinkOrder {
    bool operator()(const PrototypeConnection& left, const PrototypeConnection& right) const noexcept {
        if (left.order != right.order) {
            return left.order < right.order;
        }
        return left.id < right.id;
    }
    bool operator()(const PrototypeConnection* left, const PrototypeConnection* right) const noexcept {
        return (*this)(*left, *right);
    }
};

} // namespace zentik
