/*
 * Prints workspace errors and guidance updates in GoogleTest's failure messages, which finds these
 * overloads by argument-dependent lookup in the types' namespace.
 */
#pragma once

#include "DuzaziDurOred/Guidance/ZentikAgentGuidanceUpdate.hpp"
#include "DuzaziDurOred/Workspace/ZentikWorkspaceError.hpp"
#include "Support/FolderSnapshot.hpp"
#include "Support/SteppingClock.hpp"
#include "Support/TemporaryFolder.hpp"

#include <filesystem>
#include <ostream>
#include <string>

namespace zentik {

// Readable failure messages for workspace errors and updates.
inline void PrintTo(const ZentikWorkspaceError& error, std::ostream* out) {
    *out << '"' << error.what() << '"';
}

// With no current version, latest version 3, the single file a.md and no backup, the text is
// {current none, latest 3, files [a.md;], backup none}.
inline void PrintTo(const ZentikAgentGuidanceUpdate& update, std::ostream* stream) {
    *stream << "{current " << (update.currentVersion ? std::to_string(*update.currentVersion) : "none")
            << ", latest " << update.latestVersion << ", files [";
    for (const std::string& file : update.files) {
        *stream << file << ";";
    }
    *stream << "], backup " << (update.backupURL ? update.backupURL->native() : "none") << "}";
}

} // namespace zentik
