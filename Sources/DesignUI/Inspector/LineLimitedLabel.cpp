/*
 * Wraps a message itself and hands the base label finished lines joined by newlines. The full text
 * stays in message_, so each resize wraps it afresh instead of wrapping lines already cut. Height
 * queries and display share shownLines, so they agree on the line count for a width.
 */
#include "DesignUI/Inspector/LineLimitedLabel.hpp"

#include "DesignUI/Controls/BannerContentLayout.hpp"

#include <QFontMetrics>

namespace zentik {

LineLimitedLabel::LineLimitedLabel(int lineLimit, QWidget* parent) : QLabel(parent), lineLimit_(lineLimit) {
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void LineLimitedLabel::setMessage(const QString& message) {
    message_ = message;
    showLines();
    updateGeometry();
}

int LineLimitedLabel::heightForWidth(int width) const {
    return static_cast<int>(shownLines(width).size()) * QFontMetrics(font()).lineSpacing();
}

QSize LineLimitedLabel::sizeHint() const {
    return {0, heightForWidth(width())};
}

QSize LineLimitedLabel::minimumSizeHint() const {
    return sizeHint();
}

void LineLimitedLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    showLines();
}

QStringList LineLimitedLabel::shownLines(int width) const {
    // No message means no lines at all, so heightForWidth gives 0 and the label asks for no
    // height.
    if (message_.isEmpty()) {
        return {};
    }
    return wrappedLines(message_, font(), width, lineLimit_);
}

void LineLimitedLabel::showLines() {
    setText(shownLines(width()).join(QLatin1Char('\n')));
}

} // namespace zentik
