#include "DesignUI/Controls/BannerContentLayout.hpp"

#include <QFontMetricsF>
#include <QLabel>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <utility>

namespace zentik {

namespace {

constexpr int minimumWrappingWidth = 60;
// A layout asks for the content's width, then for its height at the room it has and at a row's share of it.
constexpr std::size_t measuredWidthsKept = 4;

// Whole points, rounded up, with one to spare so a text laid out at its ideal width never wraps.
int wholeWidth(qreal width) {
    return static_cast<int>(std::ceil(width)) + 1;
}

QString withoutTrailingSpace(QString line) {
    while (!line.isEmpty() && line.back().isSpace()) {
        line.chop(1);
    }
    return line;
}

QString withSpacesForBreaks(QString text) {
    return text.replace(QChar::LineSeparator, QLatin1Char(' '));
}

// The rich text as a word-wrapping label lays it out: the label's font, no margin, breaks between words only.
void prepareDocument(QTextDocument& document, const QLabel& label, const QString& html) {
    document.setDefaultFont(label.font());
    document.setDocumentMargin(0);
    QTextOption option = document.defaultTextOption();
    option.setWrapMode(QTextOption::WordWrap);
    document.setDefaultTextOption(option);
    document.setHtml(html);
}

// `part` with all but `kept` of its characters left out of its middle, an ellipsis in their place; a cut
// never splits a character written as two code units.
QString middleShortened(const QString& part, qsizetype kept) {
    qsizetype head = (kept + 1) / 2;
    qsizetype tail = kept / 2;
    if (head > 0 && part.at(head - 1).isHighSurrogate()) {
        --head;
    }
    if (tail > 0 && part.at(part.size() - tail).isLowSurrogate()) {
        --tail;
    }
    return part.left(head) + QChar(0x2026) + part.right(tail);
}

} // namespace

QStringList wrappedLines(const QString& text, const QFont& font, int width, int lineLimit) {
    QString laidOut = text;
    laidOut.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(laidOut, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max(width, 1));
        if (lineLimit > 0 && lines.size() == lineLimit - 1) {
            const QString rest = withSpacesForBreaks(laidOut.mid(line.textStart()));
            lines << QFontMetricsF(font).elidedText(rest.trimmed(), Qt::ElideRight, width);
            break;
        }
        lines << withoutTrailingSpace(withSpacesForBreaks(laidOut.mid(line.textStart(), line.textLength())));
    }
    layout.endLayout();
    return lines;
}

QStringList wrappedLinesShortening(const QString& text, const QString& shortenable, const QFont& font,
                                   int width, int lineLimit) {
    const auto fits = [&](const QString& candidate) {
        return wrappedLines(candidate, font, width, 0).size() <= lineLimit;
    };
    if (lineLimit <= 0 || shortenable.isEmpty() || !text.contains(shortenable) || fits(text)) {
        return wrappedLines(text, font, width, lineLimit);
    }
    const auto keeping = [&](qsizetype kept) {
        return QString(text).replace(shortenable, middleShortened(shortenable, kept));
    };
    // The most characters of the part that still let the text fit; fewer kept never takes more lines.
    qsizetype fitting = 0;
    qsizetype tooMany = shortenable.size();
    while (tooMany - fitting > 1) {
        const qsizetype tried = (fitting + tooMany) / 2;
        (fits(keeping(tried)) ? fitting : tooMany) = tried;
    }
    return wrappedLines(keeping(fitting), font, width, lineLimit);
}

bool BannerWidgetItem::isShown() const {
    return !widget_.isHidden();
}

QSize BannerWidgetItem::size() const {
    // A widget of fixed size is that size; its hint would shape its title for nothing.
    if (widget_.minimumSize() == widget_.maximumSize()) {
        return widget_.minimumSize();
    }
    return widget_.sizeHint().expandedTo(widget_.minimumSize()).boundedTo(widget_.maximumSize());
}

int BannerWidgetItem::idealWidth() const {
    return size().width();
}

int BannerWidgetItem::heightForWidth(int) const {
    return size().height();
}

void BannerWidgetItem::place(const QRect& rect) {
    widget_.setGeometry(rect);
}

BannerTextItem::BannerTextItem(QLabel& label, QString text, Format format, int lineLimit, QString shortenable)
    : label_(label), text_(std::move(text)), format_(format), lineLimit_(lineLimit),
      shortenable_(std::move(shortenable)) {
    label_.setTextFormat(format_ == Format::rich ? Qt::RichText : Qt::PlainText);
    label_.setWordWrap(format_ == Format::rich);
    label_.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label_.setText(text_);
    // Marked as sized, since place() sizes it: Qt would first fit a label never sized to its text when it
    // shows, laying a wrapped text out for nothing.
    label_.resize(label_.size());
    label_.setVisible(isShown());
}

BannerTextItem::~BannerTextItem() = default;

// A row keeps a few words of each wrapping text.
int BannerTextItem::leastWidth() const {
    return std::min(idealWidth(), minimumWrappingWidth);
}

int BannerTextItem::idealWidth() const {
    forgetMeasuresOfAnotherFont();
    if (idealWidth_) {
        return *idealWidth_;
    }
    if (format_ == Format::rich) {
        QTextDocument& document = richDocument();
        document.setTextWidth(-1);
        idealWidth_ = wholeWidth(document.idealWidth());
        unwrappedHeight_ = static_cast<int>(std::ceil(document.size().height()));
        return *idealWidth_;
    }
    const QFontMetricsF metrics(label_.font());
    qreal widest = 0;
    for (const QString& line : text_.split(QLatin1Char('\n'))) {
        widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    idealWidth_ = wholeWidth(widest);
    return *idealWidth_;
}

void BannerTextItem::forgetMeasuresOfAnotherFont() const {
    if (measuredFont_ != label_.font()) {
        measuredFont_ = label_.font();
        idealWidth_.reset();
        measured_.clear();
        richDocument_.reset();
    }
}

QTextDocument& BannerTextItem::richDocument() const {
    if (!richDocument_) {
        richDocument_ = std::make_unique<QTextDocument>();
        prepareDocument(*richDocument_, label_, text_);
    }
    return *richDocument_;
}

const BannerTextItem::Measured& BannerTextItem::measuredAt(int width) const {
    forgetMeasuresOfAnotherFont();
    const auto found = std::find_if(measured_.begin(), measured_.end(),
                                    [width](const Measured& measured) { return measured.width == width; });
    if (found != measured_.end()) {
        return *found;
    }
    // A rich text given at least its ideal width wraps nowhere: as tall as measured for that width.
    const bool isUnwrappedRichText = format_ == Format::rich && width >= idealWidth();
    if (measured_.size() == measuredWidthsKept) {
        measured_.erase(measured_.begin());
    }
    Measured& measured = measured_.emplace_back(Measured{width, {}, 0});
    if (isUnwrappedRichText) {
        measured.height = unwrappedHeight_;
        return measured;
    }
    if (format_ == Format::rich) {
        // As QLabel measures a word-wrapping rich text of no margins: its document's height at the width.
        QTextDocument& document = richDocument();
        document.setTextWidth(width);
        measured.height = static_cast<int>(std::ceil(document.size().height()));
        return measured;
    }
    measured.lines = fitsOnOneLine(width)
                         ? QStringList{text_}
                         : wrappedLinesShortening(text_, shortenable_, label_.font(), width, lineLimit_);
    measured.height =
        static_cast<int>(std::ceil(measured.lines.size() * QFontMetricsF(label_.font()).lineSpacing()));
    return measured;
}

// A plain line with nothing to trim, given at least its ideal width, is itself: no need to lay it out.
bool BannerTextItem::fitsOnOneLine(int width) const {
    return !text_.isEmpty() && width >= idealWidth() && !text_.contains(QLatin1Char('\n')) &&
           !text_.contains(QChar::LineSeparator) && !text_.front().isSpace() && !text_.back().isSpace();
}

int BannerTextItem::heightForWidth(int width) const {
    return measuredAt(width).height;
}

void BannerTextItem::place(const QRect& rect) {
    if (format_ == Format::plain) {
        label_.setText(measuredAt(rect.width()).lines.join(QLatin1Char('\n')));
    }
    label_.setGeometry(rect);
}

BannerGroup::BannerGroup(int spacing, std::vector<std::unique_ptr<BannerItem>> items)
    : spacing_(spacing), items_(std::move(items)) {}

std::vector<BannerItem*> BannerGroup::shownItems() const {
    std::vector<BannerItem*> shown;
    for (const auto& item : items_) {
        if (item->isShown()) {
            shown.push_back(item.get());
        }
    }
    return shown;
}

int BannerGroup::totalSpacing() const {
    const auto shown = shownItems();
    return shown.empty() ? 0 : spacing_ * static_cast<int>(shown.size() - 1);
}

bool BannerGroup::isShown() const {
    return !shownItems().empty();
}

bool BannerGroup::wraps() const {
    const auto shown = shownItems();
    return std::any_of(shown.begin(), shown.end(), [](const BannerItem* item) { return item->wraps(); });
}

int BannerRow::idealWidth() const {
    int width = totalSpacing();
    for (const BannerItem* item : shownItems()) {
        width += item->idealWidth();
    }
    return width;
}

std::vector<int> BannerRow::widthsFor(int width) const {
    const auto shown = shownItems();
    std::vector<int> widths;
    int fixed = totalSpacing();
    int wrappingIdeal = 0;
    for (const BannerItem* item : shown) {
        widths.push_back(item->idealWidth());
        (item->wraps() ? wrappingIdeal : fixed) += widths.back();
    }
    const int room = std::max(width - fixed, 0);
    if (wrappingIdeal <= room) {
        return widths;
    }
    // Each wrapping item gives up room in proportion to how wide it would like to be, keeping a few words.
    for (std::size_t index = 0; index < shown.size(); ++index) {
        if (shown[index]->wraps()) {
            const auto share = static_cast<int>(static_cast<long long>(widths[index]) * room / wrappingIdeal);
            widths[index] = std::max(share, std::min(widths[index], minimumWrappingWidth));
        }
    }
    return widths;
}

int BannerRow::leastWidth() const {
    int width = totalSpacing();
    for (const BannerItem* item : shownItems()) {
        width += item->leastWidth();
    }
    return width;
}

int BannerRow::heightForWidth(int width) const {
    const auto shown = shownItems();
    const std::vector<int> widths = widthsFor(width);
    int height = 0;
    for (std::size_t index = 0; index < shown.size(); ++index) {
        height = std::max(height, shown[index]->heightForWidth(widths[index]));
    }
    return height;
}

void BannerRow::place(const QRect& rect) {
    const auto shown = shownItems();
    const std::vector<int> widths = widthsFor(rect.width());
    int x = rect.left();
    for (std::size_t index = 0; index < shown.size(); ++index) {
        const int height = shown[index]->heightForWidth(widths[index]);
        shown[index]->place(QRect(x, rect.top() + (rect.height() - height) / 2, widths[index], height));
        x += widths[index] + spacing_;
    }
}

int BannerColumn::idealWidth() const {
    int width = 0;
    for (const BannerItem* item : shownItems()) {
        width = std::max(width, item->idealWidth());
    }
    return width;
}

int BannerColumn::leastWidth() const {
    int width = 0;
    for (const BannerItem* item : shownItems()) {
        width = std::max(width, item->leastWidth());
    }
    return width;
}

int BannerColumn::heightForWidth(int width) const {
    int height = totalSpacing();
    for (const BannerItem* item : shownItems()) {
        height += item->heightForWidth(std::min(width, item->idealWidth()));
    }
    return height;
}

void BannerColumn::place(const QRect& rect) {
    int y = rect.top();
    for (BannerItem* item : shownItems()) {
        const int width = std::min(rect.width(), item->idealWidth());
        const int height = item->heightForWidth(width);
        item->place(QRect(rect.left(), y, width, height));
        y += height + spacing_;
    }
}

} // namespace zentik
