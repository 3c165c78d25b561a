#pragma once

#include "Top/Reading/Reading.hpp"
#include "Top/Writing/Writing.hpp"
