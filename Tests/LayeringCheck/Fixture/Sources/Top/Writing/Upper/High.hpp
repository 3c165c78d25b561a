#pragma once

#include "Top/Writing/Lower/Low.hpp"
