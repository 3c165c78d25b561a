#pragma once

#include "DuzaziDurOred/Session/Road/DocumentSaveRequest.hpp"
#include "DuzaziDurOred/Session/Road/DocumentSaveResult.hpp"

#include <filesystem>
#include <optional>
#include <vector>

namespace zentik {

// The autosave's write itself: under the workspace lock agents' runs take, checks that the file is still a
// version the session knows, writes the project atomically and records the identity it left. Keeps the
// identities of its own writes, because a request handed before the session learnt of the previous write
// still names the version before it. Never throws: every outcome is a result. No thread of its own; one
// saver serves one writer, one request at a time.
class DocumentSaver {
  public:
    DocumentSaveResult save(const DocumentSaveRequest& request);

  private:
    // Whether the file's `current` identity is one the requester may overwrite.
    bool isKnownVersion(const DocumentSaveRequest& request, const std::optional<FileIdentity>& current);
    void recordWrite(const DocumentSaveRequest& request, const std::optional<FileIdentity>& written);

    std::filesystem::path chainDocument_;
    // A version the session knew, then this saver's writes from it, oldest first.
    std::vector<std::optional<FileIdentity>> chain_;
};

} // namespace zentik
