/*
 * Declares the export dialog, which pairs one draft with the controls that edit it. The
 * constructor builds, fills and connects the controls, after which the draft follows the user's
 * input and the owner feeds in selection changes. Results go out through the two callbacks given
 * at construction, not through the dialog's result code.
 */
#pragma once

#include "DesignUI/Shell/EditorExportDraft.hpp"

#include <QDialog>

#include <cstddef>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zentik {

class SegmentedControl;

// The window-modal sheet that edits an export draft. It keeps its own copy of the draft until "Export..."
// hands it over; nothing in it validates the numbers.
class ExportOptionsSheet final : public QDialog {
    Q_OBJECT

  public:
    static constexpr int sheetWidth = 380;
    static constexpr int padding = 22;

    ExportOptionsSheet(EditorExportDraft draft, std::size_t selectionCount, QString activePageName,
                       std::function<void(EditorExportDraft)> onExport, std::function<void()> onCancel,
                       QWidget* parent = nullptr);

    // Reflects edits as they are made, before anything is exported. The reference points into the
    // sheet and is valid as long as the sheet is.
    const EditorExportDraft& draft() const noexcept { return draft_; }
    std::size_t selectionCount() const noexcept { return selectionCount_; }
    // Follows the session's selection; losing it switches a selection scope back to the page.
    void setSelectionCount(std::size_t count);

    // These accessors dereference without a check: buildControls() sets the pointers during
    // construction, and the sheet is their Qt parent.
    QComboBox& scopePicker() const noexcept { return *scopePicker_; }
    SegmentedControl& formatPicker() const noexcept { return *formatPicker_; }
    QLineEdit& scaleField() const noexcept { return *scaleField_; }
    QLineEdit& widthField() const noexcept { return *widthField_; }
    QLineEdit& heightField() const noexcept { return *heightField_; }
    QComboBox& backgroundPicker() const noexcept { return *backgroundPicker_; }
    QCheckBox& embedImagesSwitch() const noexcept { return *embedImagesSwitch_; }
    QPushButton& exportButton() const noexcept { return *exportButton_; }
    QPushButton& cancelButton() const noexcept { return *cancelButton_; }
    QLabel& subtitle() const noexcept { return *subtitle_; }

  private:
    void buildControls();
    void connectControls();
    // Also has to run after a change to scope or format, since the subtitle and the embed switch
    // depend on them.
    void showDraft();
    void showSelectionCount();

    EditorExportDraft draft_;
    std::size_t selectionCount_;
    QString activePageName_;
    // Both callbacks are called without a test for emptiness, so the creator must supply both.
    std::function<void(EditorExportDraft)> onExport_;
    std::function<void()> onCancel_;

    QLabel* subtitle_ = nullptr;
    QComboBox* scopePicker_ = nullptr;
    SegmentedControl* formatPicker_ = nullptr;
    QLineEdit* scaleField_ = nullptr;
    QLineEdit* widthField_ = nullptr;
    QLineEdit* heightField_ = nullptr;
    QComboBox* backgroundPicker_ = nullptr;
    QCheckBox* embedImagesSwitch_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QPushButton* exportButton_ = nullptr;
};

} // namespace zentik
