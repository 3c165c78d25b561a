#pragma once

#include <memory>
#include <optional>
#include <utility>

namespace zentik {

// An immutable value held once and shared by its copies, so copying a state that holds a large one (a
// layout, a draw list) costs a count, not the value. Equal when the values are, one pointer comparison first.
template <class Value> class SharedValue {
  public:
    SharedValue() : value_(std::make_shared<Value>()) {}
    SharedValue(Value value) : value_(std::make_shared<Value>(std::move(value))) {}

    const Value& operator*() const noexcept { return *value_; }
    const Value* operator->() const noexcept { return value_.get(); }

    // The value itself, moved out, when no other copy holds it (so none can see it change); none otherwise.
    static std::optional<Value> releaseIfSole(SharedValue&& shared) {
        if (shared.value_ == nullptr || shared.value_.use_count() != 1) {
            return std::nullopt;
        }
        std::optional<Value> released(std::move(*shared.value_));
        shared.value_.reset();
        return released;
    }

    friend bool operator==(const SharedValue& left, const SharedValue& right) {
        return left.value_ == right.value_ || *left.value_ == *right.value_;
    }

  private:
    // Never changed while shared: only releaseIfSole() moves out of it, and only from its last holder.
    std::shared_ptr<Value> value_;
};

} // namespace zentik
