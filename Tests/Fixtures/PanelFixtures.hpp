#pragma once

#include "DesignPersistence/ZentikProject.hpp"

namespace zentik::test_support::fixtures {

// The project the side panels' tests and pictures open: three pages ("Home", "About", "Contact"); on Home a
// row, a column and a freeform frame holding texts, images, shapes and a button; a component made from the
// button; comments in all three statuses (two open, one addressed, five resolved: "3 open"), with replies
// and one of every anchor kind; animations on two layers; one prototype link from the button to About.
// The image nodes name "Assets/photo.png" and "Assets/missing.png" relative to the workspace.
ZentikProject panelProject();

} // namespace zentik::test_support::fixtures
