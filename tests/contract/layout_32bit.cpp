// Compiled as a 32-bit translation unit only: the records' word layout checks.
#include "contract/layout_checks.h"
