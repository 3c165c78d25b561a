/*
 * Maps a numeric font weight to a text weight by testing rising upper bounds, so the order
 * matters: 650 passes 299 and 499 and becomes semibold.
 */
#include "DesignUI/Canvas/DesignFontWeight.hpp"

namespace zentik {

TextWeight designWeight(std::optional<std::int64_t> weight) noexcept {
    if (!weight) {
        return TextWeight::regular;
    }
    if (*weight <= 299) {
        return TextWeight::light;
    }
    if (*weight <= 499) {
        return TextWeight::regular;
    }
    if (*weight <= 699) {
        return TextWeight::semibold;
    }
    if (*weight <= 849) {
        return TextWeight::bold;
    }
    return TextWeight::black;
}

} // namespace zentik
