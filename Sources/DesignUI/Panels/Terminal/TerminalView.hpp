#pragma once

#include "DesignUI/Panels/Terminal/TerminalEmulator.hpp"
#include "DesignUI/Panels/Terminal/TerminalLinePainter.hpp"

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QWidget>

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

class QPainter;
class QSocketNotifier;
class QTimer;

namespace zentik {

// The terminal a session shows: paints the emulator's screen cell by cell, types keys, pastes and mouse
// events into it and pumps its child from the Qt event loop, a budget at a time, so that a flood of output
// never blocks painting or typing. Signals come on the thread that owns the view.
class TerminalView : public QWidget {
    Q_OBJECT

  public:
    explicit TerminalView(QWidget* parent = nullptr);
    ~TerminalView() override;

    void setForegroundColor(const QColor& color);
    void setBackgroundColor(const QColor& color);
    void setCaretColor(const QColor& color);
    void setTerminalFont(const QFont& font);
    // The caret's shape while the program has not asked for another.
    void setCursorShape(TerminalCursorShape shape);

    // Starts the child on a terminal of the view's size; does nothing while a child runs. Throws
    // TerminalError when no child could be made.
    void startChild(const TerminalChildEnvironment& environment, const std::filesystem::path& workingFolder);
    // Sends text as a paste: bracketed when the program asked for it.
    void sendText(std::string_view text);
    // Closes the terminal and sends the child SIGTERM; `terminated` follows once it has ended.
    void terminate();
    // The current child, running or ended; none before the first start and once handed over.
    const PtyChild* child() const noexcept { return emulator_.child(); }
    // Hands the child over, running or ended, and stops watching it; none before the first start.
    std::unique_ptr<PtyChild> takeChild();

    QSize cellSize() const { return cellSize_; }
    TerminalSize terminalSize() const { return emulator_.engine().size(); }
    // Lines back from the bottom that the view shows; 0 at the bottom.
    int scrollbackOffset() const { return scrollbackOffset_; }
    const TerminalEngine& engine() const { return emulator_.engine(); }

  Q_SIGNALS:
    void sizeChanged(int columns, int rows);
    void titleChanged(const QString& title);
    void directoryReported(const QString& path);
    void terminated(int exitCode);

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    // Where and how the caret shows: over columns [firstColumn, endColumn) of a row of the view.
    struct CaretPlacement {
        int row = 0;
        int firstColumn = 0;
        int endColumn = 1;
        TerminalCursorShape shape = TerminalCursorShape::block;
        bool shown = false;
        // A focused block, drawn with the line behind its glyph.
        bool filledBlock = false;
    };

    void watchChild();
    void stopWatchingOutput();
    void stopWatchingExit();
    void pumpOutput(PtyReadBudget budget);
    void scheduleReading(PtyReadOutcome outcome);
    void flushInput();
    void checkExit();
    void afterInput();
    void updateDamage();
    void updateLines(const std::vector<TerminalRect>& damage);
    // A selection goes when the lines it covers change.
    void clearSelectionUnder(const std::vector<TerminalRect>& damage);
    void updateCaret();
    void applyMetrics();
    CaretPlacement caretPlacement() const;
    void paintCaretOutline(QPainter& painter, const CaretPlacement& caret) const;
    QRect cellRect(int row, int column) const;
    QRect lineRect(int row) const;
    bool reportsMouse(const QMouseEvent& event) const;
    std::optional<QPoint> cellAt(QPointF position) const;
    void scrollBack(int lines);
    void clearSelection();
    QString selectedText() const;
    bool isSelected(int line, int column) const;
    // The selected columns [first, end) of a line counted from the oldest scrollback line; empty when none.
    std::pair<int, int> selectedColumns(int line) const;
    void copySelection() const;
    void pasteClipboard();

    TerminalEmulator emulator_;
    QColor foreground_;
    QColor background_;
    QColor caret_;
    QFont font_;
    TerminalLinePainter linePainter_;
    QSize cellSize_;
    int ascent_ = 0;
    TerminalCursorShape cursorShape_ = TerminalCursorShape::block;
    QSocketNotifier* readNotifier_ = nullptr;
    QSocketNotifier* writeNotifier_ = nullptr;
    QSocketNotifier* exitNotifier_ = nullptr;
    QTimer* exitPoll_ = nullptr;
    // Reads again while output streams, on a later turn of the loop than the timers and paints waiting there.
    QTimer* pumpAgain_ = nullptr;
    // Looks in a row that found the terminal empty while output streamed.
    int quietLooks_ = 0;
    bool laidOut_ = false;
    TerminalCursor paintedCursor_;
    int scrollbackOffset_ = 0;
    // Selection ends in (line, column), lines counted from the oldest scrollback line so that they stay
    // put while output scrolls.
    std::optional<QPoint> selectionAnchor_;
    std::optional<QPoint> selectionEnd_;
};

} // namespace zentik
