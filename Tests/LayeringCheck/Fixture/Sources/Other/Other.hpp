#pragma once

#include "Base/Base.hpp"
