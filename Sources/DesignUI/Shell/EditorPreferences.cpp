/*
 * Gives typed access to the stored editor preferences, with each key carrying its own default.
 * Reads on EditorPreferences fetch the current values anew and pass the key on to
 * EditorPreferenceValues, which falls back on the default when nothing is stored; writes go
 * straight to defaults_. Code that needs several related values can call current() once and read
 * them all from its result.
 */
#include "DesignUI/Shell/EditorPreferences.hpp"

#include "Platform/Paths.hpp"

namespace zentik {

std::string EditorPreferenceValues::read(const EditorPreferenceKey<std::string_view>& preference) const {
    return stored_.string(preference.key).value_or(std::string(preference.defaultValue));
}

bool EditorPreferenceValues::read(const EditorPreferenceKey<bool>& preference) const {
    return stored_.boolean(preference.key).value_or(preference.defaultValue);
}

double EditorPreferenceValues::read(const EditorPreferenceKey<double>& preference) const {
    return stored_.number(preference.key).value_or(preference.defaultValue);
}

std::optional<std::filesystem::path>
EditorPreferenceValues::readPath(const EditorPreferenceKey<std::string_view>& preference) const {
    // An empty text means no path, whether it was stored or came from the default, and so never
    // reaches standardizedPath.
    const std::string text = read(preference);
    if (text.empty()) {
        return std::nullopt;
    }
    return standardizedPath(text);
}

std::string EditorPreferences::read(const EditorPreferenceKey<std::string_view>& preference) const {
    return current().read(preference);
}

bool EditorPreferences::read(const EditorPreferenceKey<bool>& preference) const {
    return current().read(preference);
}

double EditorPreferences::read(const EditorPreferenceKey<double>& preference) const {
    return current().read(preference);
}

std::optional<std::filesystem::path>
EditorPreferences::readPath(const EditorPreferenceKey<std::string_view>& preference) const {
    return current().readPath(preference);
}

void EditorPreferences::write(const EditorPreferenceKey<std::string_view>& preference,
                              std::string_view text) const {
    defaults_.setString(preference.key, text);
}

void EditorPreferences::write(const EditorPreferenceKey<bool>& preference, bool value) const {
    defaults_.setBoolean(preference.key, value);
}

void EditorPreferences::write(const EditorPreferenceKey<double>& preference, double value) const {
    defaults_.setNumber(preference.key, value);
}

// Any panel other than the left sidebar gets the inspector's key, so callers should pass only
// these two.
const EditorPreferenceKey<bool>& EditorPreferences::collapsedKey(EditorChromePanel panel) noexcept {
    return panel == EditorChromePanel::leftSidebar ? leftSidebarCollapsed : inspectorCollapsed;
}

} // namespace zentik
