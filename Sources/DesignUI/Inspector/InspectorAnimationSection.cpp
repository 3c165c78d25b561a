/*
 * Every row is built once in the constructor; after that the section only shows, hides, refills
 * and recolours them. arrangeRows notes the node's type and calls refreshFromSession, which copies
 * the selected animation's summary into summary_ and chooses between the page hint, the add menu
 * and the editing rows. The trigger and timing bindings read summary_ rather than the session, so
 * it has to be current before they are refreshed. Edits travel the other way, straight to the
 * session, and a watch on three session fields runs refreshFromSession again. An empty nodeType_
 * marks a section with nothing to show, for which that watch does nothing.
 */
#include "DesignUI/Inspector/InspectorAnimationSection.hpp"

#include "DesignUI/Inspector/AddAnimationEffectMenu.hpp"
#include "DesignUI/Inspector/AnimationTimeText.hpp"
#include "DesignUI/Inspector/AnimationTimingSection.hpp"
#include "DesignUI/Inspector/EasingInspectorSection.hpp"
#include "DesignUI/Inspector/ElidingLabel.hpp"
#include "DesignUI/Inspector/InspectorSegmentedPicker.hpp"
#include "DesignUI/Services/DroppedError.hpp"
#include "DesignUI/Services/SessionBridge.hpp"
#include "DesignUI/Theme/EditorDesignSystem.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"
#include "DesignUI/Theme/SemanticColors.hpp"
#include "DesignUI/Theme/SymbolIcons.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QToolButton>

namespace zentik {

namespace {

constexpr int animationLinePixelSize = 12;
constexpr int animationSmallPixelSize = 11;
constexpr int animationRowSpacing = 8;
constexpr int animationSymbolSize = 14;
constexpr int animationButtonIconSize = 14;

QLabel* animationLabel(const QString& text, int pixelSize, QFont::Weight weight) {
    auto* label = new QLabel(text);
    label->setFont(EditorDesignSystem::Typography::interfaceFont(pixelSize, weight));
    return label;
}

// The button shows an icon without text, so the help also serves as its accessible name. No icon
// is set here: applyColors supplies it, as it depends on the theme.
QToolButton* animationPreviewButton(const QString& help) {
    auto* button = new QToolButton;
    button->setAutoRaise(true);
    button->setIconSize(QSize(animationButtonIconSize, animationButtonIconSize));
    button->setToolTip(help);
    button->setAccessibleName(help);
    return button;
}

// There is no singular form because both labels that use it are visible only from two layers on: 3
// gives "3 layers selected", while the text made for 1 stays hidden.
QString selectedLayersText(std::int64_t count) {
    return QString::number(count) + QStringLiteral(" layers selected");
}

} // namespace

// Members are initialised in the order of the header, not of this list. makeHeader, makeEffectRow
// and makePreviewRow assign the parts of their rows while this runs, so those parts must be
// declared before the row; declared after it, their nullptr initialisers would wipe the pointers
// just set. summary_ also precedes the controls, so a getter called early finds an empty optional
// and returns its fallback.
InspectorAnimationSection::InspectorAnimationSection(SessionBridge& bridge, QWidget* parent)
    : InspectorPanelSection(QStringLiteral("Animation"), parent), session_(bridge.session()),
      pageHint_(animationLabel(QStringLiteral("Select a layer inside the page."), animationLinePixelSize,
                               QFont::Normal)),
      addingCount_(animationLabel(QString(), animationLinePixelSize, QFont::DemiBold)),
      addingHint_(animationLabel(QStringLiteral("Add an effect to animate them as a reveal sequence."),
                                 animationSmallPixelSize, QFont::Normal)),
      addMenu_(new AddAnimationEffectMenu(
          {[this] { return placement_; },
           [this](const AnimationEffectPlacement& placement) { placement_ = placement; }},
          [this](AnimationEffectKind kind, AnimationEffectPlacement placement) {
              runDroppingError("Adding an effect",
                               [&] { session_.addAnimationEffectToSelection(kind, placement); });
          })),
      editingCount_(animationLabel(QString(), animationSmallPixelSize, QFont::DemiBold)),
      header_(makeHeader()), effectRow_(makeEffectRow()),
      trigger_(new InspectorSegmentedPicker(
          QStringLiteral("Trigger"),
          InspectorBinding<AnimationTrigger>{
              // onTap and timeline have no segment: shown with none chosen.
              [this] { return summary_ ? summary_->trigger : AnimationTrigger::onTap; },
              [this](const AnimationTrigger& trigger) {
                  runDroppingError("Changing the trigger",
                                   [&] { session_.updateSelectedAnimationTrigger(trigger); });
              }},
          std::vector<InspectorSegment<AnimationTrigger>>{
              {QStringLiteral("Page"), AnimationTrigger::onPageEnter},
              {QStringLiteral("Appear"), AnimationTrigger::onAppear},
              {QStringLiteral("Click"), AnimationTrigger::onClick},
              {QStringLiteral("Manual"), AnimationTrigger::manual}})),
      timing_(new AnimationTimingSection(
          {[this] { return summary_ ? summary_->delay : 0.0; },
           [this](const double& delay) {
               // One session operation serves both times: this setter passes only a delay and
               // leaves the duration empty, and the duration's setter does the reverse.
               runDroppingError("Changing the delay",
                                [&] { session_.updateSelectedAnimationTiming(delay, std::nullopt); });
           }},
          {[this] { return summary_ ? summary_->duration : 0.0; },
           [this](const double& duration) {
               runDroppingError("Changing the duration",
                                [&] { session_.updateSelectedAnimationTiming(std::nullopt, duration); });
           }},
          {{QStringLiteral("Fast"), 0.2}, {QStringLiteral("Normal"), 0.4}, {QStringLiteral("Slow"), 0.8}})),
      easing_(new EasingInspectorSection({[this](AnimationEasingPreset preset) {
                                              // A preset is turned into its curve first, so it
                                              // reaches the session through the same operation as
                                              // a curve edited by hand.
                                              runDroppingError("Changing the easing", [&] {
                                                  session_.updateSelectedAnimationEasing(presetCurve(preset));
                                              });
                                          },
                                          [this](const std::optional<AnimationEasing>& easing) {
                                              // The preview is passed on directly, without
                                              // runDroppingError, and may carry no easing at all,
                                              // unlike the edits on either side of it.
                                              session_.previewSelectedAnimationEasing(easing);
                                          },
                                          [this](const AnimationEasing& easing) {
                                              runDroppingError("Changing the easing", [&] {
                                                  session_.updateSelectedAnimationEasing(easing);
                                              });
                                          }})),
      previewRow_(makePreviewRow()) {
    // Without wrapping, a label asks for the width of its whole sentence, which would set a
    // minimum width for the column.
    pageHint_->setWordWrap(true);
    addingHint_->setWordWrap(true);
    addMenu_->setStyleSheet(prominentButtonStyleSheet(paletteTheme(palette())));
    // The prominent look draws the title white.
    addMenu_->setSymbolTint(Qt::white);
    // All rows are added here in one go, whatever is selected; later refreshes change their
    // visibility and never the set or its order.
    for (QWidget* row :
         {static_cast<QWidget*>(pageHint_), static_cast<QWidget*>(addingCount_),
          static_cast<QWidget*>(addingHint_), static_cast<QWidget*>(addMenu_),
          static_cast<QWidget*>(editingCount_), header_, effectRow_, static_cast<QWidget*>(trigger_),
          static_cast<QWidget*>(timing_), static_cast<QWidget*>(easing_), previewRow_}) {
        addRow(row);
    }
    // This has to follow the make functions, since it uses the labels and buttons they create. It
    // also gives the preview buttons their first icons.
    applyColors();
    // nodeType_ is empty before the first arrangeRows and after resetLocalState. Without the check
    // a change in the session would still refill the rows, and as an empty type does not equal
    // NodeType::page, the section would act as if a layer were shown.
    bridge.watch({EditorSessionField::animations, EditorSessionField::animationTimeline,
                  EditorSessionField::activePageId},
                 this, [this] {
                     if (nodeType_) {
                         refreshFromSession();
                     }
                 });
}

// Besides returning the row, this sets headerSymbol_, headerName_ and headerEffect_. They start
// empty: showEditing fills in the two texts and applyColors draws the symbol.
QWidget* InspectorAnimationSection::makeHeader() {
    auto* header = new QWidget;
    headerSymbol_ = new QLabel;
    headerName_ = new ElidingLabel;
    headerName_->setFont(
        EditorDesignSystem::Typography::interfaceFont(animationLinePixelSize, QFont::DemiBold));
    headerEffect_ = new ElidingLabel;
    headerEffect_->setFont(
        EditorDesignSystem::Typography::interfaceFont(animationSmallPixelSize, QFont::Normal));
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(animationRowSpacing);
    row->addWidget(headerSymbol_, 0, Qt::AlignVCenter);
    row->addWidget(headerName_, 0, Qt::AlignVCenter);
    // The stretch takes the spare width, keeping the name at the left and the effect's title at
    // the right edge.
    row->addStretch(1);
    row->addWidget(headerEffect_, 0, Qt::AlignVCenter);
    return header;
}

QWidget* InspectorAnimationSection::makeEffectRow() {
    auto* rowWidget = new QWidget;
    effectLabel_ = animationLabel(QStringLiteral("Effect"), animationSmallPixelSize, QFont::Medium);
    effectPicker_ = new QComboBox;
    effectPicker_->setAccessibleName(QStringLiteral("Effect"));
    // Only the person's choice selects: a refresh that fills or points the picker reports nothing.
    connect(effectPicker_, &QComboBox::activated, this, [this](int index) {
        // The id comes from the item's data, where showEffectChoices stored its raw text. The
        // shown title would not do, since two effects of a node can have the same one.
        session_.selectAnimation(AnimationID(effectPicker_->itemData(index).toString().toStdString()));
    });
    auto* row = new QHBoxLayout(rowWidget);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(animationRowSpacing);
    row->addWidget(effectLabel_);
    row->addWidget(effectPicker_, 1);
    return rowWidget;
}

// Play and Restart only steer the preview and call the session directly; deleting changes the
// animation, so it goes through runDroppingError.
QWidget* InspectorAnimationSection::makePreviewRow() {
    auto* rowWidget = new QWidget;
    play_ = animationPreviewButton(QStringLiteral("Play"));
    restart_ = animationPreviewButton(QStringLiteral("Restart"));
    delete_ = animationPreviewButton(QStringLiteral("Delete animation"));
    time_ = new ElidingLabel;
    // Digits of equal width keep the time from shifting sideways while the preview runs.
    time_->setFont(EditorDesignSystem::Typography::monospaced(animationSmallPixelSize));
    connect(play_, &QToolButton::clicked, this, [this] { session_.toggleAnimationPreviewPlayback(); });
    connect(restart_, &QToolButton::clicked, this, [this] { session_.restartAnimationPreview(); });
    connect(delete_, &QToolButton::clicked, this, [this] {
        runDroppingError("Deleting the animation", [&] { session_.deleteSelectedAnimation(); });
    });
    auto* row = new QHBoxLayout(rowWidget);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(animationRowSpacing);
    row->addWidget(play_);
    row->addWidget(restart_);
    row->addStretch(1);
    row->addWidget(time_);
    row->addWidget(delete_);
    return rowWidget;
}

// Only the type is kept, because the session watch refreshes later without a node at hand and
// still has to know whether a page is shown.
void InspectorAnimationSection::arrangeRows(const DesignNode& node) {
    nodeType_ = node.type;
    refreshFromSession();
}

// Clearing nodeType_ also silences the session watch until the next arrangeRows, and clearing
// summary_ sends the bindings back to their fallbacks. effectChoices_ stays, since it mirrors the
// items still in the picker.
void InspectorAnimationSection::resetLocalState() {
    placement_ = AnimationEffectPlacement::sequence;
    nodeType_.reset();
    summary_.reset();
    easing_->forgetSummary();
}

// At most one of three states holds: a page, adding (no summary) or editing (a summary). With no
// animation selected, three layers show the count, the hint and the menu, while one layer shows
// the menu alone.
void InspectorAnimationSection::refreshFromSession() {
    const bool isPage = nodeType_ == NodeType::page;
    // For a page the session is not asked, so summary_ is empty and both adding and editing come
    // out false.
    summary_ = isPage ? std::nullopt : session_.selectedAnimationSummary();
    const std::int64_t count = session_.selectedAnimatableNodeCount();
    pageHint_->setVisible(isPage);
    const bool adding = !isPage && !summary_;
    const bool editing = !isPage && summary_.has_value();
    addingCount_->setVisible(adding && count >= 2);
    addingHint_->setVisible(adding && count >= 2);
    addMenu_->setVisible(adding);
    editingCount_->setVisible(editing && count >= 2);
    // effectRow_ is left out on purpose: while editing, its visibility depends on the number of
    // effects, which showEffectChoices looks up.
    for (QWidget* row : {header_, static_cast<QWidget*>(trigger_), static_cast<QWidget*>(timing_),
                         static_cast<QWidget*>(easing_), previewRow_}) {
        row->setVisible(editing);
    }
    // Editing returns early, because the lines below hide the effect row and discard the easing
    // editor's draft, which must survive a refresh during editing.
    if (editing) {
        showEditing(*summary_, count);
        return;
    }
    effectRow_->setVisible(false);
    // Shown again later, the easing editor starts without a draft, as one made anew.
    easing_->forgetSummary();
    if (adding) {
        showAdding(count);
    }
}

void InspectorAnimationSection::showAdding(std::int64_t count) {
    addingCount_->setText(selectedLayersText(count));
    addMenu_->setSelectedCount(count);
}

// Called with *summary_ itself, so the values passed on here and those the bindings read are the
// same.
void InspectorAnimationSection::showEditing(const EditorAnimationSummary& summary, std::int64_t count) {
    editingCount_->setText(selectedLayersText(count));
    headerName_->setFullText(QString::fromStdString(summary.name));
    headerEffect_->setFullText(QString::fromStdString(summary.effectTitle));
    showEffectChoices(summary);
    // The picker is handed no summary; it reads the trigger through its binding from summary_,
    // which refreshFromSession has just set.
    trigger_->refresh(false);
    timing_->showSummary(summary);
    easing_->showSummary(summary);
    showPreview();
}

// A picker with a single entry offers no choice, so the row appears from two effects on. The items
// are kept up to date even while it is hidden.
void InspectorAnimationSection::showEffectChoices(const EditorAnimationSummary& summary) {
    const std::vector<EditorAnimationSummary> effects = session_.selectedNodeAnimationSummaries();
    effectRow_->setVisible(effects.size() >= 2);
    std::vector<std::pair<CanonicalText, std::string>> choices;
    for (const EditorAnimationSummary& effect : effects) {
        choices.emplace_back(effect.id, effect.effectTitle);
    }
    // Clearing, filling and pointing a combo box change its current index, which it would signal
    // each time; the blocker holds those signals back until this method returns.
    const QSignalBlocker blocker(effectPicker_);
    // Refreshes also come from timeline changes, so the items are rebuilt only when an id, a title
    // or the order differs. Rebuilding each time would pull the entries from under a list the
    // person has open.
    if (choices != effectChoices_) {
        effectChoices_ = std::move(choices);
        effectPicker_->clear();
        for (const auto& [id, title] : effectChoices_) {
            effectPicker_->addItem(QString::fromStdString(title), QString::fromStdString(id.raw()));
        }
    }
    // This runs even when the items stay, as another effect may have been selected. If the id is
    // not among them, findData gives -1 and the picker shows no choice.
    effectPicker_->setCurrentIndex(effectPicker_->findData(QString::fromStdString(summary.id.raw())));
}

// The tooltip doubles as the record of the state last shown. When a paused preview starts, it
// still reads "Play" while help is "Pause", so tooltip, name and icon all change; on the following
// refreshes they match and no icon is made. The time text is set on every call because it moves
// while playing.
void InspectorAnimationSection::showPreview() {
    const bool playing = session_.isAnimationPreviewPlaying();
    const QString help = playing ? QStringLiteral("Pause") : QStringLiteral("Play");
    if (play_->toolTip() != help || play_->icon().isNull()) {
        play_->setToolTip(help);
        play_->setAccessibleName(help);
        play_->setIcon(SymbolIcons::icon(playing ? "pause.fill" : "play.fill",
                                         toQColor(paletteTheme(palette()).strongForeground())));
    }
    time_->setFullText(secondsText(session_.animationPreviewTime(), 2) + QStringLiteral(" / ") +
                       secondsText(session_.animationPreviewDuration(), 2));
}

void InspectorAnimationSection::changeEvent(QEvent* event) {
    InspectorPanelSection::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        applyColors();
    }
}

// Runs at construction and on each palette change. Icons and pixmaps are drawn in fixed colours
// and do not follow the palette by themselves, so they are made anew here.
void InspectorAnimationSection::applyColors() {
    const DesignEditorTheme theme = paletteTheme(palette());
    const SRGBColor secondary = semanticColor(SemanticColor::secondary, theme);
    for (QLabel* label :
         std::initializer_list<QLabel*>{pageHint_, addingHint_, editingCount_, headerEffect_, time_}) {
        setWidgetTextColor(*label, secondary);
    }
    addMenu_->setStyleSheet(prominentButtonStyleSheet(theme));
    // The pixmap is made for the widget's pixel ratio, so that it stays sharp on a dense display.
    headerSymbol_->setPixmap(SymbolIcons::pixmap("sparkles", animationSymbolSize, toQColor(theme.accent()),
                                                 SymbolVariant::plain, devicePixelRatioF()));
    const QColor foreground = toQColor(theme.strongForeground());
    // The playing state is asked for again because showPreview would not redraw this icon: after a
    // theme change its tooltip still matches and the old colour would remain.
    play_->setIcon(
        SymbolIcons::icon(session_.isAnimationPreviewPlaying() ? "pause.fill" : "play.fill", foreground));
    restart_->setIcon(SymbolIcons::icon("backward.end.fill", foreground));
    delete_->setIcon(SymbolIcons::icon("trash", toQColor(named_colors::red)));
}

} // namespace zentik
