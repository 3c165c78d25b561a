#pragma once

#include <QWidget>

#include <initializer_list>

namespace zentik {

class InspectorCommittedField;

// Labelled fields side by side, vertically centred, 8 apart, sharing the row's width equally. A field is
// never narrower than its label and its whole value: when the column cannot hold them all, the fields that
// do not fit go on to the next line.
class InspectorFieldRow final : public QWidget {
    Q_OBJECT

  public:
    static constexpr int spacing = 8;

    explicit InspectorFieldRow(std::initializer_list<InspectorCommittedField*> fields,
                               QWidget* parent = nullptr);
};

} // namespace zentik
