/*
 * Builds all widgets of the row once, then shows or hides them to match the paint its binding
 * holds. User actions go through the rule functions to apply, which also replaces the local state,
 * or to write, which changes only the paint. Both end in refresh, which reads the binding again.
 * The selected stop in state_ is shared by the colour panel and both gradient editors. The
 * constructor has to create the widgets before applyLook and refresh, which dereference them
 * unchecked.
 */
#include "DesignUI/Inspector/PaintEditorRow.hpp"

#include "DesignUI/Inspector/ColorHexField.hpp"
#include "DesignUI/Inspector/GradientPaintPanel.hpp"
#include "DesignUI/Inspector/InlineColorPanel.hpp"
#include "DesignUI/Inspector/InspectorWrappingLayout.hpp"
#include "DesignUI/Inspector/LineEditTextFit.hpp"
#include "DesignUI/Inspector/PaintSwatchButton.hpp"
#include "DesignUI/Theme/EditorDesignSystem.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"
#include "DesignUI/Theme/MenuButtonArrow.hpp"
#include "DesignUI/Theme/SemanticColors.hpp"
#include "DesignUI/Theme/SymbolIcons.hpp"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>
#include <variant>

namespace zentik {

namespace {

constexpr int kindFaceSpacing = 6;
constexpr int kindMenuPixelSize = 11;
constexpr int paintRowChevronSize = 9;

// A null symbol marks an entry without an icon; tintKindSymbols skips it.
struct PaintKindMenuEntry {
    PaintKindEntry entry;
    const char* title;
    const char* symbol;
};

// The order here is the order in the menu. The actions are stored by enum value instead, so a new
// entry also needs a larger kindActions_ array.
constexpr std::array<PaintKindMenuEntry, 4> paintKindMenuEntries{{
    {PaintKindEntry::solid, "Solid", "circle.fill"},
    {PaintKindEntry::linear, "Linear", "arrow.down.right"},
    {PaintKindEntry::radial, "Radial", "circle.dashed"},
    {PaintKindEntry::removePaint, "Remove paint", nullptr},
}};

QString paintKindName(const std::optional<Paint>& paint) {
    if (!paint) {
        return QStringLiteral("None");
    }
    if (std::holds_alternative<Paint::LinearGradient>(paint->value())) {
        return QStringLiteral("Linear");
    }
    if (std::holds_alternative<Paint::RadialGradient>(paint->value())) {
        return QStringLiteral("Radial");
    }
    return QStringLiteral("Solid");
}

template <class Gradient> bool holdsGradient(const std::optional<Paint>& paint) {
    return paint && std::holds_alternative<Gradient>(paint->value());
}

} // namespace

PaintEditorRow::PaintEditorRow(const QString& label, InspectorBinding<std::optional<Paint>> paint,
                               QWidget* parent)
    : InspectorBoundControl(parent), paint_(std::move(paint)) {
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(spacing);
    stack->addWidget(buildHeader());
    label_->setText(label);

    // The panel gets callbacks instead of a colour: both read paint_ and state_ when called, so
    // they follow the stop selected at that moment.
    colorPanel_ =
        new InlineColorPanel({[this] { return activeColor(paint_.get(), state_.selectedStopIndex); },
                              [this](const ColorValue& color) {
                                  write(paintWithActiveColor(paint_.get(), state_.selectedStopIndex, color));
                              }});
    colorPanelBox_ = indented(colorPanel_);
    stack->addWidget(colorPanelBox_);
    stack->addWidget(buildHexRow());
    linearEditor_ = buildGradientEditor(GradientShape::linear);
    radialEditor_ = buildGradientEditor(GradientShape::radial);
    stack->addWidget(linearEditor_);
    stack->addWidget(radialEditor_);
    noPaint_ = new QLabel(QStringLiteral("No paint"));
    noPaint_->setFont(EditorDesignSystem::Typography::control());
    stack->addWidget(indented(noPaint_));

    applyLook();
    refresh(true);
}

QWidget* PaintEditorRow::buildHeader() {
    auto* header = new QWidget(this);
    auto* layout = new QHBoxLayout(header);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    label_ = new QLabel(header);
    label_->setFont(EditorDesignSystem::Typography::badge());
    label_->setFixedWidth(labelWidth);
    swatchButton_ = new PaintSwatchButton(swatchWidth, swatchHeight, header);
    swatchButton_->setToolTip(QStringLiteral("Edit color"));
    connect(swatchButton_, &PaintSwatchButton::clicked, this,
            [this] { apply(clickingPaintSwatch(paint_.get(), state_)); });
    removeButton_ = new QToolButton(header);
    removeButton_->setAutoRaise(true);
    removeButton_->setToolTip(QStringLiteral("Remove paint"));
    // Goes through write, so state_ stays as it is: an open colour panel remains open. The menu's
    // "Remove paint" goes through apply and closes it.
    connect(removeButton_, &QToolButton::clicked, this, [this] { write(std::nullopt); });
    layout->addWidget(label_, 0, Qt::AlignVCenter);
    layout->addWidget(swatchButton_, 0, Qt::AlignVCenter);
    layout->addWidget(buildKindMenuButton(header), 1);
    layout->addWidget(removeButton_, 0, Qt::AlignVCenter);
    return header;
}

QWidget* PaintEditorRow::buildKindMenuButton(QWidget* parent) {
    kindButton_ = new QToolButton(parent);
    kindButton_->setPopupMode(QToolButton::InstantPopup);
    hideMenuArrow(*kindButton_);
    kindButton_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* menu = new QMenu(kindButton_);
    for (const PaintKindMenuEntry& shown : paintKindMenuEntries) {
        if (shown.entry == PaintKindEntry::removePaint) {
            menu->addSeparator();
        }
        QAction* action = menu->addAction(QString::fromLatin1(shown.title));
        const PaintKindEntry entry = shown.entry;
        connect(action, &QAction::triggered, this,
                [this, entry] { apply(choosingPaintKind(paint_.get(), state_, entry)); });
        // The enum value is the index: solid is 0 and removePaint is 3, which just fits the array
        // of four. kindAction looks the action up the same way.
        kindActions_[static_cast<std::size_t>(entry)] = action;
    }
    kindButton_->setMenu(menu);
    // The symbols are tinted again before each opening, because the menu's palette can change
    // without the row getting a PaletteChange.
    connect(menu, &QMenu::aboutToShow, this, &PaintEditorRow::tintKindSymbols);

    // The face: the kind's name at the leading edge, the chevron after it.
    auto* face = new QHBoxLayout(kindButton_);
    face->setContentsMargins(spacing, 0, spacing, 0);
    face->setSpacing(kindFaceSpacing);
    kindName_ = new QLabel(kindButton_);
    kindName_->setFont(EditorDesignSystem::Typography::interfaceFont(kindMenuPixelSize));
    chevron_ = new QLabel(kindButton_);
    // The two labels lie over the button. Letting mouse events pass through them makes a press on
    // the name or chevron reach the button and open its menu.
    for (QLabel* part : {kindName_, chevron_}) {
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    face->addWidget(kindName_);
    face->addWidget(chevron_);
    face->addStretch(1);
    return kindButton_;
}

QWidget* PaintEditorRow::buildHexRow() {
    hexField_ = new ColorHexField;
    // A blank text yields no paint, and writing that removes the paint; the refresh after it then
    // hides this hex row and shows "No paint".
    connect(hexField_, &ColorHexField::typed, this,
            [this](const QString& text) { write(paintFromPrimaryHex(text.toStdString())); });
    hexCaption_ = new QLabel(QStringLiteral("Hex or #RRGGBBAA"));
    hexCaption_->setFont(EditorDesignSystem::Typography::control());
    keepWholeTextVisible(*hexField_);
    auto* content = new QWidget;
    auto* layout = new InspectorWrappingLayout(content, spacing);
    layout->addStretchedWidget(hexField_, true);
    layout->addStretchedWidget(hexCaption_, false);
    hexRow_ = indented(content);
    return hexRow_;
}

// Each editor is tied to one shape for its lifetime and gets only that shape's geometry callback.
// The shape also goes along with stop updates, so that updatingGradientStops can drop those that
// don't match the current paint.
GradientPaintPanel* PaintEditorRow::buildGradientEditor(GradientShape shape) {
    GradientPaintActions actions;
    actions.onUpdateStops = [this, shape](const std::vector<GradientStop>& stops) {
        apply(updatingGradientStops(paint_.get(), state_, shape, stops));
    };
    if (shape == GradientShape::linear) {
        actions.onSetDirection = [this](Point startPoint, Point endPoint) {
            // No value means the paint is not a linear gradient. Handing that to write would
            // remove the paint, so it is dropped here.
            if (std::optional<Paint> changed = paintWithDirection(paint_.get(), startPoint, endPoint)) {
                write(changed);
            }
        };
    } else {
        actions.onSetRadial = [this](Point center, double radius) {
            // As with the direction, no value means a paint of another kind and must not reach
            // write.
            if (std::optional<Paint> changed = paintWithRadial(paint_.get(), center, radius)) {
                write(changed);
            }
        };
    }
    return new GradientPaintPanel(
        {[this] { return state_.selectedStopIndex; },
         [this](const std::size_t& index) {
             // Selecting a stop writes no paint, so this skips apply and the full refresh.
             state_.selectedStopIndex = index;
             // The colour panel edits the selected stop.
             colorPanel_->refresh(false);
         }},
        {[this] { return activeColor(paint_.get(), state_.selectedStopIndex); },
         [this](const ColorValue& color) {
             write(paintWithActiveColor(paint_.get(), state_.selectedStopIndex, color));
         }},
        std::move(actions), this);
}

// Returns the box, not the content. Callers show and hide the box, so that the indent goes away
// together with what it holds.
QWidget* PaintEditorRow::indented(QWidget* content) {
    auto* box = new QWidget(this);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(editorIndent, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(content);
    return box;
}

// An entry outside the array makes at() throw instead of reading past the end.
QAction& PaintEditorRow::kindAction(PaintKindEntry entry) const {
    return *kindActions_.at(static_cast<std::size_t>(entry));
}

void PaintEditorRow::setLabel(const QString& label) {
    label_->setText(label);
}

// Brings the widgets in line with the binding and state_, without writing to either.
// subjectChanged is passed on only to the colour panel and the hex field.
void PaintEditorRow::refresh(bool subjectChanged) {
    const std::optional<Paint> paint = paint_.get();
    swatchButton_->setPaint(paint);
    kindName_->setText(paintKindName(paint));
    removeButton_->setVisible(paint.has_value());
    // The panel's visibility depends on the local state alone. It can be open with no paint, and
    // activeColor then supplies noPaintActiveColor.
    colorPanelBox_->setVisible(state_.isColorPanelOpen);
    colorPanel_->refresh(subjectChanged);

    const bool solid = paint && paint->solidColor().has_value();
    hexRow_->setVisible(solid);
    // The hex field is updated even while its row is hidden. For a gradient it gets the first
    // stored stop's colour, and without a primary colour a default ColorValue.
    const ColorValue primary = primaryColor(paint).value_or(ColorValue());
    hexField_->showColor(primary, subjectChanged);
    linearEditor_->setVisible(holdsGradient<Paint::LinearGradient>(paint));
    radialEditor_->setVisible(holdsGradient<Paint::RadialGradient>(paint));
    // Only the editor of the current kind gets the paint. It is given normalised stops because
    // selectedStopIndex counts positions in that list, not in the stored one.
    if (holdsGradient<Paint::LinearGradient>(paint)) {
        linearEditor_->setPaint(gradientAsEdited(*paint));
    } else if (holdsGradient<Paint::RadialGradient>(paint)) {
        radialEditor_->setPaint(gradientAsEdited(*paint));
    }
    // The parent is the box made by indented; hiding it removes the whole line from the stack.
    noPaint_->parentWidget()->setVisible(!paint);
}

void PaintEditorRow::resetLocalState() {
    state_ = PaintRowState{};
    refresh(false);
}

// The state is stored before the paint is set, so a refresh set off by the binding would already
// see the new selection and panel state. When writesPaint is false, outcome.paint is empty and
// must not be set, because that would remove the paint.
void PaintEditorRow::apply(const PaintRowOutcome& outcome) {
    state_ = outcome.state;
    if (outcome.writesPaint) {
        paint_.set(outcome.paint);
    }
    refresh(false);
}

// Writes the paint and keeps the local state; no value removes the paint. Callers for whom no
// value means "not applicable" have to check first.
void PaintEditorRow::write(const std::optional<Paint>& paint) {
    paint_.set(paint);
    refresh(false);
}

// The pixmap, the icons and the label colours are made from the palette's present colours and
// don't follow it, so they have to be made again after each palette change.
void PaintEditorRow::applyLook() {
    const SRGBColor secondary = semanticColor(SemanticColor::secondary, paletteTheme(palette()));
    for (QLabel* label : {label_, hexCaption_, noPaint_}) {
        setWidgetTextColor(*label, secondary);
    }
    const QColor symbolTint = palette().color(QPalette::ButtonText);
    chevron_->setPixmap(SymbolIcons::pixmap("chevron.down", paintRowChevronSize, symbolTint,
                                            SymbolVariant::plain, devicePixelRatioF()));
    removeButton_->setIcon(SymbolIcons::icon("xmark.circle", symbolTint));
    tintKindSymbols();
}

void PaintEditorRow::tintKindSymbols() {
    // The menu is a window of its own: its symbols take the colour it draws its titles in, not the row's.
    const QColor tint = kindButton_->menu()->palette().color(QPalette::Text);
    for (const PaintKindMenuEntry& shown : paintKindMenuEntries) {
        if (shown.symbol != nullptr) {
            kindAction(shown.entry).setIcon(SymbolIcons::icon(shown.symbol, tint));
        }
    }
}

void PaintEditorRow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        applyLook();
    }
}

} // namespace zentik
