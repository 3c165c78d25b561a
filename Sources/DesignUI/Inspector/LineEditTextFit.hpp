#pragma once

class QLineEdit;

namespace zentik {

// Keeps `edit` at least as wide as its whole text (its placeholder while empty), now and whenever the text
// changes, so a narrow row wraps the field to a line of its own instead of hiding the start of its value.
void keepWholeTextVisible(QLineEdit& edit);

} // namespace zentik
