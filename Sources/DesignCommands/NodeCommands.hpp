#pragma once

// The node commands, split by concern.
#include "DesignCommands/ImageCommands.hpp"
#include "DesignCommands/NodeLifecycleCommands.hpp"
#include "DesignCommands/NodePropertyCommands.hpp"
