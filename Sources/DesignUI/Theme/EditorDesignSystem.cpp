/*
 * Builds the editor's fonts from two families. The shared ones are function-local statics made on
 * first call and returned by reference, while the functions taking a size return a new QFont each
 * time.
 */
#include "DesignUI/Theme/EditorDesignSystem.hpp"

namespace zentik::EditorDesignSystem {

namespace {

QFont* newInterfaceFont(int pixelSize, QFont::Weight weight) {
    return new QFont(Typography::interfaceFont(pixelSize, weight));
}

} // namespace

// The fonts live as long as the process: a QFont destroyed after the application object would reach into a
// font cache that is already gone.
const QFont& Typography::sectionTitle() {
    static const QFont* font = newInterfaceFont(12, QFont::DemiBold);
    return *font;
}

const QFont& Typography::control() {
    static const QFont* font = newInterfaceFont(13, QFont::Medium);
    return *font;
}

const QFont& Typography::row() {
    static const QFont* font = newInterfaceFont(13, QFont::Normal);
    return *font;
}

const QFont& Typography::badge() {
    static const QFont* font = newInterfaceFont(10, QFont::DemiBold);
    return *font;
}

QFont Typography::interfaceFont(int pixelSize, QFont::Weight weight) {
    QFont font(QString::fromLatin1(interfaceFamily));
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

QFont Typography::monospaced(int pixelSize, QFont::Weight weight) {
    QFont font(QString::fromLatin1(monospacedFamily));
    // Steers font matching to another fixed-pitch face where the named family is not installed.
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

QFont Typography::monospaced(qreal pixelSize, QFont::Weight weight, qreal logicalDpi) {
    // The whole-number 1 selects the int overload and is only a placeholder, as setting a point
    // size replaces the pixel size.
    QFont font = monospaced(1, weight);
    // A point is 1/72 inch: 11.5 pixels at 96 dots per inch become 11.5 * 72 / 96 = 8.625 points.
    font.setPointSizeF(pixelSize * 72 / logicalDpi);
    return font;
}

} // namespace zentik::EditorDesignSystem
