/*
 * Splits text into numbers and compares them from the left, so 2.10 ranks above 2.9. A successful
 * parse holds at least one number.
 */
#include "DesignUI/Services/DottedVersion.hpp"

#include <algorithm>
#include <charconv>

namespace zentik {

std::optional<DottedVersion> DottedVersion::parse(std::string_view text) {
    std::vector<std::uint64_t> components;
    std::size_t start = 0;
    while (true) {
        // Without a further dot, find returns npos and min turns it into the text's size, which
        // marks the last run. In "2.10" the dots are 1 and then 4, the size.
        const std::size_t dot = std::min(text.find('.', start), text.size());
        const std::string_view run = text.substr(start, dot - start);
        // An empty run refuses "", "1..2" and also "1.", where start equals the size.
        if (run.empty() ||
            !std::all_of(run.begin(), run.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            return std::nullopt;
        }
        std::uint64_t value = 0;
        const auto [end, error] = std::from_chars(run.data(), run.data() + run.size(), value);
        // The run is all digits by now, so what fails here is a number beyond 64 bits.
        if (error != std::errc{} || end != run.data() + run.size()) {
            return std::nullopt;
        }
        components.push_back(value);
        if (dot == text.size()) {
            return DottedVersion(std::move(components));
        }
        start = dot + 1;
    }
}

std::strong_ordering operator<=>(const DottedVersion& lhs, const DottedVersion& rhs) noexcept {
    const std::size_t count = std::max(lhs.components_.size(), rhs.components_.size());
    for (std::size_t index = 0; index < count; ++index) {
        const std::uint64_t left = index < lhs.components_.size() ? lhs.components_[index] : 0;
        const std::uint64_t right = index < rhs.components_.size() ? rhs.components_[index] : 0;
        if (left != right) {
            return left <=> right;
        }
    }
    return std::strong_ordering::equal;
}

} // namespace zentik
