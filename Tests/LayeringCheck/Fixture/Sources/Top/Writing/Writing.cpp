#include "Top/Writing/Writing.hpp"
#include "Base/Base.hpp"
#include "Top/Reading/Parts/Part.hpp"
