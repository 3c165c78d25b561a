#pragma once

#include <QLineEdit>

namespace zentik {

// The rename field laid over a selected layer row's name. Until the person focuses it, it reads like the
// other rows: a name too long for it ends in "…"; focused, it shows and edits the whole name.
class LayerNameField final : public QLineEdit {
  public:
    using QLineEdit::QLineEdit;

    // The text the field draws: the name, elided to the field's width while it is not focused.
    QString shownText() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QRect textRect() const;
};

} // namespace zentik
