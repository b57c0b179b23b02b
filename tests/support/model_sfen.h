#include "model/banmen_sfen.h"  // moved to the game model
