#pragma once

#include <string>
#include <string_view>

namespace zentik {

// Locale-free case mapping: the same result on every machine whatever its locale settings.

// Each scalar replaced by its lower-case mapping (U+0130 becomes "i" with a combining dot above, as in the
// full mapping). Bytes that are not valid UTF-8 are kept, ASCII letters among them lowered.
std::string lowercased(std::string_view text);

// Unicode case folding of the NFC form, for comparisons that ignore letter case ("Straße" and "STRASSE" fold
// alike). Invalid UTF-8 folds ASCII letters only.
std::string caseFolded(std::string_view text);

// The form in which the searches compare a query with a name: lower case of the NFC form, so that a query
// typed composed finds a name stored decomposed. Letter case follows `lowercased`, not the locale.
std::string searchForm(std::string_view text);

} // namespace zentik
