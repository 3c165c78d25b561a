#pragma once

#include <algorithm>
#include <compare>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

// The items sorted stably by the natural order of the names `nameOf` gives them, building each key once.
template <class T, class NameOf> std::vector<T> naturallySorted(std::vector<T> items, NameOf nameOf) {
    std::vector<std::pair<NaturalSortKey, T>> keyed;
    keyed.reserve(items.size());
    for (T& item : items) {
        NaturalSortKey key(nameOf(std::as_const(item)));
        keyed.emplace_back(std::move(key), std::move(item));
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& lhs, const auto& rhs) { return lhs.first < rhs.first; });
    items.clear();
    for (auto& entry : keyed) {
        items.push_back(std::move(entry.second));
    }
    return items;
}

} // namespace zentik
