#pragma once

#include <QAbstractButton>
#include <QColor>

#include <functional>
#include <string>

namespace zentik {

// How a player's button is filled: a quiet translucent plate, or the accent for the leading action.
struct PlayerButtonLook {
    QColor fill;
    QColor content;
};

// A button of the players' chrome: a symbol, with or without a title after it, on a rounded plate. It never
// takes the keyboard focus, so the player keeps its keys; disabled, it is drawn faded and takes no clicks.
class PlayerButton final : public QAbstractButton {
    Q_OBJECT

  public:
    static constexpr int symbolSize = 14;

    // `label` is the title shown after the symbol when `showsTitle`, and always the accessible name.
    PlayerButton(std::string systemName, const QString& label, bool showsTitle, PlayerButtonLook look,
                 std::function<void()> action, QWidget* parent = nullptr);

    const std::string& systemName() const noexcept { return systemName_; }
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::string systemName_;
    bool showsTitle_;
    PlayerButtonLook look_;
};

} // namespace zentik
