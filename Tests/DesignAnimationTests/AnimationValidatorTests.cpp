/*
 * Pins which animations are accepted against a document, and which problem is reported when there
 * are several. The checks run from the outside in: target node, presence of tracks, timing, then
 * each track in turn. Validation throws at the first problem, so a row with several faults fixes
 * the order of two checks. The helpers build animations with valid defaults, and each row changes
 * only what it is about. A list of animations is checked in order and also stops at its first
 * failure.
 */
#include "DesignAnimation/AnimationValidationError.hpp"
#include "DesignAnimation/AnimationValidator.hpp"
#include "Support/Numbers.hpp"

#include "Fixtures/DocumentFixtures.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace zentik {
namespace {

using test_support::infinity;
using test_support::nan;

// Only the times matter to these tests, so the keyframes all have value 1 and linear easing.
AnimationTrack trackAt(AnimatableProperty property, const std::vector<double>& times) {
    AnimationTrack result{property, {}};
    for (double time : times) {
        result.keyframes.push_back(Keyframe{time, 1, AnimationEasing::linear()});
    }
    return result;
}

// The defaults make a valid animation as long as the tracks are valid: "rect-1" is a node of the
// fixture document, and the id "a1" is what the expected messages quote.
DesignAnimation animationOf(std::vector<AnimationTrack> tracks, double delay = 0, double duration = 1,
                            const std::string& target = "rect-1") {
    return DesignAnimation(AnimationID("a1"), std::nullopt, NodeID(target), AnimationEffectKind::fade,
                           AnimationTrigger::onPageEnter, 0,
                           AnimationTiming{delay, duration, AnimationEasing::linear()}, std::move(tracks));
}

// Gives the message of the first problem, or nullopt when validation passes. Other exception types
// are not caught and fail the test.
std::optional<std::string> validationMessage(const DesignAnimation& subject, const DesignDocument& document) {
    try {
        AnimationValidator().validate(subject, document);
        return std::nullopt;
    } catch (const AnimationValidationError& error) {
        return std::string(error.what());
    }
}

TEST(AnimationValidatorTest, ReportsTheFirstProblemInCheckOrder) {
    using P = AnimatableProperty;
    const DesignDocument document = test_support::minimalValid();
    struct Row {
        std::string label;
        DesignAnimation animation;
        std::optional<std::string> message;
    };
    // A bad delay or duration has no message of its own: it is reported as an invalid time on the
    // first track, and the number shown is the duration. Delay -1 with duration 0.4 thus gives
    // '0.4', and a NaN delay with duration 1 gives '1.0'. Within a track the order is duplicate,
    // no keyframes, invalid time, sorting. Equal times, negative zero and keys after the duration
    // all pass.
    const std::vector<Row> rows = {
        {"valid", animationOf({trackAt(P::opacity, {0, 1}), trackAt(P::scale, {0.5})}), std::nullopt},
        {"a page is a target too", animationOf({trackAt(P::opacity, {0})}, 0, 1, "page-1"), std::nullopt},
        {"missing target wins over broken tracks",
         animationOf({trackAt(P::scale, {}), trackAt(P::scale, {})}, -1, 0, "ghost"),
         "Animation 'a1' targets missing node 'ghost'."},
        {"no tracks before a bad duration", animationOf({}, 0, -1),
         "Animation 'a1' must contain at least one track."},
        {"bad delay reports the duration", animationOf({trackAt(P::opacity, {0})}, -1, 0.4),
         "Animation 'a1' track 'opacity' has invalid time '0.4'."},
        {"zero duration, first track named",
         animationOf({trackAt(P::transformX, {0}), trackAt(P::opacity, {0})}, 0, 0),
         "Animation 'a1' track 'transformX' has invalid time '0.0'."},
        {"delay not a number", animationOf({trackAt(P::opacity, {0})}, nan, 1),
         "Animation 'a1' track 'opacity' has invalid time '1.0'."},
        {"infinite duration", animationOf({trackAt(P::opacity, {0})}, 0, infinity),
         "Animation 'a1' track 'opacity' has invalid time 'inf'."},
        {"negative zero delay passes", animationOf({trackAt(P::opacity, {0})}, -0.0, 1), std::nullopt},
        {"duplicate reported before its keyframes",
         animationOf({trackAt(P::scale, {0}), trackAt(P::scale, {})}),
         "Animation 'a1' has duplicate track 'scale'."},
        {"track without keyframes", animationOf({trackAt(P::opacity, {0}), trackAt(P::rotation, {})}),
         "Animation 'a1' track 'rotation' must contain keyframes."},
        {"equal times pass", animationOf({trackAt(P::opacity, {0, 0.5, 0.5, 1})}), std::nullopt},
        {"decreasing times", animationOf({trackAt(P::opacity, {0, 0.6, 0.5})}),
         "Animation 'a1' track 'opacity' keyframes must be sorted by time."},
        {"negative first time", animationOf({trackAt(P::opacity, {-0.1, 0.5})}),
         "Animation 'a1' track 'opacity' has invalid time '-0.1'."},
        {"time test before order test", animationOf({trackAt(P::transformY, {0.5, -2})}),
         "Animation 'a1' track 'transformY' has invalid time '-2.0'."},
        {"time not a number", animationOf({trackAt(P::opacity, {0, nan})}),
         "Animation 'a1' track 'opacity' has invalid time 'nan'."},
        {"negative zero time passes", animationOf({trackAt(P::opacity, {-0.0, 0})}), std::nullopt},
        {"keys beyond the duration pass", animationOf({trackAt(P::opacity, {0, 9})}, 0, 1), std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        EXPECT_EQ(validationMessage(row.animation, document), row.message);
    }
}

TEST(AnimationValidatorTest, ErrorsCarryTheirCaseAndPayload) {
    const DesignDocument document = test_support::minimalValid();
    try {
        AnimationValidator().validate(animationOf({trackAt(AnimatableProperty::opacity, {0})}, -1, 0.4),
                                      document);
        // Unlike ADD_FAILURE, FAIL returns from the test at once, so the second half does not run
        // if this call fails to throw.
        FAIL() << "validated";
    } catch (const AnimationValidationError& error) {
        // The payload takes part in equality: the same case with the delay, -1, in place of the
        // duration, 0.4, must compare as different.
        EXPECT_EQ(error,
                  AnimationValidationError::invalidKeyframeTime("a1", AnimatableProperty::opacity, 0.4));
        EXPECT_NE(error,
                  AnimationValidationError::invalidKeyframeTime("a1", AnimatableProperty::opacity, -1));
        EXPECT_EQ(error.errorCase(), AnimationValidationErrorCase::invalidKeyframeTime);
    }
    try {
        AnimationValidator().validate(animationOf({}, 0, 1, "ghost"), document);
        FAIL() << "validated";
    } catch (const AnimationValidationError& error) {
        EXPECT_EQ(error, AnimationValidationError::targetNotFound("a1", "ghost"));
    }
}

TEST(AnimationValidatorTest, AnArrayStopsAtTheFirstFailingAnimation) {
    const DesignDocument document = test_support::minimalValid();
    DesignAnimation valid = animationOf({trackAt(AnimatableProperty::opacity, {0})});
    DesignAnimation missingTarget = animationOf({trackAt(AnimatableProperty::opacity, {0})}, 0, 1, "ghost");
    // Distinct ids let the message show which animation was reported. The third is broken as well,
    // so seeing "second" proves that the list is checked in order and abandoned there.
    missingTarget.id = AnimationID("second");
    DesignAnimation noTracks = animationOf({});
    noTracks.id = AnimationID("third");

    AnimationValidator validator;
    // An empty list is valid, and so is the same animation twice: neither a repeated id nor a
    // shared target is an error.
    EXPECT_NO_THROW(validator.validate(std::vector<DesignAnimation>{}, document));
    EXPECT_NO_THROW(validator.validate(std::vector<DesignAnimation>{valid, valid}, document));
    try {
        validator.validate(std::vector<DesignAnimation>{valid, missingTarget, noTracks}, document);
        FAIL() << "validated";
    } catch (const AnimationValidationError& error) {
        EXPECT_STREQ(error.what(), "Animation 'second' targets missing node 'ghost'.");
    }
}

TEST(AnimationValidatorTest, TargetsMatchByCanonicalEquivalenceOnly) {
    DesignDocument document = test_support::minimalValid();
    // The new node's id ends in the composed form while the animation's target uses the decomposed
    // one. They must still match, so a lookup by plain byte comparison would fail here.
    test_support::attach(document, NodeID("page-1"),
                         test_support::makeNode("caf" + test_support::composedE, NodeType::rect));
    EXPECT_EQ(validationMessage(animationOf({trackAt(AnimatableProperty::opacity, {0})}, 0, 1,
                                            "caf" + test_support::decomposedE),
                                document),
              std::nullopt);
    // Letter case is not folded: the document has "rect-1", and "Rect-1" counts as missing.
    EXPECT_EQ(
        validationMessage(animationOf({trackAt(AnimatableProperty::opacity, {0})}, 0, 1, "Rect-1"), document),
        "Animation 'a1' targets missing node 'Rect-1'.");
}

} // namespace
} // namespace zentik
