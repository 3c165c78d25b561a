/*
 * Checks how a DesignAnimation is read from JSON, written back, and completed with a derived name
 * and timing. keyframeJSON, trackJSON and minimalAnimationJSON nest to build an input, and
 * readAnimation decodes it or throws. What the input leaves out is filled from the effect kind and
 * the keyframes; the writer then spells those values out, so a second read takes them as given.
 * The later tests build animations directly and expect the constructors and derivedTiming to
 * follow the same rules.
 */
#include "DesignAnimation/DesignAnimation.hpp"
#include "DesignAnimation/DesignAnimationModule.hpp"

#include "Support/JsonReading.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace zentik {
namespace {

DesignAnimation readAnimation(const Json& json) {
    return fromJSON<DesignAnimation>(JsonReader(json));
}

Json keyframeJSON(double time, double value, const std::string& easing = "linear") {
    return Json{{"time", time}, {"value", value}, {"easing", {{"type", easing}}}};
}

Json trackJSON(const std::string& property, Json keyframes) {
    return Json{{"property", property}, {"keyframes", std::move(keyframes)}};
}

// Only the members without a default.
Json minimalAnimationJSON(Json tracks) {
    // The two ids differ in shape: id is an object with rawValue, while targetId is a bare string.
    // The refusal table expects a typeMismatch when either takes the other's form.
    return Json{{"id", {{"rawValue", "fade-in"}}}, {"targetId", "hero"}, {"tracks", std::move(tracks)}};
}

// The derived duration is the latest keyframe time over the tracks, raised to at least 0.01, or
// 0.6 when there is no keyframe. The easing comes from the first key of the first track and is
// linear when that track is empty or absent.
TEST(DesignAnimationJSONTest, MinimalObjectTakesDefaultsAndDerivedTiming) {
    struct Row {
        std::string label;
        Json tracks;
        double duration;
        AnimationEasing easing;
    };
    // In the first row the times are 0, 0.8 and 1.5, so the duration is 1.5, and easeOut comes
    // from the key at 0. Its three keys have different easings, so a value taken from the wrong
    // key shows up. In the fourth row the second track supplies the duration 0.3, but its easeIn
    // is not used.
    const std::vector<Row> rows = {
        {"latest time over all tracks, easing of the first key",
         Json::array({trackJSON("opacity",
                                Json::array({keyframeJSON(0, 0, "easeOut"), keyframeJSON(0.8, 1, "easeIn")})),
                      trackJSON("scale", Json::array({keyframeJSON(1.5, 2, "easeInOut")}))}),
         1.5, AnimationEasing::easeOut()},
        {"a latest time of 0 is raised",
         Json::array({trackJSON("opacity", Json::array({keyframeJSON(0, 1, "easeIn")}))}), 0.01,
         AnimationEasing::easeIn()},
        {"a latest time below the floor is raised",
         Json::array({trackJSON("opacity", Json::array({keyframeJSON(0.004, 1)}))}), 0.01,
         AnimationEasing::linear()},
        {"later tracks never give the easing",
         Json::array({trackJSON("opacity", Json::array()),
                      trackJSON("rotation", Json::array({keyframeJSON(0.3, 90, "easeIn")}))}),
         0.3, AnimationEasing::linear()},
        {"no keyframes at all", Json::array({trackJSON("opacity", Json::array())}), 0.6,
         AnimationEasing::linear()},
        {"no tracks", Json::array(), 0.6, AnimationEasing::linear()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        const DesignAnimation animation = readAnimation(minimalAnimationJSON(row.tracks));
        EXPECT_EQ(animation.id, AnimationID("fade-in"));
        EXPECT_EQ(animation.targetId, NodeID("hero"));
        EXPECT_EQ(animation.effectKind, AnimationEffectKind::fade);
        EXPECT_EQ(animation.trigger, AnimationTrigger::onPageEnter);
        EXPECT_EQ(animation.order, 0);
        EXPECT_EQ(animation.name, "Fade");
        EXPECT_EQ(animation.timing.delay, 0.0);
        EXPECT_EQ(animation.timing.duration, row.duration);
        EXPECT_EQ(animation.timing.easing, row.easing);
    }
}

TEST(DesignAnimationJSONTest, NameDefaultsToTheEffectKindsName) {
    struct Row {
        std::string effectKind;
        AnimationEffectKind kind;
        std::string name;
    };
    const std::vector<Row> rows = {
        {"fade", AnimationEffectKind::fade, "Fade"},
        {"slide", AnimationEffectKind::slide, "Slide"},
        {"scale", AnimationEffectKind::scale, "Scale"},
        {"move", AnimationEffectKind::move, "Move"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.effectKind);
        Json json = minimalAnimationJSON(Json::array());
        json["effectKind"] = row.effectKind;
        const DesignAnimation animation = readAnimation(json);
        EXPECT_EQ(animation.effectKind, row.kind);
        EXPECT_EQ(animation.name, row.name);
    }
    Json named = minimalAnimationJSON(Json::array());
    named["effectKind"] = "move";
    // An empty string is a given name and is kept; only a missing or null name is replaced.
    // Testing for emptiness instead would turn this one into Move.
    named["name"] = "";
    EXPECT_EQ(readAnimation(named).name, "");
}

TEST(DesignAnimationJSONTest, NullOptionalMembersTakeTheirDefaults) {
    Json json = minimalAnimationJSON(Json::array({trackJSON("opacity", Json::array({keyframeJSON(2, 1)}))}));
    for (const char* key : {"effectKind", "trigger", "order", "name", "timing"}) {
        json[key] = nullptr;
    }
    // With timing null, the single key at time 2 gives duration 2 and linear easing. The expected
    // side uses the short constructor, which derives the same name and timing from its arguments.
    EXPECT_EQ(readAnimation(json),
              DesignAnimation(AnimationID("fade-in"), NodeID("hero"), AnimationTrigger::onPageEnter,
                              {AnimationTrack{AnimatableProperty::opacity,
                                              {Keyframe{2, 1, AnimationEasing::linear()}}}}));
}

// Only the first error is reported, so the rows with two faults fix the read order: id before
// targetId, targetId and order before tracks, and tracks before name. Reordering the reads changes
// which error a caller sees.
TEST(DesignAnimationJSONTest, ReportsTheFirstFailingMemberInReadOrder) {
    const Json valid =
        minimalAnimationJSON(Json::array({trackJSON("opacity", Json::array({keyframeJSON(0, 1)}))}));
    using Row = test_support::RefusedRead;
    std::vector<Row> rows;
    // Adds a row for one damaged copy of the valid input. For a typeMismatch or dataCorrupted the
    // path leads to the bad member itself; for a missingKey it leads to the object that lacks the
    // member, and key names that member.
    auto add = [&](std::string label, auto change, JsonReadErrorKind kind, std::string path,
                   std::optional<std::string> key = std::nullopt) {
        Json json = valid;
        change(json);
        rows.push_back({std::move(label), std::move(json), kind, std::move(path), std::move(key)});
    };
    add(
        "bare-string id", [](Json& j) { j["id"] = "fade-in"; }, JsonReadErrorKind::typeMismatch, "id");
    add(
        "id before targetId",
        [](Json& j) {
            j["id"] = "fade-in";
            j.erase("targetId");
        },
        JsonReadErrorKind::typeMismatch, "id");
    add(
        "targetId before tracks",
        [](Json& j) {
            j.erase("targetId");
            j.erase("tracks");
        },
        JsonReadErrorKind::missingKey, "<root>", "targetId");
    add(
        "object targetId",
        [](Json& j) {
            j["targetId"] = {{"rawValue", "hero"}};
        },
        JsonReadErrorKind::typeMismatch, "targetId");
    add(
        "unknown effect kind", [](Json& j) { j["effectKind"] = "spin"; }, JsonReadErrorKind::dataCorrupted,
        "effectKind");
    add(
        "unknown trigger", [](Json& j) { j["trigger"] = "onHover"; }, JsonReadErrorKind::dataCorrupted,
        "trigger");
    // 1.5 is a number but not a whole one; it is refused and not rounded.
    add(
        "fractional order", [](Json& j) { j["order"] = 1.5; }, JsonReadErrorKind::typeMismatch, "order");
    add(
        "order before tracks",
        [](Json& j) {
            j["order"] = "1";
            j.erase("tracks");
        },
        JsonReadErrorKind::typeMismatch, "order");
    add(
        "no tracks", [](Json& j) { j.erase("tracks"); }, JsonReadErrorKind::missingKey, "<root>", "tracks");
    add(
        "unknown property", [](Json& j) { j["tracks"][0]["property"] = "color"; },
        JsonReadErrorKind::dataCorrupted, "tracks[0].property");
    add(
        "keyframe without value", [](Json& j) { j["tracks"][0]["keyframes"][0].erase("value"); },
        JsonReadErrorKind::missingKey, "tracks[0].keyframes[0]", "value");
    add(
        "tracks before name",
        [](Json& j) {
            j["tracks"][0].erase("keyframes");
            j["name"] = 7;
        },
        JsonReadErrorKind::missingKey, "tracks[0]", "keyframes");
    add(
        "numeric name", [](Json& j) { j["name"] = 7; }, JsonReadErrorKind::typeMismatch, "name");
    add(
        "timing without duration",
        [](Json& j) {
            j["timing"] = {{"delay", 0}, {"easing", "linear"}};
        },
        JsonReadErrorKind::missingKey, "timing", "duration");

    test_support::expectRefusedReads(rows, [](const Json& json) { readAnimation(json); });
}

// The input gives no name, order or timing, but the output must state them: duration 0.5 is the
// later of the times 0 and 0.5, and easeOut belongs to the first key. The whole object is
// compared, so an extra member fails too.
TEST(DesignAnimationJSONTest, RewrittenOutputCarriesNameAndTiming) {
    const DesignAnimation animation = readAnimation(minimalAnimationJSON(Json::array(
        {trackJSON("transformX", Json::array({keyframeJSON(0, -40, "easeOut"), keyframeJSON(0.5, 0)}))})));
    const Json written = toJSON(animation);
    EXPECT_EQ(written, (Json{
                           {"id", {{"rawValue", "fade-in"}}},
                           {"name", "Fade"},
                           {"targetId", "hero"},
                           {"effectKind", "fade"},
                           {"trigger", "onPageEnter"},
                           {"order", 0},
                           {"timing", {{"delay", 0.0}, {"duration", 0.5}, {"easing", {{"type", "easeOut"}}}}},
                           {"tracks",
                            Json::array({trackJSON("transformX", Json::array({keyframeJSON(0, -40, "easeOut"),
                                                                              keyframeJSON(0.5, 0)}))})},
                       }));
    EXPECT_EQ(readAnimation(written), animation);
}

// The values differ from the defaults, such as order -3 and delay 0.25, so a field dropped by the
// writer or the reader comes back changed and breaks the equality. The empty rotation track must
// survive as well.
TEST(DesignAnimationJSONTest, EveryFieldSurvivesARoundTrip) {
    const DesignAnimation animation(AnimationID("intro"), std::string("Intro slide"), NodeID("card-1"),
                                    AnimationEffectKind::slide, AnimationTrigger::onClick, -3,
                                    AnimationTiming{0.25, 1.75, AnimationEasing::bounce()},
                                    {AnimationTrack{AnimatableProperty::transformY,
                                                    {Keyframe{0, 120, AnimationEasing::snappy()},
                                                     Keyframe{1.75, 0, AnimationEasing::easeInOut()}}},
                                     AnimationTrack{AnimatableProperty::rotation, {}}});
    const Json written = toJSON(animation);
    // Goes through real text, so number formatting and parsing are covered too, which the rewrite
    // test above skips.
    const JsonDocument reparsed = JsonDocument::parse(writeJSON(written));
    EXPECT_EQ(fromJSON<DesignAnimation>(JsonReader(reparsed)), animation);
}

// JSON has no form for NaN, so writing has to fail. The animation is built outside EXPECT_THROW,
// so construction must accept such a time.
TEST(DesignAnimationJSONTest, WritingANonFiniteNumberFails) {
    DesignAnimation animation(
        AnimationID("a"), NodeID("n"), AnimationTrigger::manual,
        {AnimationTrack{AnimatableProperty::opacity,
                        {Keyframe{std::numeric_limits<double>::quiet_NaN(), 1, AnimationEasing::linear()}}}});
    EXPECT_THROW(writeJSON(toJSON(animation)), JsonWriteError);
}

// The short constructor fills in kind fade, name Fade and order 0, and takes the timing from the
// tracks: 0.9 is the later of 0.2 and 0.9, and exit is the easing of the first key. The full one
// only has to replace a nullopt name, here with Scale from its kind.
TEST(DesignAnimationTest, ConstructorsFillNameAndTiming) {
    const std::vector<AnimationTrack> tracks = {
        AnimationTrack{AnimatableProperty::scale,
                       {Keyframe{0.2, 0.5, AnimationEasing::exit()}, Keyframe{0.9, 1, {}}}},
    };
    const DesignAnimation convenient(AnimationID("a"), NodeID("n"), AnimationTrigger::onTap, tracks);
    EXPECT_EQ(convenient, DesignAnimation(AnimationID("a"), std::string("Fade"), NodeID("n"),
                                          AnimationEffectKind::fade, AnimationTrigger::onTap, 0,
                                          AnimationTiming{0, 0.9, AnimationEasing::exit()}, tracks));
    const DesignAnimation unnamed(AnimationID("a"), std::nullopt, NodeID("n"), AnimationEffectKind::scale,
                                  AnimationTrigger::timeline, 4, AnimationTiming{}, tracks);
    EXPECT_EQ(unnamed.name, "Scale");
}

// Comparisons with NaN are false, so a plain running maximum can keep or lose it depending on
// which value comes first. That is why the NaN key is tried both before and after the key at 0.7.
TEST(DesignAnimationTest, DerivedDurationIgnoresTimesThatAreNotNumbers) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const AnimationTrack track{AnimatableProperty::opacity, {Keyframe{nan, 0, {}}, Keyframe{0.7, 1, {}}}};
    EXPECT_EQ(derivedTiming({track}).duration, 0.7);
    const AnimationTrack reversed{AnimatableProperty::opacity, {Keyframe{0.7, 1, {}}, Keyframe{nan, 0, {}}}};
    EXPECT_EQ(derivedTiming({reversed}).duration, 0.7);
}

TEST(DesignAnimationTest, ResolvedValuesAnswerOnlyForTheirProperties) {
    // A property without a value answers nullopt and not 0, because 0 is itself a possible value,
    // for instance for opacity.
    const ResolvedAnimationValues values{{{AnimatableProperty::opacity, 0.5}}};
    EXPECT_EQ(values[AnimatableProperty::opacity], 0.5);
    EXPECT_EQ(values[AnimatableProperty::rotation], std::nullopt);
}

TEST(DesignAnimationTest, ModuleNames) {
    EXPECT_EQ(DesignAnimationModule::name, "DesignAnimation");
    EXPECT_EQ(DesignAnimationModule::documentModuleName, "DesignDocument");
    EXPECT_EQ(DesignAnimationModule::foundationModuleName, "DesignFoundation");
}

} // namespace
} // namespace zentik
