// The bottom of the platform reaching up into the application layer.
#pragma once
#include "platform/app/Controls.h"
