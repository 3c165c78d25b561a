/*
 * Reads typed values out of the string attributes of a markup element. Numbers, integers and
 * dimensions go through trimmedTextAttribute, so a missing and a blank attribute mean the same;
 * enumerations go through firstPresentAttribute, which tries alternative names in order and takes
 * the value untrimmed. Absent attributes give an empty optional or a default, whereas a value that
 * cannot be read ends in failInvalid, which throws an error naming the tag, attribute, value and
 * expected form.
 */
#include "ZezezeZA/ZezezeZAAttributeReading.hpp"

#include "Platform/EnumText.hpp"
#include "Platform/NumberText.hpp"
#include "Platform/Text.hpp"
#include "ZezezeZA/ZezezeZAError.hpp"

#include <cmath>

namespace zentik {

namespace {

constexpr std::string_view kNumberReason = "expected a number";

// Marked as not returning so that the readers below can end with this call and need no return
// value after it.
[[noreturn]] void failInvalid(const ZezezeZAElement& element, std::string_view name, std::string_view value,
                              std::string_view reason) {
    throw ZezezeZAError::invalidAttribute(element.tag, std::string(name), std::string(value),
                                          std::string(reason));
}

// The enumeration case spelled exactly like the value of the first alias present; `absent` when none is.
template <class E>
E enumerationAttribute(const ZezezeZAElement& element, std::initializer_list<std::string_view> names,
                       E absent, std::string_view reason) {
    // Only the first alias present is considered: with alignItems="middle" and align="center" the
    // reading fails on alignItems, and align is not consulted as a fallback.
    const std::optional<FoundAttribute> found = firstPresentAttribute(element, names);
    if (!found) {
        return absent;
    }
    if (const std::optional<E> value = fromText<E>(*found->value)) {
        return *value;
    }
    // Reports the alias the markup really used, not the first one in the list, so the message
    // points at the attribute as written.
    failInvalid(element, found->name, *found->value, reason);
}

// The markup's number reading, kept to finite values: a document cannot store infinity or not-a-number, so
// "inf", "nan" and a literal beyond the double range are refused here rather than when the document is saved.
std::optional<double> finiteNumber(std::string_view text) {
    const std::optional<double> number = parseDouble(text);
    if (!number || !std::isfinite(*number)) {
        return std::nullopt;
    }
    return number;
}

} // namespace

// The order of the names is their precedence. The result carries the pointer the element handed
// out, not a copy of the text, so use it while the element is alive and unchanged. An attribute
// that is present but empty still counts as found.
std::optional<FoundAttribute> firstPresentAttribute(const ZezezeZAElement& element,
                                                    std::initializer_list<std::string_view> names) {
    for (const std::string_view name : names) {
        if (const std::string* value = element.attribute(CanonicalText(name))) {
            return FoundAttribute{name, value};
        }
    }
    return std::nullopt;
}

// Returns the text untouched, with surrounding spaces and even an empty value preserved;
// trimmedTextAttribute is the variant that treats blank as absent.
std::optional<std::string> textAttribute(std::string_view name, const ZezezeZAElement& element) {
    if (const std::string* value = element.attribute(CanonicalText(name))) {
        return *value;
    }
    return std::nullopt;
}

std::optional<std::string> trimmedTextAttribute(std::string_view name, const ZezezeZAElement& element) {
    const std::string* value = element.attribute(CanonicalText(name));
    if (value == nullptr) {
        return std::nullopt;
    }
    std::string text = trimmed(*value);
    // Blank is folded into absent here, which also guarantees callers at least one character
    // whenever they get a text.
    if (text.empty()) {
        return std::nullopt;
    }
    return text;
}

std::optional<double> optionalDoubleAttribute(std::string_view name, const ZezezeZAElement& element) {
    const std::optional<std::string> text = trimmedTextAttribute(name, element);
    if (!text) {
        return std::nullopt;
    }
    if (const std::optional<double> number = finiteNumber(*text)) {
        return number;
    }
    // The message quotes the trimmed text, as that is what was tried as a number.
    failInvalid(element, name, *text, kNumberReason);
}

// Separates "not set" from "set wrongly": blank or missing gives no value, anything else must be a
// whole number or it throws. Looking at the first character is valid because the trimmed text is
// never empty.
std::optional<std::int64_t> optionalIntAttribute(std::string_view name, const ZezezeZAElement& element) {
    const std::optional<std::string> text = trimmedTextAttribute(name, element);
    if (!text) {
        return std::nullopt;
    }
    // Only a sign and ASCII digits: the parser below would also accept other forms.
    const std::string_view digits = (text->front() == '+' || text->front() == '-')
                                        ? std::string_view(*text).substr(1)
                                        : std::string_view(*text);
    // A lone "+" leaves nothing after the sign and is refused by the emptiness test. "-12" leaves
    // "12" and goes on, while "1.5" is stopped by the dot.
    const bool onlyDigits =
        !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
    if (onlyDigits) {
        // Parses the full text, sign included, not just the digits. If the parser gives no number,
        // control falls through to the same failure as for malformed text.
        if (const std::optional<std::int64_t> number = parseInt64(*text)) {
            return number;
        }
    }
    failInvalid(element, name, *text, "expected an integer");
}

// Missing, blank and "hug" all give a hugging dimension, so an element without a size attribute
// takes its size from its content. The keywords are compared after trimming, so " fill " is
// accepted, but case matters and "Fill" is refused.
Dimension dimensionAttribute(std::string_view name, const ZezezeZAElement& element) {
    const std::optional<std::string> text = trimmedTextAttribute(name, element);
    if (!text || *text == "hug") {
        return Dimension::hug();
    }
    if (*text == "fill") {
        return Dimension::fill();
    }
    if (const std::optional<double> number = finiteNumber(*text)) {
        return Dimension::fixed(*number);
    }
    failInvalid(element, name, *text, "expected a number, 'fill', or 'hug'");
}

PositioningMode positioningAttribute(const ZezezeZAElement& element) {
    return enumerationAttribute(element, {"positioning"}, PositioningMode::inFlow,
                                "expected 'inFlow', 'absolute', or 'overlay'");
}

// Both spellings are accepted, and alignItems wins when an element has both.
LayoutAlignment alignmentAttribute(const ZezezeZAElement& element) {
    return enumerationAttribute(element, {"alignItems", "align"}, LayoutAlignment::start,
                                "expected 'start', 'center', or 'end'");
}

LayoutDistribution distributionAttribute(const ZezezeZAElement& element) {
    return enumerationAttribute(element, {"justifyContent", "justify", "distribution"},
                                LayoutDistribution::start,
                                "expected 'start', 'center', 'end', or 'spaceBetween'");
}

HorizontalConstraint horizontalConstraintAttribute(const ZezezeZAElement& element) {
    return enumerationAttribute(element, {"horizontalConstraint", "constraintX"}, HorizontalConstraint::left,
                                "expected 'left', 'right', 'center', or 'scale'");
}

VerticalConstraint verticalConstraintAttribute(const ZezezeZAElement& element) {
    return enumerationAttribute(element, {"verticalConstraint", "constraintY"}, VerticalConstraint::top,
                                "expected 'top', 'bottom', 'center', or 'scale'");
}

// Written out by hand because two of the modes have a second spelling that the exact enumeration
// lookup is not relied on for: "contain" means fit and "cover" means fill. As an attribute name,
// "fit" is an alias of contentMode, so fit="cover" gives fill, and contentMode="stretch" beside it
// would take precedence.
ImageContentMode contentModeAttribute(const ZezezeZAElement& element) {
    const std::optional<FoundAttribute> found = firstPresentAttribute(element, {"contentMode", "fit"});
    if (!found) {
        return ImageContentMode::fit;
    }
    const std::string& value = *found->value;
    if (value == "fit" || value == "contain") {
        return ImageContentMode::fit;
    }
    if (value == "fill" || value == "cover") {
        return ImageContentMode::fill;
    }
    if (value == "stretch") {
        return ImageContentMode::stretch;
    }
    failInvalid(element, found->name, value, "expected 'fit', 'fill', or 'stretch'");
}

} // namespace zentik
