#include "common/array2d/array_2d.h"

// The grid is a header-only template; this unit gives the library an object file and checks
// that the header stands alone.
