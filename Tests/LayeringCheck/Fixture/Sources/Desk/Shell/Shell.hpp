#pragma once

#include "Desk/Controls/Control.hpp"
