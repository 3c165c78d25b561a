/*
 * Supplies the starting style of each creation tool and filters proposed styles before they are
 * kept. The defaults are function-local statics made by one helper, so their shared values are set
 * in a single place. The filter works field by field, so one bad number does not discard the rest
 * of a proposal.
 */
#include "DuzaziDurOred/Session/State/EditorCreationOptions.hpp"

#include <cmath>
#include <utility>

namespace zentik {

namespace {

// Every default shares the stroke width, text size and weight and the image fit; only paints and the
// corner radius differ.
EditorCreationOptions creationDefaults(std::optional<Paint> fill, std::optional<Paint> stroke,
                                       double cornerRadius) {
    // The values follow the field order of the struct: stroke width 1, the corner radius, text
    // size 32, weight 700. Several neighbours are doubles, so swapping two of them would still
    // compile.
    return EditorCreationOptions{std::move(fill),      std::move(stroke), 1, cornerRadius, 32, 700,
                                 ImageContentMode::fit};
}

} // namespace

const EditorCreationOptions& EditorCreationOptions::defaultFrame() {
    // The only default with a stroke; the others leave it absent.
    static const EditorCreationOptions options =
        creationDefaults(Paint::solid("#FFFFFF"), Paint::solid("#CBD5E1"), 12);
    return options;
}

const EditorCreationOptions& EditorCreationOptions::defaultRectangle() {
    static const EditorCreationOptions options = creationDefaults(Paint::solid("#2563EB"), std::nullopt, 12);
    return options;
}

const EditorCreationOptions& EditorCreationOptions::defaultEllipse() {
    static const EditorCreationOptions options = creationDefaults(Paint::solid("#38BDF8"), std::nullopt, 0);
    return options;
}

const EditorCreationOptions& EditorCreationOptions::defaultText() {
    static const EditorCreationOptions options = creationDefaults(Paint::solid("#0F172A"), std::nullopt, 12);
    return options;
}

const EditorCreationOptions& EditorCreationOptions::defaultImage() {
    // No fill and no stroke, so a new image starts without a paint of its own.
    static const EditorCreationOptions options = creationDefaults(std::nullopt, std::nullopt, 12);
    return options;
}

EditorCreationOptions withFiniteValues(EditorCreationOptions proposed, const EditorCreationOptions& kept) {
    // Generic because the fields differ in type: optional paints and plain doubles share the same
    // rule.
    const auto keepUnlessFinite = [](auto& value, const auto& keptValue, bool isFinite) {
        if (!isFinite) {
            value = keptValue;
        }
    };
    // An absent paint counts as finite, so a proposal that clears the fill is kept rather than
    // undone by the old fill.
    keepUnlessFinite(proposed.fill, kept.fill, !proposed.fill || proposed.fill->isFinite());
    keepUnlessFinite(proposed.stroke, kept.stroke, !proposed.stroke || proposed.stroke->isFinite());
    keepUnlessFinite(proposed.strokeWidth, kept.strokeWidth, std::isfinite(proposed.strokeWidth));
    keepUnlessFinite(proposed.cornerRadius, kept.cornerRadius, std::isfinite(proposed.cornerRadius));
    // Text weight and image mode need no check, as an integer and an enum cannot be NaN or
    // infinite. With a kept stroke width of 1, a proposal of stroke width NaN and text size 40
    // comes out as 1 and 40. The values of kept are used as they are, so they must be finite
    // already.
    keepUnlessFinite(proposed.textSize, kept.textSize, std::isfinite(proposed.textSize));
    return proposed;
}

} // namespace zentik
