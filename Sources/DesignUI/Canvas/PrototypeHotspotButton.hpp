#pragma once

#include "DuzaziDurOred/Playback/PrototypeRuntime.hpp"

#include <QAbstractButton>

#include <functional>

namespace zentik {

// A tappable area of a prototype screen, drawn flat over the page: a faint orange plate with an orange
// outline. Its tooltip names the link ("Button -> Details"); a click taps its source node.
class PrototypeHotspotButton final : public QAbstractButton {
    Q_OBJECT

  public:
    PrototypeHotspotButton(const PrototypeHotspot& hotspot, std::function<void(const NodeID&)> onTap,
                           QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace zentik
