#include "DesignUI/Canvas/TextSpriteHelpers.hpp"

#include "DesignUI/Services/ThreadedPartRunner.hpp"

#include <pango/pangocairo.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <utility>

namespace zentik {

namespace {

// Cairo draws the glyphs of every image surface in the process under one lock, which a sprite takes for its
// glyphs: beyond three helpers the threads mostly wait there, and a first frame made with seven is no sooner.
constexpr std::size_t mostHelpers = 3;

// Below this many sprites to make, starting a thread costs more than the texts it would lay out.
constexpr std::size_t fewestSpritesForHelpers = 16;

// Where a sprite of a batch stands. Only the drawing moves a sprite out of `made`.
enum SpriteState : int {
    waiting, // no one has taken it up
    making,  // a helper makes it
    made,    // a helper made it
    taken,   // the drawing took it or makes it itself
};

} // namespace

// The sprites of one batch, in the order they are drawn, with their own copies of the texts.
struct TextSpriteHelpers::Run {
    std::vector<std::string> texts;
    std::vector<TextSpriteOrder> orders;
    std::unordered_map<TextSpriteKey, std::size_t, TextSpriteKeyHash> positions;
    std::vector<std::optional<TextSpriteImage>> sprites;
    std::unique_ptr<std::atomic<int>[]> states;
    // The next sprite to take up, in the order they are drawn.
    std::atomic<std::size_t> next{0};
    std::vector<std::jthread> threads;

    explicit Run(std::size_t count) : states(new std::atomic<int>[count]) {
        texts.reserve(count); // each order's text views one of these, which must not move
        orders.reserve(count);
        sprites.resize(count);
        for (std::size_t index = 0; index < count; ++index) {
            states[index].store(waiting);
        }
    }

    void add(const TextSpriteOrder& order) {
        texts.emplace_back(order.pageRun.text);
        orders.push_back(order);
        orders.back().pageRun.text = texts.back();
    }

    // Makes the next sprite no one has taken up yet; false when none is left.
    bool makeNext(TextLinesPainter& painter, std::atomic<std::uint64_t>& madeCount) noexcept {
        for (std::size_t index = next++; index < orders.size(); index = next++) {
            int expected = waiting;
            if (!states[index].compare_exchange_strong(expected, making)) {
                continue;
            }
            try {
                sprites[index] = madeTextSprite(painter, orders[index]);
                ++madeCount;
                states[index].store(made, std::memory_order_release);
            } catch (...) {
                // Left for the drawing, which makes it when it gets there.
                states[index].store(waiting, std::memory_order_release);
            }
            states[index].notify_all();
            return true;
        }
        return false;
    }

    // A helper's work: each sprite no one has taken up yet, in turn, until none is left.
    void help(TextLinesPainter& painter, std::atomic<std::uint64_t>& madeCount) noexcept {
        while (makeNext(painter, madeCount)) {
        }
    }
};

PangoFontMap* TextSpriteFonts::fontMap(std::size_t helper) {
    while (maps_.size() <= helper) {
        maps_.emplace_back(pango_cairo_font_map_new());
    }
    return maps_[helper].get();
}

TextSpriteHelpers::TextSpriteHelpers()
    : TextSpriteHelpers(std::min(std::max<std::size_t>(usableCores(), 1) - 1, mostHelpers)) {}

TextSpriteHelpers::TextSpriteHelpers(std::size_t helperCount) : helperCount_(helperCount) {}

TextSpriteHelpers::~TextSpriteHelpers() = default;

void TextSpriteHelpers::shareFonts(std::shared_ptr<TextSpriteFonts> fonts) {
    if (run_) {
        return; // the painters serve the running batch; the drawing never shares fonts in the middle of one
    }
    fonts_ = std::move(fonts);
    painters_.clear();
}

TextSpriteHelpers::Batch TextSpriteHelpers::makeAhead(const std::vector<TextSpriteOrder>& orders,
                                                      TextSpriteCache& sprites) {
    if (helperCount_ == 0 || run_ || orders.size() < fewestSpritesForHelpers) {
        return {};
    }
    auto run = std::make_unique<Run>(orders.size());
    for (const TextSpriteOrder& order : orders) {
        if (!order.keeps()) {
            continue;
        }
        TextSpriteKey key = order.key();
        const TextSpriteImage* kept = sprites.peek(key);
        if ((kept == nullptr || !order.isServedBy(*kept)) &&
            run->positions.try_emplace(std::move(key), run->orders.size()).second) {
            run->add(order);
        }
    }
    if (run->orders.size() < fewestSpritesForHelpers) {
        return {};
    }
    while (painters_.size() < helperCount_) {
        painters_.push_back(fonts_ ? std::make_unique<TextLinesPainter>(fonts_->fontMap(painters_.size()))
                                   : std::make_unique<TextLinesPainter>(TextLinesPainter::Fonts::own));
    }
    for (const std::unique_ptr<TextLinesPainter>& painter : painters_) {
        try {
            run->threads.emplace_back(
                [&run = *run, &painter = *painter, &made = spritesMade_] { run.help(painter, made); });
        } catch (const std::system_error&) {
            break; // no thread to be had: the drawing makes what the helpers started do not
        }
    }
    run_ = std::move(run);
    return Batch(*this, sprites);
}

std::optional<TextSpriteImage> TextSpriteHelpers::takeMade(const TextSpriteOrder& order,
                                                           const TextSpriteKey& key,
                                                           TextLinesPainter& drawingPainter) {
    if (!run_) {
        return std::nullopt;
    }
    const auto position = run_->positions.find(key);
    if (position == run_->positions.end()) {
        return std::nullopt;
    }
    const std::size_t index = position->second;
    std::atomic<int>& state = run_->states[index];
    for (;;) {
        int seen = state.load(std::memory_order_acquire);
        if (seen == making) {
            // Rather than stand idle, the drawing makes one further on; it waits once none is left.
            if (!run_->makeNext(drawingPainter, spritesMade_)) {
                state.wait(making, std::memory_order_acquire);
            }
        } else if (seen == made) {
            state.store(taken, std::memory_order_relaxed);
            std::optional<TextSpriteImage> sprite = std::move(run_->sprites[index]);
            if (!sprite || !order.isServedBy(*sprite)) {
                return std::nullopt;
            }
            ++spritesTaken_;
            return sprite;
        } else if (seen == taken || state.compare_exchange_strong(seen, taken)) {
            return std::nullopt;
        }
    }
}

void TextSpriteHelpers::endRun(TextSpriteCache& sprites) noexcept {
    const std::unique_ptr<Run> run = std::move(run_);
    // No helper takes up another sprite; each finishes the one it makes.
    run->next = run->orders.size();
    run->threads.clear();
    try {
        for (std::size_t index = 0; index < run->orders.size(); ++index) {
            if (run->states[index].load(std::memory_order_acquire) == made && run->sprites[index]) {
                const TextSpriteKey key = run->orders[index].key();
                sprites.insert(key, *run->sprites[index], textSpriteBytes(key, *run->sprites[index]));
            }
        }
    } catch (...) {
        // What is not kept is made again when it is drawn again.
    }
}

TextSpriteHelpers::Batch::Batch(Batch&& other) noexcept
    : helpers_(std::exchange(other.helpers_, nullptr)), sprites_(std::exchange(other.sprites_, nullptr)) {}

TextSpriteHelpers::Batch::~Batch() {
    if (helpers_ != nullptr) {
        helpers_->endRun(*sprites_);
    }
}

} // namespace zentik
