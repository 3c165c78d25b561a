#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "DesignUI/Canvas/RenderCaches.hpp"
#include "DesignUI/Canvas/RoundedRectShadow.hpp"
#include "DuzaziDurOred/Playback/PrototypeRuntime.hpp"

#include <QColor>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace zentik {

// The screen of a prototype preview on its card: the card in the canvas colour with its shadow, the page
// drawn at the fit scale inside it, clipped to rounded corners, and the hotspots over the page. The widget
// covers the card grown by the shadow's reach.
class PrototypePreviewStage final : public QWidget {
    Q_OBJECT

  public:
    // The card's margin around the page, and how far its shadow reaches beyond the card.
    static constexpr int cardPadding = 10;
    static constexpr int shadowReach = 64;

    PrototypePreviewStage(DesignDocument document, std::optional<std::filesystem::path> workspaceRoot,
                          std::function<void(const NodeID&)> onTap,
                          std::unique_ptr<RemoteImageFetcher> fetcher, QWidget* parent = nullptr);

    void setDocument(DesignDocument document);
    // Shows the screen at `fitScale`, the card in `cardColor`; drawing lengths follow the scale. The
    // hotspots follow when the card is placed.
    void setScreen(PrototypeScreen screen, double fitScale, QColor cardColor);
    // Places the card, in the parent's points, and the screen's hotspots on it.
    void placeCard(const QRectF& cardFrame);

    // The page's area in this widget's points.
    QRectF pageFrame() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QRectF cardFrame() const;
    void rebuildHotspots();

    DesignDocument document_;
    std::optional<std::filesystem::path> workspaceRoot_;
    std::function<void(const NodeID&)> onTap_;
    RenderCaches caches_;
    PrototypeScreen screen_;
    double fitScale_ = 1;
    QColor cardColor_;
    QSizeF cardSize_;
    RoundedRectShadow cardShadow_;
    std::vector<QWidget*> hotspots_;
};

} // namespace zentik
