#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace zentik {

// A version written as dotted whole numbers ("0.1", "2.10.3"). Versions compare number by number; missing
// trailing numbers count as 0, so "0.1" and "0.1.0" are the same version.
class DottedVersion {
  public:
    // None unless the text is one or more runs of the digits 0-9 joined by single dots, each run fitting in
    // 64 bits.
    static std::optional<DottedVersion> parse(std::string_view text);

    const std::vector<std::uint64_t>& components() const noexcept { return components_; }

    friend std::strong_ordering operator<=>(const DottedVersion& lhs, const DottedVersion& rhs) noexcept;
    friend bool operator==(const DottedVersion& lhs, const DottedVersion& rhs) noexcept {
        return (lhs <=> rhs) == std::strong_ordering::equal;
    }

  private:
    explicit DottedVersion(std::vector<std::uint64_t> components) : components_(std::move(components)) {}

    std::vector<std::uint64_t> components_;
};

} // namespace zentik
