#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace zentik {

// Where a symbol's artwork comes from: a symbolic icon of the Adwaita theme, named by its file below the
// theme's scalable folder ("actions/edit-undo-symbolic"), or one of our own SVGs in the application's
// resources, named by its file stem ("cursorarrow").
struct SymbolArtwork {
    enum class Origin { adwaita, bundled };

    Origin origin = Origin::bundled;
    std::string_view file;

    bool operator==(const SymbolArtwork&) const = default;
};

// One symbol name of the editor's vocabulary and its artwork; `filled` is the variant a selected control
// shows, absent where the plain artwork stands for both.
struct SymbolIconEntry {
    std::string_view name;
    SymbolArtwork plain;
    std::optional<SymbolArtwork> filled;

    bool operator==(const SymbolIconEntry&) const = default;
};

// Every symbol name the editor draws, in one table; names are unique.
std::span<const SymbolIconEntry> symbolIconTable() noexcept;

// The table's entry for a name, or none for a name the table does not hold.
std::optional<SymbolIconEntry> findSymbolIcon(std::string_view name) noexcept;

} // namespace zentik
