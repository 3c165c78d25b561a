#include "DesignUI/Services/ColorChooser.hpp"

#include <QColorDialog>
#include <QPointer>

#include <memory>

namespace zentik {

std::optional<QColor> DialogColorChooser::chooseColor(const QColor& initial, QWidget* parent) {
    // The parent owns the dialog too and may go while it shows (the program quitting): the dialog then goes
    // with it, so only one still there is deleted here.
    const QPointer<QColorDialog> dialog = new QColorDialog(initial, parent);
    dialog->setOption(QColorDialog::ShowAlphaChannel);
    dialog->setOption(QColorDialog::DontUseNativeDialog);
    dialog->setWindowModality(Qt::ApplicationModal);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    if (!dialog) {
        return std::nullopt;
    }
    const std::unique_ptr<QColorDialog> owned(dialog.data());
    if (!accepted) {
        return std::nullopt;
    }
    return owned->selectedColor();
}

} // namespace zentik
