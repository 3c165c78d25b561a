#include "DesignPersistence/ZentikProjectCodec.hpp"
#include "DesignUI/Inspector/AnimationTimelineArea.hpp"
#include "DesignUI/Inspector/AnimationTimelinePanel.hpp"
#include "DesignUI/Inspector/AnimationTimingSection.hpp"
#include "DesignUI/Inspector/InspectorLayoutSection.hpp"
#include "DesignUI/Inspector/InspectorLineEdit.hpp"
#include "DesignUI/Inspector/TimelineGeometry.hpp"
#include "DesignUI/Services/LocaleNumberText.hpp"
#include "DesignUI/Theme/EditorDesignSystem.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"
#include "DesignUITests/Qt/AnimationInspectorTesting.hpp"
#include "DesignUITests/Qt/PanelWorkspace.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"
#include "DesignUITests/Qt/Screenshots.hpp"

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zentik {

namespace {

// What a person reads of a number: the value's whole text and the part of it that is shown.
struct ShownNumber {
    QString whole;
    QString shown;
};

// Shown from its start and either whole or visibly shortened: a prefix of the value, ending in an ellipsis
// when it is not the whole. `endsAtTheFieldsEdge` allows a line edit's prefix cut by its edge, which the
// person sees end at the field's border.
bool readsAsItsValue(const ShownNumber& number, bool endsAtTheFieldsEdge) {
    const QChar ellipsis(0x2026);
    QString start = number.shown;
    const bool elided = start.endsWith(ellipsis);
    if (elided) {
        start.chop(1);
    }
    const int leadingDigits = std::min<int>(2, static_cast<int>(number.whole.size()));
    return start.size() >= leadingDigits && number.whole.startsWith(start) &&
           (start == number.whole || elided || endsAtTheFieldsEdge);
}

// The characters of a line edit between its left and right text edges, as it is scrolled now.
QString shownInLineEdit(QLineEdit& edit) {
    const QRect inner = edit.contentsRect().marginsRemoved(edit.textMargins());
    // QLineEdit keeps 2 points between its contents' edges and the text.
    const int first = edit.cursorPositionAt(QPoint(inner.left() + 2, inner.center().y()));
    const int last = edit.cursorPositionAt(QPoint(inner.right() - 2, inner.center().y()));
    return edit.text().mid(first, last - first);
}

// The characters of a one-line label that its box shows whole: the label draws the text at its alignment
// and clips whatever passes the box's edges.
QString shownInLabel(const QLabel& label) {
    const QString text = label.text();
    const QFontMetricsF metrics(label.font());
    const double room = label.contentsRect().width();
    if (metrics.horizontalAdvance(text) <= room) {
        return text;
    }
    QString shown = text;
    const bool fromTheRight = (label.alignment() & Qt::AlignRight) != 0;
    while (!shown.isEmpty() && metrics.horizontalAdvance(shown) > room) {
        shown = fromTheRight ? shown.mid(1) : shown.chopped(1);
    }
    return shown;
}

// The characters of a label drawn in `box` that the area `area` shows: what passes its right edge is cut.
QString shownInArea(const QString& text, const QRectF& box, const QFont& font, const QRectF& area) {
    const QFontMetricsF metrics(font);
    QString shown = text;
    while (!shown.isEmpty() && box.left() + metrics.horizontalAdvance(shown) > area.right() + 0.5) {
        shown.chop(1);
    }
    return shown;
}

// The panel workspace's project with the title's fade lasting `duration`, opened in the animate workspace.
void openWithTitleFadeLasting(test_support::PanelWorkspace& workspace, EditorSession& session,
                              double duration) {
    ZentikProject changed = test_support::fixtures::panelProject();
    for (DesignAnimation& animation : changed.animations) {
        if (animation.id == AnimationID("fade-title")) {
            animation.timing.duration = duration;
        }
    }
    ZentikProjectCodec().write(changed, workspace.documentPath());
    session.openWorkspaceDocument(workspace.documentPath());
    session.switchWorkspace(EditorWorkspaceMode::animate);
    session.selectAnimation(AnimationID("fade-title"));
}

// The timeline panel alone, 900 wide, on the panel workspace with a title fade of `duration`.
struct TimelineWithLongClip {
    test_support::PanelWorkspace workspace;
    test_support::PanelSession panel;
    QWidget host;
    AnimationTimelinePanel* timeline = nullptr;

    explicit TimelineWithLongClip(double duration) {
        panel.open(workspace);
        openWithTitleFadeLasting(workspace, panel.session(), duration);
        const DesignEditorTheme theme{ColorScheme::dark};
        applyEditorTheme(host, theme);
        auto* column = new QVBoxLayout(&host);
        column->setContentsMargins(0, 0, 0, 0);
        timeline = new AnimationTimelinePanel(panel.bridge(), theme);
        column->addWidget(timeline);
        host.resize(900, 188);
    }

    bool show() {
        host.show();
        const bool exposed = QTest::qWaitForWindowExposed(&host);
        test_support::settle();
        return exposed;
    }

    // The grid's labels as the area shows them: the first one cut by the area's edge, else the last one.
    ShownNumber gridLabelsShown() const {
        const AnimationTimelineArea& area = timeline->timeline();
        const QFont font = EditorDesignSystem::Typography::interfaceFont(9);
        const std::vector<AnimationTimelineArea::GridLabel> labels = area.gridLabels();
        for (const AnimationTimelineArea::GridLabel& label : labels) {
            const QString shown = shownInArea(label.text, label.box, font, QRectF(area.rect()));
            if (shown != label.text) {
                return {label.text, shown};
            }
        }
        return labels.empty() ? ShownNumber{} : ShownNumber{labels.back().text, labels.back().text};
    }
};

// Width of the inspector column in a window `windowWidth` wide, with both side panels open.
int inspectorWidthAt(const EditorSession& session, int windowWidth) {
    return static_cast<int>(session.panelLayout().resolvedWidths(windowWidth, false, false).rightWidth);
}

int inspectorWidthAtTheSmallestWindow(const EditorSession& session) {
    return inspectorWidthAt(session, 980);
}

// The inspector on the panel workspace with its page 1,440 wide selected, in a window `windowWidth` wide.
struct PageOf1440Selected {
    test_support::InspectorOnPanelWorkspace fixture;

    PageOf1440Selected(int windowWidth, ColorScheme scheme) {
        EditorSession& session = fixture.session();
        const NodeID page = session.document().pages.front();
        fixture.select({page.rawValue()});
        LayoutProperties layout = fixture.node(page.rawValue().c_str()).authored.layout;
        layout.width = Dimension::fixed(1440);
        session.updateSelectedLayout(layout);
        applyEditorTheme(fixture.host, DesignEditorTheme{scheme});
        fixture.host.resize(inspectorWidthAt(session, windowWidth), 640);
        test_support::settle();
    }

    InspectorLineEdit& widthField() {
        auto& section =
            static_cast<InspectorLayoutSection&>(*fixture.inspector->section(InspectorSlot::layout));
        return section.widthField().lineEdit();
    }
};

// A plain line edit beside `field`, alike in size, font, palette and margins, showing `text`: how the field
// looks when it draws `text` as QLineEdit does.
QImage drawnAsPlainLineEdit(const QLineEdit& field, const QString& text) {
    QLineEdit plain(field.parentWidget());
    plain.setFrame(field.hasFrame());
    plain.setFont(field.font());
    plain.setPalette(field.palette());
    plain.setAlignment(field.alignment());
    plain.setTextMargins(field.textMargins());
    plain.setContentsMargins(field.contentsMargins());
    plain.setGeometry(field.geometry());
    plain.setText(text);
    plain.home(false);
    plain.show();
    return plain.grab().toImage();
}

} // namespace

class NumbersShownWholeTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void init() { test_support::resetUserDefaults(); }

    void numbersReadFromTheirLeadingDigits() {
        struct Row {
            const char* name;
            bool isField;
            std::function<ShownNumber()> show;
        };
        const std::vector<Row> rows{
            {"the timeline's time at 86,400.25 s", false,
             [] {
                 TimelineWithLongClip fixture(86'500);
                 fixture.panel.session().setAnimationPreviewTime(86'400.25);
                 if (!fixture.show()) {
                     return ShownNumber{};
                 }
                 const QLabel& time = fixture.timeline->timeText();
                 test_support::saveScreenshot(fixture.host, QStringLiteral("numbers-timeline-time"));
                 return ShownNumber{QStringLiteral("86400.25s"), shownInLabel(time)};
             }},
            // A file may hold a clip longer than an edit may make it.
            {"the Seconds box at 58,942.29 stored", true,
             [] {
                 test_support::AnimationInspector fixture;
                 openWithTitleFadeLasting(fixture.workspace, fixture.session(), 58'942.29);
                 test_support::settle();
                 if (!fixture.host.showActive()) {
                     return ShownNumber{};
                 }
                 QLineEdit& seconds = fixture.section().timing().secondsField().lineEdit();
                 fixture.reveal(seconds);
                 test_support::saveScreenshot(fixture.host, QStringLiteral("numbers-seconds-box"));
                 return ShownNumber{LocaleNumberText::format(58'942.29, 2), shownInLineEdit(seconds)};
             }},
            {"the last grid label of a clip of 55,000 s", false,
             [] {
                 TimelineWithLongClip fixture(55'000);
                 return fixture.show() ? fixture.gridLabelsShown() : ShownNumber{};
             }},
            {"the last grid label of a clip of 1e300 s", false,
             [] {
                 TimelineWithLongClip fixture(1e300);
                 if (!fixture.show()) {
                     return ShownNumber{};
                 }
                 test_support::saveScreenshot(fixture.host, QStringLiteral("numbers-timeline-long-clip"));
                 return fixture.gridLabelsShown();
             }},
            {"W of a page 1,440 wide in the smallest window", true,
             [] {
                 test_support::InspectorOnPanelWorkspace fixture;
                 EditorSession& session = fixture.session();
                 const NodeID page = session.document().pages.front();
                 fixture.select({page.rawValue()});
                 LayoutProperties layout = fixture.node(page.rawValue().c_str()).authored.layout;
                 layout.width = Dimension::fixed(1440);
                 session.updateSelectedLayout(layout);
                 fixture.host.resize(inspectorWidthAtTheSmallestWindow(session), 640);
                 test_support::settle();
                 if (!fixture.host.showActive()) {
                     return ShownNumber{};
                 }
                 auto& section =
                     static_cast<InspectorLayoutSection&>(*fixture.inspector->section(InspectorSlot::layout));
                 test_support::saveScreenshot(fixture.host, QStringLiteral("numbers-inspector-980"));
                 return ShownNumber{LocaleNumberText::format(1440, 2),
                                    shownInLineEdit(section.widthField().lineEdit())};
             }},
            {"W of a page 1,440 wide at rest, as drawn", false,
             [] {
                 PageOf1440Selected page(980, ColorScheme::dark);
                 if (!page.fixture.host.showActive()) {
                     return ShownNumber{};
                 }
                 return ShownNumber{LocaleNumberText::format(1440, 2), page.widthField().shownText()};
             }},
        };
        QStringList misread;
        for (const Row& row : rows) {
            const ShownNumber number = row.show();
            if (number.whole.isEmpty() || !readsAsItsValue(number, row.isField)) {
                misread.append(QStringLiteral("%1: \"%2\" shows as \"%3\"")
                                   .arg(QString::fromLatin1(row.name), number.whole, number.shown));
            }
        }
        QVERIFY2(misread.isEmpty(), qPrintable(misread.join(QStringLiteral("; "))));
    }

    // At rest a field draws its value whole when it fits (exactly as a plain line edit would), else shortened
    // at its end with an ellipsis; taking the focus shows the whole value again.
    void aFieldAtRestDrawsAValueTooWideShortenedAtItsEnd() {
        struct Row {
            const char* name;
            int windowWidth;
            ColorScheme scheme;
        };
        const std::vector<Row> rows{
            {"smallest window, dark", 980, ColorScheme::dark},
            {"smallest window, light", 980, ColorScheme::light},
            {"1280 wide window, dark", 1280, ColorScheme::dark},
            {"1280 wide window, light", 1280, ColorScheme::light},
        };
        for (const Row& row : rows) {
            PageOf1440Selected page(row.windowWidth, row.scheme);
            QVERIFY2(page.fixture.host.showActive(), row.name);
            InspectorLineEdit& width = page.widthField();
            const QString whole = LocaleNumberText::format(1440, 2);
            QCOMPARE(width.text(), whole);
            const int room = width.contentsRect().marginsRemoved(width.textMargins()).width() - 4;
            const QString expected = width.fontMetrics().elidedText(whole, Qt::ElideRight, room);
            test_support::saveScreenshot(page.fixture.host,
                                         QStringLiteral("numbers-inspector-%1-%2")
                                             .arg(row.windowWidth)
                                             .arg(row.scheme == ColorScheme::dark ? "dark" : "light"));
            QVERIFY2(width.grab().toImage() == drawnAsPlainLineEdit(width, expected),
                     qPrintable(QStringLiteral("%1: W does not draw \"%2\"")
                                    .arg(QString::fromLatin1(row.name), expected)));
            width.setFocus(Qt::TabFocusReason);
            test_support::settle();
            QCOMPARE(width.shownText(), whole);
            QCOMPARE(width.text(), whole);
        }
    }
};

ZENTIK_QT_TEST(NumbersShownWholeTests)

} // namespace zentik

#include "NumbersShownWholeTests.moc"
