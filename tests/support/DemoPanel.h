// A panel with one of every skinned control on it, for looking at the skin as a whole.
#pragma once
#include "platform/ui/SkinPanel.h"

namespace Ui {

// Made with Owner as owner of everything, on Parent (may be nullptr), at (Left, Top).
TbsSkinExPanel* BuildDemoPanel(TComponent* owner, TControl* parent, int32_t left = 0, int32_t top = 0);

}  // namespace Ui
