#include "Middle/Middle.hpp"
