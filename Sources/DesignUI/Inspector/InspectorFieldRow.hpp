#pragma once

#include <QWidget>

#include <initializer_list>

namespace zentik {

class InspectorCommittedField;

// Labelled fields side by side, vertically centred, 8 apart, sharing the row's width equally. Their text
// boxes may narrow to a few digits, so three fit across the work column; a narrower column cuts them off
// rather than widening the inspector past its column.
class InspectorFieldRow final : public QWidget {
    Q_OBJECT

  public:
    static constexpr int spacing = 8;
    static constexpr int narrowestText = 24;

    explicit InspectorFieldRow(std::initializer_list<InspectorCommittedField*> fields,
                               QWidget* parent = nullptr);
};

} // namespace zentik
