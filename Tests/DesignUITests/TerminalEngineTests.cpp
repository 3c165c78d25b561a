/*
 * Exercises a terminal engine from both of its ends: feed plays the running program's output,
 * while key, paste, focus and mouse calls play the user. The bytes the engine would hand to the
 * program are collected and compared exactly. The table tests take the same steps for each row: a
 * new engine, the set-up sequences, an emptied collector, one action, one comparison. The
 * remaining tests read back what feeding left behind, such as cells, cursor, scrollback, reported
 * titles and damage.
 */
#include "DesignUI/Panels/Terminal/TerminalEngine.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace zentik {
namespace {

// An engine whose output (what the program would read) is collected.
struct RecordingEngine {
    std::string output;
    std::vector<std::string> titles;
    std::vector<std::string> directories;
    // Declared after the collectors so that they exist before the engine is built and are
    // destroyed after it; its callbacks write into them.
    TerminalEngine engine;

    // The callbacks capture this, so a copied or moved recorder would keep writing into the old
    // object; build it where it is used. The size is 80 columns by 24 rows, and the scrollback and
    // resize tests count on the 24.
    RecordingEngine()
        : engine({80, 24},
                 {.output = [this](std::string_view bytes) { output += bytes; },
                  .titleSet = [this](const std::string& title) { titles.push_back(title); },
                  .directoryReported = [this](const std::string& path) { directories.push_back(path); },
                  .bell = {}}) {}
};

TEST(TerminalEngineTests, KeysReachTheProgramAsXtermSendsThem) {
    using Mod = TerminalModifiers;
    struct KeyCase {
        const char* name;
        std::string programSetup;
        std::function<void(TerminalEngine&)> press;
        std::string expected;
    };
    // In the Ctrl+Left row the 5 is xterm's modifier parameter, 1 plus 4 for Ctrl. Mode 1 turns
    // the Up prefix from ESC [ into ESC O, and focus changes stay silent until mode 1004 is set.
    const std::vector<KeyCase> cases{
        {"Return", "", [](TerminalEngine& e) { e.sendKey(TerminalKey::enter); }, "\r"},
        {"Backspace", "", [](TerminalEngine& e) { e.sendKey(TerminalKey::backspace); }, "\x7f"},
        {"Ctrl+C", "", [](TerminalEngine& e) { e.sendCharacter(U'c', Mod::control); }, "\x03"},
        {"Alt+x", "", [](TerminalEngine& e) { e.sendCharacter(U'x', Mod::alt); }, "\x1bx"},
        {"Shift+Tab", "", [](TerminalEngine& e) { e.sendKey(TerminalKey::tab, Mod::shift); }, "\x1b[Z"},
        {"Up", "", [](TerminalEngine& e) { e.sendKey(TerminalKey::up); }, "\x1b[A"},
        {"Up, application cursor keys", "\x1b[?1h", [](TerminalEngine& e) { e.sendKey(TerminalKey::up); },
         "\x1bOA"},
        {"Ctrl+Left", "", [](TerminalEngine& e) { e.sendKey(TerminalKey::left, Mod::control); }, "\x1b[1;5D"},
        {"F5", "", [](TerminalEngine& e) { e.sendKey(TerminalKey::f5); }, "\x1b[15~"},
        {"Delete", "", [](TerminalEngine& e) { e.sendKey(TerminalKey::deleteForward); }, "\x1b[3~"},
        {"wide character", "", [](TerminalEngine& e) { e.sendCharacter(U'\u00e9'); }, "\xc3\xa9"},
        {"focus in, reported", "\x1b[?1004h", [](TerminalEngine& e) { e.focusIn(); }, "\x1b[I"},
        {"focus out, not asked for", "", [](TerminalEngine& e) { e.focusOut(); }, ""},
    };
    for (const KeyCase& row : cases) {
        // A new engine for each row keeps modes switched on by one row from changing the next.
        RecordingEngine terminal;
        terminal.engine.feed(row.programSetup);
        // Drops any reply the set-up itself caused, so that only the key's bytes are compared.
        terminal.output.clear();
        row.press(terminal.engine);
        EXPECT_EQ(terminal.output, row.expected) << row.name;
    }
}

// Level 1 leaves chords that have a classic control byte alone: Ctrl+3 still sends 0x1b, but
// Ctrl+1, which has none, becomes CSI 49;5u, with 49 the code of '1' and 5 standing for Ctrl.
// Level 2 extends the others as well, so Ctrl+/ changes from 0x1f to CSI 47;5u.
TEST(TerminalEngineTests, ControlChordsSendClassicBytesUnlessTheProgramAskedForExtendedKeys) {
    using Mod = TerminalModifiers;
    const Mod ctrl = Mod::control;
    // A program turns xterm's modifyOtherKeys on with CSI > 4 ; level m.
    const std::string extendedAll = "\x1b[>4;2m";
    const std::string extendedOthers = "\x1b[>4;1m";
    struct ChordCase {
        std::string programSetup;
        char32_t character;
        Mod modifiers;
        std::string expected;
    };
    // Letters keep their low five bits, so 'a' (0x61) and 'A' (0x41) both give 0x01. Digits 2 to 8
    // have bytes of their own, while 0, 1, 9, '-' and '=' go out as themselves. Alt puts an escape
    // in front. A NUL is built with std::string(1, '\0') because a plain literal would end at it
    // and compare as empty. The last two rows switch the extended keys off again, once by leaving
    // out the level and once with CSI > 4 n.
    const std::vector<ChordCase> cases{
        {"", U'0', ctrl, "0"},
        {"", U'1', ctrl, "1"},
        {"", U'-', ctrl, "-"},
        {"", U'=', ctrl, "="},
        {"", U'9', ctrl, "9"},
        {"", U'2', ctrl, std::string(1, '\0')},
        {"", U'3', ctrl, "\x1b"},
        {"", U'4', ctrl, "\x1c"},
        {"", U'5', ctrl, "\x1d"},
        {"", U'6', ctrl, "\x1e"},
        {"", U'7', ctrl, "\x1f"},
        {"", U'8', ctrl, "\x7f"},
        {"", U' ', ctrl, std::string(1, '\0')},
        {"", U'@', ctrl, std::string(1, '\0')},
        {"", U'[', ctrl, "\x1b"},
        {"", U'\\', ctrl, "\x1c"},
        {"", U']', ctrl, "\x1d"},
        {"", U'^', ctrl, "\x1e"},
        {"", U'_', ctrl, "\x1f"},
        {"", U'?', ctrl, "\x7f"},
        {"", U'/', ctrl, "\x1f"},
        {"", U'/', ctrl | Mod::alt, "\x1b\x1f"},
        {extendedOthers, U'/', ctrl, "\x1f"},
        {extendedAll, U'/', ctrl, "\x1b[47;5u"},
        {"", U'a', ctrl, "\x01"},
        {"", U'i', ctrl, "\x09"},
        {"", U'j', ctrl, "\x0a"},
        {"", U'm', ctrl, "\x0d"},
        {"", U'z', ctrl, "\x1a"},
        {"", U'A', ctrl, "\x01"},
        {"", U'1', ctrl | Mod::alt,
         "\x1b"
         "1"},
        {"", U'c', ctrl | Mod::alt, "\x1b\x03"},
        {"", U'1', ctrl | Mod::shift, "1"},
        {extendedAll, U'1', ctrl, "\x1b[49;5u"},
        {extendedAll, U'-', ctrl, "\x1b[45;5u"},
        {extendedAll, U'i', ctrl, "\x1b[105;5u"},
        {extendedOthers, U'1', ctrl, "\x1b[49;5u"},
        {extendedOthers, U'3', ctrl, "\x1b"},
        {extendedOthers, U'c', ctrl, "\x03"},
        {extendedAll + "\x1b[>4m", U'1', ctrl, "1"},
        {extendedAll + "\x1b[>4n", U'1', ctrl, "1"},
    };
    for (const ChordCase& row : cases) {
        RecordingEngine terminal;
        terminal.engine.feed(row.programSetup);
        terminal.output.clear();
        terminal.engine.sendCharacter(row.character, row.modifiers);
        // The message leaves out the set-up's leading escape byte; the check for an empty set-up
        // is needed because substr(1) on an empty string throws.
        EXPECT_EQ(terminal.output, row.expected)
            << "U+" << std::hex << static_cast<std::uint32_t>(row.character) << " after \""
            << row.programSetup.substr(row.programSetup.empty() ? 0 : 1) << "\"";
    }
}

TEST(TerminalEngineTests, ModifiedReturnTabBackspaceAndEscapeSendTheirClassicBytes) {
    using Mod = TerminalModifiers;
    struct KeyCase {
        std::string programSetup;
        TerminalKey key;
        Mod modifiers;
        std::string expected;
    };
    // Shift decides for Tab even with Ctrl held, giving CSI Z, and Ctrl turns Backspace from 0x7f
    // into 0x08. Only the last row has extended keys on, and there Return is reported by its code,
    // 13.
    const std::vector<KeyCase> cases{
        {"", TerminalKey::enter, Mod::control, "\r"},
        {"", TerminalKey::enter, Mod::shift, "\r"},
        {"", TerminalKey::enter, Mod::control | Mod::alt, "\x1b\r"},
        {"", TerminalKey::tab, Mod::control, "\t"},
        {"", TerminalKey::tab, Mod::control | Mod::shift, "\x1b[Z"},
        {"", TerminalKey::backspace, Mod::control, "\x08"},
        {"", TerminalKey::backspace, Mod::shift, "\x7f"},
        {"", TerminalKey::escape, Mod::control, "\x1b"},
        {"\x1b[>4;2m", TerminalKey::enter, Mod::control, "\x1b[13;5u"},
    };
    for (const KeyCase& row : cases) {
        RecordingEngine terminal;
        terminal.engine.feed(row.programSetup);
        terminal.output.clear();
        terminal.engine.sendKey(row.key, row.modifiers);
        EXPECT_EQ(terminal.output, row.expected)
            << "key " << static_cast<int>(row.key) << " with " << static_cast<int>(row.modifiers);
    }
}

TEST(TerminalEngineTests, PasteUsesMarkersOnlyWhenTheProgramAskedForThem) {
    struct PasteCase {
        const char* name;
        std::string programSetup;
        std::string text;
        std::string expected;
    };
    // An end marker inside the text would close the paste early, and the program would take the
    // rest as typed. One pass of removal is not enough: taking the inner marker out of "ESC[20
    // ESC[201~ 1~" joins the pieces around it into a new marker, which must go too, leaving "xy".
    // Empty text sends nothing, not even the markers.
    const std::vector<PasteCase> cases{
        {"plain program, two lines", "", "echo 1\necho 2\n", "echo 1\necho 2\n"},
        {"plain program keeps an end marker", "", "a\x1b[201~b", "a\x1b[201~b"},
        {"bracketed paste", "\x1b[?2004h", "echo 1\necho 2\n", "\x1b[200~echo 1\necho 2\n\x1b[201~"},
        {"end marker inside is removed", "\x1b[?2004h", "a\x1b[201~rm -rf x\n",
         "\x1b[200~arm -rf x\n\x1b[201~"},
        {"end marker rebuilt by a removal is removed too", "\x1b[?2004h", "x\x1b[20\x1b[201~1~y",
         "\x1b[200~xy\x1b[201~"},
        {"bracketed paste turned off again", "\x1b[?2004h\x1b[?2004l", "ls\n", "ls\n"},
        {"empty text", "\x1b[?2004h", "", ""},
    };
    for (const PasteCase& row : cases) {
        RecordingEngine terminal;
        terminal.engine.feed(row.programSetup);
        terminal.output.clear();
        terminal.engine.paste(row.text);
        EXPECT_EQ(terminal.output, row.expected) << row.name;
    }
}

TEST(TerminalEngineTests, QueriesAreAnsweredThroughTheOutput) {
    RecordingEngine terminal;
    // CSI 6 n asks for the cursor position. After "ab" the cursor is at row 0, column 2, and the
    // reply counts from one: row 1, column 3.
    terminal.engine.feed("ab\x1b[6n");
    EXPECT_EQ(terminal.output, "\x1b[1;3R");
}

TEST(TerminalEngineTests, WideCharacterTakesTwoCells) {
    RecordingEngine terminal;
    terminal.engine.feed("\xe4\xb8\xad"
                         "x");
    // The first cell holds the text with width 2, and the cell after it is a filler of width 0.
    // The 'x' therefore lands in column 2 and leaves the cursor in column 3.
    EXPECT_EQ(terminal.engine.cell(0, 0).text, "\xe4\xb8\xad");
    EXPECT_EQ(terminal.engine.cell(0, 0).width, 2);
    EXPECT_EQ(terminal.engine.cell(0, 1).width, 0);
    EXPECT_EQ(terminal.engine.cell(0, 2).text, "x");
    EXPECT_EQ(terminal.engine.cursor().column, 3);
}

TEST(TerminalEngineTests, StartsWithDefaultColoursAndASteadyBlockCursor) {
    RecordingEngine terminal;
    // Sets bold, single underline, palette red as the foreground and a direct RGB background of 1,
    // 2, 3, for the 'b' only.
    terminal.engine.feed("a\x1b[1;4;31;48;2;1;2;3mb");
    const TerminalCell plain = terminal.engine.cell(0, 0);
    EXPECT_EQ(plain.style.foreground, (TerminalColor{219, 219, 219}));
    EXPECT_EQ(plain.style.background, (TerminalColor{28, 28, 28}));
    // A cell that was never written must equal a default-made style.
    EXPECT_EQ(terminal.engine.cell(5, 5).style, TerminalCellStyle{});
    const TerminalCellStyle styled = terminal.engine.cell(0, 1).style;
    EXPECT_TRUE(styled.bold);
    EXPECT_EQ(styled.underline, TerminalUnderline::single);
    EXPECT_EQ(styled.background, (TerminalColor{1, 2, 3}));
    // The red comes from the palette, so the test asks only that it differs from the default.
    EXPECT_NE(styled.foreground, terminalDefaultForeground);

    EXPECT_EQ(terminal.engine.cursor().shape, TerminalCursorShape::block);
    EXPECT_FALSE(terminal.engine.cursor().blinking);
    // Cursor style 5 is the blinking bar.
    terminal.engine.feed("\x1b[5 q");
    EXPECT_EQ(terminal.engine.cursor().shape, TerminalCursorShape::barLeft);
    EXPECT_TRUE(terminal.engine.cursor().blinking);
}

TEST(TerminalEngineTests, ReportsTitleAndDirectory) {
    RecordingEngine terminal;
    terminal.engine.feed("\x1b]2;build \xe2\x80\x94 logs\x07");
    terminal.engine.feed("\x1b]7;file://workstation/home/ada/My%20Designs/a%C3%A9\x1b\\");
    // Not a file address, so it must neither be announced nor replace the known directory.
    terminal.engine.feed("\x1b]7;http://example.com/x\x07");
    EXPECT_EQ(terminal.titles, std::vector<std::string>{"build \xe2\x80\x94 logs"});
    EXPECT_EQ(terminal.directories, std::vector<std::string>{"/home/ada/My Designs/a\xc3\xa9"});
    EXPECT_EQ(terminal.engine.directory(), "/home/ada/My Designs/a\xc3\xa9");
}

// Output arrives in reads of any length, so a title or a folder report may come in pieces.
TEST(TerminalEngineTests, TitleAndDirectorySplitOverReadsArriveWhole) {
    RecordingEngine terminal;
    const std::string path = "/home/ada/" + std::string(300, 'd') + "/project";
    // The literal is broken before "cd" because c and d are hex digits and would be read as part
    // of \x07.
    const std::string output = "ab\x1b]2;long title\x07"
                               "cd\x1b]7;file://host" +
                               path + "\x1b\\ef";
    // One engine takes every round, so a sequence cut in two must also leave nothing behind for
    // the next. Steps of 7 put cuts inside both the title and the path.
    for (std::size_t split = 1; split < output.size(); split += 7) {
        terminal.engine.feed(output.substr(0, split));
        terminal.engine.feed(output.substr(split));
        terminal.engine.feed("\r\n");
    }
    // Counts the rounds of the loop: 356 bytes give cuts at 1, 8, up to 351, which is 354 / 7 + 1
    // = 51.
    const std::size_t splits = (output.size() - 2) / 7 + 1;
    EXPECT_EQ(terminal.titles, std::vector<std::string>(splits, "long title"));
    EXPECT_EQ(terminal.directories, std::vector<std::string>(splits, path));
    // The line break after each round leaves the cursor one row below the text, which must show no
    // trace of the sequences.
    EXPECT_EQ(terminal.engine.lineText(terminal.engine.cursor().row - 1), "abcdef");
}

TEST(TerminalEngineTests, ScrollbackKeepsTheNewest10000Lines) {
    RecordingEngine terminal;
    std::string text;
    for (int line = 1; line <= 20'000; ++line) {
        text += "line " + std::to_string(line) + "\r\n";
    }
    terminal.engine.feed(text);
    // 20,000 lines and the empty one the cursor stands on: 23 of them stay on the 24-row screen.
    ASSERT_EQ(terminal.engine.scrollbackLineCount(), 10'000u);
    EXPECT_EQ(terminal.engine.lineText(-10'000), "line 9978");
    EXPECT_EQ(terminal.engine.lineText(-1), "line 19977");
    EXPECT_EQ(terminal.engine.lineText(0), "line 19978");
    EXPECT_EQ(terminal.engine.lineText(-10'001), "");
}

TEST(TerminalEngineTests, ScrollbackKeepsStylesAndWideCharacters) {
    RecordingEngine terminal;
    // Fills seven cells: 'a', a reversed wide character over two, 'b', two spaces with a coloured
    // background, and an 'e' with a combining accent in column 6. Blank cells that carry only a
    // style must survive as well.
    terminal.engine.feed("a\x1b[7m\xe4\xb8\xad\x1b[0mb\x1b[42m  \x1b[0me\xcc\x81\r\n");
    const std::vector<TerminalCell> onScreen = terminal.engine.line(0);
    ASSERT_EQ(onScreen[6].text, "e\xcc\x81");
    // The cursor is on row 1, so 22 of these reach the bottom row and the other 8 scroll, taking
    // the first line off the screen.
    terminal.engine.feed(std::string(30, '\n'));
    // With an empty scrollback the index below would be 0, the screen itself, and the comparison
    // would prove nothing.
    ASSERT_GE(terminal.engine.scrollbackLineCount(), 1u);
    const auto scrolled = static_cast<int>(terminal.engine.scrollbackLineCount());
    EXPECT_EQ(terminal.engine.line(-scrolled), onScreen);
}

TEST(TerminalEngineTests, ResizeKeepsLinesAndStaysUsable) {
    RecordingEngine terminal;
    for (int line = 1; line <= 30; ++line) {
        terminal.engine.feed("row " + std::to_string(line) + "\r\n");
    }
    // 30 rows and the empty cursor line make 31, so 7 have scrolled off. Shrinking keeps the
    // bottom of the screen, with "row 30" just above the cursor line, and growing back must bring
    // the count to 7 again.
    const std::size_t scrolled = terminal.engine.scrollbackLineCount();
    terminal.engine.resize({80, 10});
    EXPECT_EQ(terminal.engine.size(), (TerminalSize{80, 10}));
    EXPECT_EQ(terminal.engine.lineText(8), "row 30");
    terminal.engine.resize({80, 24});
    EXPECT_EQ(terminal.engine.scrollbackLineCount(), scrolled);
    EXPECT_EQ(terminal.engine.lineText(22), "row 30");
    // A size of nothing is raised to the smallest allowed, 2 columns by 1 row.
    terminal.engine.resize({0, 0});
    EXPECT_EQ(terminal.engine.size(), (TerminalSize{2, 1}));
    terminal.engine.feed("still works");
    EXPECT_EQ(terminal.engine.size(), (TerminalSize{2, 1}));
}

TEST(TerminalEngineTests, DamageNamesChangedCells) {
    RecordingEngine terminal;
    // Empties the damage a new engine may already hold; taking it also clears it, as the last
    // check confirms.
    terminal.engine.takeDamage();
    terminal.engine.feed("\x1b[3;5Hhi");
    const std::vector<TerminalRect> damage = terminal.engine.takeDamage();
    // CSI 3;5H counts from one, so "hi" fills row 2, columns 4 and 5. Rectangle ends are
    // exclusive, hence 6. A larger rectangle passes, but one alone must cover both cells.
    const bool covered = std::any_of(damage.begin(), damage.end(), [](const TerminalRect& rect) {
        return rect.firstRow <= 2 && rect.endRow > 2 && rect.firstColumn <= 4 && rect.endColumn >= 6;
    });
    EXPECT_TRUE(covered);
    EXPECT_TRUE(terminal.engine.takeDamage().empty());
}

TEST(TerminalEngineTests, MouseReportsOnlyWhenAskedFor) {
    RecordingEngine terminal;
    terminal.engine.mouseMove(0, 0);
    terminal.engine.mouseButton(TerminalMouseButton::left, true);
    EXPECT_EQ(terminal.output, "");
    terminal.engine.feed("\x1b[?1000h\x1b[?1006h");
    EXPECT_EQ(terminal.engine.mouseReporting(), TerminalMouseReporting::clicks);
    // Moves take row then column and only set the place for the next press, since in click mode
    // they send nothing. The report puts the column first and counts from one, so (2, 4) becomes
    // 5;3, with 0 for the left button and M for a press.
    terminal.engine.mouseMove(2, 4);
    terminal.engine.mouseButton(TerminalMouseButton::left, true);
    EXPECT_EQ(terminal.output, "\x1b[<0;5;3M");
}

} // namespace
} // namespace zentik
