/*
 * Shows a dimension as text and reads typed text back: the two words are settled first, so the
 * number parser sees only what is left.
 */
#include "DesignUI/Inspector/DimensionText.hpp"

#include "DesignUI/Services/LocaleNumberText.hpp"
#include "Platform/NumberText.hpp"

namespace zentik {

QString DimensionText::format(const Dimension& dimension, const QLocale& locale) {
    if (dimension.isFill()) {
        return QStringLiteral("fill");
    }
    if (const std::optional<double> length = dimension.fixedValue()) {
        return LocaleNumberText::format(*length, 2, locale);
    }
    return QStringLiteral("hug");
}

std::optional<Dimension> DimensionText::parse(const QString& text) {
    // Lower-casing lets "FILL" match and leaves a number's value alone: "1E2" becomes "1e2", still
    // 100.
    const QString word = text.trimmed().toLower();
    if (word == QLatin1String("fill")) {
        return Dimension::fill();
    }
    if (word.isEmpty() || word == QLatin1String("hug")) {
        return Dimension::hug();
    }
    const std::optional<double> length = parseFiniteDecimal(word.toStdString());
    if (!length) {
        return std::nullopt;
    }
    return Dimension::fixed(*length);
}

} // namespace zentik
