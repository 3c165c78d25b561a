/*
 * Edits the selected node's image: content mode, asset, crop offsets and scale, and imports image
 * files. The controls read from and write to the session through bindings, whose errors are
 * dropped. Importing differs: its failure is kept in importError_ and shown in a label until a
 * later import succeeds or resetLocalState() runs. arrangeRows() handles just the asset's name,
 * which needs a lookup in the document's assets.
 */
#include "DesignUI/Inspector/InspectorImageSection.hpp"

#include "DesignUI/Inspector/ElidingLabel.hpp"
#include "DesignUI/Inspector/InspectorFieldPair.hpp"
#include "DesignUI/Inspector/InspectorNumberField.hpp"
#include "DesignUI/Inspector/InspectorSegmentedPicker.hpp"
#include "DesignUI/Inspector/InspectorTextField.hpp"
#include "DesignUI/Inspector/LineLimitedLabel.hpp"
#include "DesignUI/Services/DroppedError.hpp"
#include "DesignUI/Theme/DesignEditorTheme.hpp"
#include "DesignUI/Theme/EditorDesignSystem.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"
#include "DesignUI/Theme/SemanticColors.hpp"
#include "DesignUI/Theme/SymbolIcons.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"
#include "DuzaziDurOred/Session/Rules/ImportableImageExtensions.hpp"

#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>

namespace zentik {
namespace {

constexpr const char* importImageSymbolName = "photo.badge.plus";
constexpr int importRowSpacing = 8;

std::vector<InspectorSegment<ImageContentMode>> contentModeSegments() {
    return {{QStringLiteral("Fit"), ImageContentMode::fit},
            {QStringLiteral("Fill"), ImageContentMode::fill},
            {QStringLiteral("Stretch"), ImageContentMode::stretch}};
}

} // namespace

// The comparison is written so that NaN, for which it is false, yields the minimum. With a minimum
// of 0.5, both 0.2 and NaN become 0.5, and 0.7 stays; without a minimum the value passes
// unchanged.
double clampedToMinimum(double value, std::optional<double> minimum) {
    if (!minimum) {
        return value;
    }
    return value >= *minimum ? value : *minimum;
}

// Opens in the workspace, where the images a design uses are kept.
FileChooserRequest imageImportRequest(const std::optional<ZentikWorkspace>& workspace) {
    QStringList patterns;
    // The filter joins the formats Qt can read, which depend on its installed plugins, with the
    // extensions the session lists.
    for (const QByteArray& format : QImageReader::supportedImageFormats()) {
        patterns << QStringLiteral("*.") + QString::fromLatin1(format).toLower();
    }
    for (const std::string_view extension : importableImageExtensions()) {
        // A string_view need not end in a null character, so its size is passed along.
        patterns << QStringLiteral("*.") +
                        QString::fromUtf8(extension.data(), static_cast<qsizetype>(extension.size()));
    }
    // The two lists may overlap: "png" in both gives "*.png" twice, and one is removed here. The
    // result reads like "Images (*.png *.jpg)".
    patterns.removeDuplicates();
    return FileChooserRequest{
        .title = QStringLiteral("Import Image"),
        .prompt = QStringLiteral("Import"),
        .nameFilter = QStringLiteral("Images (%1)").arg(patterns.join(QLatin1Char(' '))),
        .folder =
            workspace ? QFile::decodeName(QByteArray::fromStdString(workspace->rootURL.native())) : QString(),
    };
}

// The bindings made in this list only capture this and run later, so building them reads nothing
// from the session. The crop offsets have no minimum, while the scale is held at or above
// minimumScale.
InspectorImageSection::InspectorImageSection(EditorSession& session, std::shared_ptr<FileChooser> fileChooser,
                                             QWidget* parent)
    : InspectorPanelSection(QStringLiteral("Image"), parent), session_(session),
      fileChooser_(std::move(fileChooser)),
      mode_(new InspectorSegmentedPicker(
          QStringLiteral("Mode"),
          InspectorBinding<ImageContentMode>{
              [this] {
                  const std::optional<DesignNode> node = session_.selectedNode();
                  // Fit stands in both when no node is selected and when the node stores no mode.
                  return node ? node->authored.imageContentMode.value_or(ImageContentMode::fit)
                              : ImageContentMode::fit;
              },
              [this](const ImageContentMode& mode) {
                  runDroppingError("Changing the image mode",
                                   [&] { session_.updateSelectedImageContentMode(mode); });
              }},
          contentModeSegments())),
      asset_(new InspectorTextField(QStringLiteral("Asset"),
                                    {[this] {
                                         const std::optional<DesignNode> node = session_.selectedNode();
                                         // The field shows the asset's id, not its name; the name
                                         // has its own label beside the import button.
                                         return node && node->authored.imageAssetId
                                                    ? QString::fromStdString(
                                                          node->authored.imageAssetId->rawValue())
                                                    : QString();
                                     },
                                     [this](const QString& text) { replaceAsset(text); }})),
      import_(new QPushButton(QStringLiteral("Import..."))), assetName_(new ElidingLabel),
      importErrorLabel_(new LineLimitedLabel(importErrorLineLimit)),
      cropX_(new InspectorNumberField(QStringLiteral("Crop X"),
                                      imageTransformBinding(&ImageTransform::offsetX, std::nullopt))),
      cropY_(new InspectorNumberField(QStringLiteral("Crop Y"),
                                      imageTransformBinding(&ImageTransform::offsetY, std::nullopt))),
      scale_(new InspectorNumberField(QStringLiteral("Scale"),
                                      imageTransformBinding(&ImageTransform::scale, minimumScale))) {
    import_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(import_, &QPushButton::clicked, this, &InspectorImageSection::importImage);
    assetName_->setFont(EditorDesignSystem::Typography::control());
    assetName_->setTextFormat(Qt::PlainText);
    importErrorLabel_->setFont(EditorDesignSystem::Typography::control());
    addRow(mode_);
    addRow(asset_);
    // importRow() places import_ and assetName_, so both must exist before it is called.
    addRow(importRow());
    addRow(importErrorLabel_);
    addRow(new InspectorFieldPair(cropX_, cropY_));
    addRow(scale_);
    // No error exists yet, so this hides the label from the start.
    showImportError();
    applyColors();
}

// The member pointer picks the number a field edits, so one function serves both crop offsets and
// the scale.
InspectorBinding<double> InspectorImageSection::imageTransformBinding(double ImageTransform::*component,
                                                                      std::optional<double> minimum) {
    return {[this, component] { return imageTransform().*component; },
            [this, component, minimum](const double& value) {
                // The whole transform is read again before one number is replaced, which keeps the
                // others. With offsetX 10, offsetY 5 and scale 1, writing 20 through Crop X sends
                // 20, 5 and 1.
                ImageTransform changed = imageTransform();
                changed.*component = clampedToMinimum(value, minimum);
                runDroppingError("Changing the image crop",
                                 [&] { session_.updateSelectedImageTransform(changed); });
            }};
}

// Runs the chooser, then the import, and shows the outcome. Unlike the field writes, it catches
// Error itself, because the message is meant for the person and not to be dropped.
void InspectorImageSection::importImage() {
    const std::optional<std::filesystem::path> chosen =
        fileChooser_->chooseOpenFile(imageImportRequest(session_.workspace()), window());
    // A cancelled dialog keeps the message of an earlier failure.
    if (!chosen) {
        return;
    }
    try {
        session_.importImageFile(*chosen);
        // Reached only when the import did not throw, so a success clears an earlier message.
        importError_.reset();
    } catch (const Error& error) {
        importError_ = QString::fromUtf8(error.what());
    }
    showImportError();
}

void InspectorImageSection::arrangeRows(const DesignNode& node) {
    // The asset is null when the node has no asset id and also when the id is not found in the
    // document. In both cases the name is hidden and emptied, though the Asset field still shows
    // an id that was not found.
    const ImageAsset* asset =
        node.authored.imageAssetId ? session_.document().assets.find(*node.authored.imageAssetId) : nullptr;
    assetName_->setVisible(asset != nullptr);
    assetName_->setFullText(asset ? QString::fromStdString(asset->name.raw()) : QString());
}

// The import message belongs to this section, not to the node, so reading the node again would not
// remove it.
void InspectorImageSection::resetLocalState() {
    importError_.reset();
    showImportError();
}

void InspectorImageSection::changeEvent(QEvent* event) {
    InspectorPanelSection::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        applyColors();
    }
}

// With no node selected this is a default ImageTransform, so the number fields still have
// something to read.
ImageTransform InspectorImageSection::imageTransform() const {
    const std::optional<DesignNode> node = session_.selectedNode();
    return node ? node->authored.imageTransform : ImageTransform{};
}

// Only a text naming an asset of the store switches the node; the session refuses any other.
void InspectorImageSection::replaceAsset(const QString& text) {
    const QString assetId = text.trimmed();
    // Blank text writes nothing, so emptying the field before typing another id leaves the node's
    // asset in place. Otherwise the trimmed text is used: " hero " is looked up as "hero".
    if (assetId.isEmpty()) {
        return;
    }
    runDroppingError("Replacing the image asset",
                     [&] { session_.replaceSelectedImageAsset(AssetID(assetId.toStdString())); });
}

// Brings the label in line with importError_, so it must follow each change of that member.
void InspectorImageSection::showImportError() {
    importErrorLabel_->setMessage(importError_.value_or(QString()));
    importErrorLabel_->setVisible(importError_.has_value());
}

// The name and the icon follow the palette, while the error text is the same red in both themes.
// The icon is made anew because its tint is fixed at creation.
void InspectorImageSection::applyColors() {
    const DesignEditorTheme theme = paletteTheme(palette());
    setWidgetTextColor(*assetName_, semanticColor(SemanticColor::secondary, theme));
    setWidgetTextColor(*importErrorLabel_, named_colors::red);
    import_->setIcon(SymbolIcons::icon(importImageSymbolName, palette().color(QPalette::ButtonText)));
}

QWidget* InspectorImageSection::importRow() {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(importRowSpacing);
    // The button alone stretches, so it fills the row while the asset name is hidden.
    layout->addWidget(import_, 1);
    layout->addWidget(assetName_);
    // The row has no parent yet; the caller must pass it to addRow(), which gives it to the
    // section.
    return row;
}

} // namespace zentik
