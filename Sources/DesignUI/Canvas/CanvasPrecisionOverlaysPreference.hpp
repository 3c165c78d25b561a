#pragma once

#include "Platform/Defaults.hpp"

#include <QObject>

#include <string_view>

namespace zentik {

// The stored choice to show the cursor readout, the measurements and the gesture feedback on the canvas.
// The defaults store notifies nobody, so every canvas of the program shares one of these and hears each
// change through it.
class CanvasPrecisionOverlaysPreference final : public QObject {
    Q_OBJECT

  public:
    static constexpr std::string_view key = "zentik.showCanvasPrecisionOverlays";

    explicit CanvasPrecisionOverlaysPreference(DefaultsStore store, QObject* parent = nullptr)
        : QObject(parent), store_(std::move(store)) {}

    // Reads the store's file: true unless false is stored.
    bool isShown() const;
    // Stores the choice, then tells every canvas. Throws what the store throws when the file cannot be
    // written; nobody is told then.
    void setShown(bool shown);

  Q_SIGNALS:
    void changed(bool shown);

  private:
    DefaultsStore store_;
};

} // namespace zentik
