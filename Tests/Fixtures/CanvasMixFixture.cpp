/*
 * Builds a repeatable document of four pages filled with a fixed mix of shapes, texts and images.
 * The traits of all leaves are settled first, as exact counts that are then shuffled, and only
 * then is a node made for each. One seeded sequence feeds both stages, so adding, removing or
 * moving a draw changes everything drawn after it. Leaves are dealt to the pages in turn, and the
 * pages enter the node table last, once their child lists are complete.
 */
#include "Fixtures/CanvasMixFixture.hpp"

#include "Fixtures/DocumentFixtures.hpp"
#include "Fixtures/FixtureSequence.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

namespace zentik::test_support {
namespace {

constexpr std::size_t mixPageCount = 4;
constexpr double mixPageWidth = 1920;
constexpr double mixPageHeight = 1080;
constexpr double mixPageGap = 80;
// Both the image leaves and the asset list use this count and the same "canvas-mix-" ids, so a
// leaf cannot name an asset that was not added.
constexpr std::size_t mixImageCount = 20;

// The order matters: mixLeaf uses the value as an index into its table of node types.
enum class MixKind { rect, ellipse, text, image };

// Every leaf's traits, drawn before any node is made so that each share is exact.
struct MixTraits {
    MixKind kind = MixKind::rect;
    bool translucent = false;
    bool gradient = false;
    bool shadow = false;
};

// A Fisher-Yates shuffle. Each round settles the last open position with an item drawn from the
// positions up to and including it, so an item may stay where it is. Lists of zero or one item
// draw nothing.
template <typename Items> void shuffleInPlace(Items& items, FixtureSequence& sequence) {
    for (std::size_t index = items.size(); index > 1; --index) {
        std::swap(items[index - 1], items[sequence.below(index)]);
    }
}

// Multiplies before dividing, since dividing first would lose the share of small counts. The
// result is rounded down: 5 % of 50 is 2.
std::size_t percentOf(std::size_t count, std::size_t percent) {
    return count * percent / 100;
}

std::vector<MixTraits> mixTraits(std::size_t commandCount, FixtureSequence& sequence) {
    // The guard keeps the unsigned subtraction from wrapping: with four commands or fewer there
    // are no leaves, only the pages.
    const std::size_t leafCount = commandCount > mixPageCount ? commandCount - mixPageCount : 0;
    // The pages are rectangles too.
    const std::size_t rectShare = percentOf(commandCount, 60);
    // Each share is capped by the leaves still free, and images take the rest. For 10,000 commands
    // there are 9,996 leaves: 5,996 rectangles, 2,000 ellipses, 1,500 texts and 500 images.
    const std::size_t rects = std::min(leafCount, rectShare > mixPageCount ? rectShare - mixPageCount : 0);
    const std::size_t ellipses = std::min(leafCount - rects, percentOf(commandCount, 20));
    const std::size_t texts = std::min(leafCount - rects - ellipses, percentOf(commandCount, 15));
    std::vector<MixTraits> traits(leafCount);
    for (std::size_t index = 0; index < leafCount; ++index) {
        traits[index].kind = index < rects                      ? MixKind::rect
                             : index < rects + ellipses         ? MixKind::ellipse
                             : index < rects + ellipses + texts ? MixKind::text
                                                                : MixKind::image;
    }
    shuffleInPlace(traits, sequence);

    // A second shuffle, of leaf indices, picks the translucent leaves independently of their kind.
    // For 10,000 commands the first 1,000 entries are taken.
    std::vector<std::size_t> everyLeaf(leafCount);
    for (std::size_t index = 0; index < leafCount; ++index) {
        everyLeaf[index] = index;
    }
    shuffleInPlace(everyLeaf, sequence);
    for (std::size_t index = 0; index < std::min(leafCount, percentOf(commandCount, 10)); ++index) {
        traits[everyLeaf[index]].translucent = true;
    }
    // Gradients and shadows go to rectangles and ellipses only, so the candidates are gathered
    // after the kinds have been shuffled.
    std::vector<std::size_t> shapes;
    for (std::size_t index = 0; index < leafCount; ++index) {
        if (traits[index].kind == MixKind::rect || traits[index].kind == MixKind::ellipse) {
            shapes.push_back(index);
        }
    }
    shuffleInPlace(shapes, sequence);
    // The two groups are neighbouring runs of the shuffled list, so no shape gets both. For 10,000
    // commands entries 0 to 499 get gradients and 500 to 699 shadows.
    const std::size_t gradients = std::min(shapes.size(), percentOf(commandCount, 5));
    const std::size_t shadows = std::min(shapes.size() - gradients, percentOf(commandCount, 2));
    for (std::size_t index = 0; index < gradients + shadows; ++index) {
        (index < gradients ? traits[shapes[index]].gradient : traits[shapes[index]].shadow) = true;
    }
    return traits;
}

ColorValue mixColor(FixtureSequence& sequence) {
    // Holds "#", six hexadecimal digits and the closing zero. The draw stays below 0x1000000, so a
    // seventh digit cannot occur, and 255 becomes "#0000FF".
    std::array<char, 8> text{};
    std::snprintf(text.data(), text.size(), "#%06X", static_cast<unsigned>(sequence.below(0x1000000)));
    return ColorValue(std::string(text.data()));
}

Paint mixGradient(FixtureSequence& sequence) {
    // A braced list is evaluated from left to right, so the two colours are drawn in a fixed
    // order.
    std::vector<GradientStop> stops{GradientStop{mixColor(sequence), 0}, GradientStop{mixColor(sequence), 1}};
    return sequence.below(2) == 0 ? Paint::linearGradient(std::move(stops), Point{0, 0}, Point{1, 1})
                                  : Paint::radialGradient(std::move(stops), Point{0.5, 0.5},
                                                          static_cast<double>(20 + sequence.below(80)));
}

// How many numbers are drawn depends on the node: only rectangles draw a corner radius, and only
// shadowed shapes draw the two shadow values.
void styleShape(DesignNode& node, const MixTraits& traits, FixtureSequence& sequence) {
    StyleProperties& style = node.authored.style;
    style.fill = traits.gradient ? mixGradient(sequence) : Paint::solid(mixColor(sequence));
    if (node.type == NodeType::rect) {
        style.cornerRadius = static_cast<double>(sequence.below(16));
    }
    if (traits.shadow) {
        style.effects = {StyleEffect{StyleEffect::Kind::shadow, ColorValue("#00000059"), 0,
                                     static_cast<double>(2 + sequence.below(8)),
                                     static_cast<double>(4 + sequence.below(16)), 1}};
    }
}

void styleText(DesignNode& node, const std::string& number, FixtureSequence& sequence) {
    static constexpr std::array<const char*, 4> phrases{"Label", "Quarterly revenue", "Sign up today",
                                                        "Read the full story"};
    // The leaf's number at the end makes each text different, even where the phrase repeats.
    node.authored.text = std::string(phrases[sequence.below(phrases.size())]) + " " + number;
    node.authored.style.fontSize = static_cast<double>(10 + sequence.below(19));
    node.authored.style.fill = Paint::solid(mixColor(sequence));
    // Half wrap inside a fixed width, half take the width of their one line.
    if (sequence.below(2) == 0) {
        node.authored.layout.width = Dimension::fixed(static_cast<double>(80 + sequence.below(160)));
    }
}

void showImage(DesignNode& node, FixtureSequence& sequence) {
    node.authored.imageAssetId = AssetID("canvas-mix-" + std::to_string(sequence.below(mixImageCount)));
    node.authored.imageContentMode = sequence.below(2) == 0 ? ImageContentMode::fill : ImageContentMode::fit;
}

DesignNode mixLeaf(std::size_t index, const MixTraits& traits, FixtureSequence& sequence) {
    static constexpr std::array<NodeType, 4> types{NodeType::rect, NodeType::ellipse, NodeType::text,
                                                   NodeType::image};
    const std::string number = std::to_string(index);
    DesignNode node = makeNode("mix-" + number, types[static_cast<std::size_t>(traits.kind)]);
    // Both sizes are drawn for texts too, where they only limit the position. Widths run from 20
    // to 219 and heights from 20 to 159.
    const double width = static_cast<double>(20 + sequence.below(200));
    const double height = static_cast<double>(20 + sequence.below(140));
    if (traits.kind == MixKind::text) {
        styleText(node, number, sequence);
    } else {
        node.authored.layout.width = Dimension::fixed(width);
        node.authored.layout.height = Dimension::fixed(height);
    }
    // Keeps a leaf of fixed size inside its page. At width 219 x is at most 1700, so the right
    // edge ends at 1919 of 1920. A text's real width may differ from the drawn one.
    node.authored.layout.x =
        static_cast<double>(sequence.below(static_cast<std::uint64_t>(mixPageWidth - width)));
    node.authored.layout.y =
        static_cast<double>(sequence.below(static_cast<std::uint64_t>(mixPageHeight - height)));
    if (traits.kind == MixKind::rect || traits.kind == MixKind::ellipse) {
        styleShape(node, traits, sequence);
    } else if (traits.kind == MixKind::image) {
        showImage(node, sequence);
    }
    if (traits.translucent) {
        // Gives opacities from 0.35 to 0.84, so a translucent leaf is neither invisible nor
        // opaque.
        node.authored.style.opacity = 0.35 + static_cast<double>(sequence.below(50)) / 100;
    }
    return node;
}

DesignNode mixPage(std::size_t pageIndex) {
    DesignNode page = makePage("page-" + std::to_string(pageIndex + 1), mixPageWidth, mixPageHeight);
    // The remainder picks the column and the quotient the row. Page index 3 lands at x 2000 and y
    // 1160, one page size plus the gap in both directions.
    page.authored.layout.x = static_cast<double>(pageIndex % 2) * (mixPageWidth + mixPageGap);
    page.authored.layout.y = static_cast<double>(pageIndex / 2) * (mixPageHeight + mixPageGap);
    return page;
}

void addMixImages(CanvasMix& mix) {
    for (std::size_t index = 0; index < mixImageCount; ++index) {
        const std::string name = "canvas-mix-" + std::to_string(index);
        // Sizes vary so that the proportions do too: index 7 gives 272 by 168 pixels.
        CanvasMixImage image{"Assets/" + name + ".png", 160 + static_cast<int>(index) * 16,
                             120 + static_cast<int>(index % 5) * 24};
        ImageAsset asset{AssetID(name), CanonicalText(name),
                         AssetSource::localPath(CanonicalText(image.relativePath))};
        asset.mimeType = CanonicalText("image/png");
        asset.pixelSize = Size{static_cast<double>(image.width), static_cast<double>(image.height)};
        mix.document.assets.insert(std::move(asset));
        // Moved last, because the asset above reads the path and the size from this image.
        mix.images.push_back(std::move(image));
    }
}

} // namespace

CanvasMix canvasMix(std::size_t commandCount) {
    // The fixed seed makes repeated calls with the same count return the same document.
    FixtureSequence sequence(20261214);
    const std::vector<MixTraits> traits = mixTraits(commandCount, sequence);
    std::vector<DesignNode> pages;
    for (std::size_t pageIndex = 0; pageIndex < mixPageCount; ++pageIndex) {
        pages.push_back(mixPage(pageIndex));
    }
    std::vector<std::pair<NodeID, NodeTable::ValuePointer>> entries;
    entries.reserve(traits.size() + mixPageCount);
    for (std::size_t index = 0; index < traits.size(); ++index) {
        DesignNode leaf = mixLeaf(index, traits[index], sequence);
        // Deals the leaves round the pages: leaf 0 goes to "page-1", leaf 5 to "page-2".
        DesignNode& page = pages[index % mixPageCount];
        leaf.parentId = page.id;
        page.children.push_back(leaf.id);
        NodeID id = leaf.id;
        entries.emplace_back(std::move(id), std::make_shared<const DesignNode>(std::move(leaf)));
    }
    CanvasMix mix{DesignDocument::empty("0.1"), {}};
    // Pages are turned into shared constant nodes only now, because the loop above was still
    // adding to their child lists.
    for (DesignNode& page : pages) {
        mix.document.pages.push_back(page.id);
        NodeID id = page.id;
        entries.emplace_back(std::move(id), std::make_shared<const DesignNode>(std::move(page)));
    }
    mix.document.nodesById = NodeTable::fromEntries(std::move(entries));
    addMixImages(mix);
    return mix;
}

} // namespace zentik::test_support
