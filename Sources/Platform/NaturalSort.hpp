#pragma once

#include <compare>
#include <string>
#include <string_view>

namespace zentik {

// The order a file browser shows names in: letter case ignored (Unicode case folding of the NFC form), runs
// of ASCII digits compared by numeric value ("item 2" before "item 10"), other text by scalar value with
// accents first set aside ("Ärger" among the a's, after "Arger"), and remaining ties broken by the names'
// bytes so that the order is total and repeats. Build the key once per name; comparing keys folds nothing.
class NaturalSortKey {
public:
    explicit NaturalSortKey(std::string_view name);

    const std::string& name() const noexcept { return name_; }

    friend std::strong_ordering operator<=>(const NaturalSortKey& lhs, const NaturalSortKey& rhs) noexcept;
    friend bool operator==(const NaturalSortKey& lhs, const NaturalSortKey& rhs) noexcept {
        return lhs.name_ == rhs.name_;
    }

private:
    std::string name_;
    std::string folded_;      // case folded
    std::string baseLetters_; // case folded, marks removed
};

// True when `lhs` sorts before `rhs` in natural order.
bool naturallyPrecedes(std::string_view lhs, std::string_view rhs);

} // namespace zentik
