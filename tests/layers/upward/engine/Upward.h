// The engine reaching past the run time.
#pragma once
#include "platform/gfx/Bitmap32.h"
