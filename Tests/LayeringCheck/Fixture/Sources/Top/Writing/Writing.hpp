#pragma once

#include "Top/Reading/Reading.hpp"
