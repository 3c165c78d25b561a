#pragma once

#include <QLineEdit>
#include <QTest>
#include <QWidget>

namespace zentik::test_support {

// Every shown control of `outer` lies inside it, no control that wraps its content is shorter than its
// lines need, and every shown line edit is wide enough for its whole text (its placeholder while empty).
inline void verifyEverythingFits(const QWidget& outer) {
    const QRect bounds = outer.rect();
    QVERIFY(outer.height() >= outer.heightForWidth(outer.width()));
    for (const QWidget* child : outer.findChildren<QWidget*>()) {
        if (!child->isVisibleTo(&outer)) {
            continue;
        }
        if (child->hasHeightForWidth()) {
            QVERIFY2(child->height() >= child->heightForWidth(child->width()),
                     child->metaObject()->className());
        }
        const QRect placed(child->mapTo(&outer, QPoint(0, 0)), child->size());
        QVERIFY2(bounds.contains(placed), qPrintable(QStringLiteral("%1 at %2,%3 %4x%5 leaves %6 wide")
                                                         .arg(child->metaObject()->className())
                                                         .arg(placed.x())
                                                         .arg(placed.y())
                                                         .arg(placed.width())
                                                         .arg(placed.height())
                                                         .arg(bounds.width())));
        if (const auto* edit = qobject_cast<const QLineEdit*>(child)) {
            const QString shown = edit->text().isEmpty() ? edit->placeholderText() : edit->text();
            QVERIFY2(edit->fontMetrics().horizontalAdvance(shown) <= edit->contentsRect().width(),
                     qPrintable(shown));
        }
    }
}

} // namespace zentik::test_support
