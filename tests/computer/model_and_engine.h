// For tests that set the game model and the engine side by side: both name
// something koma_code (the model a function making a piece code, the engine
// its piece-code type). The engine's type is seen here as engine_koma_code;
// a type alias is no part of any symbol, so nothing changes at link time.
#pragma once

#include "model/banmen.h"
#include "model/kifu.h"
#include "model/sashite.h"
#include "tests/support/model_sfen.h"

#define koma_code engine_koma_code
#include "computer/convert.h"
#include "computer/move_decision.h"
#include "engine/do_te.h"
#include "engine/hash_key.h"
#include "engine/jouseki_select.h"
#include "engine/kyokumen.h"
#include "search/packed_te.h"
#include "tests/support/engine_compare.h"
#include "tests/support/engine_sfen.h"
#undef koma_code
