/*
 * Paints the theme's colours and symbol icons into a plain widget and saves one picture per colour
 * scheme. Each test slot passes a scheme and a picture name to a shared routine, which shows the
 * gallery, waits for its exposure, checks the artwork of the table's entries and then saves.
 * Nothing compares the drawing with a reference, so a wrong colour shows only to whoever looks at
 * the picture. The symbol table sets both the window's height and the grid the icons are painted
 * on, through the same row count.
 */
#include "DesignUI/Theme/DesignEditorTheme.hpp"
#include "DesignUI/Theme/EditorDesignSystem.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"
#include "DesignUI/Theme/SymbolIconTable.hpp"
#include "DesignUI/Theme/SymbolIcons.hpp"
#include "DesignUI/Theme/WindowColorScheme.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"
#include "DesignUITests/Qt/Screenshots.hpp"

#include <QPainter>
#include <QTest>
#include <QWidget>

#include <algorithm>

namespace zentik {

namespace {

// The length is passed along with the pointer because a string view need not end in a null
// character.
QString galleryText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Opaque colours are written as their three channels, translucent ones as a shade and an opacity.
// The shade is read from red alone, so white at 0.62 becomes "white 0.62".
QString colorText(const SRGBColor& color) {
    if (color.opacity < 1) {
        return QStringLiteral("%1 %2")
            .arg(color.red > 0.5 ? QStringLiteral("white") : QStringLiteral("black"))
            .arg(color.opacity);
    }
    return QStringLiteral("%1, %2, %3").arg(color.red).arg(color.green).arg(color.blue);
}

// A window for the person's check: the eight roles as swatches, then every symbol of the table at 16 and
// 24 pixels in the secondary text colour and in the accent, with its filled variant where it has one.
class ThemeGallery final : public QWidget {
  public:
    // The theme is applied before anything is painted, since paintEvent reads the window colour
    // back from the palette. With 100 symbols there are 25 rows, which need 196 + 25 * 34 + 24 =
    // 1070, so the height passes its floor of 960.
    explicit ThemeGallery(DesignEditorTheme theme) : theme_(theme) {
        applyEditorTheme(*this, theme_);
        setAutoFillBackground(true);
        // Grows with the table: four columns of symbols, as many rows as they need.
        resize(24 + symbolColumns * columnWidth,
               std::max(960, symbolsTop + symbolRowsPerColumn() * rowHeight + 24));
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor window = palette().color(QPalette::Window);
        painter.setFont(EditorDesignSystem::Typography::sectionTitle());
        painter.setPen(toQColor(theme_.strongForeground()));
        painter.drawText(QPoint(24, 32),
                         theme_.isDark() ? QStringLiteral("Dark scheme") : QStringLiteral("Light scheme"));
        paintSwatches(painter, window);
        paintSymbols(painter, window);
    }

  private:
    static constexpr int symbolColumns = 4;
    static constexpr int columnWidth = 392;
    static constexpr int rowHeight = 34;
    static constexpr int symbolsTop = 196;

    static int symbolRowsPerColumn() {
        const auto count = static_cast<int>(symbolIconTable().size());
        // Rounds up, so that a started row counts: 9 symbols give (9 + 3) / 4 = 3 rows. An empty
        // table gives 0, and paintSymbols then never reaches its division by this number.
        return (count + symbolColumns - 1) / symbolColumns;
    }

    void paintSwatches(QPainter& painter, const QColor& window) {
        int x = 24;
        for (const ThemeRole role : allCases<ThemeRole>()) {
            const QRect swatch(x, 48, 176, 72);
            painter.setPen(QPen(composited(theme_.hairline(), window), 1));
            painter.setBrush(toQColor(theme_.color(role)));
            // Pulled in by half a pixel, so that the one-pixel outline covers whole pixels instead
            // of straddling two.
            painter.drawRoundedRect(QRectF(swatch).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
            painter.setFont(EditorDesignSystem::Typography::control());
            painter.setPen(toQColor(theme_.strongForeground()));
            painter.drawText(QPoint(x, 142), galleryText(toText(role)));
            painter.setFont(EditorDesignSystem::Typography::monospaced(11));
            painter.setPen(toQColor(theme_.secondaryText()));
            painter.drawText(QPoint(x, 160), colorText(theme_.color(role)));
            // A swatch is 176 wide, which leaves a gap of 14. Eight of them end at 24 + 7 * 190 +
            // 176 = 1530, within the width of 1592.
            x += 190;
        }
    }

    void paintSymbols(QPainter& painter, const QColor& window) {
        const QColor secondary = composited(theme_.secondaryText(), window);
        const QColor accent = toQColor(theme_.accent());
        const auto entries = symbolIconTable();
        const int rowsPerColumn = symbolRowsPerColumn();
        for (std::size_t index = 0; index < entries.size(); ++index) {
            const SymbolIconEntry& entry = entries[index];
            // Fills downwards before going right: with 25 rows per column, index 30 lands in
            // column 1, row 5, at x 416 and y 366.
            const int column = static_cast<int>(index) / rowsPerColumn;
            const int row = static_cast<int>(index) % rowsPerColumn;
            const int x = 24 + column * columnWidth;
            const int y = symbolsTop + row * rowHeight;
            int iconX = x;
            // Each tint takes 52: the small icon, the large one 20 further on, and a gap of 8. The
            // filled variant then starts at x + 104 and ends at x + 128, just before the name at x
            // + 134.
            for (const QColor& tint : {secondary, accent}) {
                painter.drawPixmap(iconX, y + 4, SymbolIcons::pixmap(entry.name, 16, tint));
                painter.drawPixmap(iconX + 20, y, SymbolIcons::pixmap(entry.name, 24, tint));
                iconX += 52;
            }
            if (entry.filled) {
                painter.drawPixmap(iconX, y,
                                   SymbolIcons::pixmap(entry.name, 24, accent, SymbolVariant::filled));
            }
            // Monospaced, so that the names show exactly as written (Inter draws "2x2" as "2×2").
            painter.setFont(EditorDesignSystem::Typography::monospaced(11));
            painter.setPen(toQColor(theme_.strongForeground()));
            painter.drawText(QPoint(x + 134, y + 16), galleryText(entry.name));
        }
    }

    DesignEditorTheme theme_;
};

} // namespace

class ThemeGalleryTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void lightScheme() { show(ColorScheme::light, QStringLiteral("g1-theme-light")); }
    void darkScheme() { show(ColorScheme::dark, QStringLiteral("g1-theme-dark")); }

  private:
    static void show(ColorScheme scheme, const QString& name) {
        ThemeGallery gallery(DesignEditorTheme{scheme});
        gallery.show();
        QVERIFY(QTest::qWaitForWindowExposed(&gallery));
        // One symbol without artwork fails the test before a picture is saved, and the message
        // names it.
        for (const SymbolIconEntry& entry : symbolIconTable()) {
            QVERIFY2(SymbolIcons::hasArtwork(entry.name), entry.name.data());
        }
        QVERIFY(test_support::saveScreenshot(gallery, name));
    }
};

ZENTIK_QT_TEST(ThemeGalleryTests)

} // namespace zentik

#include "ThemeGalleryTests.moc"
