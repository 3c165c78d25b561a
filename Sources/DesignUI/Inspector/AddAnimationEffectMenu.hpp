#pragma once

#include "DesignAnimation/AnimationKinds.hpp"
#include "DesignUI/Inspector/InspectorBinding.hpp"
#include "DuzaziDurOred/Session/State/EditorViewRecords.hpp"

#include <QColor>
#include <QPushButton>

#include <cstdint>
#include <functional>
#include <optional>

class QAction;
class QMenu;

namespace zentik {

// The "Add Effect" pull-down, a plus before its title: one item per effect kind (Fade, Slide, Scale, Move),
// each calling the action with its kind and the placement chosen at that moment. With two or more layers it
// reads "Add Effect to <n>" and first offers the "Placement" choice (Sequence, Together); with none it is
// disabled. The caller keeps the placement and gives the button its look.
class AddAnimationEffectMenu final : public QPushButton {
    Q_OBJECT

  public:
    using Action = std::function<void(AnimationEffectKind, AnimationEffectPlacement)>;

    AddAnimationEffectMenu(InspectorBinding<AnimationEffectPlacement> placement, Action action,
                           QWidget* parent = nullptr);

    void setSelectedCount(std::int64_t count);
    std::int64_t selectedCount() const noexcept { return selectedCount_; }

    QMenu& effectMenu() const noexcept { return *menu_; }
    // The "Placement" submenu; none while fewer than two layers are selected.
    QMenu* placementMenu() const noexcept { return placementMenu_; }
    QAction& effectAction(AnimationEffectKind kind) const;
    // The plus takes the colour of the title beside it: the palette's, or this one for a look set through a
    // style sheet, whose colours the palette does not know.
    void setSymbolTint(const QColor& tint);

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void rebuildMenu();
    void tintEffectSymbols();
    void tintAddSymbol();
    void showPlacement();

    InspectorBinding<AnimationEffectPlacement> placement_;
    Action action_;
    std::int64_t selectedCount_ = -1;
    std::optional<QColor> symbolTint_;
    QMenu* menu_;
    QMenu* placementMenu_ = nullptr;
};

} // namespace zentik
