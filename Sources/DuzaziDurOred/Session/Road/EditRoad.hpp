#pragma once

namespace zentik {

class DocumentChanges;
class EditorCommand;
struct Transaction;
struct EditorSideStores;

// The part of the document road an editing operation takes: its commands onto the bus, its side-store edits
// recorded, and the autosave after them. Loading and replacing the document stay with DocumentChanges, which
// only the areas that open and reload documents take.
class EditRoad {
  public:
    // Implicit, so that the session passes its road as it is to every editing area.
    EditRoad(DocumentChanges& changes) noexcept : changes_(changes) {} // NOLINT(google-explicit-constructor)

    // One undo step on the bus, finished as a document change.
    void dispatch(const EditorCommand& command) const;
    void dispatch(const Transaction& transaction) const;
    // One undo step of each side store that differs from `before`; the caller then autosaves.
    void recordSideStoreEdit(const EditorSideStores& before) const;
    void persistActiveDocumentIfAvailable() const;

  private:
    DocumentChanges& changes_;
};

} // namespace zentik
