/*
 * Lays items out in lines that wrap when the width runs out. One routine, arrange, both measures
 * and places: heightForWidth runs it without moving anything and setGeometry runs it for real, so
 * the height asked for matches the lines drawn. It breaks lines by each item's narrowest width,
 * and only then are the stretching items of a line widened to share the rest. Hidden items take
 * neither width nor spacing.
 */
#include "DesignUI/Inspector/InspectorWrappingLayout.hpp"

#include <QSpacerItem>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <cstddef>

namespace zentik {

namespace {

constexpr int wrappingLayoutUnbounded = QWIDGETSIZE_MAX;

// A spacer item always reports itself empty, so it needs its own test or flexible spaces would be
// skipped along with hidden widgets.
bool itemShows(QLayoutItem& item) {
    return !item.isEmpty() || item.spacerItem() != nullptr;
}

// Widths for the stretching items of one line: equal shares of `pool`, each held within its own bounds, the
// width an item cannot take shared among the others.
std::vector<int> sharedWidths(const std::vector<int>& minimums, const std::vector<int>& maximums, int pool) {
    // -1 marks an item whose width is still open; a settled width is never negative.
    std::vector<int> widths(minimums.size(), -1);
    std::size_t open = minimums.size();
    bool settled = false;
    while (open > 0 && !settled) {
        settled = true;
        // With a pool of 100 and minimums 60, 10 and 10, the first share is 33. The first item is
        // held at 60, which leaves 40, and the next pass gives the other two 20 each.
        const int share = std::max(0, pool) / static_cast<int>(open);
        for (std::size_t index = 0; index < widths.size(); ++index) {
            if (widths[index] >= 0) {
                continue;
            }
            const int bounded =
                std::clamp(share, minimums[index], std::max(minimums[index], maximums[index]));
            if (bounded != share) {
                widths[index] = bounded;
                pool -= bounded;
                --open;
                settled = false;
            }
        }
    }
    if (open > 0) {
        const int share = std::max(0, pool) / static_cast<int>(open);
        // Division leaves a few pixels over, and the first open items take one each: 41 between
        // two becomes 21 and 20.
        int extra = std::max(0, pool) - share * static_cast<int>(open);
        for (int& width : widths) {
            if (width < 0) {
                width = share + (extra > 0 ? 1 : 0);
                extra = std::max(0, extra - 1);
            }
        }
    }
    return widths;
}

} // namespace

InspectorWrappingLayout::InspectorWrappingLayout(QWidget* parent, int spacing) : QLayout(parent) {
    setContentsMargins(0, 0, 0, 0);
    setSpacing(spacing);
}

// The layout owns its items, but deleting a widget item leaves its widget alive; that belongs to
// the parent widget.
InspectorWrappingLayout::~InspectorWrappingLayout() {
    for (const Entry& entry : entries_) {
        delete entry.item;
    }
}

void InspectorWrappingLayout::addStretchedWidget(QWidget* widget, bool stretches) {
    // Gives the widget the layout's parent, which a custom layout has to do itself.
    addChildWidget(widget);
    entries_.push_back({new QWidgetItem(widget), stretches});
    invalidate();
}

void InspectorWrappingLayout::addFlexibleSpace() {
    entries_.push_back({new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), true});
    invalidate();
}

// Items arriving through the general Qt interface never stretch. The layout owns them from here
// on.
void InspectorWrappingLayout::addItem(QLayoutItem* item) {
    entries_.push_back({item, false});
}

QLayoutItem* InspectorWrappingLayout::itemAt(int index) const {
    return index >= 0 && index < count() ? entries_[static_cast<std::size_t>(index)].item : nullptr;
}

// Hands ownership to the caller, since the destructor deletes just what is still listed.
QLayoutItem* InspectorWrappingLayout::takeAt(int index) {
    if (index < 0 || index >= count()) {
        return nullptr;
    }
    QLayoutItem* taken = entries_[static_cast<std::size_t>(index)].item;
    entries_.erase(entries_.begin() + index);
    return taken;
}

int InspectorWrappingLayout::count() const {
    return static_cast<int>(entries_.size());
}

// The width that decides line breaks: a stretching item may shrink to its minimum, while any other
// counts at its preferred width.
int InspectorWrappingLayout::narrowestWidth(const Entry& entry) const {
    return entry.stretches ? entry.item->minimumSize().width() : entry.item->sizeHint().width();
}

// The preferred size puts all shown items side by side on one line.
QSize InspectorWrappingLayout::sizeHint() const {
    int width = 0;
    int height = 0;
    int shown = 0;
    for (const Entry& entry : entries_) {
        if (itemShows(*entry.item)) {
            width += entry.item->sizeHint().width();
            height = std::max(height, entry.item->sizeHint().height());
            ++shown;
        }
    }
    const QMargins margins = contentsMargins();
    return {width + std::max(0, shown - 1) * spacing() + margins.left() + margins.right(),
            height + margins.top() + margins.bottom()};
}

// As each item can have a line to itself, the widest single one sets the minimum width. The height
// covers one line; heightForWidth accounts for wrapping.
QSize InspectorWrappingLayout::minimumSize() const {
    int width = 0;
    int height = 0;
    for (const Entry& entry : entries_) {
        if (itemShows(*entry.item)) {
            width = std::max(width, narrowestWidth(entry));
            height = std::max(height, entry.item->minimumSize().height());
        }
    }
    const QMargins margins = contentsMargins();
    return {width + margins.left() + margins.right(), height + margins.top() + margins.bottom()};
}

Qt::Orientations InspectorWrappingLayout::expandingDirections() const {
    return Qt::Horizontal;
}

bool InspectorWrappingLayout::hasHeightForWidth() const {
    return true;
}

int InspectorWrappingLayout::heightForWidth(int width) const {
    // The zero height is harmless, because arrange reads only the width and the top of the
    // rectangle.
    return arrange(QRect(0, 0, width, 0), false);
}

void InspectorWrappingLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int InspectorWrappingLayout::arrange(const QRect& rect, bool place) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    const int available = area.width();
    int top = area.top();
    std::vector<const Entry*> line;
    int lineWidth = 0;
    bool firstLine = true;

    // Closes the collected line: works out its height, places its items if asked, and moves top
    // below it.
    const auto finishLine = [&] {
        if (line.empty()) {
            return;
        }
        std::vector<int> minimums;
        std::vector<int> maximums;
        int fixedWidth = spacing() * static_cast<int>(line.size() - 1);
        int lineHeight = 0;
        for (const Entry* entry : line) {
            lineHeight = std::max(lineHeight, entry->item->sizeHint().height());
            if (entry->stretches) {
                minimums.push_back(narrowestWidth(*entry));
                maximums.push_back(std::min(entry->item->maximumSize().width(), wrappingLayoutUnbounded));
            } else {
                // A fixed item wider than the whole area is cut to the area's width.
                fixedWidth += std::min(narrowestWidth(*entry), available);
            }
        }
        // The gap goes above every line but the first, so none trails after the last.
        if (!firstLine) {
            top += spacing();
        }
        if (place) {
            const std::vector<int> shared = sharedWidths(minimums, maximums, available - fixedWidth);
            int used = fixedWidth;
            for (const int width : shared) {
                used += width;
            }
            int x = area.left();
            // Alignment matters only when nothing stretches. With 200 available and 140 used,
            // centring starts 30 in and trailing 60 in.
            if (shared.empty() && used < available) {
                if (lineAlignment_ & Qt::AlignHCenter) {
                    x += (available - used) / 2;
                } else if (lineAlignment_ & (Qt::AlignTrailing | Qt::AlignRight)) {
                    x += available - used;
                }
            }
            std::size_t stretched = 0;
            for (const Entry* entry : line) {
                const int width =
                    entry->stretches ? shared[stretched++] : std::min(narrowestWidth(*entry), available);
                const int height = std::min(lineHeight, std::max(entry->item->sizeHint().height(),
                                                                 entry->item->minimumSize().height()));
                const QRect placed(x, top + (lineHeight - height) / 2, width, height);
                // Positions are computed left to right, then mirrored within the area for
                // right-to-left languages.
                entry->item->setGeometry(QStyle::visualRect(
                    parentWidget() != nullptr ? parentWidget()->layoutDirection() : Qt::LeftToRight, area,
                    placed));
                x += width + spacing();
            }
        }
        top += lineHeight;
        firstLine = false;
        line.clear();
        lineWidth = 0;
    };

    for (const Entry& entry : entries_) {
        if (!itemShows(*entry.item)) {
            continue;
        }
        const int width = narrowestWidth(entry);
        const int widthWithEntry = line.empty() ? width : lineWidth + spacing() + width;
        // The check for an empty line lets an item too wide for the area stand alone. With 200
        // available and spacing 8, widths 90 and 60 make 158; a further 50 would make 216, so it
        // wraps.
        if (!line.empty() && widthWithEntry > available) {
            finishLine();
            lineWidth = width;
        } else {
            lineWidth = widthWithEntry;
        }
        line.push_back(&entry);
    }
    // The last line is still open when the loop ends.
    finishLine();
    return top - area.top() + contentsMargins().top() + contentsMargins().bottom();
}

} // namespace zentik
