#pragma once

#include "DesignUI/Inspector/InspectorBinding.hpp"
#include "DesignUI/Inspector/InspectorBoundControl.hpp"

#include <QString>

#include <algorithm>
#include <functional>
#include <iterator>
#include <vector>

namespace zentik {

class InspectorFieldLabel;
class SegmentedControl;

// One segment of an `InspectorSegmentedPicker`: its title and the value it stands for.
template <class Value> struct InspectorSegment {
    QString title;
    Value tag;
};

// A labelled segmented picker over any value type with equality: the label in a column exactly 82 wide
// (shrunk to 78 % to fit, then cut), then the segments in a row 34 high, titled in the small control size.
// The segment whose tag equals the bound value shows chosen, none when no tag does; a click writes that
// segment's tag at once, a refresh never writes.
class InspectorSegmentedPicker final : public InspectorBoundControl {
    Q_OBJECT

  public:
    static constexpr int labelWidth = 82;
    static constexpr qreal labelMinimumScale = 0.78;
    static constexpr int rowHeight = 34;

    template <class Value>
    InspectorSegmentedPicker(const QString& label, InspectorBinding<Value> selection,
                             std::vector<InspectorSegment<Value>> segments, QWidget* parent = nullptr)
        : InspectorSegmentedPicker(label, titles(segments), chosenIndex(selection.get, segments),
                                   pickTag(selection.set, segments), parent) {}

    SegmentedControl& control() const noexcept { return *control_; }
    InspectorFieldLabel& label() const noexcept { return *label_; }

    void refresh(bool subjectChanged) override;

  private:
    InspectorSegmentedPicker(const QString& label, const QStringList& titles, std::function<int()> chosen,
                             std::function<void(int)> pick, QWidget* parent);

    template <class Value> static QStringList titles(const std::vector<InspectorSegment<Value>>& segments) {
        QStringList result;
        for (const auto& segment : segments) {
            result.append(segment.title);
        }
        return result;
    }
    template <class Value>
    static std::function<int()> chosenIndex(std::function<Value()> get,
                                            const std::vector<InspectorSegment<Value>>& segments) {
        return [get = std::move(get), segments] {
            const Value value = get();
            const auto found = std::find_if(segments.begin(), segments.end(),
                                            [&value](const auto& segment) { return segment.tag == value; });
            return found == segments.end() ? -1 : static_cast<int>(std::distance(segments.begin(), found));
        };
    }
    template <class Value>
    static std::function<void(int)> pickTag(std::function<void(const Value&)> set,
                                            const std::vector<InspectorSegment<Value>>& segments) {
        return [set = std::move(set), segments](int index) {
            set(segments.at(static_cast<std::size_t>(index)).tag);
        };
    }

    std::function<int()> chosen_;
    std::function<void(int)> pick_;
    InspectorFieldLabel* label_;
    SegmentedControl* control_;
};

} // namespace zentik
