// The most bytes each kind of data file may hold: a few times the largest one the game ships,
// so a damaged or foreign file is refused by its size before it is read whole.
#pragma once
#include "rtl/DataFolder.h"

namespace TFileLimits {

using rtl::DataFolder::TSizeLimit;

// Language texts, info, settings, the file list, set files, offsets and splash cards (the
// largest shipped is under 2 KB).
inline constexpr TSizeLimit Text{16 * 1024, "text file"};
// A level's values (under 1 KB shipped).
inline constexpr TSizeLimit Level{16 * 1024, "level file"};
// Five places of a time and a name of at most 255 characters each.
inline constexpr TSizeLimit BestTimes{4 * 1024, "best-time file"};
// A menu page (under 2 KB shipped).
inline constexpr TSizeLimit Page{16 * 1024, "menu page"};
// The manual (about 2 KB shipped); also bounds the time the rich edit takes to lay it out.
inline constexpr TSizeLimit Manual{32 * 1024, "manual"};
// BMP and JPEG pictures, sprite sheets and masks (the largest shipped is about 1 MB).
inline constexpr TSizeLimit Picture{4 * 1024 * 1024, "picture"};
// A sound effect (about 70 KB shipped).
inline constexpr TSizeLimit Sound{512 * 1024, "sound"};
// A piece of music (about 150 KB shipped).
inline constexpr TSizeLimit Music{1024 * 1024, "music file"};

}  // namespace TFileLimits
