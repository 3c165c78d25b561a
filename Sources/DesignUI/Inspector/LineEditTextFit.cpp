#include "DesignUI/Inspector/LineEditTextFit.hpp"

#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace zentik {

namespace {

// The line edit's own inner margin on either side of its text, and room for the cursor after it.
constexpr int lineEditInnerMargin = 2;
constexpr int lineEditCursorWidth = 1;

int wholeTextWidth(const QLineEdit& edit) {
    const QString shown = edit.text().isEmpty() ? edit.placeholderText() : edit.text();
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

} // namespace

void keepWholeTextVisible(QLineEdit& edit) {
    const auto fit = [&edit] { edit.setMinimumWidth(wholeTextWidth(edit)); };
    fit();
    QObject::connect(&edit, &QLineEdit::textChanged, &edit, fit);
}

} // namespace zentik
