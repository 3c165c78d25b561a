#pragma once

#include "DesignDocument/LayoutProperties.hpp"

#include <QLocale>
#include <QString>

#include <optional>

namespace zentik {

// The width and height texts of the Layout section.
class DimensionText {
  public:
    // "fill", "hug", or the fixed length with up to two fraction digits in the locale ("1,200", "0.33").
    static QString format(const Dimension& dimension, const QLocale& locale = QLocale());
    // The whole text with white space trimmed, in any letter case: "fill"; "hug" or nothing at all gives hug;
    // otherwise one finite C-locale decimal ("-20", "1e2") gives that fixed length. None for anything else
    // ("12px", "1,200", "inf", "0x10", "1e400"): a length the project file could not hold is never written.
    static std::optional<Dimension> parse(const QString& text);
};

} // namespace zentik
