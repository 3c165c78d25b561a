/*
 * Lays out the same documents with LayoutEngine and with the recursive reference, and demands the
 * same nodes with bitwise equal numbers. One test builds 300 documents from seeds: randomDocument
 * adds the pages and addChildren fills them recursively, with the draws coming from a single
 * Random passed by reference. The order of the draws is therefore part of what a seed means, and
 * adding or moving one changes what follows in that document. The other test uses one larger
 * document that does not depend on a seed.
 */
#include "LayoutTesting.hpp"
#include "ReferenceLayout.hpp"
#include "Support/Numbers.hpp"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace zentik {
namespace {

using test_support::nan;

// splitmix64: the same documents on every platform.
class Random {
  public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    // Unsigned arithmetic wraps around by definition, so the overflow in these steps is intended
    // and gives the same sequence everywhere.
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // The result lies in 0 to bound - 1. The bound must not be zero, since it is the divisor.
    std::size_t below(std::size_t bound) { return static_cast<std::size_t>(next() % bound); }
    bool chance(std::size_t percent) { return below(100) < percent; }
    template <class T, std::size_t N> const T& pick(const std::array<T, N>& values) {
        return values[below(N)];
    }

  private:
    std::uint64_t state_;
};

// The tables mix plain values with zeros, negatives, a huge length and fractions that binary
// cannot hold exactly, so that clamping and the order of additions show in the results. The nan
// entries in the tables below reach the comparisons whose outcome depends on how they are written.
constexpr std::array<double, 10> lengths{0, 10, 33.3, 100, 250, 0.1, -20, 1e6, 7.25, 400};
constexpr std::array<double, 7> paddings{0, 4, 10, -3, 7.5, 0.3, nan};
constexpr std::array<double, 6> gaps{0, 8, -5, 2.5, 0.1, nan};
constexpr std::array<double, 7> positions{0, 10, -40, 33.3, 150, 0.7, nan};
constexpr std::array<NodeType, 8> childTypes{NodeType::frame, NodeType::row,  NodeType::column,
                                             NodeType::group, NodeType::text, NodeType::rect,
                                             NodeType::card,  NodeType::page};

Dimension randomDimension(Random& random) {
    switch (random.below(3)) {
    case 0:
        return Dimension::fixed(random.pick(lengths));
    case 1:
        return Dimension::fill();
    default:
        return Dimension::hug();
    }
}

// The value is already drawn when the 30 percent chance is taken, so a dropped value still uses up
// its draw.
std::optional<double> maybe(Random& random, double value) {
    return random.chance(30) ? std::nullopt : std::optional<double>(value);
}

void randomizeLayout(Random& random, LayoutProperties& layout) {
    layout.width = randomDimension(random);
    layout.height = randomDimension(random);
    // The bounds given to below must match the number of enumerators, because the cast itself
    // checks nothing. A new enumerator stays untested until its bound is raised.
    layout.direction = static_cast<LayoutDirection>(random.below(3));
    // Braces fix the evaluation of the four picks from left to right. As ordinary function
    // arguments their order would be left to the compiler, and a seed could give different
    // documents on different platforms.
    layout.padding =
        Insets{random.pick(paddings), random.pick(paddings), random.pick(paddings), random.pick(paddings)};
    if (random.chance(40)) {
        layout.padding = Insets(random.pick(paddings));
    }
    layout.gap = random.pick(gaps);
    layout.alignItems = static_cast<LayoutAlignment>(random.below(3));
    layout.justifyContent = static_cast<LayoutDistribution>(random.below(4));
    layout.x = maybe(random, random.pick(positions));
    layout.y = maybe(random, random.pick(positions));
}

// Non-default constraints only where a checked document allows them: floating children, freeform parents.
void randomizeConstraints(Random& random, LayoutProperties& layout, const LayoutProperties& parent) {
    if (layout.positioning == PositioningMode::inFlow && parent.direction != LayoutDirection::freeform) {
        return;
    }
    // With a zero, negative or nan reference length the scale constraint has no usable ratio, and
    // the reference layout falls back to a factor of 1 on that axis. An absent reference size
    // means the container itself.
    constexpr std::array<std::optional<Size>, 6> references{std::nullopt,  Size{300, 200},  Size{0, 0},
                                                            Size{-10, 50}, Size{33.3, 0.1}, Size{nan, 120}};
    layout.constraints =
        LayoutConstraints{static_cast<HorizontalConstraint>(random.below(4)),
                          static_cast<VerticalConstraint>(random.below(4)), random.pick(references)};
}

// Adds up to four levels below a page: calls at depth 0 to 3 may add children, and depth 4 returns
// at once. A page gets 0 to 4 children, deeper nodes 0 to 3, text nodes none. The counter is
// shared by reference across the pages, which keeps the generated ids unique within a document.
void addChildren(Random& random, DesignDocument& document, const DesignNode& parent, int depth,
                 int& counter) {
    if (depth >= 4 || parent.type == NodeType::text) {
        return;
    }
    const std::size_t count = random.below(depth == 0 ? 5 : 4);
    for (std::size_t index = 0; index < count; ++index) {
        DesignNode child = test_support::makeNode("n" + std::to_string(counter++), random.pick(childTypes));
        LayoutProperties& layout = child.authored.layout;
        randomizeLayout(random, layout);
        // Of ten equally likely values, 0 to 6 give an in-flow child, 7 and 8 an absolute one and
        // 9 an overlay. This has to be settled before randomizeConstraints, which reads the
        // positioning.
        const std::size_t placement = random.below(10);
        layout.positioning = placement < 7   ? PositioningMode::inFlow
                             : placement < 9 ? PositioningMode::absolute
                                             : PositioningMode::overlay;
        randomizeConstraints(random, layout, parent.authored.layout);
        if (child.type == NodeType::text) {
            // The empty string exercises the minimum of one character, and the string with the
            // combining mark has fewer graphemes than bytes, so counting bytes would give another
            // width.
            constexpr std::array<const char*, 5> texts{"", "Hello", "e\xCC\x81x", "a\nb", "Zentik layout"};
            child.authored.text =
                random.chance(20) ? std::nullopt : std::optional<std::string>(random.pick(texts));
            constexpr std::array<double, 5> fontSizes{0, 12, 20.5, -3, 16};
            child.authored.style.fontSize = maybe(random, random.pick(fontSizes));
        }
        // The child goes into the document before the recursion, because its own children are
        // attached to it by id.
        test_support::attach(document, parent.id, child);
        addChildren(random, document, child, depth + 1, counter);
    }
}

DesignDocument randomDocument(std::uint64_t seed) {
    Random random(seed);
    DesignDocument document = DesignDocument::empty("0.1");
    int counter = 0;
    const std::size_t pageCount = 1 + random.below(3);
    for (std::size_t index = 0; index < pageCount; ++index) {
        DesignNode page = test_support::makeNode("page-" + std::to_string(index), NodeType::page);
        randomizeLayout(random, page.authored.layout);
        test_support::addRootPage(document, page);
        addChildren(random, document, page, 0, counter);
    }
    return document;
}

// Comparing bits is stricter than == for zeros, as 0.0 and -0.0 differ, and it lets a nan match a
// nan with the same bits, which == would reject.
bool sameBits(double lhs, double rhs) {
    return std::bit_cast<std::uint64_t>(lhs) == std::bit_cast<std::uint64_t>(rhs);
}

bool sameBits(const Rect& lhs, const Rect& rhs) {
    return sameBits(lhs.x, rhs.x) && sameBits(lhs.y, rhs.y) && sameBits(lhs.width, rhs.width) &&
           sameBits(lhs.height, rhs.height);
}

bool sameBits(const ResolvedNodeLayout& lhs, const ResolvedNodeLayout& rhs) {
    const Transform2D& a = lhs.globalTransform;
    const Transform2D& b = rhs.globalTransform;
    return lhs.nodeId == rhs.nodeId && sameBits(lhs.frame, rhs.frame) &&
           sameBits(lhs.globalFrame, rhs.globalFrame) && sameBits(a.a, b.a) && sameBits(a.b, b.b) &&
           sameBits(a.c, b.c) && sameBits(a.d, b.d) && sameBits(a.tx, b.tx) && sameBits(a.ty, b.ty);
}

TEST(ReferenceComparison, RandomDocumentsLayOutBitForBitAsTheRulesSay) {
    constexpr std::array<Size, 5> viewports{Size{1440, 900}, Size{-50, -50}, Size{nan, nan}, Size{0, 0},
                                            Size{333.3, 777.7}};
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
        const DesignDocument document = randomDocument(seed);
        // The viewport cycles with the seed: seed 1 takes the negative one, seed 2 the nan one and
        // seed 5 comes back to 1440 by 900. Each of the five serves 60 seeds.
        const Size viewport = viewports[seed % viewports.size()];
        const ResolvedLayout expected = test_support::layout(document, viewport);
        const ResolvedLayout actual = LayoutEngine().layout(document, viewport);
        // Equal sizes together with a lookup of each expected id mean that the engine can have no
        // extra node either.
        ASSERT_EQ(actual.size(), expected.size()) << "seed " << seed;
        for (const auto& [id, entry] : expected.nodesById) {
            const ResolvedNodeLayout* found = actual[id];
            // This has to be an ASSERT, since the next check dereferences the pointer.
            ASSERT_NE(found, nullptr) << "seed " << seed << ", node " << id.rawValue();
            EXPECT_TRUE(sameBits(*found, entry)) << "seed " << seed << ", node " << id.rawValue() << ": "
                                                 << found->frame << " vs " << entry.frame;
        }
    }
}

// Ten thousand nodes: containers met many times in one pass, kept sizes and child lists, long walks.
TEST(ReferenceComparison, TheGeneratedDocumentLaysOutBitForBitAsTheRulesSay) {
    const DesignDocument document = test_support::balanced();
    const Size viewport{1440, 900};
    const ResolvedLayout expected = test_support::layout(document, viewport);
    const ResolvedLayout actual = LayoutEngine().layout(document, viewport);
    ASSERT_EQ(actual.size(), expected.size());
    for (const auto& [id, entry] : expected.nodesById) {
        const ResolvedNodeLayout* found = actual[id];
        ASSERT_NE(found, nullptr) << id.rawValue();
        EXPECT_TRUE(sameBits(*found, entry))
            << id.rawValue() << ": " << found->frame << " vs " << entry.frame;
    }
}

} // namespace
} // namespace zentik
