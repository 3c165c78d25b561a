/*
 * Edits a gradient through a ramp, a row for the selected stop, a row of buttons and a row for
 * radial gradients. Edits are worked out from paint_, the panel's copy of the paint, and sent out
 * through the bindings and actions_; paint_ itself changes only in setPaint(). The selected index
 * and the active colour live in the bindings and are read afresh by each refresh(). An edit to the
 * stops or the radial shape therefore shows only after the owner has answered with setPaint().
 */
#include "DesignUI/Inspector/GradientPaintPanel.hpp"

#include "DesignUI/Inspector/ColorHexField.hpp"
#include "DesignUI/Inspector/GradientRampEditor.hpp"
#include "DesignUI/Inspector/GradientStopEditing.hpp"
#include "DesignUI/Inspector/InspectorLineEdit.hpp"
#include "DesignUI/Inspector/InspectorNumberField.hpp"
#include "DesignUI/Inspector/InspectorWrappingLayout.hpp"
#include "DesignUI/Inspector/LineEditTextFit.hpp"
#include "DesignUI/Theme/EditorDesignSystem.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"
#include "DesignUI/Theme/SemanticColors.hpp"
#include "DesignUI/Theme/SymbolIcons.hpp"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <string>
#include <utility>

namespace zentik {

namespace {

constexpr int gradientPanelSpacing = 8;
constexpr int buttonSpacing = 6;
constexpr int stopLabelWidth = 50;
constexpr int smallControlPixelSize = 11;
constexpr int directionSymbolWidth = 18;
constexpr int locationFieldWidth = 118;

QPushButton* smallButton(const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setFont(EditorDesignSystem::Typography::interfaceFont(smallControlPixelSize));
    return button;
}

} // namespace

GradientPaintPanel::GradientPaintPanel(InspectorBinding<std::size_t> selectedStopIndex,
                                       InspectorBinding<ColorValue> activeStopColor,
                                       GradientPaintActions actions, QWidget* parent)
    : InspectorBoundControl(parent), selectedStopIndex_(std::move(selectedStopIndex)),
      activeStopColor_(std::move(activeStopColor)), actions_(std::move(actions)) {
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(leadingPadding, 0, 0, 0);
    stack->setSpacing(gradientPanelSpacing);
    ramp_ = new GradientRampEditor(
        [this](std::size_t position) {
            // The index is written to the binding first, because refresh() reads it back from
            // there.
            selectedStopIndex_.set(position);
            refresh(false);
        },
        this);
    stack->addWidget(ramp_);
    stack->addWidget(buildStopRow());
    stack->addWidget(buildButtonRow());
    stack->addWidget(buildRadialRow());
    // Both calls use the widgets made by the build functions, so they come after all rows.
    // refresh() also reads the two bindings, which must therefore work while the panel is still
    // being constructed.
    applyLook();
    refresh(false);
}

QWidget* GradientPaintPanel::buildStopRow() {
    auto* row = new QWidget(this);
    auto* layout = new InspectorWrappingLayout(row, gradientPanelSpacing);
    stopLabel_ = new QLabel(row);
    stopLabel_->setFont(EditorDesignSystem::Typography::control());
    stopLabel_->setFixedWidth(stopLabelWidth);
    hexField_ = new ColorHexField(row);
    connect(hexField_, &ColorHexField::typed, this, [this](const QString& text) { writeStopColor(text); });
    // The field gets its value from the selected stop and writes through movingStop(), whose
    // result also says which index is selected afterwards.
    locationField_ = new InspectorNumberField(
        QStringLiteral("At"),
        {[this] { return selectedStop(stops(), selectedStopIndex_.get())->location; },
         [this](const double& location) { store(movingStop(stops(), selectedStopIndex_.get(), location)); }},
        row);
    locationField_->setMaximumWidth(locationFieldWidth);
    keepWholeTextVisible(*hexField_);
    keepWholeTextVisible(locationField_->lineEdit());
    layout->addStretchedWidget(stopLabel_, false);
    layout->addStretchedWidget(hexField_, true);
    layout->addStretchedWidget(locationField_, true);
    return row;
}

QWidget* GradientPaintPanel::buildButtonRow() {
    auto* row = new QWidget(this);
    auto* layout = new InspectorWrappingLayout(row, buttonSpacing);
    // Presets that wrap to a line of their own keep to the trailing end.
    layout->setLineAlignment(Qt::AlignTrailing);
    addButton_ = smallButton(QStringLiteral("Add"), row);
    removeButton_ = smallButton(QStringLiteral("Remove"), row);
    connect(addButton_, &QPushButton::clicked, this, [this] { addStop(); });
    connect(removeButton_, &QPushButton::clicked, this, [this] { removeStop(); });
    layout->addStretchedWidget(addButton_, false);
    layout->addStretchedWidget(removeButton_, false);
    layout->addFlexibleSpace();
    // Tested only while building: without this action there are no preset buttons,
    // directionButtons_ stays empty and the click handlers below can call the action unchecked.
    if (actions_.onSetDirection) {
        // The presets stay together: when they do not fit beside the buttons, all four go to the next line.
        auto* presets = new QWidget(row);
        auto* presetLayout = new QHBoxLayout(presets);
        presetLayout->setContentsMargins(0, 0, 0, 0);
        presetLayout->setSpacing(buttonSpacing);
        for (const GradientDirectionPreset& preset : gradientDirectionPresets) {
            QPushButton* button = smallButton(QString(), presets);
            button->setAccessibleName(QString::fromLatin1(preset.symbol.data(), preset.symbol.size()));
            button->setMinimumWidth(directionSymbolWidth);
            connect(button, &QPushButton::clicked, this,
                    [this, preset] { actions_.onSetDirection(preset.startPoint, preset.endPoint); });
            presetLayout->addWidget(button);
            // Kept in the order of gradientDirectionPresets, since applyLook() finds each button's
            // icon by the same index.
            directionButtons_.push_back(button);
        }
        layout->addStretchedWidget(presets, false);
    }
    return row;
}

QWidget* GradientPaintPanel::buildRadialRow() {
    // Set before the fields are made, because the helper below passes radialRow_ to them as their
    // parent.
    radialRow_ = new QWidget(this);
    auto* layout = new InspectorWrappingLayout(radialRow_, gradientPanelSpacing);
    using Read = double (*)(const Paint::RadialGradient&);
    using Change = void (*)(Paint::RadialGradient&, double);
    // Builds a field for one number of the radial gradient. A write copies the current gradient,
    // changes that number and reports centre and radius together: with centre (0.5, 0.5) and
    // radius 0.4, an edit of X sends the new x with y 0.5 and radius 0.4. For another kind of
    // paint, reading gives 0 and writing does nothing. The reader and changer are plain function
    // pointers, so the lambdas passed in cannot capture anything.
    const auto field = [this](const char* label, Read read, Change change) {
        return new InspectorNumberField(QString::fromLatin1(label),
                                        {[this, read] { return radial() ? read(*radial()) : 0.0; },
                                         [this, change](const double& value) {
                                             if (std::optional<Paint::RadialGradient> gradient = radial()) {
                                                 change(*gradient, value);
                                                 setRadial(gradient->center, gradient->radius);
                                             }
                                         }},
                                        radialRow_);
    };
    radialFields_ = {
        field(
            "X", [](const Paint::RadialGradient& gradient) { return gradient.center.x; },
            [](Paint::RadialGradient& gradient, double x) { gradient.center.x = radialCenterCoordinate(x); }),
        field(
            "Y", [](const Paint::RadialGradient& gradient) { return gradient.center.y; },
            [](Paint::RadialGradient& gradient, double y) { gradient.center.y = radialCenterCoordinate(y); }),
        field(
            "Size", [](const Paint::RadialGradient& gradient) { return gradient.radius; },
            [](Paint::RadialGradient& gradient, double size) { gradient.radius = radialSize(size); }),
    };
    for (InspectorNumberField* shown : radialFields_) {
        keepWholeTextVisible(shown->lineEdit());
        layout->addStretchedWidget(shown, true);
    }
    return radialRow_;
}

// Returns a copy, so a caller can change the gradient without touching paint_; empty when the
// paint is not a radial gradient.
std::optional<Paint::RadialGradient> GradientPaintPanel::radial() const {
    if (const auto* gradient = std::get_if<Paint::RadialGradient>(&paint_.value())) {
        return *gradient;
    }
    return std::nullopt;
}

// The action is optional. The refresh follows it, so the fields show the paint set by the
// callback, or go back to the held one if nothing was set.
void GradientPaintPanel::setRadial(Point center, double radius) {
    if (actions_.onSetRadial) {
        actions_.onSetRadial(center, radius);
    }
    refresh(false);
}

// The copy is replaced before the refresh, because the ramp, the stop row and the radial fields
// are all filled from it.
void GradientPaintPanel::setPaint(const Paint& paint) {
    paint_ = paint;
    refresh(false);
}

// Worked out from paint_ on each call and not cached. Stop positions in this panel, the selected
// index among them, count in this normalized list.
std::vector<GradientStop> GradientPaintPanel::stops() const {
    return normalizedStops(paint_);
}

void GradientPaintPanel::refresh(bool subjectChanged) {
    // One list serves the ramp, the label and both button states, so they agree within a refresh.
    const std::vector<GradientStop> shown = stops();
    const std::size_t index = selectedStopIndex_.get();
    ramp_->setGradient(paint_, shown, index);
    stopLabel_->setText(QString::fromStdString(stopRowLabel(shown, index)));
    hexField_->showColor(activeStopColor_.get(), subjectChanged);
    addButton_->setEnabled(canAddStop(shown));
    removeButton_->setEnabled(canRemoveStop(shown));
    locationField_->refresh(subjectChanged);
    // The row is hidden for other paints; its fields are still refreshed below and then read 0.
    radialRow_->setVisible(radial().has_value());
    for (InspectorNumberField* field : radialFields_) {
        field->refresh(subjectChanged);
    }
}

// The index goes out before the stops, so that a setPaint() made from inside onUpdateStops
// refreshes with the index that belongs to the new list. After the last of three stops is removed,
// for example, index 2 no longer exists. Unlike the direction and radial actions, onUpdateStops is
// called without a test and must be set.
void GradientPaintPanel::store(const StopEdit& edit) {
    selectedStopIndex_.set(edit.selectedIndex);
    actions_.onUpdateStops(edit.stops);
    refresh(false);
}

void GradientPaintPanel::addStop() {
    store(addingStop(stops(), selectedStopIndex_.get()));
}

// The limit is not tested here: refresh() disables the button when canRemoveStop() refuses the
// list, and does the same for adding with canAddStop().
void GradientPaintPanel::removeStop() {
    store(removingStop(stops(), selectedStopIndex_.get()));
}

// A typed colour goes through its own binding and not through store(), so neither the index nor
// the list of stops is sent. Without a selected stop the text is dropped.
void GradientPaintPanel::writeStopColor(const QString& text) {
    const std::optional<GradientStop> selected = selectedStop(stops(), selectedStopIndex_.get());
    if (!selected) {
        return;
    }
    activeStopColor_.set(typedStopColor(text.toStdString(), *selected));
    refresh(false);
}

// The icons are made in a fixed tint, so they have to be made again whenever the palette changes;
// changeEvent() calls this for that reason.
void GradientPaintPanel::applyLook() {
    const DesignEditorTheme theme = paletteTheme(palette());
    setWidgetTextColor(*stopLabel_, semanticColor(SemanticColor::secondary, theme));
    const QColor symbolTint = palette().color(QPalette::ButtonText);
    addButton_->setIcon(SymbolIcons::icon("plus", symbolTint));
    removeButton_->setIcon(SymbolIcons::icon("minus", symbolTint));
    for (std::size_t index = 0; index < directionButtons_.size(); ++index) {
        directionButtons_[index]->setIcon(
            SymbolIcons::icon(gradientDirectionPresets[index].symbol, symbolTint));
    }
}

void GradientPaintPanel::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        applyLook();
    }
}

} // namespace zentik
