/*
 * Checks that the canvas mix fixture gives exact numbers of each kind of command and repeats
 * itself for equal input. The document is built into a command list, one pass tallies its kinds
 * and traits, and the tally is compared as a whole with a row of expected counts. The four kinds
 * exclude one another and add up to the length of the list, while the traits cut across them: a
 * translucent rectangle counts under both.
 */
#include "Fixtures/CanvasMixFixture.hpp"
#include "RenderTesting.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <variant>
#include <vector>

namespace zentik {
namespace {

// How many commands of each kind and trait a list holds.
struct MixShares {
    std::size_t rects = 0;
    std::size_t ellipses = 0;
    std::size_t texts = 0;
    std::size_t images = 0;
    std::size_t translucent = 0;
    std::size_t gradients = 0;
    std::size_t shadows = 0;
    friend bool operator==(const MixShares&, const MixShares&) = default;
};

// Serves the two kinds that carry a full style. A missing fill is no gradient, and a style adds at
// most one to the shadows, however many effects it lists.
void countStyle(const RenderStyle& style, MixShares& shares) {
    shares.translucent += style.opacity < 1 ? 1 : 0;
    shares.gradients += style.fill && !style.fill->solidColor() ? 1 : 0;
    shares.shadows += style.effects.empty() ? 0 : 1;
}

MixShares sharesOf(const std::vector<RenderCommand>& commands) {
    MixShares shares;
    for (const RenderCommand& command : commands) {
        if (const auto* rect = std::get_if<RenderRect>(&command)) {
            ++shares.rects;
            countStyle(rect->style, shares);
        } else if (const auto* ellipse = std::get_if<RenderEllipse>(&command)) {
            ++shares.ellipses;
            countStyle(ellipse->style, shares);
        } else if (const auto* text = std::get_if<RenderText>(&command)) {
            ++shares.texts;
            shares.translucent += text->opacity < 1 ? 1 : 0;
        } else {
            // Images are what remains after the three tests above. A further kind of command would
            // end up here too, and std::get would throw instead of miscounting it.
            ++shares.images;
            shares.translucent += std::get<RenderImage>(command).opacity < 1 ? 1 : 0;
        }
    }
    return shares;
}

std::ostream& operator<<(std::ostream& out, const MixShares& shares) {
    return out << shares.rects << " rects, " << shares.ellipses << " ellipses, " << shares.texts << " texts, "
               << shares.images << " images, " << shares.translucent << " translucent, " << shares.gradients
               << " gradients, " << shares.shadows << " shadows";
}

TEST(CanvasMixFixture, EachShareOfTheCommandsIsExact) {
    struct Row {
        std::size_t commandCount;
        MixShares shares;
    };
    // The kinds add up to the count: 6000 + 2000 + 1500 + 500 = 10'000. The second row is a tenth
    // of the first in every field, yet the number of images in the mix stays 20.
    for (const Row& row : {Row{10'000, {6000, 2000, 1500, 500, 1000, 500, 200}},
                           Row{1000, {600, 200, 150, 50, 100, 50, 20}}}) {
        const test_support::CanvasMix mix = test_support::canvasMix(row.commandCount);
        const std::vector<RenderCommand> commands = test_support::build(mix.document);
        EXPECT_EQ(commands.size(), row.commandCount);
        EXPECT_EQ(sharesOf(commands), row.shares) << row.commandCount;
        EXPECT_EQ(mix.images.size(), 20u);
    }
}

TEST(CanvasMixFixture, TheSameCountGivesTheSameDocument) {
    EXPECT_EQ(test_support::canvasMix(500).document, test_support::canvasMix(500).document);
}

} // namespace
} // namespace zentik
