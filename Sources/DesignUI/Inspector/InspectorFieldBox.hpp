#pragma once

#include <QWidget>

class QHBoxLayout;

namespace zentik {

// The rounded box behind an inspector field or read-only cell: 34 high, radius 8, quaternary fill, its
// content padded `horizontalPadding` left and right and centred vertically.
class InspectorFieldBox final : public QWidget {
    Q_OBJECT

  public:
    static constexpr int boxHeight = 34;
    static constexpr int cornerRadius = 8;
    static constexpr int textPadding = 12;

    explicit InspectorFieldBox(QWidget* content, int horizontalPadding = 0, QWidget* parent = nullptr);

    QWidget* content() const noexcept { return content_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QWidget* content_;
};

} // namespace zentik
