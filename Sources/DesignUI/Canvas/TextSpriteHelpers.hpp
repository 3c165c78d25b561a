#pragma once

#include "DesignExporting/TextLinesPainter.hpp"
#include "DesignUI/Canvas/TextSprite.hpp"
#include "DesignUI/Canvas/TextSpriteCache.hpp"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace zentik {

// The font maps of text sprite helpers, one per helper, for the canvases of a program to share: a window's
// helpers then find loaded the fonts that earlier windows' helpers loaded, as the window's own thread finds
// those of the font map Pango keeps for it. Canvases draw one after another on the windows' thread, and a
// batch's helpers end within its drawing, so a map serves one thread at a time.
class TextSpriteFonts {
  public:
    PangoFontMap* fontMap(std::size_t helper);

  private:
    std::vector<GObjectHandle<PangoFontMap>> maps_;
};

// Makes the sprites of the texts a drawing is about to draw on helper threads while the drawing goes on, so
// that a view full of texts never drawn before (a document's first frame) is not laid out one text after
// another on a machine with cores to spare. The helpers take the texts in the order they are drawn, ahead of
// the drawing, which takes each sprite a helper made and makes those no one has taken up itself; where a
// helper is still making the one it needs, it makes the next one no one has taken up meanwhile, and waits
// only when none is left. With helpers enough the drawing then draws little but shapes; with one, the two
// share the texts.
// The helpers live only while a batch does; each lays out with a text painter of its own, which keeps its
// fonts across batches. Off the drawing's thread nothing is touched but those painters and the batch.
class TextSpriteHelpers {
  public:
    class Batch;

    // Helpers for the cores this process may run on, one of them left to the drawing, at most three.
    TextSpriteHelpers();
    explicit TextSpriteHelpers(std::size_t helperCount);
    ~TextSpriteHelpers();
    TextSpriteHelpers(const TextSpriteHelpers&) = delete;
    TextSpriteHelpers& operator=(const TextSpriteHelpers&) = delete;

    std::size_t helperCount() const noexcept { return helperCount_; }
    // The helpers take their font maps from `fonts` from the next batch on; without, each has its own.
    void shareFonts(std::shared_ptr<TextSpriteFonts> fonts);
    // The sprites made ahead of the drawing (by the helpers, or by the drawing while it waited for one), and
    // those of them the drawing took, over every batch so far.
    std::uint64_t spritesMade() const noexcept { return spritesMade_; }
    std::uint64_t spritesTaken() const noexcept { return spritesTaken_; }

    // Starts the helpers on the sprites of `orders` (in the order they are drawn) that `sprites` keeps none
    // of, each once; they stop when the batch ends, which keeps in `sprites` what they made and the drawing
    // did not take. Nothing starts with no helper, with a batch running, or for fewer sprites than are worth
    // a thread.
    [[nodiscard]] Batch makeAhead(const std::vector<TextSpriteOrder>& orders, TextSpriteCache& sprites);

    // The sprite made ahead for `order` (whose key is `key`) in the running batch. While a helper makes it,
    // the drawing makes sprites further on with `drawingPainter` and waits only when none is left. None when
    // no one has taken it up, and then no one will: the caller makes it.
    std::optional<TextSpriteImage> takeMade(const TextSpriteOrder& order, const TextSpriteKey& key,
                                            TextLinesPainter& drawingPainter);

    class Batch {
      public:
        Batch() = default;
        Batch(Batch&&) noexcept;
        Batch& operator=(Batch&&) = delete;
        ~Batch();

        bool isRunning() const noexcept { return helpers_ != nullptr; }

      private:
        friend class TextSpriteHelpers;
        Batch(TextSpriteHelpers& helpers, TextSpriteCache& sprites)
            : helpers_(&helpers), sprites_(&sprites) {}

        TextSpriteHelpers* helpers_ = nullptr;
        TextSpriteCache* sprites_ = nullptr;
    };

  private:
    struct Run;

    void endRun(TextSpriteCache& sprites) noexcept;

    std::size_t helperCount_;
    std::shared_ptr<TextSpriteFonts> fonts_;
    std::vector<std::unique_ptr<TextLinesPainter>> painters_;
    std::unique_ptr<Run> run_;
    std::atomic<std::uint64_t> spritesMade_{0};
    std::uint64_t spritesTaken_ = 0;
};

} // namespace zentik
