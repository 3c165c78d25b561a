#pragma once

#include <memory>
#include <utility>

namespace zentik {

// An immutable value held once and shared by its copies, so copying a state that holds a large one (a
// layout, a draw list) costs a count, not the value. Equal when the values are, one pointer comparison first.
template <class Value> class SharedValue {
  public:
    SharedValue() : value_(std::make_shared<const Value>()) {}
    SharedValue(Value value) : value_(std::make_shared<const Value>(std::move(value))) {}

    const Value& operator*() const noexcept { return *value_; }
    const Value* operator->() const noexcept { return value_.get(); }

    friend bool operator==(const SharedValue& left, const SharedValue& right) {
        return left.value_ == right.value_ || *left.value_ == *right.value_;
    }

  private:
    std::shared_ptr<const Value> value_;
};

} // namespace zentik
