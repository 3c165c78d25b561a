#include "DesignPersistence/ZentikProjectError.hpp"

#include "DesignPersistence/DesignPersistenceModule.hpp"

#include <utility>

namespace zentik {

namespace {

std::string messageFor(ZentikProjectErrorKind kind, const std::string& payload) {
    switch (kind) {
    case ZentikProjectErrorKind::unsupportedSchemaVersion:
        return "Zentik project schemaVersion '" + payload + "' is not supported. Expected '" +
               std::string(DesignPersistenceModule::currentZentikSchemaVersion) + "'.";
    case ZentikProjectErrorKind::corruptData:
        return "Zentik project could not be decoded: " + payload;
    case ZentikProjectErrorKind::invalidDocument:
        return "Zentik project contains an invalid DesignDocument: " + payload;
    }
    return "Zentik project could not be decoded: " + payload;
}

} // namespace

ZentikProjectError::ZentikProjectError(ZentikProjectErrorKind kind, std::string payload)
    : Error(messageFor(kind, payload)), kind_(kind), payload_(std::move(payload)) {}

ZentikProjectError ZentikProjectError::unsupportedSchemaVersion(std::string found) {
    return {ZentikProjectErrorKind::unsupportedSchemaVersion, std::move(found)};
}

ZentikProjectError ZentikProjectError::corruptData(std::string message) {
    return {ZentikProjectErrorKind::corruptData, std::move(message)};
}

ZentikProjectError ZentikProjectError::invalidDocument(std::string message) {
    return {ZentikProjectErrorKind::invalidDocument, std::move(message)};
}

} // namespace zentik
