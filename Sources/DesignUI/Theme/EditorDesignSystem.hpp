#pragma once

#include <QFont>

namespace zentik::EditorDesignSystem {

// The four shared fonts of the inspector and the panel rows, in Inter at pixel sizes (the sizes of the design
// are device-independent pixels). Each is built once, on first use, and the same object is returned after.
struct Typography {
    // Titles of the inspector's sections: 12, semibold.
    static const QFont& sectionTitle();
    // Form controls and paint editors: 13, medium.
    static const QFont& control();
    // Editable layer names: 13, regular.
    static const QFont& row();
    // Small badges of the paint and shadow editors: 10, semibold.
    static const QFont& badge();

    // Inter at a pixel size, for the chrome's own texts (the title band's document title and pickers).
    static QFont interfaceFont(int pixelSize, QFont::Weight weight = QFont::Normal);

    // DejaVu Sans Mono at a pixel size: banners' inline code, canvas labels, terminals, the inspector's
    // numbers.
    static QFont monospaced(int pixelSize, QFont::Weight weight = QFont::Normal);
    // The same at a fractional pixel size (the terminal's 11.5), set as points for a display of
    // `logicalDpi` dots per inch, since Qt takes pixel sizes whole.
    static QFont monospaced(qreal pixelSize, QFont::Weight weight, qreal logicalDpi);
};

// The family of the editor's text.
inline constexpr const char* interfaceFamily = "Inter";
inline constexpr const char* monospacedFamily = "DejaVu Sans Mono";

} // namespace zentik::EditorDesignSystem
