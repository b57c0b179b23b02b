// For tests that set the game model and the engine side by side: the headers
// of both sides in one place.
#pragma once

#include "model/banmen.h"
#include "model/banmen_sfen.h"
#include "model/kifu.h"
#include "model/sashite.h"

#include "computer/convert.h"
#include "computer/move_decision.h"
#include "engine/do_te.h"
#include "engine/hash_key.h"
#include "engine/jouseki_select.h"
#include "engine/kyokumen.h"
#include "engine/kyokumen_compare.h"
#include "engine/kyokumen_sfen.h"
#include "search/packed_te.h"
