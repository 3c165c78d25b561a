#pragma once

// The shared test helpers moved to Tests/Support; this name stays for the folders that still include it here.
#include "Support/ScopedEnvironmentVariable.hpp"
#include "Support/TemporaryFolder.hpp"
