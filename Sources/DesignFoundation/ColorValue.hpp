#pragma once

#include "Platform/Json.hpp"
#include "Platform/JsonEncoder.hpp"
#include "Platform/Text.hpp"

#include <string>
#include <string_view>
#include <utility>

namespace zentik {

// A colour held as its text ("#RRGGBB" or "#RRGGBBAA" by convention). Any text is kept exactly as given,
// letter case included; only the components that draw colours parse it. Texts compare by canonical
// equivalence, so "#ffffff" and "#FFFFFF" are different colours here.
class ColorValue {
  public:
    ColorValue() = default;                                          // the empty text
    ColorValue(std::string rawValue) : text_(std::move(rawValue)) {} // NOLINT: colours convert from texts
    ColorValue(std::string_view rawValue) : text_(rawValue) {}       // NOLINT
    ColorValue(const char* rawValue) : text_(rawValue) {}            // NOLINT: built from text literals

    const std::string& rawValue() const noexcept { return text_.raw(); }

    friend bool operator==(const ColorValue&, const ColorValue&) = default;

    static const ColorValue black;
    static const ColorValue white;
    static const ColorValue clear;

  private:
    CanonicalText text_;
};

// Inline so that constants of other headers built from these are initialised after them.
inline const ColorValue ColorValue::black{"#000000"};
inline const ColorValue ColorValue::white{"#FFFFFF"};
inline const ColorValue ColorValue::clear{"#00000000"};

inline void toJSON(JsonEncoder& json, const ColorValue& color) {
    json.string(color.rawValue());
}
Json toJSON(const ColorValue& color);
template <> ColorValue fromJSON<ColorValue>(const JsonReader& reader);

} // namespace zentik
