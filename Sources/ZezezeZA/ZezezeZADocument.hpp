#pragma once

#include "Platform/Text.hpp"

#include <map>
#include <string>
#include <vector>

namespace zentik {

// One element of the markup: its tag as written, its attributes with their raw values, its child elements
// in document order, and all text directly inside it (outside its children), joined and never trimmed.
// Attribute names compare by canonical equivalence, like every other key in the system.
//
// Markup may nest elements as deep as memory allows, so destruction, copying and comparison walk the tree
// with an explicit stack instead of recursing.
struct ZezezeZAElement {
    using Attributes = std::map<CanonicalText, std::string>;

    std::string tag;
    Attributes attributes;
    std::vector<ZezezeZAElement> children;
    std::string text;

    ZezezeZAElement() = default;
    ZezezeZAElement(std::string tag, Attributes attributes, std::vector<ZezezeZAElement> children,
                    std::string text);
    ZezezeZAElement(const ZezezeZAElement& other);
    ZezezeZAElement(ZezezeZAElement&& other) noexcept = default;
    ZezezeZAElement& operator=(const ZezezeZAElement& other);
    ZezezeZAElement& operator=(ZezezeZAElement&& other) noexcept = default;
    ~ZezezeZAElement();

    // The raw value of an attribute; null when the element does not have it.
    const std::string* attribute(const CanonicalText& name) const;

    friend bool operator==(const ZezezeZAElement& lhs, const ZezezeZAElement& rhs);
};

// A parsed markup text: the single top-level element.
struct ZezezeZADocument {
    ZezezeZAElement root;

    friend bool operator==(const ZezezeZADocument&, const ZezezeZADocument&) = default;
};

} // namespace zentik
