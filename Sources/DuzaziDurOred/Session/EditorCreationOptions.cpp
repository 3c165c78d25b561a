/*
 * Supplies the starting options per creation tool; each accessor builds its value through one
 * helper on first use and returns the same object afterwards.
 */
#include "DuzaziDurOred/Session/EditorCreationOptions.hpp"

#include <utility>

namespace zentik {

namespace {

// Every default shares the stroke width, text size and weight and the image fit; only paints and the
// corner radius differ.
EditorCreationOptions creationDefaults(std::optional<Paint> fill, std::optional<Paint> stroke,
                                       double cornerRadius) {
    // Values are matched by position and several are plain numbers, so a new or reordered member
    // in EditorCreationOptions has to be followed here.
    return EditorCreationOptions{std::move(fill),      std::move(stroke), 1, cornerRadius, 32, 700,
                                 ImageContentMode::fit};
}

} // namespace

const EditorCreationOptions& EditorCreationOptions::defaultFrame() {
    // A function-local static is initialised once, even with several threads calling, and the
    // returned reference stays valid until the program ends.
    static const EditorCreationOptions options =
        creationDefaults(Paint::solid("#FFFFFF"), Paint::solid("#CBD5E1"), 12);
    return options;
}

const EditorCreationOptions& EditorCreationOptions::defaultRectangle() {
    static const EditorCreationOptions options = creationDefaults(Paint::solid("#2563EB"), std::nullopt, 12);
    return options;
}

const EditorCreationOptions& EditorCreationOptions::defaultEllipse() {
    // Radius 0, since an ellipse has no corners to round.
    static const EditorCreationOptions options = creationDefaults(Paint::solid("#38BDF8"), std::nullopt, 0);
    return options;
}

const EditorCreationOptions& EditorCreationOptions::defaultText() {
    static const EditorCreationOptions options = creationDefaults(Paint::solid("#0F172A"), std::nullopt, 12);
    return options;
}

const EditorCreationOptions& EditorCreationOptions::defaultImage() {
    static const EditorCreationOptions options = creationDefaults(std::nullopt, std::nullopt, 12);
    return options;
}

} // namespace zentik
