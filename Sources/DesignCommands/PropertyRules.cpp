/*
 * Judges style and layout numbers and answers with the first broken rule as a sentence, or with
 * nothing when all hold. Full property sets are first reduced to optional values, either all the
 * stored ones or only those that differ from the current ones, and the problem functions skip
 * whatever is absent. Reporting is left to the caller: the style and stroke commands wrap the
 * sentence in an invalidStyle error.
 */
#include "DesignCommands/PropertyRules.hpp"

#include "Platform/NumberText.hpp"

#include <string_view>

namespace zentik {

namespace {

// Font weights run from thin to black on the 1 to 1000 scale that fonts and SVG share.
constexpr std::int64_t heaviestFontWeight = 1000;

// Comparisons are written so that a NaN breaks the rule too.
bool isNonNegative(double value) {
    return value >= 0;
}

bool isPositive(double value) {
    return value > 0;
}

bool isDrawable(double value) {
    // Tests the upper end only, so -5 passes; the callers here rule out negative values first.
    return value <= largestDrawableMagnitude;
}

std::string atMostLargest(std::string_view name) {
    // The cast prints the limit as a whole number, without decimals.
    return std::string(name) + " must be less than or equal to " +
           integerText(static_cast<std::int64_t>(largestDrawableMagnitude)) + ".";
}

bool hasNonNegativeSides(const Insets& padding) {
    // One negative or NaN side is enough to refuse the padding.
    return isNonNegative(padding.top) && isNonNegative(padding.leading) && isNonNegative(padding.bottom) &&
           isNonNegative(padding.trailing);
}

// A fixed dimension needs a positive, drawable length; fill and hug carry none.
std::optional<std::string> dimensionProblem(const Dimension& dimension, std::string_view name) {
    const std::optional<double> length = dimension.fixedValue();
    if (!length) {
        return std::nullopt;
    }
    if (!isPositive(*length)) {
        return std::string(name) + " fixed value must be greater than 0.";
    }
    if (!isDrawable(*length)) {
        // The longer name becomes the subject, as in "width fixed value must be less than or equal
        // to" and the limit.
        return atMostLargest(std::string(name) + " fixed value");
    }
    return std::nullopt;
}

template <class T> std::optional<T> ifChanged(const T& value, const T& current) {
    // NaN is unequal even to itself, so it always counts as changed and goes on to be judged.
    if (value == current) {
        return std::nullopt;
    }
    return value;
}

// Serves fields that are already optional, so the result is not an optional inside an optional.
// Clearing a field gives the same empty result as leaving it unchanged, so a cleared value is not
// judged.
template <class T>
std::optional<T> ifChanged(const std::optional<T>& value, const std::optional<T>& current) {
    if (value == current) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<std::string> styleValuesProblem(const StyleValues& values) {
    // The order of the tests decides what is reported: with opacity -1 and font size 0, only the
    // opacity is named. Both ends, 0 and 1, are allowed, and the negated form makes NaN fail.
    if (values.opacity && !(*values.opacity >= 0 && *values.opacity <= 1)) {
        return "opacity must be between 0 and 1.";
    }
    if (values.cornerRadius && !isNonNegative(*values.cornerRadius)) {
        return "cornerRadius must be greater than or equal to 0.";
    }
    if (values.strokeWidth) {
        if (!isNonNegative(*values.strokeWidth)) {
            return "strokeWidth must be greater than or equal to 0.";
        }
        if (!isDrawable(*values.strokeWidth)) {
            return atMostLargest("strokeWidth");
        }
    }
    if (values.fontSize) {
        if (!isPositive(*values.fontSize)) {
            return "fontSize must be greater than 0.";
        }
        if (!isDrawable(*values.fontSize)) {
            return atMostLargest("fontSize");
        }
    }
    if (values.fontWeight) {
        if (*values.fontWeight <= 0) {
            return "fontWeight must be greater than 0.";
        }
        // A weight of 1000 passes and 1001 is refused.
        if (*values.fontWeight > heaviestFontWeight) {
            return "fontWeight must be less than or equal to " + integerText(heaviestFontWeight) + ".";
        }
    }
    return std::nullopt;
}

std::optional<std::string> layoutValuesProblem(const LayoutValues& values) {
    if (values.gap && !isNonNegative(*values.gap)) {
        return "gap must be greater than or equal to 0.";
    }
    if (values.padding && !hasNonNegativeSides(*values.padding)) {
        return "padding values must be greater than or equal to 0.";
    }
    if (values.width) {
        // Returns only when there is a problem, so a good width still lets the height be judged.
        if (std::optional<std::string> problem = dimensionProblem(*values.width, "width")) {
            return problem;
        }
    }
    if (values.height) {
        return dimensionProblem(*values.height, "height");
    }
    return std::nullopt;
}

std::optional<std::string> imageScaleProblem(double scale) {
    if (!isPositive(scale)) {
        return "scale must be greater than 0.";
    }
    if (!isDrawable(scale)) {
        return atMostLargest("scale");
    }
    return std::nullopt;
}

StyleValues storedStyleValues(const StyleProperties& style) {
    // Designated initializers must follow the order in which the struct declares its fields.
    return {
        .opacity = style.opacity,
        .cornerRadius = style.cornerRadius,
        .strokeWidth = style.strokeWidth,
        .fontSize = style.fontSize,
        .fontWeight = style.fontWeight,
    };
}

LayoutValues storedLayoutValues(const LayoutProperties& layout) {
    return {.gap = layout.gap, .padding = layout.padding, .width = layout.width, .height = layout.height};
}

StyleValues changedStyleValues(const StyleProperties& style, const StyleProperties& current) {
    // A field added to StyleValues must be compared here too, or its changes go unjudged.
    return {
        .opacity = ifChanged(style.opacity, current.opacity),
        .cornerRadius = ifChanged(style.cornerRadius, current.cornerRadius),
        .strokeWidth = ifChanged(style.strokeWidth, current.strokeWidth),
        .fontSize = ifChanged(style.fontSize, current.fontSize),
        .fontWeight = ifChanged(style.fontWeight, current.fontWeight),
    };
}

LayoutValues changedLayoutValues(const LayoutProperties& layout, const LayoutProperties& current) {
    // Padding is compared as one value, so changing only the top side puts all four sides to the
    // test.
    return {
        .gap = ifChanged(layout.gap, current.gap),
        .padding = ifChanged(layout.padding, current.padding),
        .width = ifChanged(layout.width, current.width),
        .height = ifChanged(layout.height, current.height),
    };
}

LayoutValues spacingValues(const LayoutValues& values) {
    // Width and height stay empty, so layoutValuesProblem skips them when given this result.
    return {.gap = values.gap, .padding = values.padding};
}

bool isPositivePageLength(const Dimension& length) {
    const std::optional<double> fixed = length.fixedValue();
    // A length that is not fixed passes; a fixed 0 or NaN does not, and no upper limit applies.
    return !fixed || isPositive(*fixed);
}

} // namespace zentik
