#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace zentik {

// Every text-valued enumeration specialises EnumTexts with one constexpr table of texts in case order:
//   template <> struct EnumTexts<NodeType> { static constexpr std::array<std::string_view, 16> texts{...}; };
// The enumeration's cases must be numbered 0, 1, 2, ... in the same order.
template <class E> struct EnumTexts;

template <class E> constexpr std::string_view toText(E value) noexcept {
    return EnumTexts<E>::texts[static_cast<std::size_t>(value)];
}

// Exact, case-sensitive match of the whole text; none for any other text.
template <class E> constexpr std::optional<E> fromText(std::string_view text) noexcept {
    const auto& texts = EnumTexts<E>::texts;
    for (std::size_t index = 0; index < texts.size(); ++index) {
        if (texts[index] == text) {
            return static_cast<E>(index);
        }
    }
    return std::nullopt;
}

// All cases in declaration order.
template <class E> constexpr auto allCases() noexcept {
    constexpr std::size_t count = EnumTexts<E>::texts.size();
    std::array<E, count> cases{};
    for (std::size_t index = 0; index < count; ++index) {
        cases[index] = static_cast<E>(index);
    }
    return cases;
}

} // namespace zentik
