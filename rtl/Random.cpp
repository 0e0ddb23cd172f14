/*
 * Holds the one shared generator state, 0 until seeded or drawn from.
 */
#include "rtl/Random.h"

namespace rtl {
RandomState Rand;
}
