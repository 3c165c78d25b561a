#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "DesignUI/Canvas/DrawContext.hpp"
#include "DesignUI/Canvas/RenderCaches.hpp"
#include "DuzaziDurOred/Playback/PresentationRuntime.hpp"

#include <QColor>
#include <QImage>
#include <QWidget>

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace zentik {

// The slide of a running presentation: its commands drawn in page units, with their animation states, and
// the page scaled as a whole into the slide's frame, over the drop shadow of what it painted. The widget
// covers the frame grown by the shadow's reach, and takes no clicks.
class PresentationSlideStage final : public QWidget {
    Q_OBJECT

  public:
    // How far the shadow reaches beyond the slide's frame on any side, offset included.
    static constexpr int shadowReach = 60;

    PresentationSlideStage(DesignDocument document, std::optional<std::filesystem::path> workspaceRoot,
                           std::unique_ptr<RemoteImageFetcher> fetcher, QWidget* parent = nullptr);

    // What the commands are drawn from: the document's assets, and which texts hug their width.
    void setDocument(DesignDocument document);
    // The commands in page units on a page of `pageSize`, drawn at `fitScale` points per page point.
    void setSlide(std::vector<PresentationRenderCommand> commands, Size pageSize, double fitScale);
    // Places the slide's frame, in the parent's points.
    void placeSlide(const QRectF& slideFrame);

    // The slide's frame in this widget's points.
    QRectF slideFrame() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    // A still text of the slide as drawn last, in whole pixels of the slide's image.
    struct TextSprite {
        PresentationRenderCommand item;
        QImage pixels;
        QPoint origin;
    };

    QImage renderSlide(QSize pixelSize, double devicePixelRatio);
    const TextSprite& textSprite(std::size_t position, const PresentationRenderCommand& item,
                                 const RenderText& text, const DrawContext& context,
                                 const QRectF& slideInPagePoints);
    const QImage& shadowOf(const QImage& slide, bool opaque, double devicePixelRatio);
    void forgetPixels();

    DesignDocument document_;
    std::optional<std::filesystem::path> workspaceRoot_;
    RenderCaches caches_;
    std::vector<PresentationRenderCommand> commands_;
    Size pageSize_;
    double fitScale_ = 1;
    QSizeF slideSize_;
    // The slide as last drawn, whether all its pixels are opaque, and the shadow cast by the slide pixels it
    // was made from.
    QImage slidePixels_;
    bool slideOpaque_ = false;
    // Laying out and rasterising text is most of a frame's work, and texts rarely animate: each still text is
    // kept as pixels, by its position in the slide, while it, the scale, the slide's pixels and the document
    // stay the same.
    std::vector<std::optional<TextSprite>> textSprites_;
    double textSpritesRatio_ = 0;
    QSize textSpritesSize_;
    QImage shadowSource_;
    bool shadowSourceOpaque_ = false;
    QImage shadow_;
};

} // namespace zentik
