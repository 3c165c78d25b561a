#pragma once

#include <QLineEdit>

class QFocusEvent;

namespace zentik {

// A one-line field that shows a stored value and lets the person type over it. Showing a value never counts
// as the person's edit. Undo while the field shows text that is not the stored value (typed and not yet
// committed, or refused) puts the stored value back and changes nothing else; otherwise undo is the window's
// (the document's history), since the field's own history holds only values shown before. With nothing
// typed, redo is the window's too.
//
// A field whose owner stores every edit (`storeEveryEdit`) has the document's history as its own: redo keys
// always go to the window, and a stored value that changed through anything but the field's own input (the
// toolbar's Undo, the canvas, a reload) shows at once, even while the person types here.
class BoundLineEdit : public QLineEdit {
    Q_OBJECT

  public:
    explicit BoundLineEdit(QWidget* parent = nullptr);

    // Shows `text`, the value as stored now, without counting it as the person's edit; the cursor stays put
    // when nothing changes, and goes to the start when the field does not have the focus.
    void showValue(const QString& text);

    void storeEveryEdit() noexcept { storesEveryEdit_ = true; }

    // Takes the value as stored now and shows it, except while the person is typing here; `subjectChanged`
    // (another node or stop) shows it even over the typed text, and so does a change from elsewhere in a
    // field that stores every edit. A value stored while `typed` is handled is the person's edit here.
    void showStoredValue(const QString& text, bool subjectChanged);
    const QString& storedText() const noexcept { return storedText_; }

    // The person has the keyboard here and has typed since the value was last shown: a refresh then keeps
    // the text.
    bool isBeingEdited() const { return hasFocus() && isModified(); }

    // The focus went to another control of the window: the edit is over, and the field shows the stored
    // value again. A context menu, the window losing the keys (or closing) or a focus the program clears
    // leaves the text as it is.
    static bool leavesForAnotherControl(const QFocusEvent& event);

    // The text as the field draws it: whole while it has the focus or while the value fits, else shortened at
    // its end with an ellipsis, since a value cut by the field's edge reads as another value ("1,44" for
    // 1,440). `text()` stays the whole value either way.
    QString shownText() const;

  Q_SIGNALS:
    // The person changed the text (a keystroke, paste, drop or deletion): owners write from here, so that
    // what they store meanwhile reads as this field's own edit. Showing a value never emits it.
    void typed(const QString& text);

  protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Taking the focus, the cursor goes to the end of the value; leaving for another control, the field
    // shows its value's start again.
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    // Where QLineEdit lays out its one line of text.
    QRect textLineRect() const;
    // Whether QLineEdit would scroll the text to fit it, leaving part of it outside the line.
    bool textOverflows() const;
    // At rest with a value too wide for the field: the text draws shortened.
    bool shortensText() const;

    bool leavesRedoToWindow() const { return storesEveryEdit_ || !isModified(); }
    // Text typed or refused stands in the field in place of the stored value.
    bool showsUnstoredText() const { return text() != storedText_; }
    // Whether undo stays in the field, to put the stored value back over text that is not stored. Else it
    // is the document's, and the text, as stored, counts as untyped, so that the value the undo stores shows.
    bool keepsUndo();

    bool storesEveryEdit_ = false;
    bool isHandlingTyping_ = false;
    QString storedText_;
};

} // namespace zentik
