/*
 * Builds the English message of a project error from its case and one text payload. The
 * constructor moves the payload into CaseError and passes the description function along with it.
 */
#include "DesignPersistence/ZentikProjectError.hpp"

#include "DesignPersistence/DesignPersistenceModule.hpp"

namespace zentik {

namespace {

std::string description(ZentikProjectErrorCase errorCase, const std::string& payload) {
    switch (errorCase) {
    case ZentikProjectErrorCase::unsupportedSchemaVersion:
        return "Zentik project schemaVersion '" + payload + "' is not supported. Expected '" +
               std::string(DesignPersistenceModule::currentZentikSchemaVersion) + "'.";
    case ZentikProjectErrorCase::corruptData:
        return "Zentik project could not be decoded: " + payload;
    case ZentikProjectErrorCase::invalidDocument:
        return "Zentik project contains an invalid DesignDocument: " + payload;
    }
    // The switch has no default, so this line answers for a value outside the enumerators.
    return "Zentik project could not be decoded: " + payload;
}

} // namespace

ZentikProjectError::ZentikProjectError(Case errorCase, std::string payload)
    : CaseError(errorCase, std::move(payload), description) {}

} // namespace zentik
