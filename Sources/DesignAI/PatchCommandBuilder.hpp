#pragma once

#include "DesignAI/AICommand.hpp"
#include "DesignCommands/EditorCommand.hpp"
#include "DesignDocument/DesignDocument.hpp"
#include "Platform/Clock.hpp"
#include "Platform/Uuid.hpp"

namespace zentik {

// Turns one patch operation into the one editing command it stands for, against the working document.
// Operations that name a node the command would not check themselves are checked here first and fail with
// an AIPatchError; every other problem is left to the command's own validation. The clock (which must
// outlive the builder) dates new comments; the UUID source names them.
class PatchCommandBuilder {
  public:
    PatchCommandBuilder(const Clock& clock, UUIDTextSource newUUIDText);

    AnyEditorCommand command(const AICommand& operation, const DesignDocument& document) const;

  private:
    const Clock* clock_;
    UUIDTextSource newUUIDText_;
};

} // namespace zentik
