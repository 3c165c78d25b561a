#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

#include <string_view>

namespace zentik {

enum class SymbolVariant { plain, filled };

// Draws the editor's symbols by name (the names of SymbolIconTable) through Qt SVG, tinted in one colour:
// every opaque pixel of the artwork takes the tint and keeps its coverage, so layered artwork keeps its
// lighter parts. A name outside the table, or artwork that cannot be read, draws the placeholder, a crossed
// box that shows at a glance which symbol is missing.
class SymbolIcons {
  public:
    // The symbol at `size` device-independent pixels; `filled` falls back to the plain artwork where the
    // symbol has no filled variant.
    static QPixmap pixmap(std::string_view name, int size, const QColor& tint,
                          SymbolVariant variant = SymbolVariant::plain, qreal devicePixelRatio = 1);

    // The opacity of a disabled control's symbol.
    static constexpr float disabledOpacity = 0.35f;

    // The symbol as an icon for buttons and menu items, drawn at the sizes they ask for; its disabled mode
    // shows the tint at `disabledOpacity`.
    static QIcon icon(std::string_view name, const QColor& tint,
                      SymbolVariant variant = SymbolVariant::plain);

    static QPixmap placeholder(int size, const QColor& tint, qreal devicePixelRatio = 1);

    // Whether the name is in the table and its artwork reads as a valid SVG.
    static bool hasArtwork(std::string_view name, SymbolVariant variant = SymbolVariant::plain);
};

} // namespace zentik
