#pragma once

#include "DesignDocument/StyleProperties.hpp"
#include "DesignUI/Inspector/ElidingLabel.hpp"
#include "DesignUI/Inspector/InspectorBinding.hpp"
#include "DesignUI/Inspector/InspectorPanelSection.hpp"
#include "DesignUI/Services/FileChooser.hpp"

#include <memory>
#include <optional>

class QLabel;
class QPushButton;

namespace zentik {

class EditorSession;
class InspectorNumberField;
class InspectorSegmentedPicker;
class InspectorTextField;
class LineLimitedLabel;

// `value` when it is at least `minimum` (or there is none), else `minimum`: NaN gives the minimum too.
double clampedToMinimum(double value, std::optional<double> minimum);

// The file dialog of the image import: one file, of any image format Qt reads or the session imports, so a
// file the session refuses can be chosen and is then told apart by the session's own message.
FileChooserRequest imageImportRequest();

// "Image", for an image node: how its picture fills the frame (Mode), which asset it shows (Asset, written
// at every keystroke, trimmed, blank writing nothing), "Import..." of an image file with the asset's name
// beside it, and the picture's crop offset and scale. Only a failed import shows its message, in red under
// the import row, until an import succeeds or the section leaves the screen; every other refusal is dropped.
class InspectorImageSection final : public InspectorPanelSection {
    Q_OBJECT

  public:
    static constexpr double minimumScale = 0.01;
    static constexpr int importErrorLineLimit = 2;

    InspectorImageSection(EditorSession& session, std::shared_ptr<FileChooser> fileChooser,
                          QWidget* parent = nullptr);

    // The binding of one component of the node's image transform: it reads that component and writes the
    // whole transform with only that component changed, clamped to `minimum` when there is one.
    InspectorBinding<double> imageTransformBinding(double ImageTransform::*component,
                                                   std::optional<double> minimum);
    // Asks for an image file and imports it as the node's picture (see the class comment).
    void importImage();

    const std::optional<QString>& importError() const noexcept { return importError_; }

    InspectorSegmentedPicker& modePicker() const noexcept { return *mode_; }
    InspectorTextField& assetField() const noexcept { return *asset_; }
    QPushButton& importButton() const noexcept { return *import_; }
    ElidingLabel& assetNameLabel() const noexcept { return *assetName_; }
    LineLimitedLabel& importErrorLabel() const noexcept { return *importErrorLabel_; }
    InspectorNumberField& cropXField() const noexcept { return *cropX_; }
    InspectorNumberField& cropYField() const noexcept { return *cropY_; }
    InspectorNumberField& scaleField() const noexcept { return *scale_; }

  protected:
    void arrangeRows(const DesignNode& node) override;
    void resetLocalState() override;
    void changeEvent(QEvent* event) override;

  private:
    ImageTransform imageTransform() const;
    void replaceAsset(const QString& text);
    void showImportError();
    void applyColors();
    QWidget* importRow();

    EditorSession& session_;
    std::shared_ptr<FileChooser> fileChooser_;
    std::optional<QString> importError_;
    InspectorSegmentedPicker* mode_;
    InspectorTextField* asset_;
    QPushButton* import_;
    ElidingLabel* assetName_;
    LineLimitedLabel* importErrorLabel_;
    InspectorNumberField* cropX_;
    InspectorNumberField* cropY_;
    InspectorNumberField* scale_;
};

} // namespace zentik
