#pragma once

#include "Top/Top.hpp"
