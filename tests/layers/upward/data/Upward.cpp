// SDL outside the SDL back end.
#include <SDL.h>
#include "rtl/Types.h"
