#include "DesignPersistence/ZentikProjectCodec.hpp"

#include "DesignAnimation/AnimationValidationError.hpp"
#include "DesignAnimation/AnimationValidator.hpp"
#include "DesignDocument/DocumentErrors.hpp"
#include "DesignPersistence/DesignPersistenceModule.hpp"
#include "DesignPrototype/PrototypeValidationError.hpp"
#include "DesignPrototype/PrototypeValidator.hpp"
#include "Platform/Files.hpp"

#include <new>
#include <variant>

namespace zentik {

namespace {

// A generous guess at the length of a project's text, so that the text is allocated once: a node runs to
// about a kilobyte written out at the depths a design has, embedded image bytes grow by a third as Base64,
// and the rest is small. Room guessed too large stays untouched; a text that outgrows the guess grows as
// before.
std::size_t expectedTextBytes(const ZentikProject& project) {
    constexpr std::size_t bytesPerNode = 2048;
    constexpr std::size_t bytesBesideNodes = 64 * 1024;
    std::size_t imageBytes = 0;
    for (const auto& [id, image] : project.document.assets.imagesById()) {
        if (const AssetSource::EmbeddedData* embedded = image.source.embedded()) {
            imageBytes += embedded->bytes().size();
        }
    }
    return bytesBesideNodes + project.document.nodesById.size() * bytesPerNode + imageBytes / 3 * 4;
}

std::string readErrorMessage(const JsonReadError& failure) {
    const std::string where =
        " at " + ZentikProjectCodec::format(failure.path()) + ": " + failure.explanation();
    switch (failure.errorCase()) {
    case JsonReadErrorKind::typeMismatch:
        return "Type mismatch" + where;
    case JsonReadErrorKind::missingValue:
        return "Missing value" + where;
    case JsonReadErrorKind::missingKey:
        return "Missing key '" + failure.key().value_or("") + "'" + where;
    case JsonReadErrorKind::dataCorrupted:
        return "Data corrupted" + where;
    }
    return failure.what();
}

} // namespace

std::string ZentikProjectCodec::format(const JsonPath& path) {
    if (path.empty()) {
        return "<root>";
    }
    std::string text;
    for (const JsonPathElement& element : path) {
        if (!text.empty()) {
            text += '.';
        }
        if (const auto* key = std::get_if<std::string>(&element)) {
            text += *key;
        } else {
            text += std::to_string(std::get<std::size_t>(element));
        }
    }
    return text;
}

std::string ZentikProjectCodec::decodeErrorMessage(const std::exception& failure) {
    if (const auto* readFailure = dynamic_cast<const JsonReadError*>(&failure)) {
        return readErrorMessage(*readFailure);
    }
    return failure.what();
}

void ZentikProjectCodec::validate(const ZentikProject& project) const {
    if (project.schemaVersion != DesignPersistenceModule::currentZentikSchemaVersion) {
        throw ZentikProjectError::unsupportedSchemaVersion(project.schemaVersion);
    }
    try {
        project.document.validateTreeIntegrity();
        AnimationValidator().validate(project.animations, project.document);
        PrototypeValidator().validate(project.prototypes, project.document);
    } catch (const DesignDocumentError& failure) {
        throw ZentikProjectError::invalidDocument(failure.message());
    } catch (const AnimationValidationError& failure) {
        throw ZentikProjectError::invalidDocument(failure.message());
    } catch (const PrototypeValidationError& failure) {
        throw ZentikProjectError::invalidDocument(failure.message());
    }
}

std::string ZentikProjectCodec::encode(const ZentikProject& project) const {
    validate(project);
    // Members are written sorted by key, straight from the records; "/" stays as it is.
    return writeJSON(
        toJSON(project),
        JsonWriteOptions{.pretty = true, .escapeSlashes = false, .reserveBytes = expectedTextBytes(project)});
}

ZentikProject ZentikProjectCodec::decode(std::string_view bytes) const {
    return decode(bytes, partsInOrder());
}

ZentikProject ZentikProjectCodec::decode(std::string_view bytes, const PartRunner& runner) const {
    ZentikProject project;
    try {
        const JsonDocument document = JsonDocument::parseInPlace(bytes);
        project = decodeZentikProject(JsonReader(document), runner);
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& failure) {
        // Whatever a reader refuses, the caller learns it as unreadable data, never as a stray library error.
        throw ZentikProjectError::corruptData(decodeErrorMessage(failure));
    }
    validate(project);
    return project;
}

ZentikProject ZentikProjectCodec::decode(std::span<const std::uint8_t> bytes) const {
    return decode(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void ZentikProjectCodec::write(const ZentikProject& project, const std::filesystem::path& url) const {
    const std::string bytes = encode(project);
    writeFileAtomically(url, bytes);
}

ZentikProject ZentikProjectCodec::read(const std::filesystem::path& url) const {
    return read(url, partsInOrder());
}

ZentikProject ZentikProjectCodec::read(const std::filesystem::path& url, const PartRunner& runner) const {
    return decode(std::string_view(readFileText(url, maximumFileBytes)), runner);
}

} // namespace zentik
