#pragma once

#include "DesignDocument/StyleProperties.hpp"

#include <cstdint>
#include <optional>

namespace zentik {

// The style a creation tool gives to the node it creates. The session keeps one per creation tool, seeded
// from the named defaults; the select, move, comment and pan tools create nothing and have none.
struct EditorCreationOptions {
    std::optional<Paint> fill;
    std::optional<Paint> stroke;
    double strokeWidth = 0;
    double cornerRadius = 0;
    double textSize = 0;
    std::int64_t textWeight = 0;
    ImageContentMode imageContentMode = ImageContentMode::fit;

    // Built once on first use and never changed.
    static const EditorCreationOptions& defaultFrame();
    static const EditorCreationOptions& defaultRectangle();
    static const EditorCreationOptions& defaultEllipse();
    static const EditorCreationOptions& defaultText();
    static const EditorCreationOptions& defaultImage();

    friend bool operator==(const EditorCreationOptions&, const EditorCreationOptions&) = default;
};

// `proposed` with each number or paint that is infinite or NaN replaced by the one of `kept`: such a value
// would reach every node the tool creates, and no project file can hold it.
EditorCreationOptions withFiniteValues(EditorCreationOptions proposed, const EditorCreationOptions& kept);

} // namespace zentik
