#include "DesignUI/Panels/ShortcutHintText.hpp"

#include <array>

namespace zentik {

namespace {

struct ModifierSign {
    std::string_view sign;
    std::string_view linuxName;
};

// Command stands for Ctrl and Option for Alt on Linux; the table's order is the order they are shown in.
constexpr std::array<ModifierSign, 4> modifierSigns{{
    {"\u2318", "Ctrl+"},
    {"\u2325", "Alt+"},
    {"\u21E7", "Shift+"},
    {"\u2303", "Meta+"},
}};

// Removes every occurrence of `sign` from `keys`; true when there was one.
bool takeSign(std::string& keys, std::string_view sign) {
    bool found = false;
    for (auto at = keys.find(sign); at != std::string::npos; at = keys.find(sign)) {
        keys.erase(at, sign.size());
        found = true;
    }
    return found;
}

} // namespace

std::string linuxShortcutHint(std::string_view hint) {
    std::string keys(hint);
    std::string spelled;
    for (const ModifierSign& modifier : modifierSigns) {
        if (takeSign(keys, modifier.sign)) {
            spelled += modifier.linuxName;
        }
    }
    return spelled + keys;
}

} // namespace zentik
