#pragma once

#include "DesignDocument/DesignNode.hpp"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace zentik {

class InlineNativeTextView;

// The editor's own weight bands, bounds inclusive: none and 350...499 regular; below 350 light; 500...649
// medium; 650...749 semibold; 750...849 bold; 850 and more extra bold.
QFont::Weight inlineTextEditorWeight(std::optional<std::int64_t> weight) noexcept;
// The drawn text's families at the node's font size (18 without one) times the canvas scale, in pixels of a
// device with `logicalDpiY`, at the editor's weight.
QFont inlineTextEditorFont(const DesignNode& node, double scale, double logicalDpiY);
// The node's solid fill when it reads as a colour; `labelColor` for a gradient, no fill or a colour text
// that does not read.
QColor inlineTextEditorColor(const DesignNode& node, const QColor& labelColor);
// The editor's box over a node's frame: at least 48 x 32 and at least `content` (the text and its padding),
// centred on the frame.
QRectF inlineTextEditorBox(const QRectF& nodeFrame, QSizeF content = {});

// The inline text editor over the node it edits, a child of the canvas's viewport: a text view in the
// node's font and colour at the canvas scale, padded inside an accent border, with its tooltip. It forms
// lines as the canvas draws the node: a text that hugs its width on one line, any other wrapped at the
// frame's width; the box grows to hold every line while it is typed. Its chrome
// is in view pixels at any zoom. Presses inside it are its own and end nothing on the canvas. It keeps the
// text typed across updates of the same edit; an update with another session replaces the text.
class InlineTextEditOverlay final : public QWidget {
    Q_OBJECT

  public:
    struct Callbacks {
        std::function<void(const std::string& sessionId, const std::string& text)> onChange;
        std::function<void(const std::string& sessionId)> onCommit;
        std::function<void(const std::string& sessionId)> onCancel;
    };

    // What the canvas shows of the running edit.
    struct Content {
        std::string sessionId;
        DesignNode node;
        // The node's frame at the canvas scale, in the viewport's coordinates.
        QRectF frame;
        double scale = 1;
        // The edit's draft, taken only by a new session.
        std::string text;
        QColor accent;
        QColor labelColor;
    };

    InlineTextEditOverlay(Callbacks callbacks, QWidget* viewport);

    // Places and styles the editor; a new session also replaces the text and asks for the focus.
    void present(const Content& content);
    // Hides the editor; the canvas gets the focus back when the editor had it.
    void dismiss();

    InlineNativeTextView& textView() const noexcept { return *textView_; }
    const std::string& sessionId() const noexcept { return sessionId_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    // Sizes the box to the frame and the text, and the text view inside its padding.
    void fitToText();

    Callbacks callbacks_;
    InlineNativeTextView* textView_;
    QRectF frame_;
    std::string sessionId_;
    QColor borderColor_;
};

} // namespace zentik
