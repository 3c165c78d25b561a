#pragma once

#include <QFont>
#include <QRect>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QTextDocument;
class QWidget;

namespace zentik {

// Plain text broken into the lines it takes at `width` (line breaks in the text kept); with more lines than
// `lineLimit` (0: no limit) the last line shown ends in an ellipsis.
QStringList wrappedLines(const QString& text, const QFont& font, int width, int lineLimit);

// As wrappedLines, but a text with more lines than `lineLimit` first has every occurrence of `shortenable`
// cut in its middle (an ellipsis in place of what is left out), as little as lets the text fit: a long
// folder gives way so that the words after it stay whole. Cut to nothing and still too long, the text ends
// in an ellipsis as wrappedLines does.
QStringList wrappedLinesShortening(const QString& text, const QString& shortenable, const QFont& font,
                                   int width, int lineLimit);

// One piece of a banner's content as the banner lays it out: as wide as it is without wrapping, as tall as
// it needs at the width it gets. A banner is as wide as its content up to the room it has, and its texts
// wrap within that room instead of running under their neighbours.
class BannerItem {
  public:
    virtual ~BannerItem() = default;

    virtual bool isShown() const = 0;
    // The width it takes with nothing wrapped.
    virtual int idealWidth() const = 0;
    // The narrowest it gets, its texts wrapped to their few least words: narrower, its pieces would overlap.
    virtual int leastWidth() const = 0;
    virtual int heightForWidth(int width) const = 0;
    // Whether, in a row, it takes the room the other items leave and wraps within it.
    virtual bool wraps() const = 0;
    virtual void place(const QRect& rect) = 0;
};

// A widget at its size hint, within its least and largest size.
class BannerWidgetItem final : public BannerItem {
  public:
    explicit BannerWidgetItem(QWidget& widget) : widget_(widget) {}

    bool isShown() const override;
    int idealWidth() const override;
    int leastWidth() const override { return idealWidth(); }
    int heightForWidth(int width) const override;
    bool wraps() const override { return false; }
    void place(const QRect& rect) override;

  private:
    // Its size hint within its least and largest size.
    QSize size() const;

    QWidget& widget_;
};

// A label's text, wrapped to the width it gets. Plain text stops at its line limit with an ellipsis, after
// cutting `shortenable` in its middle where that lets it fit; rich text (inline code) shows all its lines.
// An empty text hides the label.
class BannerTextItem final : public BannerItem {
  public:
    enum class Format { plain, rich };

    BannerTextItem(QLabel& label, QString text, Format format, int lineLimit, QString shortenable = {});
    ~BannerTextItem() override;

    bool isShown() const override { return !text_.isEmpty(); }
    int idealWidth() const override;
    int leastWidth() const override;
    int heightForWidth(int width) const override;
    bool wraps() const override { return true; }
    void place(const QRect& rect) override;

  private:
    // A banner is measured several times per layout at the same few widths; shaping its text is the cost,
    // so what was measured for the label's current font is kept.
    struct Measured {
        int width = 0;
        QStringList lines;
        int height = 0;
    };
    const Measured& measuredAt(int width) const;
    bool fitsOnOneLine(int width) const;
    void forgetMeasuresOfAnotherFont() const;
    QTextDocument& richDocument() const;

    QLabel& label_;
    QString text_;
    Format format_;
    int lineLimit_;
    QString shortenable_;
    mutable QFont measuredFont_;
    mutable std::optional<int> idealWidth_;
    // A rich text's height at its ideal width, measured with it.
    mutable int unwrappedHeight_ = 0;
    mutable std::vector<Measured> measured_;
    // The rich text parsed once for the measured font: the label's own height for a width lays its text out
    // twice (at that width and back at its own), and parses it anew after every font change.
    mutable std::unique_ptr<QTextDocument> richDocument_;
};

// Items laid out together, `spacing` apart; hidden items take no room.
class BannerGroup : public BannerItem {
  public:
    BannerGroup(int spacing, std::vector<std::unique_ptr<BannerItem>> items);

    bool isShown() const override;
    bool wraps() const override;

  protected:
    std::vector<BannerItem*> shownItems() const;
    // The spacing between the shown items.
    int totalSpacing() const;

    int spacing_;

  private:
    std::vector<std::unique_ptr<BannerItem>> items_;
};

// Items one beside the other, centred vertically; the wrapping items share the room the others leave, each
// up to its own width.
class BannerRow final : public BannerGroup {
  public:
    using BannerGroup::BannerGroup;

    int idealWidth() const override;
    int leastWidth() const override;
    int heightForWidth(int width) const override;
    void place(const QRect& rect) override;

  private:
    std::vector<int> widthsFor(int width) const;
};

// Items one under the other, leading-aligned, none wider than the column.
class BannerColumn final : public BannerGroup {
  public:
    using BannerGroup::BannerGroup;

    int idealWidth() const override;
    int leastWidth() const override;
    int heightForWidth(int width) const override;
    void place(const QRect& rect) override;
};

} // namespace zentik
