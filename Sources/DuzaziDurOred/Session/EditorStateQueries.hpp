#pragma once

#include "DesignAnimation/AnimationEasing.hpp"
#include "DesignAnimation/AnimationKinds.hpp"
#include "DesignAnimation/DesignAnimation.hpp"
#include "DesignDocument/DesignDocument.hpp"
#include "DesignFoundation/Geometry.hpp"
#include "DesignFoundation/Identifiers.hpp"
#include "DesignPersistence/ZentikProject.hpp"
#include "DesignPrototype/PrototypeStore.hpp"
#include "DuzaziDurOred/Session/DocumentPages.hpp"
#include "DuzaziDurOred/Session/EditorState.hpp"
#include "DuzaziDurOred/Session/EditorViewRecords.hpp"
// The page queries, for the session files that still read them through this header.
#include "DuzaziDurOred/Session/PageFocus.hpp"
#include "Platform/Clock.hpp"
#include "Platform/Text.hpp"

// Until the session files that read the animation summaries through this header include them themselves.
#include "DuzaziDurOred/Session/AnimationSummaries.hpp"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the editor session's operations read of its state, as free functions over the state value; each is
// defined in the session file of its area.

namespace zentik {

// ----- Pages and the project -----
// The project as it stands, as the autosave writes it.
ZentikProject currentProject(const EditorState& state);


} // namespace zentik
