/*
 * Runs a dialog over a private draft: user input in a control is written to the draft, and
 * showDraft() pushes the draft back into the pickers and the switch. Choices that affect other
 * controls, namely scope and format, call showDraft() after writing; the rest just write. The
 * selection count arrives from outside through setSelectionCount(), which can change the scope and
 * refreshes the view in the same way. The draft leaves through the export callback, and both the
 * Cancel button and a rejected dialog end in the cancel callback.
 */
#include "DesignUI/Shell/ExportOptionsSheet.hpp"

#include "DesignUI/Controls/SegmentedControl.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <utility>

namespace zentik {

namespace {

// Row of the selection in the scope picker; the page is row 0. buildControls() adds the rows in
// this order, and the label, the enabled state and the choice handler rely on it.
constexpr int selectionScopeIndex = 1;

int scopeIndex(EditorExportDraft::ScopeChoice choice) {
    return choice == EditorExportDraft::ScopeChoice::selection ? selectionScopeIndex : 0;
}

// Follows the order of the segments, PNG at 0 and SVG at 1. The format handler in
// connectControls() maps back by the same numbers, so a new or moved segment means changing both.
int formatIndex(ZentikExportFormat format) {
    return format == ZentikExportFormat::svg ? 1 : 0;
}

} // namespace

ExportOptionsSheet::ExportOptionsSheet(EditorExportDraft draft, std::size_t selectionCount,
                                       QString activePageName,
                                       std::function<void(EditorExportDraft)> onExport,
                                       std::function<void()> onCancel, QWidget* parent)
    : QDialog(parent), draft_(std::move(draft)), selectionCount_(selectionCount),
      activePageName_(std::move(activePageName)), onExport_(std::move(onExport)),
      onCancel_(std::move(onCancel)) {
    setWindowTitle(QStringLiteral("Export"));
    setWindowModality(Qt::WindowModal);
    setFixedWidth(sheetWidth);
    buildControls();
    // The controls must exist before they are filled, and they are filled before being connected,
    // so showing the initial draft sends nothing back into it.
    showDraft();
    connectControls();
}

void ExportOptionsSheet::buildControls() {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(18);

    auto* heading = new QVBoxLayout();
    heading->setSpacing(4);
    auto* title = new QLabel(QStringLiteral("Export"), this);
    QFont headline = title->font();
    headline.setWeight(QFont::DemiBold);
    title->setFont(headline);
    subtitle_ = new QLabel(this);
    subtitle_->setForegroundRole(QPalette::PlaceholderText);
    heading->addWidget(title);
    heading->addWidget(subtitle_);
    column->addLayout(heading);

    auto* form = new QFormLayout();
    form->setLabelAlignment(Qt::AlignLeft);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    scopePicker_ = new QComboBox(this);
    scopePicker_->addItem(activePageName_);
    // Left blank as a placeholder for the selection row; showSelectionCount() writes its text when
    // the constructor calls showDraft().
    scopePicker_->addItem(QString());
    formatPicker_ =
        new SegmentedControl(QStringLiteral("Format"), {QStringLiteral("PNG"), QStringLiteral("SVG")}, this);
    // The three text fields are filled from the draft here and nowhere else. showDraft() leaves
    // them alone, so a scope or format change does not disturb what is being typed.
    scaleField_ = new QLineEdit(QString::fromStdString(draft_.scaleText), this);
    widthField_ = new QLineEdit(QString::fromStdString(draft_.widthText), this);
    heightField_ = new QLineEdit(QString::fromStdString(draft_.heightText), this);
    backgroundPicker_ = new QComboBox(this);
    // The order has to match the values of BackgroundChoice, because the row index is cast
    // straight to the enumeration and back.
    backgroundPicker_->addItems({QStringLiteral("Document"), QStringLiteral("Transparent"),
                                 QStringLiteral("White"), QStringLiteral("Black")});
    embedImagesSwitch_ = new QCheckBox(this);
    form->addRow(QStringLiteral("Scope"), scopePicker_);
    form->addRow(QStringLiteral("Format"), formatPicker_);
    form->addRow(QStringLiteral("Scale"), scaleField_);
    form->addRow(QStringLiteral("Width"), widthField_);
    form->addRow(QStringLiteral("Height"), heightField_);
    form->addRow(QStringLiteral("Background"), backgroundPicker_);
    form->addRow(QStringLiteral("Embed local images in SVG"), embedImagesSwitch_);
    embedImagesSwitch_->setAccessibleName(QStringLiteral("Embed local images in SVG"));
    column->addLayout(form);

    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    cancelButton_ = new QPushButton(QStringLiteral("Cancel"), this);
    // Keeps Cancel from becoming the dialog's default button when it has focus, so Enter there
    // does not trigger it.
    cancelButton_->setAutoDefault(false);
    exportButton_ = new QPushButton(QStringLiteral("Export..."), this);
    exportButton_->setDefault(true);
    buttons->addWidget(cancelButton_);
    buttons->addWidget(exportButton_);
    column->addLayout(buttons);
}

void ExportOptionsSheet::connectControls() {
    // activated fires for a user's choice but not for setCurrentIndex(), so the showDraft() call
    // inside the handler cannot bring it back here.
    connect(scopePicker_, &QComboBox::activated, this, [this](int index) {
        draft_.scopeChoice = index == selectionScopeIndex ? EditorExportDraft::ScopeChoice::selection
                                                          : EditorExportDraft::ScopeChoice::page;
        showDraft();
    });
    connect(formatPicker_, &SegmentedControl::selected, this, [this](int index) {
        draft_.format = index == 1 ? ZentikExportFormat::svg : ZentikExportFormat::png;
        showDraft();
    });
    // textEdited reports typing and not setText(). The text is stored as typed, so an empty or
    // half-finished number reaches the draft unchanged.
    connect(scaleField_, &QLineEdit::textEdited, this,
            [this](const QString& text) { draft_.scaleText = text.toStdString(); });
    connect(widthField_, &QLineEdit::textEdited, this,
            [this](const QString& text) { draft_.widthText = text.toStdString(); });
    connect(heightField_, &QLineEdit::textEdited, this,
            [this](const QString& text) { draft_.heightText = text.toStdString(); });
    connect(backgroundPicker_, &QComboBox::activated, this, [this](int index) {
        draft_.backgroundChoice = static_cast<EditorExportDraft::BackgroundChoice>(index);
    });
    // Unlike activated, toggled also fires for setChecked(). That is harmless when showDraft()
    // does it, since the value written back is the one just read from the draft.
    connect(embedImagesSwitch_, &QCheckBox::toggled, this, [this](bool on) { draft_.embedImages = on; });
    connect(cancelButton_, &QPushButton::clicked, this, [this] { onCancel_(); });
    // The callback gets a copy of the draft. The dialog does not close itself here, so closing it
    // is left to the receiver.
    connect(exportButton_, &QPushButton::clicked, this, [this] { onExport_(draft_); });
    // The platform's own dismissal (Escape, closing the window) cancels too.
    connect(this, &QDialog::rejected, this, [this] { onCancel_(); });
}

// With a selection scope, a count going from 2 to 0 moves the scope to the page. If the count then
// rises to 3, the selection row is enabled again but the scope stays on the page until the user
// picks it.
void ExportOptionsSheet::setSelectionCount(std::size_t count) {
    selectionCount_ = count;
    if (count == 0 && draft_.scopeChoice == EditorExportDraft::ScopeChoice::selection) {
        draft_.scopeChoice = EditorExportDraft::ScopeChoice::page;
    }
    showDraft();
}

void ExportOptionsSheet::showDraft() {
    showSelectionCount();
    scopePicker_->setCurrentIndex(scopeIndex(draft_.scopeChoice));
    formatPicker_->setSelectedIndex(formatIndex(draft_.format));
    backgroundPicker_->setCurrentIndex(static_cast<int>(draft_.backgroundChoice));
    embedImagesSwitch_->setChecked(draft_.embedImages);
    // Embedding applies to SVG, so the switch is greyed out for PNG. Its checked state and the
    // draft's value are kept, and switching back to SVG restores the earlier choice.
    embedImagesSwitch_->setEnabled(draft_.format == ZentikExportFormat::svg);
}

void ExportOptionsSheet::showSelectionCount() {
    const QString selectionLabel = QString::fromStdString(exportSelectionLabel(selectionCount_));
    scopePicker_->setItemText(selectionScopeIndex, selectionLabel);
    // A QComboBox uses a QStandardItemModel unless given another model, and its items can be
    // disabled one by one. With nothing selected the row stays visible but cannot be picked.
    if (auto* model = qobject_cast<QStandardItemModel*>(scopePicker_->model())) {
        model->item(selectionScopeIndex)->setEnabled(selectionCount_ > 0);
    }
    subtitle_->setText(draft_.scopeChoice == EditorExportDraft::ScopeChoice::selection ? selectionLabel
                                                                                       : activePageName_);
}

} // namespace zentik
