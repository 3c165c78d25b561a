#pragma once

#include "DuzaziDurOred/Session/State/EditorSessionObservation.hpp"

#include <bitset>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

namespace zentik {

// Some of the session's observed fields, as a value: what changed in one event-loop turn, or what a view
// reads.
class SessionFieldSet {
  public:
    SessionFieldSet() = default;
    SessionFieldSet(std::initializer_list<EditorSessionField> fields) noexcept {
        for (const EditorSessionField field : fields) {
            insert(field);
        }
    }

    void insert(EditorSessionField field) noexcept { bits_.set(index(field)); }
    bool contains(EditorSessionField field) const noexcept { return bits_.test(index(field)); }
    bool intersects(const SessionFieldSet& other) const noexcept { return (bits_ & other.bits_).any(); }
    bool empty() const noexcept { return bits_.none(); }
    std::size_t size() const noexcept { return bits_.count(); }

    // In the session's declaration order.
    std::vector<EditorSessionField> fields() const;

    friend SessionFieldSet operator&(const SessionFieldSet& left, const SessionFieldSet& right) noexcept {
        SessionFieldSet common;
        common.bits_ = left.bits_ & right.bits_;
        return common;
    }
    friend bool operator==(const SessionFieldSet&, const SessionFieldSet&) = default;

  private:
    static constexpr std::size_t fieldCount = EnumTexts<EditorSessionField>::texts.size();

    static std::size_t index(EditorSessionField field) noexcept { return static_cast<std::size_t>(field); }

    std::bitset<fieldCount> bits_;
};

// "{activeTool, panelLayout}", for logs and test output.
std::string toText(const SessionFieldSet& fields);

} // namespace zentik
