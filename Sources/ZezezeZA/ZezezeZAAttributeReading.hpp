#pragma once

#include "DesignDocument/LayoutProperties.hpp"
#include "DesignDocument/NodeType.hpp"
#include "DesignDocument/StyleProperties.hpp"
#include "ZezezeZA/ZezezeZADocument.hpp"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace zentik {

// How the normaliser reads attribute values. A value that cannot be read throws
// ZezezeZAError::invalidAttribute naming the element's tag, the attribute actually read, the value and why.

// An attribute found under one of several alias names.
struct FoundAttribute {
    std::string_view name;
    const std::string* value = nullptr;
};

// The first of `names` the element has, in the order given; none when it has none of them.
std::optional<FoundAttribute> firstPresentAttribute(const ZezezeZAElement& element,
                                                    std::initializer_list<std::string_view> names);

// The raw value, or none when absent.
std::optional<std::string> textAttribute(std::string_view name, const ZezezeZAElement& element);
// The value without white space at either end; none when absent or nothing is left.
std::optional<std::string> trimmedTextAttribute(std::string_view name, const ZezezeZAElement& element);

// Numbers are trimmed; nothing left counts as absent. The whole text must read as a double (signs, fractions,
// exponents, hexadecimal, infinity and not-a-number words).
std::optional<double> optionalDoubleAttribute(std::string_view name, const ZezezeZAElement& element);
// Trimmed; an optional sign and decimal digits within the 64-bit range.
std::optional<std::int64_t> optionalIntAttribute(std::string_view name, const ZezezeZAElement& element);
// Trimmed; absent, empty or "hug" is hug, "fill" is fill, a number is fixed.
Dimension dimensionAttribute(std::string_view name, const ZezezeZAElement& element);

// Enumerations compare the value exactly as written: no trimming, letter case significant.
PositioningMode positioningAttribute(const ZezezeZAElement& element);
LayoutAlignment alignmentAttribute(const ZezezeZAElement& element);
LayoutDistribution distributionAttribute(const ZezezeZAElement& element);
HorizontalConstraint horizontalConstraintAttribute(const ZezezeZAElement& element);
VerticalConstraint verticalConstraintAttribute(const ZezezeZAElement& element);
ImageContentMode contentModeAttribute(const ZezezeZAElement& element);

} // namespace zentik
