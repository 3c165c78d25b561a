#include "DuzaziDurOred/Session/EditorSession.hpp"

namespace zentik {

template <class Store>
void EditorSession::recordSideStoreEdit(std::vector<EditSnapshot<Store>>& undoStack,
                                        EditorSessionField undoField,
                                        std::vector<EditSnapshot<Store>>& redoStack,
                                        EditorSessionField redoField, const Store& before,
                                        const Store& after) {
    if (before == after) {
        return;
    }
    editInPlace(undoStack, undoField, [&](std::vector<EditSnapshot<Store>>& stack) {
        stack.push_back(EditSnapshot<Store>{before, after});
    });
    assign(redoStack, {}, redoField);
    refreshHistoryFlags();
}

void EditorSession::recordComponentEdit(const ComponentStore& before, const ComponentStore& after) {
    recordSideStoreEdit(componentUndoStack_, EditorSessionField::componentUndoStack, componentRedoStack_,
                        EditorSessionField::componentRedoStack, before, after);
}

void EditorSession::recordPrototypeEdit(const PrototypeStore& before, const PrototypeStore& after) {
    recordSideStoreEdit(prototypeUndoStack_, EditorSessionField::prototypeUndoStack, prototypeRedoStack_,
                        EditorSessionField::prototypeRedoStack, before, after);
}

void EditorSession::recordAnimationEdit(const std::vector<DesignAnimation>& before,
                                        const std::vector<DesignAnimation>& after) {
    recordSideStoreEdit(animationUndoStack_, EditorSessionField::animationUndoStack, animationRedoStack_,
                        EditorSessionField::animationRedoStack, before, after);
}

} // namespace zentik
