#pragma once

class QLineEdit;
class QString;

namespace zentik {

// The width `edit` needs to show `text` whole, its margins and frame included.
int textFieldWidth(const QLineEdit& edit, const QString& text);

// Keeps `edit` at least as wide as its whole text (its placeholder while empty), now and whenever the text
// changes, so a narrow row wraps the field to a line of its own instead of hiding the start of its value.
// A text wider than `longestKeptWidth` scrolls inside the field instead: the field never claims more than
// the inspector's column has.
void keepWholeTextVisible(QLineEdit& edit);

inline constexpr int longestKeptWidth = 120;

} // namespace zentik
