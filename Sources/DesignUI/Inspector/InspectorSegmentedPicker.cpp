#include "DesignUI/Inspector/InspectorSegmentedPicker.hpp"

#include "DesignUI/Controls/SegmentedControl.hpp"
#include "DesignUI/Inspector/InspectorFieldLabel.hpp"
#include "DesignUI/Inspector/InspectorFieldShell.hpp"
#include "DesignUI/Theme/EditorDesignSystem.hpp"

#include <QAbstractButton>
#include <QHBoxLayout>

namespace zentik {

InspectorSegmentedPicker::InspectorSegmentedPicker(const QString& label, const QStringList& titles,
                                                   std::function<int()> chosen, std::function<void(int)> pick,
                                                   QWidget* parent)
    : InspectorBoundControl(parent), chosen_(std::move(chosen)), pick_(std::move(pick)),
      label_(new InspectorFieldLabel(label, labelWidth, labelMinimumScale)),
      control_(new SegmentedControl(label, titles)) {
    setFixedHeight(rowHeight);
    // The small control size's titles, a pixel under the editor's other pickers: four titles then fit whole
    // beside the label column of an inspector at its usual width.
    for (int index = 0; index < control_->count(); ++index) {
        control_->segment(index)->setFont(EditorDesignSystem::Typography::interfaceFont(11, QFont::Medium));
    }
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(InspectorFieldShell::spacing);
    row->addWidget(label_, 0, Qt::AlignVCenter);
    row->addWidget(control_, 1, Qt::AlignVCenter);
    connect(control_, &SegmentedControl::selected, this, [this](int index) { pick_(index); });
    control_->setSelectedIndex(chosen_());
}

void InspectorSegmentedPicker::refresh(bool /*subjectChanged*/) {
    control_->setSelectedIndex(chosen_());
}

} // namespace zentik
