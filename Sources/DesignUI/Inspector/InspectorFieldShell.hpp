#pragma once

#include <QWidget>

namespace zentik {

class InspectorFieldBox;
class InspectorFieldLabel;

// A labelled inspector row: the label in a column exactly 56 wide (shrunk to 82 % to fit, then cut), 8
// apart from the field box, which takes the rest of the width and holds `content`.
class InspectorFieldShell final : public QWidget {
    Q_OBJECT

  public:
    static constexpr int labelWidth = 56;
    static constexpr qreal labelMinimumScale = 0.82;
    static constexpr int spacing = 8;

    InspectorFieldShell(const QString& label, QWidget* content, int contentPadding = 0,
                        QWidget* parent = nullptr);

    InspectorFieldLabel& label() const noexcept { return *label_; }
    InspectorFieldBox& box() const noexcept { return *box_; }

  private:
    InspectorFieldLabel* label_;
    InspectorFieldBox* box_;
};

} // namespace zentik
