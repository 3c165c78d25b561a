#pragma once

#include <QLineEdit>

namespace zentik {

// The rename field laid over a selected layer row's name. Until the person focuses it, it reads like the
// other rows: a name too long for it ends in "…"; focused, it shows and edits the whole name. It is part of
// the row, not a text target of its own: drops and the context menu go to the row beneath it.
class LayerNameField final : public QLineEdit {
    Q_OBJECT

  public:
    explicit LayerNameField(QWidget* parent = nullptr);

    // The text the field draws: the name, elided to the field's width while it is not focused.
    QString shownText() const;

  Q_SIGNALS:
    // Escape: the rename is dropped.
    void cancelled();
    // The focus went to another control of the window, which ends the rename with the text typed.
    void left();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    QRect textRect() const;
};

} // namespace zentik
