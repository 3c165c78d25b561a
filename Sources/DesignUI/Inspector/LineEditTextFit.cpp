/*
 * Gives a line edit a minimum width measured from the text it shows. The width is measured once at
 * the call and again on each textChanged, then capped. Only the minimum is set, so a layout may
 * still make the field wider.
 */
#include "DesignUI/Inspector/LineEditTextFit.hpp"

#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

namespace zentik {

namespace {

// The line edit's own inner margin on either side of its text, and room for the cursor after it.
constexpr int lineEditInnerMargin = 2;
constexpr int lineEditCursorWidth = 1;

} // namespace

int textFieldWidth(const QLineEdit& edit, const QString& shown) {
    const QMargins text = edit.textMargins();
    const QMargins contents = edit.contentsMargins();
    int width = edit.fontMetrics().horizontalAdvance(shown) + 2 * lineEditInnerMargin + lineEditCursorWidth +
                text.left() + text.right() + contents.left() + contents.right();
    if (edit.hasFrame()) {
        QStyleOptionFrame option;
        option.initFrom(&edit);
        option.lineWidth = edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit);
        width += 2 * option.lineWidth;
    }
    return width;
}

void keepWholeTextVisible(QLineEdit& edit) {
    const auto fit = [&edit] {
        const QString shown = edit.text().isEmpty() ? edit.placeholderText() : edit.text();
        edit.setMinimumWidth(std::min(textFieldWidth(edit, shown), longestKeptWidth));
    };
    fit();
    // Naming the edit as context ends the connection with it, so the captured reference is not
    // used afterwards. A new placeholder or font emits no textChanged and is measured at the next
    // text change.
    QObject::connect(&edit, &QLineEdit::textChanged, &edit, fit);
}

} // namespace zentik
