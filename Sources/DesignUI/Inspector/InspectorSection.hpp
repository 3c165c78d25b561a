#pragma once

#include "DesignUI/Inspector/InspectorFormSection.hpp"

#include <QList>
#include <QStringList>

class QLabel;

namespace zentik {

// A titled read-only summary: an `InspectorFormSection` whose one row is a grid of boxed text cells, one per
// entry of `rows`, in two equal columns filled line by line (a third entry starts the second line, left),
// lines 12 apart.
class InspectorSection final : public InspectorFormSection {
    Q_OBJECT

  public:
    InspectorSection(const QString& title, const QStringList& rows, QWidget* parent = nullptr);

    // The boxed cell of the entry at `index`.
    QWidget* cell(int index) const;
    int cellCount() const;

  private:
    QList<QWidget*> cells_;
};

} // namespace zentik
