#pragma once

#include "DuzaziDurOred/Session/Road/EditorStateWriter.hpp"
#include "DuzaziDurOred/Session/State/EditorCreationOptions.hpp"
#include "DuzaziDurOred/Session/State/EditorTools.hpp"

// What the creation tools create with: each tool's options, and whether a one-shot tool stays active after
// use.

namespace zentik {

using CreationDefaultsWriter = EditorStateWriter<EditorStatePart::chrome>;

// EditorSession's operations of the same names.
void setCreationOptions(CreationDefaultsWriter state, EditorCreationOptions options, EditorTool tool);
void setStickyCreation(CreationDefaultsWriter state, bool isSticky, EditorTool tool);

} // namespace zentik
