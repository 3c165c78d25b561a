#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace zentik::editor_vocabulary {

// The editor's enumerations with display texts keep one constexpr table each: row i describes case i and
// carries the case (`value`), its raw value (`rawValue`, the case name) and its texts. The raw values that
// EnumTexts needs are taken from the same rows, so a case's name and texts cannot drift apart.

template <class Row, std::size_t N>
constexpr std::array<std::string_view, N> rawValues(const std::array<Row, N>& rows) noexcept {
    std::array<std::string_view, N> texts{};
    for (std::size_t index = 0; index < N; ++index) {
        texts[index] = rows[index].rawValue;
    }
    return texts;
}

// Checked at compile time next to each table: the row of a case is found by the case's number.
template <class Row, std::size_t N> constexpr bool rowsInCaseOrder(const std::array<Row, N>& rows) noexcept {
    for (std::size_t index = 0; index < N; ++index) {
        if (static_cast<std::size_t>(rows[index].value) != index) {
            return false;
        }
    }
    return true;
}

template <class Row, std::size_t N, class E>
constexpr const Row& rowOf(const std::array<Row, N>& rows, E value) noexcept {
    return rows[static_cast<std::size_t>(value)];
}

} // namespace zentik::editor_vocabulary
