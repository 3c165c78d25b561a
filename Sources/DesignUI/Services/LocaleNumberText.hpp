#pragma once

#include <QLocale>
#include <QString>

#include <cstdint>
#include <optional>

namespace zentik {

// The editor's one module for numbers shown or typed in the person's locale. Callers pass the locale only to
// pin one; by default it is the application's default locale, which the program sets from the system.
class LocaleNumberText {
  public:
    // At most `fractionDigits` digits after the separator, rounded ties-to-even on the exact binary value
    // (0.125 with 2 digits gives "0.12"), trailing zeros and a bare separator dropped, -0 shown as "0", then
    // the locale's grouping and decimal separators ("1,234.5"; "1.234,5" in German). Non-finite values and
    // magnitudes of 2^63 and above get the locale-free shortest text ("nan", "1e+300").
    static QString format(double value, int fractionDigits, const QLocale& locale = QLocale());
    // A whole number with the locale's grouping ("1,000"; "1.000" in German).
    static QString formatInt64(std::int64_t value, const QLocale& locale = QLocale());

    // The text read with the locale's separators; none unless it is a whole number text of a finite value
    // ("nan", "inf" and overflowing texts are refused, so no non-finite number reaches a document).
    static std::optional<double> parseDouble(const QString& text, const QLocale& locale = QLocale());
    // The text read as a whole number with the locale's grouping; none for fractions ("12.0") and for texts
    // outside the 64-bit range.
    static std::optional<std::int64_t> parseInt64(const QString& text, const QLocale& locale = QLocale());
};

} // namespace zentik
