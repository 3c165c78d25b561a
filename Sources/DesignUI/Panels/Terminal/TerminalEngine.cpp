// Every libvterm call of the program is in this file: the library's interface changes between versions
// (string properties, callbacks), so an upgrade is checked here alone.
#include "DesignUI/Panels/Terminal/TerminalEngine.hpp"

#include "DesignUI/Panels/Terminal/TerminalScrollback.hpp"
#include "Platform/FileURL.hpp"
#include "Platform/UserPerceivedCharacters.hpp"

#include <vterm.h>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace zentik {

namespace {

// Past this many areas the damage is one whole screen: a painter that has not taken it for a while repaints
// everything anyway.
constexpr std::size_t kMaximumDamageAreas = 256;
constexpr std::string_view kPasteEnd = "\x1b[201~";
constexpr uint32_t kWideContinuation = static_cast<uint32_t>(-1);
// Longest unfinished control string held back for the next read; a longer one is passed on as it is.
constexpr std::size_t kLongestHeldControlString = 4096;

// Where an operating-system command (ESC ]: title, folder) starts that the bytes do not finish, or a lone ESC
// at their end that may start one. libvterm 0.1.4 hands on only the last piece of such a string split over
// two writes, so a title or folder that arrives in two reads would be lost.
std::size_t unfinishedCommandStart(std::string_view bytes) {
    const bool endsWithEscape = !bytes.empty() && bytes.back() == '\x1b';
    const std::string_view body = endsWithEscape ? bytes.substr(0, bytes.size() - 1) : bytes;
    // BEL or ESC backslash ends the string; any other ESC ends it too, as the start of a new sequence, and
    // CAN or SUB cancel it.
    const std::size_t start = body.rfind("\x1b]");
    if (start != std::string_view::npos &&
        body.find_first_of("\x07\x1b\x18\x1a", start + 2) == std::string_view::npos) {
        return start;
    }
    return endsWithEscape ? bytes.size() - 1 : std::string_view::npos;
}

VTermColor vtermColor(TerminalColor color) {
    VTermColor converted;
    vterm_color_rgb(&converted, color.red, color.green, color.blue);
    return converted;
}

VTermModifier vtermModifier(TerminalModifiers modifiers) {
    return static_cast<VTermModifier>(static_cast<int>(modifiers) & VTERM_ALL_MODS_MASK);
}

VTermKey vtermKey(TerminalKey key) {
    const int index = static_cast<int>(key);
    if (key >= TerminalKey::f1 && key <= TerminalKey::f12) {
        return static_cast<VTermKey>(VTERM_KEY_FUNCTION(index - static_cast<int>(TerminalKey::f1) + 1));
    }
    if (key >= TerminalKey::keypad0) {
        return static_cast<VTermKey>(VTERM_KEY_KP_0 + index - static_cast<int>(TerminalKey::keypad0));
    }
    return static_cast<VTermKey>(VTERM_KEY_ENTER + index);
}

// The byte a terminal without an extended keyboard mode sends for Ctrl and the character, none where the
// chord has none (the character then goes alone).
std::optional<char> classicControlByte(char32_t character) {
    if ((character >= U'@' && character <= U'_') || (character >= U'a' && character <= U'z')) {
        return static_cast<char>(character & 0x1F);
    }
    if (character >= U'3' && character <= U'7') {
        return static_cast<char>(0x1B + (character - U'3'));
    }
    switch (character) {
    case U' ':
    case U'2':
        return '\0';
    case U'?':
    case U'8':
        return '\x7f';
    // Ctrl+/ sends what Ctrl+_ does, the byte shells take for undo: "_" needs Shift on most layouts.
    case U'/':
        return '\x1f';
    default:
        return std::nullopt;
    }
}

// The end marker removed until none is left: removing one may join the text around it into another.
std::string withoutPasteEnd(std::string_view text) {
    std::string result(text);
    for (std::size_t found = result.find(kPasteEnd); found != std::string::npos;
         found = result.find(kPasteEnd)) {
        result.erase(found, kPasteEnd.size());
    }
    return result;
}

// "7;file://host/path" from a shell reporting its folder: the path, decoded. Any host is taken, as shells
// write the machine's name there.
std::optional<std::string> reportedDirectory(std::string_view command) {
    constexpr std::string_view prefix = "7;file://";
    if (command.substr(0, prefix.size()) != prefix) {
        return std::nullopt;
    }
    const std::string_view rest = command.substr(prefix.size());
    const std::size_t pathStart = rest.find('/');
    if (pathStart == std::string_view::npos) {
        return std::nullopt;
    }
    const std::optional<std::filesystem::path> path =
        pathFromFileURL("file://" + std::string(rest.substr(pathStart)));
    if (!path) {
        return std::nullopt;
    }
    return path->native();
}

} // namespace

struct TerminalEngine::State {
    VTerm* terminal = nullptr;
    VTermScreen* screen = nullptr;
    VTermState* vtermState = nullptr;
    TerminalEngineEvents events;
    TerminalScrollback scrollback;
    std::vector<TerminalRect> damage;
    TerminalCursor cursor;
    std::string title;
    std::string directory;
    bool alternateScreen = false;
    bool reverseScreen = false;
    TerminalMouseReporting mouse = TerminalMouseReporting::none;
    // The start of a control string that the last bytes fed did not finish.
    std::string heldBack;
    // Set while a paste asks libvterm for the start marker, to learn whether the program wants one.
    std::string* capturedOutput = nullptr;
    // The program's choice of xterm's modifyOtherKeys: 0 classic keys, 1 extended only for chords without a
    // classic byte, 2 extended for every chord. libvterm always encodes chords extended, and a program that
    // never asked for that (a shell) reads them as typed text.
    long modifyOtherKeys = 0;

    State(TerminalSize size, TerminalEngineEvents engineEvents);
    ~State() { vterm_free(terminal); }
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    TerminalSize size() const {
        int rows = 0;
        int columns = 0;
        vterm_get_size(terminal, &rows, &columns);
        return {columns, rows};
    }

    void addDamage(TerminalRect area) {
        if (damage.size() >= kMaximumDamageAreas) {
            const TerminalSize current = size();
            damage.assign(1, TerminalRect{0, 0, current.rows, current.columns});
            return;
        }
        damage.push_back(area);
    }

    TerminalCellStyle styleOf(const VTermScreenCell& cell) const {
        VTermColor foreground = cell.fg;
        VTermColor background = cell.bg;
        vterm_screen_convert_color_to_rgb(screen, &foreground);
        vterm_screen_convert_color_to_rgb(screen, &background);
        TerminalCellStyle style;
        style.foreground = {foreground.rgb.red, foreground.rgb.green, foreground.rgb.blue};
        style.background = {background.rgb.red, background.rgb.green, background.rgb.blue};
        style.bold = cell.attrs.bold != 0;
        style.italic = cell.attrs.italic != 0;
        style.blink = cell.attrs.blink != 0;
        style.reverse = cell.attrs.reverse != 0;
        style.strike = cell.attrs.strike != 0;
        style.underline = static_cast<TerminalUnderline>(cell.attrs.underline);
        return style;
    }

    // A cell's characters, copied: libvterm keeps them as uint32_t, which a char32_t view may not alias.
    struct CellCharacters {
        std::array<char32_t, VTERM_MAX_CHARS_PER_CELL> characters{};
        std::size_t count = 0;

        std::u32string_view view() const { return {characters.data(), count}; }
    };

    static CellCharacters charactersOf(const VTermScreenCell& cell) {
        CellCharacters result;
        while (result.count < VTERM_MAX_CHARS_PER_CELL && cell.chars[result.count] != 0) {
            result.characters[result.count] = static_cast<char32_t>(cell.chars[result.count]);
            ++result.count;
        }
        return result;
    }

    TerminalCell screenCell(int row, int column) const {
        TerminalCell result;
        readScreenCell(row, column, result);
        return result;
    }

    // Into a cell already in its line: moving a cell costs a copy of its text.
    void readScreenCell(int row, int column, TerminalCell& into) const {
        into.text.clear();
        VTermScreenCell cell{};
        if (vterm_screen_get_cell(screen, VTermPos{row, column}, &cell) == 0) {
            into.width = 1;
            into.style = {};
            return;
        }
        // The second column of a wide character is drawn with the character's style.
        if (cell.chars[0] == kWideContinuation) {
            VTermScreenCell wide{};
            vterm_screen_get_cell(screen, VTermPos{row, column - 1}, &wide);
            into.width = 0;
            into.style = styleOf(wide);
            return;
        }
        into.width = cell.width == 2 ? 2 : 1;
        into.style = styleOf(cell);
        const CellCharacters characters = charactersOf(cell);
        for (const char32_t character : characters.view()) {
            appendUtf8(into.text, character);
        }
    }

    // A line leaving the top of the screen, without the blank cells at its end.
    int pushLine(int columns, const VTermScreenCell* cells) {
        int used = columns;
        while (used > 0 && cells[used - 1].chars[0] == 0 && VTERM_COLOR_IS_DEFAULT_BG(&cells[used - 1].bg) &&
               cells[used - 1].attrs.reverse == 0) {
            --used;
        }
        ScrollbackLineWriter writer;
        for (int column = 0; column < used; ++column) {
            const VTermScreenCell& cell = cells[column];
            if (cell.chars[0] == kWideContinuation) {
                continue;
            }
            writer.addCell(charactersOf(cell).view(), cell.width, styleOf(cell));
        }
        scrollback.push(writer.finish());
        return 1;
    }

    // The newest scrollback line back onto the screen, which grew taller.
    int popLine(int columns, VTermScreenCell* cells) {
        std::optional<ScrollbackLine> line = scrollback.popNewest();
        if (!line) {
            return 0;
        }
        const std::vector<TerminalCell> lineCells = line->cells(columns);
        for (int column = 0; column < columns; ++column) {
            cells[column] = vtermCell(lineCells[static_cast<std::size_t>(column)]);
        }
        return 1;
    }

    VTermScreenCell vtermCell(const TerminalCell& cell) const {
        VTermScreenCell converted{};
        std::size_t count = 0;
        for (const UnicodeScalar& scalar : unicodeScalars(cell.text)) {
            if (count == VTERM_MAX_CHARS_PER_CELL) {
                break;
            }
            converted.chars[count++] = scalar.value;
        }
        if (cell.width == 0) {
            converted.chars[0] = kWideContinuation;
        }
        converted.width = static_cast<char>(cell.width == 2 ? 2 : 1);
        converted.attrs.bold = cell.style.bold ? 1 : 0;
        converted.attrs.italic = cell.style.italic ? 1 : 0;
        converted.attrs.blink = cell.style.blink ? 1 : 0;
        converted.attrs.reverse = cell.style.reverse ? 1 : 0;
        converted.attrs.strike = cell.style.strike ? 1 : 0;
        converted.attrs.underline = static_cast<unsigned>(cell.style.underline) & 3u;
        converted.fg = vtermColor(cell.style.foreground);
        converted.bg = vtermColor(cell.style.background);
        if (cell.style.foreground == terminalDefaultForeground) {
            converted.fg.type |= VTERM_COLOR_DEFAULT_FG;
        }
        if (cell.style.background == terminalDefaultBackground) {
            converted.bg.type |= VTERM_COLOR_DEFAULT_BG;
        }
        return converted;
    }

    void setProperty(VTermProp property, const VTermValue& value) {
        switch (property) {
        case VTERM_PROP_CURSORVISIBLE:
            cursor.visible = value.boolean != 0;
            break;
        case VTERM_PROP_CURSORBLINK:
            cursor.blinking = value.boolean != 0;
            break;
        case VTERM_PROP_CURSORSHAPE:
            cursor.shape = value.number == VTERM_PROP_CURSORSHAPE_UNDERLINE  ? TerminalCursorShape::underline
                           : value.number == VTERM_PROP_CURSORSHAPE_BAR_LEFT ? TerminalCursorShape::barLeft
                                                                             : TerminalCursorShape::block;
            break;
        case VTERM_PROP_ALTSCREEN:
            alternateScreen = value.boolean != 0;
            break;
        case VTERM_PROP_REVERSE:
            reverseScreen = value.boolean != 0;
            addDamage({0, 0, size().rows, size().columns});
            break;
        case VTERM_PROP_MOUSE:
            mouse = value.number == VTERM_PROP_MOUSE_CLICK  ? TerminalMouseReporting::clicks
                    : value.number == VTERM_PROP_MOUSE_DRAG ? TerminalMouseReporting::drags
                    : value.number == VTERM_PROP_MOUSE_MOVE ? TerminalMouseReporting::moves
                                                            : TerminalMouseReporting::none;
            break;
        case VTERM_PROP_TITLE:
            title = value.string != nullptr ? value.string : "";
            if (events.titleSet) {
                events.titleSet(title);
            }
            break;
        default:
            break;
        }
    }

    bool handleCommand(std::string_view command) {
        std::optional<std::string> path = reportedDirectory(command);
        if (!path) {
            return false;
        }
        directory = std::move(*path);
        if (events.directoryReported) {
            events.directoryReported(directory);
        }
        return true;
    }

    // CSI > 4 ; level m sets modifyOtherKeys; CSI > 4 m and CSI > 4 n turn it off.
    bool handleSequence(const char* leader, const long arguments[], int count, char command) {
        if (leader == nullptr || std::string_view(leader) != ">" || (command != 'm' && command != 'n') ||
            count < 1 || CSI_ARG(arguments[0]) != 4) {
            return false;
        }
        modifyOtherKeys = command == 'm' && count > 1 ? CSI_ARG_OR(arguments[1], 0) : 0;
        return true;
    }

    void moveCursor(VTermPos position) {
        addDamage({cursor.row, cursor.column, cursor.row + 1, cursor.column + 2});
        cursor.row = position.row;
        cursor.column = position.col;
        addDamage({cursor.row, cursor.column, cursor.row + 1, cursor.column + 2});
    }

    void send(std::string_view bytes) {
        if (capturedOutput != nullptr) {
            capturedOutput->append(bytes);
        } else if (events.output) {
            events.output(bytes);
        }
    }
};

namespace {

TerminalEngine::State& stateOf(void* user) {
    return *static_cast<TerminalEngine::State*>(user);
}

int onDamage(VTermRect rect, void* user) {
    stateOf(user).addDamage({rect.start_row, rect.start_col, rect.end_row, rect.end_col});
    return 1;
}

int onMoveRect(VTermRect destination, VTermRect, void* user) {
    stateOf(user).addDamage(
        {destination.start_row, destination.start_col, destination.end_row, destination.end_col});
    return 1;
}

int onMoveCursor(VTermPos position, VTermPos, int, void* user) {
    stateOf(user).moveCursor(position);
    return 1;
}

int onSetProperty(VTermProp property, VTermValue* value, void* user) {
    stateOf(user).setProperty(property, *value);
    return 1;
}

int onBell(void* user) {
    if (const auto& bell = stateOf(user).events.bell) {
        bell();
    }
    return 1;
}

int onResize(int rows, int columns, void* user) {
    stateOf(user).addDamage({0, 0, rows, columns});
    return 1;
}

int onPushLine(int columns, const VTermScreenCell* cells, void* user) {
    return stateOf(user).pushLine(columns, cells);
}

int onPopLine(int columns, VTermScreenCell* cells, void* user) {
    return stateOf(user).popLine(columns, cells);
}

int onCommand(const char* command, size_t length, void* user) {
    return stateOf(user).handleCommand(std::string_view(command, length)) ? 1 : 0;
}

int onSequence(const char* leader, const long arguments[], int count, const char* /*intermediates*/,
               char command, void* user) {
    return stateOf(user).handleSequence(leader, arguments, count, command) ? 1 : 0;
}

void onOutput(const char* bytes, size_t length, void* user) {
    stateOf(user).send(std::string_view(bytes, length));
}

const VTermScreenCallbacks screenCallbacks{onDamage, onMoveRect, onMoveCursor, onSetProperty,
                                           onBell,   onResize,   onPushLine,   onPopLine};

const VTermParserCallbacks commandFallbacks{nullptr,   nullptr, nullptr, onSequence,
                                            onCommand, nullptr, nullptr};

} // namespace

TerminalEngine::State::State(TerminalSize size, TerminalEngineEvents engineEvents)
    : events(std::move(engineEvents)) {
    const TerminalSize usable = usableTerminalSize(size);
    terminal = vterm_new(usable.rows, usable.columns);
    vterm_set_utf8(terminal, 1);
    vterm_output_set_callback(terminal, onOutput, this);
    screen = vterm_obtain_screen(terminal);
    vtermState = vterm_obtain_state(terminal);
    vterm_screen_set_callbacks(screen, &screenCallbacks, this);
    vterm_screen_set_unrecognised_fallbacks(screen, &commandFallbacks, this);
    vterm_screen_set_damage_merge(screen, VTERM_DAMAGE_SCROLL);
    vterm_screen_enable_altscreen(screen, 1);
    const VTermColor foreground = vtermColor(terminalDefaultForeground);
    const VTermColor background = vtermColor(terminalDefaultBackground);
    vterm_state_set_default_colors(vtermState, &foreground, &background);
    vterm_screen_reset(screen, 1);
    // A steady block to begin with; the program may ask for another shape or blinking later.
    VTermValue value{};
    value.number = VTERM_PROP_CURSORSHAPE_BLOCK;
    vterm_state_set_termprop(vtermState, VTERM_PROP_CURSORSHAPE, &value);
    value.boolean = 0;
    vterm_state_set_termprop(vtermState, VTERM_PROP_CURSORBLINK, &value);
    damage.clear();
}

TerminalEngine::TerminalEngine(TerminalSize size, TerminalEngineEvents events)
    : state_(std::make_unique<State>(size, std::move(events))) {}

TerminalEngine::~TerminalEngine() = default;
TerminalEngine::TerminalEngine(TerminalEngine&&) noexcept = default;
TerminalEngine& TerminalEngine::operator=(TerminalEngine&&) noexcept = default;

void TerminalEngine::setEvents(TerminalEngineEvents events) {
    state_->events = std::move(events);
}

void TerminalEngine::feed(std::string_view bytes) {
    std::string joined;
    if (!state_->heldBack.empty()) {
        joined = std::exchange(state_->heldBack, {}).append(bytes);
        bytes = joined;
    }
    if (const std::size_t start = unfinishedCommandStart(bytes);
        start != std::string_view::npos && bytes.size() - start <= kLongestHeldControlString) {
        state_->heldBack.assign(bytes.substr(start));
        bytes = bytes.substr(0, start);
    }
    vterm_input_write(state_->terminal, bytes.data(), bytes.size());
    vterm_screen_flush_damage(state_->screen);
}

TerminalSize TerminalEngine::size() const {
    return state_->size();
}

void TerminalEngine::resize(TerminalSize size) {
    const TerminalSize usable = usableTerminalSize(size);
    if (usable == state_->size()) {
        return;
    }
    vterm_set_size(state_->terminal, usable.rows, usable.columns);
    vterm_screen_flush_damage(state_->screen);
}

std::vector<TerminalCell> TerminalEngine::line(int row) const {
    const TerminalSize current = size();
    if (row < 0) {
        const auto back = static_cast<std::size_t>(-static_cast<long>(row));
        if (back > state_->scrollback.size()) {
            return std::vector<TerminalCell>(static_cast<std::size_t>(current.columns));
        }
        return state_->scrollback.line(state_->scrollback.size() - back).cells(current.columns);
    }
    if (row >= current.rows) {
        return std::vector<TerminalCell>(static_cast<std::size_t>(current.columns));
    }
    // Read straight from the screen: a line is read for every row of every paint.
    std::vector<TerminalCell> cells(static_cast<std::size_t>(current.columns));
    for (int column = 0; column < current.columns; ++column) {
        state_->readScreenCell(row, column, cells[static_cast<std::size_t>(column)]);
    }
    return cells;
}

TerminalCell TerminalEngine::cell(int row, int column) const {
    const TerminalSize current = size();
    if (row < 0 || row >= current.rows || column < 0 || column >= current.columns) {
        return {};
    }
    return state_->screenCell(row, column);
}

std::string TerminalEngine::lineText(int row) const {
    std::string text;
    for (const TerminalCell& cell : line(row)) {
        if (cell.width != 0) {
            text += cell.text.empty() ? std::string(" ") : cell.text;
        }
    }
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

std::size_t TerminalEngine::scrollbackLineCount() const {
    return state_->scrollback.size();
}

TerminalCursor TerminalEngine::cursor() const {
    return state_->cursor;
}

std::vector<TerminalRect> TerminalEngine::takeDamage() {
    return std::exchange(state_->damage, {});
}

const std::string& TerminalEngine::title() const {
    return state_->title;
}

const std::string& TerminalEngine::directory() const {
    return state_->directory;
}

bool TerminalEngine::usesAlternateScreen() const {
    return state_->alternateScreen;
}

bool TerminalEngine::reverseScreen() const {
    return state_->reverseScreen;
}

TerminalMouseReporting TerminalEngine::mouseReporting() const {
    return state_->mouse;
}

void TerminalEngine::sendKey(TerminalKey key, TerminalModifiers modifiers) {
    const VTermModifier vtermModifiers = vtermModifier(modifiers);
    const bool literal = key == TerminalKey::enter || key == TerminalKey::tab ||
                         key == TerminalKey::backspace || key == TerminalKey::escape;
    if (!literal || state_->modifyOtherKeys >= 2) {
        vterm_keyboard_key(state_->terminal, vtermKey(key), vtermModifiers);
        return;
    }
    // Without a keyboard mode Ctrl and Shift change these keys' bytes only for Shift+Tab (back tab) and
    // Ctrl+Backspace (Ctrl+H); Alt puts ESC first.
    const auto alt = static_cast<VTermModifier>(vtermModifiers & VTERM_MOD_ALT);
    if (key == TerminalKey::backspace && (vtermModifiers & VTERM_MOD_CTRL) != 0) {
        vterm_keyboard_unichar(state_->terminal, 0x08, alt);
        return;
    }
    const auto kept = key == TerminalKey::tab
                          ? static_cast<VTermModifier>(vtermModifiers & (VTERM_MOD_SHIFT | VTERM_MOD_ALT))
                          : alt;
    vterm_keyboard_key(state_->terminal, vtermKey(key), kept);
}

void TerminalEngine::sendCharacter(char32_t character, TerminalModifiers modifiers) {
    const VTermModifier vtermModifiers = vtermModifier(modifiers);
    const bool control = (vtermModifiers & VTERM_MOD_CTRL) != 0;
    const std::optional<char> classic = control ? classicControlByte(character) : std::nullopt;
    const bool extended =
        control && (state_->modifyOtherKeys >= 2 || (state_->modifyOtherKeys == 1 && !classic));
    if (!control || extended) {
        vterm_keyboard_unichar(state_->terminal, static_cast<uint32_t>(character), vtermModifiers);
        return;
    }
    // What a terminal sends with no keyboard mode turned on: the control byte, or else the character alone;
    // ESC first with Alt.
    const uint32_t sent = classic ? static_cast<uint32_t>(static_cast<unsigned char>(*classic)) : character;
    vterm_keyboard_unichar(state_->terminal, sent,
                           static_cast<VTermModifier>(vtermModifiers & VTERM_MOD_ALT));
}

void TerminalEngine::paste(std::string_view text) {
    if (text.empty()) {
        return;
    }
    // libvterm writes the start marker only when the program turned bracketed paste on; that tells the mode.
    std::string startMarker;
    state_->capturedOutput = &startMarker;
    vterm_keyboard_start_paste(state_->terminal);
    state_->capturedOutput = nullptr;
    if (startMarker.empty()) {
        state_->send(text);
        return;
    }
    state_->send(startMarker + withoutPasteEnd(text));
    vterm_keyboard_end_paste(state_->terminal);
}

void TerminalEngine::focusIn() {
    vterm_state_focus_in(state_->vtermState);
}

void TerminalEngine::focusOut() {
    vterm_state_focus_out(state_->vtermState);
}

// libvterm reports the mouse even to programs that never asked for it, so the engine asks first.
void TerminalEngine::mouseMove(int row, int column, TerminalModifiers modifiers) {
    if (state_->mouse == TerminalMouseReporting::none) {
        return;
    }
    vterm_mouse_move(state_->terminal, row, column, vtermModifier(modifiers));
}

void TerminalEngine::mouseButton(TerminalMouseButton button, bool pressed, TerminalModifiers modifiers) {
    if (state_->mouse == TerminalMouseReporting::none) {
        return;
    }
    vterm_mouse_button(state_->terminal, static_cast<int>(button), pressed, vtermModifier(modifiers));
}

} // namespace zentik
