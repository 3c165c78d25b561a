#pragma once

// The node commands, split by concern.
#include "DesignCommands/AlignmentCommands.hpp"
#include "DesignCommands/ImageCommands.hpp"
#include "DesignCommands/LayoutOrderingCommands.hpp"
#include "DesignCommands/NodeLifecycleCommands.hpp"
#include "DesignCommands/NodePropertyCommands.hpp"
#include "DesignCommands/PositioningCommands.hpp"
