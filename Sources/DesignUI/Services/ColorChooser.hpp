#pragma once

#include <QColor>

#include <optional>

class QWidget;

namespace zentik {

// Asks the person for a colour, starting from `initial`, with its opacity; none when they cancel.
class ColorChooser {
  public:
    virtual ~ColorChooser() = default;

    virtual std::optional<QColor> chooseColor(const QColor& initial, QWidget* parent) = 0;
};

// Qt's own application-modal colour dialog with its alpha channel, not the desktop's, which may show no
// opacity. The colour counts once, when the person accepts it.
class DialogColorChooser final : public ColorChooser {
  public:
    std::optional<QColor> chooseColor(const QColor& initial, QWidget* parent) override;
};

} // namespace zentik
