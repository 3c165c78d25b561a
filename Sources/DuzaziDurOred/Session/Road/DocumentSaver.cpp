#include "DuzaziDurOred/Session/Road/DocumentSaver.hpp"

#include "DesignPersistence/ZentikProjectCodec.hpp"
#include "DuzaziDurOred/Session/Road/DocumentFileAccess.hpp"
#include "DuzaziDurOred/Workspace/WorkspaceWriteLock.hpp"
#include "Platform/Clock.hpp"
#include "Platform/Files.hpp"
#include "Platform/Paths.hpp"

#include <algorithm>
#include <exception>
#include <utility>

namespace zentik {

DocumentSaveResult DocumentSaver::save(const DocumentSaveRequest& request) {
    DocumentSaveResult result;
    try {
        // Agents' runs take the same lock, so none lands between the check and the write, and the identity
        // recorded after the write is this session's own.
        const WorkspaceWriteLock lock = lockWorkspaceForEditing(request.lockRoot, request.lockWait);
        // An agent's write that landed since the last read stays on disk; the window offers to reload it.
        if (!isKnownVersion(request, fileIdentity(request.documentURL))) {
            result = DocumentSaveResult::refused(modificationTime(standardizedPath(request.documentURL)));
        } else {
            ZentikProject project = request.project;
            if (request.clock != nullptr) {
                project.metadata.updatedAt = iso8601Text(request.clock->now());
            }
            result.stampedMetadata = project.metadata;
            try {
                ZentikProjectCodec().write(project, request.documentURL);
                result = DocumentSaveResult::written(currentFileState(request.documentURL));
                recordWrite(request, result.writtenFileState->lastKnownIdentity);
            } catch (const std::exception& error) {
                result = DocumentSaveResult::failed(error, std::current_exception());
            }
            result.stampedMetadata = project.metadata;
        }
    } catch (const std::exception& error) {
        result = DocumentSaveResult::failed(error, std::current_exception());
    }
    result.sequence = request.sequence;
    return result;
}

bool DocumentSaver::isKnownVersion(const DocumentSaveRequest& request,
                                   const std::optional<FileIdentity>& current) {
    // A file that disappeared is written again: nothing on disk is lost by it.
    if (!request.checksExternalChange || !current || current == request.lastKnownIdentity) {
        return true;
    }
    // Still this saver's own last write, made from the version the session knows (or from a later one of
    // its own writes): nobody else wrote in between.
    const bool knownInChain =
        chainDocument_ == request.documentURL &&
        std::find(chain_.begin(), chain_.end(), request.lastKnownIdentity) != chain_.end();
    return knownInChain && current == chain_.back();
}

void DocumentSaver::recordWrite(const DocumentSaveRequest& request,
                                const std::optional<FileIdentity>& written) {
    const auto known = std::find(chain_.begin(), chain_.end(), request.lastKnownIdentity);
    if (chainDocument_ != request.documentURL || known == chain_.end()) {
        chainDocument_ = request.documentURL;
        chain_ = {request.lastKnownIdentity};
    } else {
        // Versions older than the one the session knows are never named again: results arrive in order.
        chain_.erase(chain_.begin(), known);
    }
    chain_.push_back(written);
}

} // namespace zentik
