#pragma once

#include "Platform/Error.hpp"

#include <string>
#include <utility>

namespace zentik {

enum class ZentikProjectErrorCase {
    unsupportedSchemaVersion, // payload: the schemaVersion text found
    corruptData,              // payload: the reading failure's message
    invalidDocument,          // payload: the validation error's message
};

// The project codec's error; what() is the fixed English text with the payload inserted.
class ZentikProjectError : public CaseError<ZentikProjectErrorCase, std::string> {
  public:
    static ZentikProjectError unsupportedSchemaVersion(std::string found) {
        return {Case::unsupportedSchemaVersion, std::move(found)};
    }
    static ZentikProjectError corruptData(std::string message) {
        return {Case::corruptData, std::move(message)};
    }
    static ZentikProjectError invalidDocument(std::string message) {
        return {Case::invalidDocument, std::move(message)};
    }

  private:
    ZentikProjectError(Case errorCase, std::string payload);
};

} // namespace zentik
