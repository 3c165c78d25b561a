/*
 * Drives the animation timing controls and the effect menu through real widget input, then checks
 * the texts shown and the values written. Most tests build a LocalTiming, whose lambdas feed the
 * section a delay and a duration, log each write and push the new values straight back in, so a
 * test sees both the write and the display it causes. The preset test near the end runs the same
 * section inside a whole inspector fixture and watches the project file instead. Tests that depend
 * on layout, focus or mouse input first show the host; typed numbers are read under a fixed
 * English locale.
 */
#include "DesignUI/Inspector/AddAnimationEffectMenu.hpp"
#include "DesignUI/Inspector/AnimationTimingSection.hpp"
#include "DesignUI/Inspector/InspectorNumberField.hpp"
#include "DesignUI/Inspector/LineEditTextFit.hpp"
#include "DesignUITests/Qt/AnimationInspectorTesting.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QToolButton>

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

namespace zentik {

namespace {

// The timing section over a delay and a duration of its own, which every write changes and shows again as a
// session refresh would.
class LocalTiming {
  public:
    // Both lambda pairs capture this, so the object has to stay where it was built; a copy's
    // section would still read and write the original. The list of presets sets the indexes that
    // presetButton takes: 0 is Fast, 1 is Normal, 2 is Slow.
    LocalTiming(double delay, double duration)
        : delay_(delay), duration_(duration),
          section(new AnimationTimingSection({[this] { return delay_; },
                                              [this](const double& value) {
                                                  delay_ = value;
                                                  delayWrites.push_back(value);
                                                  // Runs inside the section's own write, so
                                                  // showSummary is entered again before the control
                                                  // that wrote has returned. The held slider test
                                                  // relies on this.
                                                  refresh();
                                              }},
                                             {[this] { return duration_; },
                                              [this](const double& value) {
                                                  duration_ = value;
                                                  durationWrites.push_back(value);
                                                  refresh();
                                              }},
                                             {{"Fast", 0.2}, {"Normal", 0.4}, {"Slow", 0.8}})) {
        host.add(section);
        refresh();
    }

    // Fills in only the delay and the duration; the rest of the summary keeps its defaults.
    void refresh() {
        EditorAnimationSummary summary;
        summary.delay = delay_;
        summary.duration = duration_;
        section->showSummary(summary);
    }
    double delay() const { return delay_; }

  private:
    double delay_;
    double duration_;

  public:
    // Declared after the two values and before the write logs. The constructor body calls refresh
    // only once all of them exist.
    test_support::InspectorHost host;
    AnimationTimingSection* section;
    std::vector<double> delayWrites;
    std::vector<double> durationWrites;
};

// The inode number tells a replaced file from one left alone, even when the contents are
// identical. It gives 0 when stat fails, so a path that is missing both times compares as
// unchanged.
ino_t fileNumber(const std::filesystem::path& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

// One call of the menu's callback. The defaulted equality lets a test compare the whole list of
// calls at once, which checks their number as well as their arguments.
struct MenuCall {
    AnimationEffectKind kind;
    AnimationEffectPlacement placement;
    friend bool operator==(const MenuCall&, const MenuCall&) = default;
};

} // namespace

class AnimationTimingTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Qt Test runs this before each test function, so defaults stored by one test don't reach the
    // next.
    void init() { test_support::resetUserDefaults(); }

    void theHeaderAndTheStepperShowTwoDecimals() {
        LocalTiming timing(0.48, 0.4);
        // The second number is the duration, not the moment the animation ends: a delay of 0.48
        // with a duration of 0.4 reads 0.40s, not 0.88s.
        QCOMPARE(timing.section->summaryText().text(), QString("0.48s - 0.40s"));
        QCOMPARE(timing.section->stepperText().text(), QString("0.48s"));
        // Preset titles carry one decimal here, unlike the header and the stepper.
        QCOMPARE(timing.section->presetButton(0).text(), QString("Fast 0.2s"));
        QCOMPARE(timing.section->presetButton(2).text(), QString("Slow 0.8s"));
    }

    // A timing stored far past any design's (a file written elsewhere) reads briefly: the header and the
    // stepper say it in a few characters instead of hundreds of digits.
    void aHugeStoredTimingReadsBrieflyInTheHeader() {
        LocalTiming timing(1e300, 1e300);
        QCOMPARE(timing.section->summaryText().fullText(), QString("1e+300s - 1e+300s"));
        QCOMPARE(timing.section->stepperText().fullText(), QString("1e+300s"));
        // A full day of seconds still gets its two decimals, so the short form must begin
        // somewhere above 86400.
        LocalTiming belowTheLimit(0.25, 86'400);
        QCOMPARE(belowTheLimit.section->summaryText().fullText(), QString("0.25s - 86400.00s"));
    }

    // ... and never past an hour, the longest delay an animation takes, however long the clip.
    void theSliderRunsToTheLaterOfTwoSecondsAndTheEnd() {
        // Each row is a delay, a duration and the expected end, which is delay plus duration held
        // between 2 and 3600. So 3 and 1.5 give 4.5, 1.2 and 0.5 give 1.7 and are raised to 2, and
        // 6827 and 10 are cut to 3600 although the delay alone is already past it.
        const std::vector<std::pair<std::pair<double, double>, double>> rows{
            {{0, 0.4}, 2},       {{3, 1.5}, 4.5},         {{1.2, 0.5}, 2},
            {{0, 3'600}, 3'600}, {{0, 58'942.29}, 3'600}, {{6'827, 10}, 3'600}};
        for (const auto& [timing, end] : rows) {
            LocalTiming local(timing.first, timing.second);
            QCOMPARE(local.section->delaySlider().minimum(), 0);
            QCOMPARE(local.section->sliderRangeEnd(), end);
        }
    }

    // A person's drag of the slider with a clip far past an hour moves the delay by what the pixels stand
    // for within that hour.
    void aSliderDragWithALongClipStaysWithinAnHour() {
        LocalTiming timing(0, 58'942.29);
        QVERIFY(timing.host.showActive());
        QSlider& slider = timing.section->delaySlider();
        // QSlider's own initStyleOption is protected, so the option is filled by hand with what
        // the style needs to place the handle.
        QStyleOptionSlider option;
        option.initFrom(&slider);
        option.orientation = slider.orientation();
        option.minimum = slider.minimum();
        option.maximum = slider.maximum();
        option.sliderPosition = slider.sliderPosition();
        option.sliderValue = slider.value();
        const QPoint handle =
            slider.style()
                ->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &slider)
                .center();
        // The press lands on the centre of the handle, so it grabs the handle and doesn't count as
        // a click on the track.
        QTest::mousePress(&slider, Qt::LeftButton, {}, handle);
        QTest::mouseMove(&slider, handle + QPoint(30, 0));
        QTest::mouseRelease(&slider, Qt::LeftButton, {}, handle + QPoint(30, 0));
        QVERIFY(!timing.delayWrites.empty());
        const double pixelsPerHour = slider.width();
        // The drag covers 30 pixels and the bound allows 40, because the handle travels less than
        // the full width and each pixel is worth a little more than an hour divided by the width.
        // That margin is enough while the handle takes up to about a quarter of the slider. At 200
        // pixels wide the bound is 720 seconds; a range of 58942 seconds would move the delay by
        // over 8800.
        QVERIFY2(timing.delay() > 0 && timing.delay() <= 3'600 * 40 / pixelsPerHour,
                 qPrintable(QString::number(timing.delay())));
    }

    void theStepperStopsAtZeroAndTen() {
        LocalTiming timing(0.05, 0.4);
        QVERIFY(timing.host.showActive());
        timing.section->decrementButton().click();
        QCOMPARE(timing.delay(), 0.0);
        // The button is disabled at zero, and click() does nothing on a disabled button, so the
        // second click below adds no write.
        QVERIFY(!timing.section->decrementButton().isEnabled());
        timing.section->decrementButton().click();
        QCOMPARE(timing.delayWrites.size(), std::size_t(1));

        LocalTiming late(9.98, 0.4);
        late.section->incrementButton().click();
        QCOMPARE(late.delay(), 10.0);
        QVERIFY(!late.section->incrementButton().isEnabled());
        // The slider may run past 10; the stepper then only steps down, to 10.
        LocalTiming beyond(12, 1);
        QVERIFY(!beyond.section->incrementButton().isEnabled());
        // A single click goes from 12 straight to 10, the top of the stepper's range, not one step
        // down from 12.
        beyond.section->decrementButton().click();
        QCOMPARE(beyond.delay(), 10.0);
    }

    // While the slider is down, its range must not follow the writes. With a duration of 1.5, a
    // range that followed would grow from 2.5 to 4.0 after the first move and by another 1.5 with
    // each one after that, and the delay would run away under a still pointer.
    void aSliderHeldAtTheRightEndKeepsTheRangeOfItsStart() {
        LocalTiming timing(1, 1.5);
        QVERIFY(timing.host.showActive());
        QSlider& slider = timing.section->delaySlider();
        QCOMPARE(timing.section->sliderRangeEnd(), 2.5);
        slider.setSliderDown(true);
        for (int move = 0; move < 20; ++move) {
            // The maximum is read afresh on every pass, so any growth of the range would show up
            // as a larger delay.
            slider.setSliderPosition(slider.maximum());
        }
        QCOMPARE(timing.delay(), 2.5);
        QCOMPARE(timing.section->sliderRangeEnd(), 2.5);
        slider.setSliderDown(false);
        // Released, the range follows the new delay.
        QCOMPARE(timing.section->sliderRangeEnd(), 4.0);
        // Letting go widens the range but leaves the last written delay as it was.
        QCOMPARE(timing.delayWrites.back(), 2.5);
    }

    void aClickOnTheTrackWritesOneStepOfTheDelay() {
        LocalTiming timing(0.5, 0.4);
        QVERIFY(timing.host.showActive());
        timing.section->delaySlider().triggerAction(QAbstractSlider::SliderSingleStepAdd);
        // Comparing the whole list proves there was exactly one write, and that a step is 0.05
        // seconds: 0.5 becomes 0.55.
        QCOMPARE(timing.delayWrites, std::vector<double>{0.55});
        QCOMPARE(timing.section->stepperText().text(), QString("0.55s"));
    }

    void presetsAndTheSecondsFieldWriteTheDuration() {
        LocalTiming timing(0, 0.4);
        QVERIFY(timing.host.showActive());
        QTest::mouseClick(&timing.section->presetButton(1), Qt::LeftButton);
        // The preset equals the current duration of 0.4 and is written all the same.
        QCOMPARE(timing.durationWrites, std::vector<double>{0.4});
        // Keeps the point in "1.25" a decimal point whatever the machine's locale; it stays in
        // force until the test returns.
        const test_support::ScopedDefaultLocale locale(test_support::englishLocale);
        QLineEdit& seconds = timing.section->secondsField().lineEdit();
        seconds.selectAll();
        test_support::typeInto(seconds, "1.25");
        QTest::keyClick(&seconds, Qt::Key_Return);
        QCOMPARE(timing.durationWrites.back(), 1.25);
        QCOMPARE(timing.section->summaryText().text(), QString("0.00s - 1.25s"));
    }

    // The duration field refuses more than an hour, as it refuses non-finite text; 0.48 shows whole.
    void theSecondsFieldTakesAtMostAnHourAndShowsItsDigitsWhole() {
        const test_support::ScopedDefaultLocale locale(test_support::englishLocale);
        // A row without a value expects no write at all, not a write cut to the limit. "3,600.00"
        // relies on the English locale for its group separator, and 3600.01 lies just past the
        // limit.
        const std::vector<std::pair<QString, std::optional<double>>> rows{
            {"3600", 3600},
            {"3,600.00", 3600},
            {"3600.01", std::nullopt},
            {"-3600.01", std::nullopt},
            {"1000001", std::nullopt},
            {"inf", std::nullopt},
            {"nan", std::nullopt},
        };
        for (const auto& [typed, written] : rows) {
            // Every row starts from a new section, so a refused entry can't affect the next one.
            LocalTiming timing(0, 0.48);
            QVERIFY(timing.host.showActive());
            test_support::commitTyped(timing.section->secondsField().lineEdit(), typed);
            const std::vector<double> expected =
                written ? std::vector<double>{*written} : std::vector<double>{};
            QVERIFY2(timing.durationWrites == expected, qPrintable(typed));
        }

        LocalTiming timing(0, 0.48);
        QVERIFY(timing.host.showActive());
        QLineEdit& seconds = timing.section->secondsField().lineEdit();
        QCOMPARE(seconds.text(), QString("0.48"));
        // The field has to be wide enough for six characters such as "000.00", not just for the
        // four it shows now.
        QVERIFY(seconds.width() >= textFieldWidth(seconds, QStringLiteral("000.00")));
    }

    void aPresetEqualToTheDurationStillWritesTheProjectFile() {
        test_support::AnimationInspector fixture;
        fixture.select({"title"});
        QVERIFY(fixture.host.showActive());
        QCOMPARE(fixture.selected()->duration, 0.4);
        // Every save replaces the file with a new one.
        const ino_t before = fileNumber(fixture.workspace.documentPath());
        // The value doesn't change, so the file number is the only sign that a save took place.
        QTest::mouseClick(&fixture.section().timing().presetButton(1), Qt::LeftButton);
        QVERIFY(fileNumber(fixture.workspace.documentPath()) != before);
        QCOMPARE(fixture.selected()->duration, 0.4);

        // One session call per change: the slider's step is stored at once.
        fixture.section().timing().delaySlider().triggerAction(QAbstractSlider::SliderSingleStepAdd);
        // Read back without any release of the slider or further commit.
        QCOMPARE(fixture.selected()->delay, 0.05);
    }

    void theMenuFollowsTheCountOfLayers() {
        AnimationEffectPlacement placement = AnimationEffectPlacement::sequence;
        std::vector<MenuCall> calls;
        AddAnimationEffectMenu menu(
            {[&placement] { return placement; },
             [&placement](const AnimationEffectPlacement& chosen) { placement = chosen; }},
            [&calls](AnimationEffectKind kind, AnimationEffectPlacement chosen) {
                calls.push_back({kind, chosen});
            });
        // No count has been set yet, and the menu starts out disabled.
        QVERIFY(!menu.isEnabled());
        QCOMPARE(menu.text(), QString("Add Effect"));

        menu.setSelectedCount(1);
        QVERIFY(menu.isEnabled());
        QCOMPARE(menu.text(), QString("Add Effect"));
        QVERIFY(menu.placementMenu() == nullptr);
        QStringList titles;
        for (const QAction* action : menu.effectMenu().actions()) {
            titles.append(action->text());
        }
        // With one layer the list holds the four effects alone, with no placement entry or
        // separator ahead of them.
        QCOMPARE(titles, (QStringList{"Fade", "Slide", "Scale", "Move"}));

        menu.setSelectedCount(2);
        QCOMPARE(menu.text(), QString("Add Effect to 2"));
        QVERIFY(menu.placementMenu() != nullptr);
        QCOMPARE(menu.placementMenu()->title(), QString("Placement"));
        // With two layers a separator sits at index 1, so effects can't be found by the positions
        // they had above; effectAction looks them up by kind.
        QCOMPARE(menu.effectMenu().actions().at(1)->isSeparator(), true);
        QAction* together = menu.placementMenu()->actions().at(1);
        QCOMPARE(together->text(), QString("Together"));
        together->trigger();
        QCOMPARE(placement, AnimationEffectPlacement::together);
        menu.effectAction(AnimationEffectKind::scale).trigger();
        // The callback receives the placement chosen a moment ago, not the sequence the menu was
        // built with, so the menu has to take up the new choice before it adds an effect.
        QCOMPARE(calls,
                 (std::vector<MenuCall>{{AnimationEffectKind::scale, AnimationEffectPlacement::together}}));
    }
};

ZENTIK_QT_TEST(AnimationTimingTests)

} // namespace zentik

#include "AnimationTimingTests.moc"
