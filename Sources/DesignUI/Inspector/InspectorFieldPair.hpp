#pragma once

#include <QWidget>

namespace zentik {

// Two inspector fields side by side, 8 apart, each taking half of the row's width.
class InspectorFieldPair final : public QWidget {
    Q_OBJECT

  public:
    static constexpr int spacing = 8;

    InspectorFieldPair(QWidget* leading, QWidget* trailing, QWidget* parent = nullptr);
};

} // namespace zentik
