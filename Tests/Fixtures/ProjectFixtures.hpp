#pragma once

#include "DesignPersistence/ZentikProject.hpp"

namespace zentik::test_support {

// The balanced document as a project, with 200 animations on its first page (every trigger, opacity and
// scale tracks, staggered delays) and one flow of 100 links from nodes of the first page to the second.
ZentikProject animatedBalancedProject();

} // namespace zentik::test_support
