/*
 * Forwards each call unchanged to the referenced DocumentChanges, which must outlive this object.
 * The methods can be const because they change that object, not the EditRoad itself.
 */
#include "DuzaziDurOred/Session/Road/EditRoad.hpp"

#include "DuzaziDurOred/Session/Road/DocumentChanges.hpp"

namespace zentik {

void EditRoad::dispatch(const EditorCommand& command) const {
    changes_.dispatch(command);
}

void EditRoad::dispatch(const Transaction& transaction) const {
    changes_.dispatch(transaction);
}

void EditRoad::recordSideStoreEdit(const EditorSideStores& before) const {
    changes_.recordSideStoreEdit(before);
}

void EditRoad::persistActiveDocumentIfAvailable() const {
    changes_.persistActiveDocumentIfAvailable();
}

} // namespace zentik
