/*
 * Maps the editor's symbol names to artwork through one table fixed at compile time. Rows are
 * built by two small helpers that tag a file name with its origin, and callers either walk the
 * whole table as a span or look up one row by name. Nothing here loads or draws an icon: the
 * result only says which file to use and where it comes from. The table is never changed after
 * compilation, so both functions can be called at any time and from several threads without a
 * lock.
 */
#include "DesignUI/Theme/SymbolIconTable.hpp"

#include <algorithm>
#include <array>

namespace zentik {

namespace {

// Takes the path with its category folder and without a file extension, as in
// "places/user-trash-symbolic". The folder differs from icon to icon (actions, places, status,
// mimetypes, ui, legacy), so it has to be written out in each row. The view does not own its text:
// pass a string literal, which lives as long as the program.
constexpr SymbolArtwork adwaita(std::string_view file) {
    return {SymbolArtwork::Origin::adwaita, file};
}
// Takes a bare file stem without a folder. In the table a bundled plain artwork has the same stem
// as its symbol name, and a filled variant adds ".fill": the row "square" holds "square" and
// "square.fill". A misspelt stem still compiles, since the text is only stored here. As with
// adwaita, the text must outlive the table, which a literal does.
constexpr SymbolArtwork bundled(std::string_view file) {
    return {SymbolArtwork::Origin::bundled, file};
}

// Adwaita where one of its symbolic icons means the same thing; our own drawing where none does (tools,
// workspace modes, the filled badges).
constexpr std::array symbolIcons{
    // Editor actions.
    SymbolIconEntry{"arrow.counterclockwise", adwaita("actions/edit-undo-symbolic"), {}},
    SymbolIconEntry{"arrow.clockwise", adwaita("actions/edit-redo-symbolic"), {}},
    SymbolIconEntry{"trash", adwaita("places/user-trash-symbolic"), {}},
    SymbolIconEntry{"square.grid.2x2", adwaita("actions/view-grid-symbolic"), {}},
    SymbolIconEntry{"play.fill", adwaita("actions/media-playback-start-symbolic"), {}},
    SymbolIconEntry{
        "rectangle.inset.filled.and.person.filled", bundled("rectangle.inset.filled.and.person.filled"), {}},
    SymbolIconEntry{"chevron.left", adwaita("actions/go-previous-symbolic"), {}},
    SymbolIconEntry{"chevron.right", adwaita("actions/go-next-symbolic"), {}},
    SymbolIconEntry{"sidebar.left", adwaita("actions/sidebar-show-symbolic"), {}},
    SymbolIconEntry{"sidebar.right", adwaita("actions/sidebar-show-right-symbolic"), {}},
    SymbolIconEntry{"minus.magnifyingglass", bundled("minus.magnifyingglass"), {}},
    SymbolIconEntry{"plus.magnifyingglass", bundled("plus.magnifyingglass"), {}},
    SymbolIconEntry{"arrow.up.left.and.arrow.down.right", bundled("arrow.up.left.and.arrow.down.right"), {}},
    SymbolIconEntry{"1.magnifyingglass", bundled("1.magnifyingglass"), {}},
    // Tools.
    SymbolIconEntry{"cursorarrow", bundled("cursorarrow"), bundled("cursorarrow.fill")},
    SymbolIconEntry{"rectangle.inset.filled", bundled("rectangle.inset.filled"), {}},
    SymbolIconEntry{"square", bundled("square"), bundled("square.fill")},
    SymbolIconEntry{"circle", bundled("circle"), bundled("circle.fill")},
    SymbolIconEntry{"text.cursor", bundled("text.cursor"), {}},
    SymbolIconEntry{"photo", adwaita("mimetypes/image-x-generic-symbolic"), {}},
    SymbolIconEntry{"message", bundled("message"), bundled("message.fill")},
    SymbolIconEntry{"hand.raised", bundled("hand.raised"), {}},
    // Workspace modes.
    SymbolIconEntry{"square.stack", bundled("square.stack"), bundled("square.stack.fill")},
    SymbolIconEntry{"arrow.triangle.branch", bundled("arrow.triangle.branch"), {}},
    SymbolIconEntry{"play.square", bundled("play.square"), bundled("play.square.fill")},
    // Title bar menus, banners, the welcome window and the update button.
    SymbolIconEntry{"circle.lefthalf.filled", bundled("circle.lefthalf.filled"), {}},
    SymbolIconEntry{"square.and.arrow.up", bundled("square.and.arrow.up"), {}},
    SymbolIconEntry{"curlybraces", bundled("curlybraces"), {}},
    SymbolIconEntry{"exclamationmark.triangle.fill", adwaita("status/dialog-warning-symbolic"), {}},
    SymbolIconEntry{"checkmark.circle.fill", bundled("checkmark.circle.fill"), {}},
    SymbolIconEntry{"arrow.triangle.2.circlepath", adwaita("actions/view-refresh-symbolic"), {}},
    SymbolIconEntry{"terminal", adwaita("legacy/utilities-terminal-symbolic"), {}},
    SymbolIconEntry{"checkmark.shield.fill", bundled("checkmark.shield.fill"), {}},
    SymbolIconEntry{"sparkles", bundled("sparkles"), {}},
    SymbolIconEntry{"xmark", adwaita("ui/window-close-symbolic"), {}},
    SymbolIconEntry{"arrow.down.circle.fill", bundled("arrow.down.circle.fill"), {}},
    SymbolIconEntry{"paintpalette.fill", bundled("paintpalette.fill"), {}},
    SymbolIconEntry{"magnifyingglass", adwaita("actions/system-search-symbolic"), {}},
    SymbolIconEntry{"clock", adwaita("legacy/preferences-system-time-symbolic"), {}},
    SymbolIconEntry{"plus.square", bundled("plus.square"), bundled("plus.square.fill")},
    SymbolIconEntry{"folder", adwaita("places/folder-symbolic"), {}},
    SymbolIconEntry{"doc", adwaita("mimetypes/text-x-generic-symbolic"), {}},
    // Side panels: the work panel, files, pages, layers and comments.
    SymbolIconEntry{"slider.horizontal.3", bundled("slider.horizontal.3"), {}},
    SymbolIconEntry{"bubble.left.and.text.bubble.right", bundled("bubble.left.and.text.bubble.right"), {}},
    SymbolIconEntry{"doc.text.magnifyingglass", bundled("doc.text.magnifyingglass"), {}},
    SymbolIconEntry{"plus", adwaita("actions/list-add-symbolic"), {}},
    SymbolIconEntry{"minus", adwaita("actions/list-remove-symbolic"), {}},
    SymbolIconEntry{"doc.text", bundled("doc.text"), {}},
    SymbolIconEntry{"doc.on.doc", adwaita("actions/edit-copy-symbolic"), {}},
    SymbolIconEntry{"trash.fill", bundled("trash.fill"), {}},
    SymbolIconEntry{"chevron.down", adwaita("actions/go-down-symbolic"), {}},
    SymbolIconEntry{"chevron.up", adwaita("actions/go-up-symbolic"), {}},
    SymbolIconEntry{"line.3.horizontal", adwaita("actions/open-menu-symbolic"), {}},
    SymbolIconEntry{"eye", adwaita("actions/view-reveal-symbolic"), {}},
    SymbolIconEntry{"eye.slash", adwaita("actions/view-conceal-symbolic"), {}},
    SymbolIconEntry{"lock.fill", adwaita("status/changes-prevent-symbolic"), {}},
    SymbolIconEntry{"lock.open", adwaita("status/changes-allow-symbolic"), {}},
    // Layer kinds.
    SymbolIconEntry{"square.dashed", bundled("square.dashed"), {}},
    SymbolIconEntry{"rectangle.split.3x1.fill", bundled("rectangle.split.3x1.fill"), {}},
    SymbolIconEntry{"rectangle.split.1x2.fill", bundled("rectangle.split.1x2.fill"), {}},
    SymbolIconEntry{"scribble.variable", bundled("scribble.variable"), {}},
    SymbolIconEntry{"capsule", bundled("capsule"), {}},
    SymbolIconEntry{"rectangle.on.rectangle", bundled("rectangle.on.rectangle"), {}},
    SymbolIconEntry{"diamond", bundled("diamond"), {}},
    SymbolIconEntry{"circle.fill", bundled("circle.fill"), {}},
    // Inspector: arrange, components, image, paints, gradients, animation.
    SymbolIconEntry{"align.horizontal.left", bundled("align.horizontal.left"), {}},
    SymbolIconEntry{"align.horizontal.center", bundled("align.horizontal.center"), {}},
    SymbolIconEntry{"align.horizontal.right", bundled("align.horizontal.right"), {}},
    SymbolIconEntry{"align.vertical.top", bundled("align.vertical.top"), {}},
    SymbolIconEntry{"align.vertical.center", bundled("align.vertical.center"), {}},
    SymbolIconEntry{"align.vertical.bottom", bundled("align.vertical.bottom"), {}},
    SymbolIconEntry{"arrow.left.and.right", bundled("arrow.left.and.right"), {}},
    SymbolIconEntry{"arrow.up.and.down", bundled("arrow.up.and.down"), {}},
    SymbolIconEntry{"link.badge.minus", bundled("link.badge.minus"), {}},
    SymbolIconEntry{"square.stack.3d.up", bundled("square.stack.3d.up"), {}},
    SymbolIconEntry{"plus.square.on.square", bundled("plus.square.on.square"), {}},
    SymbolIconEntry{"photo.badge.plus", bundled("photo.badge.plus"), {}},
    SymbolIconEntry{"xmark.circle", bundled("xmark.circle"), {}},
    SymbolIconEntry{"xmark.circle.fill", bundled("xmark.circle.fill"), {}},
    SymbolIconEntry{"circle.dashed", bundled("circle.dashed"), {}},
    SymbolIconEntry{"arrow.right", bundled("arrow.right"), {}},
    SymbolIconEntry{"arrow.down", bundled("arrow.down"), {}},
    SymbolIconEntry{"arrow.down.right", bundled("arrow.down.right"), {}},
    SymbolIconEntry{"arrow.up.right", bundled("arrow.up.right"), {}},
    SymbolIconEntry{"triangle.fill", bundled("triangle.fill"), {}},
    SymbolIconEntry{"pause.fill", adwaita("actions/media-playback-pause-symbolic"), {}},
    SymbolIconEntry{"backward.end.fill", adwaita("actions/media-skip-backward-symbolic"), {}},
    // Comment pins: the draft and the three statuses.
    SymbolIconEntry{"plus.bubble.fill", bundled("plus.bubble.fill"), {}},
    SymbolIconEntry{"text.bubble.fill", bundled("text.bubble.fill"), {}},
    SymbolIconEntry{"text.bubble", bundled("text.bubble"), {}},
    SymbolIconEntry{"seal.fill", bundled("seal.fill"), {}},
    // The image crop knob.
    SymbolIconEntry{"arrow.up.and.down.and.arrow.left.and.right",
                    bundled("arrow.up.and.down.and.arrow.left.and.right"),
                    {}},
};

} // namespace

// The span points straight at the static table, so it stays valid for the whole run and costs no
// copy. Rows come in the order they are written above, grouped by where the editor uses them and
// not sorted by name, so a caller must not run a binary search over them. The array's length is
// deduced from its rows, so a new row shows up here without a count to update.
std::span<const SymbolIconEntry> symbolIconTable() noexcept {
    return symbolIcons;
}

// Returns a copy of the row, whose string views still point at the table's literals, so the caller
// may keep it after `name` is gone. Only the name column is searched, not the artwork files:
// "square.fill" is the filled artwork of "square" and has no row of its own, so it gives none,
// while "circle.fill" is both the filled artwork of "circle" and a name with its own row. A caller
// that wants a selected look asks for the plain name and reads `filled`.
std::optional<SymbolIconEntry> findSymbolIcon(std::string_view name) noexcept {
    // Walks the rows from the top and stops at the first whose whole name is equal, case included:
    // "arrow.down" does not stop at "arrow.down.right" or "arrow.down.circle.fill". Were a name
    // entered twice, the later row would never be returned, which is why names have to stay
    // unique.
    const auto found = std::find_if(symbolIcons.begin(), symbolIcons.end(),
                                    [&](const SymbolIconEntry& entry) { return entry.name == name; });
    // An unknown name ends up here, and so does an empty one, since no row has an empty name. The
    // end iterator must not be dereferenced, so this check comes before the copy below.
    if (found == symbolIcons.end()) {
        return std::nullopt;
    }
    // For "trash" this is a row with Adwaita artwork and an empty `filled`; for "message" both
    // artworks are bundled and `filled` is set. Check `filled` before using it, because many rows
    // leave it empty.
    return *found;
}

} // namespace zentik
