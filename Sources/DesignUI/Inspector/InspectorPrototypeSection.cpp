/*
 * Shows and edits the link that leads from the selected layer to a page. refreshFromSession is the
 * centre: it runs when a node is shown, when the session's links or active page change, after a
 * pick and after a deletion, and it reads the link and the pages anew. Its steps share
 * selectedTargetPageId_, the person's pick, and drawnLinkId_, the link drawn last, and depend on
 * their order. The buttons act on the session, and the target they use is worked out by
 * targetPageId.
 */
#include "DesignUI/Inspector/InspectorPrototypeSection.hpp"

#include "DesignPrototype/PrototypeStore.hpp"
#include "DesignUI/Inspector/SuggestedTargetPage.hpp"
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
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>

namespace zentik {

namespace {

constexpr int prototypeLinePixelSize = 12;
constexpr int prototypeSmallPixelSize = 11;
constexpr int prototypeButtonSpacing = 8;
constexpr int prototypeButtonIconSize = 14;
// The picker lists whole page names; this keeps a long one from widening the inspector.
constexpr int prototypePickerMinimumCharacters = 8;
constexpr const char* linkSymbolName = "arrow.triangle.branch";
constexpr const char* deleteLinkSymbolName = "trash";

QLabel* prototypeLabel(const QString& text, int pixelSize, QFont::Weight weight) {
    auto* label = new QLabel(text);
    label->setFont(EditorDesignSystem::Typography::interfaceFont(pixelSize, weight));
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

InspectorPrototypeSection::InspectorPrototypeSection(SessionBridge& bridge, QWidget* parent)
    : InspectorPanelSection(QStringLiteral("Prototype"), parent), session_(bridge.session()),
      pageHint_(prototypeLabel(QStringLiteral("Select a layer to create a hotspot."), prototypeLinePixelSize,
                               QFont::Normal)),
      triggerLine_(makeTriggerLine()), picker_(new QComboBox), buttonLine_(makeButtonLine()),
      destination_(prototypeLabel(QString(), prototypeSmallPixelSize, QFont::Normal)) {
    pageHint_->setWordWrap(true);
    destination_->setWordWrap(true);
    picker_->setAccessibleName(QStringLiteral("Target"));
    picker_->setFont(EditorDesignSystem::Typography::interfaceFont(prototypeSmallPixelSize));
    // This policy takes the size from the minimum length set below and not from the items; the
    // Expanding width then lets the picker fill its row.
    picker_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    picker_->setMinimumContentsLength(prototypePickerMinimumCharacters);
    picker_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Only the person's choice picks: filling or pointing the picker on a refresh reports nothing.
    connect(picker_, &QComboBox::activated, this, &InspectorPrototypeSection::pickPage);
    for (QWidget* row : {static_cast<QWidget*>(pageHint_), triggerLine_, static_cast<QWidget*>(picker_),
                         buttonLine_, static_cast<QWidget*>(destination_)}) {
        addRow(row);
    }
    applyColors();
    // Links made, changed or undone and a new active page change no node, so they are followed here.
    bridge.watch({EditorSessionField::prototypes, EditorSessionField::activePageId}, this, [this] {
        // nodeType_ is empty until a node is first shown and again after resetLocalState, so
        // changes that arrive while the section is off screen are ignored. The next showNode draws
        // the current state.
        if (nodeType_) {
            refreshFromSession();
        }
    });
}

// Also sets trigger_ and linkState_. applyColors uses linkState_, so this must have run before it.
QWidget* InspectorPrototypeSection::makeTriggerLine() {
    auto* line = new QWidget;
    trigger_ = prototypeLabel(QStringLiteral("On tap"), prototypeLinePixelSize, QFont::Medium);
    linkState_ = prototypeLabel(QString(), prototypeLinePixelSize, QFont::Normal);
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    // Adding a widget to the layout makes it a child of `line`, which then owns it.
    row->addWidget(trigger_, 0, Qt::AlignVCenter);
    row->addStretch(1);
    row->addWidget(linkState_, 0, Qt::AlignVCenter);
    return line;
}

// Also sets link_ and delete_, which showLink and applyColors use.
QWidget* InspectorPrototypeSection::makeButtonLine() {
    auto* line = new QWidget;
    link_ = new QPushButton;
    link_->setFont(EditorDesignSystem::Typography::interfaceFont(prototypeSmallPixelSize, QFont::Medium));
    link_->setIconSize(QSize(prototypeButtonIconSize, prototypeButtonIconSize));
    delete_ = new QPushButton;
    delete_->setIconSize(QSize(prototypeButtonIconSize, prototypeButtonIconSize));
    delete_->setToolTip(QStringLiteral("Delete prototype link"));
    delete_->setAccessibleName(QStringLiteral("Delete prototype link"));
    connect(link_, &QPushButton::clicked, this, &InspectorPrototypeSection::linkToTarget);
    connect(delete_, &QPushButton::clicked, this, &InspectorPrototypeSection::deleteLink);
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(prototypeButtonSpacing);
    row->addWidget(link_, 0, Qt::AlignVCenter);
    row->addWidget(delete_, 0, Qt::AlignVCenter);
    row->addStretch(1);
    return line;
}

std::optional<NodeID> InspectorPrototypeSection::targetPageId() const {
    // Reads the session afresh, for a click on the button; a refresh calls the other overload with
    // the link and pages it has already read.
    return targetPageId(session_.selectedPrototypeConnectionSummary(), session_.pageItems());
}

std::optional<NodeID>
InspectorPrototypeSection::targetPageId(const std::optional<EditorPrototypeConnectionSummary>& link,
                                        const std::vector<LayerTreeItem>& pages) const {
    // The pick wins over the link's page, and that over the suggestion. For a link to page A,
    // picking B makes B the target; without a pick it is A, and without a link the suggested page,
    // if there is one.
    if (selectedTargetPageId_) {
        return selectedTargetPageId_;
    }
    if (link) {
        return link->targetPageId;
    }
    return suggestedTargetPageId(pages, session_.activePageId());
}

void InspectorPrototypeSection::arrangeRows(const DesignNode& node) {
    // Stored because later refreshes, started by the bridge or a button, are given no node.
    nodeType_ = node.type;
    refreshFromSession();
}

void InspectorPrototypeSection::resetLocalState() {
    nodeType_.reset();
    // With the pick and the drawn link both forgotten, the next node shown starts from its own
    // link.
    selectedTargetPageId_.reset();
    drawnLinkId_.reset();
}

void InspectorPrototypeSection::changeEvent(QEvent* event) {
    InspectorPanelSection::changeEvent(event);
    // The text colours, style sheet and icons are worked out from the palette once, so they have
    // to be made again when it changes.
    if (event->type() == QEvent::PaletteChange) {
        applyColors();
    }
}

void InspectorPrototypeSection::refreshFromSession() {
    const bool isPage = nodeType_ == NodeType::page;
    pageHint_->setVisible(isPage);
    for (QWidget* row : {triggerLine_, static_cast<QWidget*>(picker_), buttonLine_}) {
        row->setVisible(!isPage);
    }
    if (isPage) {
        // Hidden here because on a layer its visibility is left to showLink, which a page never
        // reaches.
        destination_->setVisible(false);
        return;
    }
    const std::optional<EditorPrototypeConnectionSummary> link =
        session_.selectedPrototypeConnectionSummary();
    const std::vector<LayerTreeItem> pages = session_.pageItems();
    // followLink may set the pick and listPages may drop it again, so both must run before the
    // target is worked out. showTarget needs the list filled to find its item.
    followLink(link);
    listPages(pages);
    const std::optional<NodeID> target = targetPageId(link, pages);
    showTarget(target);
    showLink(link, target);
}

// The pick follows the link when the section comes on screen and whenever another link (or none) is shown.
void InspectorPrototypeSection::followLink(const std::optional<EditorPrototypeConnectionSummary>& link) {
    const std::optional<CanonicalText> linkId = link ? std::optional(link->id) : std::nullopt;
    // The same link keeps the person's pick: with a link to page A drawn, picking B refreshes the
    // section, the id matches and B stays. A link that gets another target under the same id
    // counts as the same one too.
    if (drawnLinkId_ && *drawnLinkId_ == linkId) {
        return;
    }
    drawnLinkId_ = linkId;
    selectedTargetPageId_ = link ? std::optional(link->targetPageId) : std::nullopt;
}

// "Choose page", tagged with the empty id, then the pages in order.
void InspectorPrototypeSection::listPages(const std::vector<LayerTreeItem>& pages) {
    std::vector<std::pair<NodeID, std::string>> listed;
    for (const LayerTreeItem& page : pages) {
        listed.emplace_back(page.id, page.name);
    }
    // Names are compared as well as ids, so a renamed page refills the list. The count test covers
    // the first call with no pages, where both lists are empty but "Choose page" still has to be
    // added.
    if (listed != pickerPages_ || picker_->count() == 0) {
        pickerPages_ = std::move(listed);
        const QSignalBlocker blocker(picker_);
        picker_->clear();
        picker_->addItem(QStringLiteral("Choose page"), QString());
        for (const auto& [id, name] : pickerPages_) {
            // The id travels as the item's data: showTarget finds the item by it and pickPage
            // reads it back, so two pages of the same name stay apart.
            picker_->addItem(QString::fromStdString(name), QString::fromStdString(id.rawValue()));
        }
    }
    // A picked page that is gone can be neither shown nor linked to: the link's or the suggested one is.
    const bool pickListed = selectedTargetPageId_ &&
                            std::any_of(pickerPages_.begin(), pickerPages_.end(), [this](const auto& page) {
                                return page.first == *selectedTargetPageId_;
                            });
    if (!pickListed) {
        selectedTargetPageId_.reset();
    }
}

// The target's item, or "Choose page" while there is none.
void InspectorPrototypeSection::showTarget(const std::optional<NodeID>& target) {
    const int index = target ? picker_->findData(QString::fromStdString(target->rawValue())) : 0;
    const QSignalBlocker blocker(picker_);
    // findData gives -1 for an id that is not listed, and max turns that into 0, the "Choose page"
    // item.
    picker_->setCurrentIndex(std::max(index, 0));
}

void InspectorPrototypeSection::showLink(const std::optional<EditorPrototypeConnectionSummary>& link,
                                         const std::optional<NodeID>& target) {
    linkState_->setText(link ? QStringLiteral("Navigate") : QStringLiteral("No link"));
    link_->setText(link ? QStringLiteral("Update") : QStringLiteral("Add link"));
    // A suggested page is enough to enable the button, so a link can be added without picking
    // first.
    link_->setEnabled(target.has_value());
    delete_->setEnabled(link.has_value());
    destination_->setVisible(link.has_value());
    destination_->setText(link ? QStringLiteral("Goes to ") + QString::fromStdString(link->targetPageName)
                               : QString());
}

void InspectorPrototypeSection::pickPage(int index) {
    const QString id = picker_->itemData(index).toString();
    if (id.isEmpty()) {
        // "Choose page" carries no id, so choosing it only takes the pick back: the refresh then
        // moves the picker to the link's page or the suggested one, and it stays on "Choose page"
        // only when there is neither.
        selectedTargetPageId_.reset();
    } else {
        selectedTargetPageId_ = NodeID(id.toStdString());
    }
    refreshFromSession();
}

void InspectorPrototypeSection::linkToTarget() {
    // No refresh follows here, as a changed link comes back through the watch set up in the
    // constructor.
    const std::optional<NodeID> target = targetPageId();
    if (!target) {
        return;
    }
    runDroppingError("Linking the layer to a page",
                     [&] { session_.setPrototypeLinkForSelection(*target, PrototypeTransition::instant); });
}

void InspectorPrototypeSection::deleteLink() {
    runDroppingError("Deleting the prototype link", [&] { session_.deletePrototypeLinkForSelection(); });
    // Runs even when the deletion was refused. The link is then still there with its id unchanged,
    // and with no pick the target falls back to the link's page.
    selectedTargetPageId_.reset();
    refreshFromSession();
}

void InspectorPrototypeSection::applyColors() {
    const DesignEditorTheme theme = paletteTheme(palette());
    const SRGBColor secondary = semanticColor(SemanticColor::secondary, theme);
    // trigger_ is left out and keeps the normal text colour.
    for (QLabel* label : {pageHint_, linkState_, destination_}) {
        setWidgetTextColor(*label, secondary);
    }
    link_->setStyleSheet(prominentButtonStyleSheet(theme));
    link_->setIcon(SymbolIcons::icon(linkSymbolName, Qt::white));
    delete_->setIcon(SymbolIcons::icon(deleteLinkSymbolName, palette().color(QPalette::ButtonText)));
}

} // namespace zentik
