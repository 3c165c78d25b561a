#pragma once

#include "Base/Base.hpp"
#include "Middle/Middle.hpp"
