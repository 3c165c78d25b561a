/*
 * Lists a set's fields by testing each enum case in turn, so the order of insertion never shows in
 * the list or its text.
 */
#include "DesignUI/Services/SessionFieldSet.hpp"

namespace zentik {

std::vector<EditorSessionField> SessionFieldSet::fields() const {
    std::vector<EditorSessionField> listed;
    for (const EditorSessionField field : allCases<EditorSessionField>()) {
        if (contains(field)) {
            listed.push_back(field);
        }
    }
    return listed;
}

std::string toText(const SessionFieldSet& fields) {
    std::string text = "{";
    for (const EditorSessionField field : fields.fields()) {
        // Longer than the opening brace means a field is already written.
        if (text.size() > 1) {
            text += ", ";
        }
        text += toText(field);
    }
    return text + "}";
}

} // namespace zentik
