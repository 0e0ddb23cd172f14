// Downward and same-layer includes pass.
#pragma once
#include "platform/sys/Keys.h"
#include "platform/text/Font.h"
#include "rtl/Types.h"
