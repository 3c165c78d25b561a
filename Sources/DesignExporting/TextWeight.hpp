#pragma once

namespace zentik {

// The weights a drawn text takes, lightest first; each maps to one face of the text font.
enum class TextWeight { light, regular, semibold, bold, black };

} // namespace zentik
