/*
 * Holds the one shared picture-set state and resets it to defaults.
 */
#include "data/u_PicSet.h"

namespace TGame {

TPicSet PicSet;

void ResetPicSet() { PicSet = TPicSet{}; }

}  // namespace TGame
