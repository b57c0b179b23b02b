#include "engine/kyokumen_sfen.h"  // moved to the engine
