/*
 * Edits one colour through a binding, with swatches, channel sliders and a text field that all
 * show the same value. Each input ends in write, which stores the colour and then calls refresh,
 * so the controls show what the binding returns rather than what was sent. Sliders come through
 * writeChannel, which builds a whole colour from the current one and a single channel. The theme
 * is the one value kept here besides the widgets, for the tints and the painted background.
 */
#include "DesignUI/Inspector/InlineColorPanel.hpp"

#include "DesignUI/Inspector/ColorHexField.hpp"
#include "DesignUI/Inspector/ColorSlider.hpp"
#include "DesignUI/Inspector/ColorSwatchButton.hpp"
#include "DesignUI/Inspector/InspectorWrappingLayout.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"
#include "DesignUI/Theme/SemanticColors.hpp"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cstddef>
#include <utility>

namespace zentik {

namespace {

constexpr int panelSpacing = 8;
// Four swatches a group: two groups a line make the rows of eight, and a column too narrow for them shows
// the same order in rows of four.
constexpr std::size_t swatchGroupSize = 4;
constexpr int swatchSpacing = 6;
constexpr qreal panelCornerRadius = 8;

struct SliderRow {
    ColorChannel channel;
    const char* label;
};

// The constructor and applyTheme both walk this table, and refresh and slider dereference the
// sliders made from it, so each ColorChannel needs a row.
constexpr std::array<SliderRow, 4> sliderRows{{
    {ColorChannel::red, "R"},
    {ColorChannel::green, "G"},
    {ColorChannel::blue, "B"},
    {ColorChannel::alpha, "A"},
}};

SRGBColor channelTint(ColorChannel channel, const DesignEditorTheme& theme) {
    switch (channel) {
    case ColorChannel::red:
        return named_colors::red;
    case ColorChannel::green:
        return named_colors::green;
    case ColorChannel::blue:
        return named_colors::blue;
    case ColorChannel::alpha:
        // Alpha has no hue of its own and leaves the switch for the theme's secondary colour,
        // which is why the theme is a parameter.
        break;
    }
    return semanticColor(SemanticColor::secondary, theme);
}

} // namespace

InlineColorPanel::InlineColorPanel(InspectorBinding<ColorValue> color, QWidget* parent)
    : InspectorBoundControl(parent), color_(std::move(color)), theme_(paletteTheme(palette())) {
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(panelSpacing, panelSpacing, panelSpacing, panelSpacing);
    stack->setSpacing(panelSpacing);

    auto* grid = new QWidget(this);
    auto* groups = new InspectorWrappingLayout(grid, swatchSpacing);
    groups->setLineAlignment(Qt::AlignHCenter);
    QHBoxLayout* group = nullptr;
    for (std::size_t index = 0; index < swatchTexts.size(); ++index) {
        // Indices 0, 4, 8 and 12 open a new group, so the 16 swatches make four groups. The
        // wrapping layout moves whole groups, so a line does not break inside one.
        if (index % swatchGroupSize == 0) {
            auto* groupBox = new QWidget(grid);
            group = new QHBoxLayout(groupBox);
            group->setContentsMargins(0, 0, 0, 0);
            group->setSpacing(swatchSpacing);
            groups->addStretchedWidget(groupBox, false);
        }
        auto* swatch = new ColorSwatchButton(ColorValue(swatchTexts[index]), this);
        // The swatch is captured by value: the local pointer is gone when the click comes, while
        // the widget lives on as a descendant of the panel.
        connect(swatch, &ColorSwatchButton::clicked, this, [this, swatch] { write(swatch->color()); });
        group->addWidget(swatch);
        swatches_.push_back(swatch);
    }
    stack->addWidget(grid);

    auto* channels = new QHBoxLayout;
    auto* alphaRow = new QHBoxLayout;
    channels->setSpacing(panelSpacing);
    alphaRow->setSpacing(panelSpacing);
    for (const SliderRow& row : sliderRows) {
        const ColorChannel channel = row.channel;
        // The binding holds no number. Reading takes the channel out of the current colour, so a
        // change made by a swatch or by the text reaches the slider at its next refresh.
        InspectorBinding<double> binding{
            [this, channel] { return channelValue(components(color_.get()), channel); },
            [this, channel](const double& value) { writeChannel(channel, value); },
        };
        auto* slider = new ColorSlider(QString::fromLatin1(row.label), std::move(binding),
                                       channelTint(channel, theme_), this);
        // Stored under the enum's value, not the row number, because slider looks it up that way;
        // the values must stay within 0...3.
        sliders_[static_cast<std::size_t>(channel)] = slider;
        (channel == ColorChannel::alpha ? alphaRow : channels)->addWidget(slider, 1);
    }
    hexField_ = new ColorHexField(this);
    connect(hexField_, &ColorHexField::typed, this, [this](const QString& text) {
        if (const std::optional<ColorValue> typed = typedColorText(text.toStdString())) {
            write(*typed);
        }
    });
    alphaRow->addWidget(hexField_, 1);
    stack->addLayout(channels);
    stack->addLayout(alphaRow);

    // Both calls reach into the sliders, and refresh also needs hexField_, so they come after all
    // the controls are built.
    applyTheme(theme_);
    refresh(false);
}

ColorSlider& InlineColorPanel::slider(ColorChannel channel) const {
    return *sliders_[static_cast<std::size_t>(channel)];
}

void InlineColorPanel::refresh(bool subjectChanged) {
    const ColorValue current = color_.get();
    for (ColorSwatchButton* swatch : swatches_) {
        // Case counts: "#ffffff" does not mark the "#FFFFFF" swatch.
        swatch->setMarked(swatch->color().rawValue() == current.rawValue());
    }
    for (ColorSlider* slider : sliders_) {
        slider->refresh();
    }
    // Only the text field is told whether the subject changed; the swatches and sliders simply
    // take the new value.
    hexField_->showColor(current, subjectChanged);
}

void InlineColorPanel::write(const ColorValue& color) {
    color_.set(color);
    refresh(false);
}

void InlineColorPanel::writeChannel(ColorChannel channel, double value) {
    const ColorValue current = color_.get();
    const ColorValue changed = withChannel(current, channel, value);
    // Compares the text, not the channels: a slider step that ends in the same text stores
    // nothing, while another spelling of the same colour counts as a change.
    if (changed.rawValue() != current.rawValue()) {
        write(changed);
    }
}

void InlineColorPanel::applyTheme(const DesignEditorTheme& theme) {
    theme_ = theme;
    for (const SliderRow& row : sliderRows) {
        ColorSlider& shown = slider(row.channel);
        shown.setTint(channelTint(row.channel, theme));
        shown.setLabelColor(semanticColor(SemanticColor::secondary, theme));
    }
    // The background is painted from theme_, so the panel itself needs a repaint besides the
    // sliders' new colours.
    update();
}

void InlineColorPanel::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // theme_ goes in as the theme now shown; without a result the event leaves the colours alone.
    if (const std::optional<DesignEditorTheme> theme = changedPaletteTheme(*this, *event, theme_)) {
        applyTheme(*theme);
    }
}

void InlineColorPanel::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath background;
    background.addRoundedRect(rect(), panelCornerRadius, panelCornerRadius);
    painter.fillPath(background, toQColor(semanticColor(SemanticColor::quaternaryFill, theme_)));
}

} // namespace zentik
