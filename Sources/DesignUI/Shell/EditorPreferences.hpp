#pragma once

#include "DuzaziDurOred/Session/State/EditorWorkspaceChrome.hpp"
#include "Platform/Defaults.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace zentik {

// One stored preference: its key in the per-user defaults and the value read when the key is absent or
// holds a value of another type.
template <class Value> struct EditorPreferenceKey {
    std::string_view key;
    Value defaultValue;
};

// The editor preferences as one read of the defaults found them, for an operation that reads several.
class EditorPreferenceValues {
  public:
    explicit EditorPreferenceValues(DefaultsSnapshot stored) : stored_(std::move(stored)) {}

    std::string read(const EditorPreferenceKey<std::string_view>& preference) const;
    bool read(const EditorPreferenceKey<bool>& preference) const;
    double read(const EditorPreferenceKey<double>& preference) const;
    // The stored path standardized; none when the text is empty.
    std::optional<std::filesystem::path>
    readPath(const EditorPreferenceKey<std::string_view>& preference) const;

  private:
    DefaultsSnapshot stored_;
};

// New values of several preferences, for one write of the defaults.
class EditorPreferenceChanges {
  public:
    void set(const EditorPreferenceKey<std::string_view>& preference, std::string_view text) {
        changes_.setString(preference.key, text);
    }
    void set(const EditorPreferenceKey<bool>& preference, bool value) {
        changes_.setBoolean(preference.key, value);
    }
    void set(const EditorPreferenceKey<double>& preference, double value) {
        changes_.setNumber(preference.key, value);
    }

  private:
    friend class EditorPreferences;
    DefaultsChanges changes_;
};

// The editor preferences every window shares through the per-user defaults. Nothing is held in memory:
// every read goes to the store, so a new window sees what the others wrote; the last write of any window
// wins. Writes throw the store's errors.
class EditorPreferences {
  public:
    static constexpr EditorPreferenceKey<std::string_view> workspaceMode{"zentik.editor.workspaceMode",
                                                                         "design"};
    static constexpr EditorPreferenceKey<std::string_view> themePreference{"zentik.editor.themePreference",
                                                                           "system"};
    static constexpr EditorPreferenceKey<bool> leftSidebarCollapsed{"zentik.editor.leftSidebarCollapsed",
                                                                    false};
    static constexpr EditorPreferenceKey<bool> inspectorCollapsed{"zentik.editor.inspectorCollapsed", false};
    static constexpr EditorPreferenceKey<double> leftPanelWidth{"zentik.editor.leftPanelWidth", 320};
    static constexpr EditorPreferenceKey<double> rightPanelWidth{"zentik.editor.rightPanelWidth", 340};
    // 0: no ratio stored.
    static constexpr EditorPreferenceKey<double> leftPanelRatio{"zentik.editor.leftPanelRatio", 0};
    static constexpr EditorPreferenceKey<double> rightPanelRatio{"zentik.editor.rightPanelRatio", 0};
    // Plain paths; empty: none stored.
    static constexpr EditorPreferenceKey<std::string_view> lastWorkspacePath{
        "zentik.editor.lastWorkspacePath", ""};
    static constexpr EditorPreferenceKey<std::string_view> lastDocumentPath{"zentik.editor.lastDocumentPath",
                                                                            ""};

    explicit EditorPreferences(DefaultsStore defaults) : defaults_(std::move(defaults)) {}

    // Reads the defaults once.
    EditorPreferenceValues current() const { return EditorPreferenceValues(defaults_.snapshot()); }
    // Each reads the defaults.
    std::string read(const EditorPreferenceKey<std::string_view>& preference) const;
    bool read(const EditorPreferenceKey<bool>& preference) const;
    double read(const EditorPreferenceKey<double>& preference) const;
    std::optional<std::filesystem::path>
    readPath(const EditorPreferenceKey<std::string_view>& preference) const;

    void write(const EditorPreferenceKey<std::string_view>& preference, std::string_view text) const;
    void write(const EditorPreferenceKey<bool>& preference, bool value) const;
    void write(const EditorPreferenceKey<double>& preference, double value) const;
    // Every change in one write; nothing is written when each holds its value already.
    void write(const EditorPreferenceChanges& changes) const { defaults_.apply(changes.changes_); }

    // The collapse flag's key of a side panel.
    static const EditorPreferenceKey<bool>& collapsedKey(EditorChromePanel panel) noexcept;

  private:
    DefaultsStore defaults_;
};

} // namespace zentik
