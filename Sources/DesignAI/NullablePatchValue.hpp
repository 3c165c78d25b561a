#pragma once

#include "Platform/Json.hpp"
#include "Platform/JsonEncoder.hpp"

#include <utility>
#include <variant>

namespace zentik {

// A patch field that can also clear the property it targets: `value(v)` sets it, `unset` removes it.
// Leaving the property alone is expressed one level up, by an absent optional.
template <class T> class NullablePatchValue {
  public:
    struct Unset {
        friend bool operator==(const Unset&, const Unset&) = default;
    };

    static NullablePatchValue value(T payload) { return NullablePatchValue(std::move(payload)); }
    static NullablePatchValue unset() { return NullablePatchValue(Unset{}); }

    bool isUnset() const noexcept { return std::holds_alternative<Unset>(storage_); }
    // The payload of `value`; null for `unset`.
    const T* valueIfSet() const noexcept { return std::get_if<T>(&storage_); }

    friend bool operator==(const NullablePatchValue&, const NullablePatchValue&) = default;

  private:
    explicit NullablePatchValue(std::variant<T, Unset> storage) : storage_(std::move(storage)) {}

    std::variant<T, Unset> storage_;
};

// JSON null for `unset`, the payload's own form for `value`.
inline void toJSON(JsonEncoder& json, const NullablePatchValue<double>& patchValue) {
    if (const double* number = patchValue.valueIfSet()) {
        json.number(*number);
    } else {
        json.null();
    }
}

// The reader may stand on a null value: that is `unset`; any other value must be a number.
template <> inline NullablePatchValue<double> fromJSON<NullablePatchValue<double>>(const JsonReader& reader) {
    if (reader.isNull()) {
        return NullablePatchValue<double>::unset();
    }
    return NullablePatchValue<double>::value(reader.number());
}

} // namespace zentik
