#pragma once

#include "DesignUI/Panels/Terminal/TerminalCell.hpp"
#include "DesignUI/Panels/Terminal/TerminalInput.hpp"
#include "DesignUI/Panels/Terminal/TerminalSize.hpp"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zentik {

// Cells from (firstRow, firstColumn) up to, not including, (endRow, endColumn), in screen rows.
struct TerminalRect {
    int firstRow = 0;
    int firstColumn = 0;
    int endRow = 0;
    int endColumn = 0;

    bool operator==(const TerminalRect&) const = default;
};

struct TerminalCursor {
    int row = 0;
    int column = 0;
    bool visible = true;
    bool blinking = false;
    TerminalCursorShape shape = TerminalCursorShape::block;

    bool operator==(const TerminalCursor&) const = default;
};

// What the engine tells its owner, on the thread that calls it.
struct TerminalEngineEvents {
    // Bytes for the program's input: typed keys, pastes and the terminal's replies to the program's queries.
    std::function<void(std::string_view bytes)> output;
    std::function<void(const std::string& title)> titleSet;
    // The absolute folder the shell reported (OSC 7), percent escapes decoded.
    std::function<void(const std::string& path)> directoryReported;
    std::function<void()> bell;
};

// The terminal's screen and keyboard: parses what the program writes into a grid of cells with 10,000 lines
// of scrollback, and turns keys, characters, pastes, focus and mouse events into the bytes the program reads
// (through events.output). UTF-8, xterm-256color with true colour; default colours terminalDefaultForeground
// on terminalDefaultBackground; a steady block cursor until the program asks for another.
// No threads, no I/O of its own: the owner feeds it and sends its output on.
class TerminalEngine {
  public:
    explicit TerminalEngine(TerminalSize size = unlaidTerminalSize, TerminalEngineEvents events = {});
    ~TerminalEngine();
    TerminalEngine(TerminalEngine&&) noexcept;
    TerminalEngine& operator=(TerminalEngine&&) noexcept;

    void setEvents(TerminalEngineEvents events);

    // What the program wrote.
    void feed(std::string_view bytes);

    TerminalSize size() const;
    // Brought within the usable sizes first (never below 2 x 1). Lines pushed off by a shorter screen go to
    // the scrollback and come back when it grows.
    void resize(TerminalSize size);

    // Rows 0 to size().rows - 1 are the screen; rows -1 to -scrollbackLineCount() the scrollback, -1 the
    // newest line. A row outside both gives blank cells.
    std::vector<TerminalCell> line(int row) const;
    // One cell of the screen; blank outside it.
    TerminalCell cell(int row, int column) const;
    // The row's characters with blank cells as spaces and the blanks at its end left out.
    std::string lineText(int row) const;
    std::size_t scrollbackLineCount() const;

    TerminalCursor cursor() const;
    // The screen areas changed since the last call, for repainting; cleared by the call.
    std::vector<TerminalRect> takeDamage();

    const std::string& title() const;
    // The last folder the shell reported; empty before the first report.
    const std::string& directory() const;
    bool usesAlternateScreen() const;
    // The program asked for the whole screen in reverse video.
    bool reverseScreen() const;
    TerminalMouseReporting mouseReporting() const;

    void sendKey(TerminalKey key, TerminalModifiers modifiers = TerminalModifiers::none);
    void sendCharacter(char32_t character, TerminalModifiers modifiers = TerminalModifiers::none);
    // Empty text sends nothing. A program that turned bracketed paste on gets the text between the paste
    // markers, with any end marker inside it removed so the text cannot end the paste early; any other
    // program gets the bytes unchanged.
    void paste(std::string_view text);
    // Reported to programs that asked for focus events.
    void focusIn();
    void focusOut();
    // Reported to programs that asked for mouse events (see mouseReporting()); rows and columns of the
    // screen.
    void mouseMove(int row, int column, TerminalModifiers modifiers = TerminalModifiers::none);
    void mouseButton(TerminalMouseButton button, bool pressed,
                     TerminalModifiers modifiers = TerminalModifiers::none);

    // The library's objects and what the engine keeps beside them; defined with the engine's code only.
    struct State;

  private:
    std::unique_ptr<State> state_;
};

} // namespace zentik
