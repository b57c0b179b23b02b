// Which record format a file name stands for. The extension (the text after
// the last '.', 1 to 3 bytes, any case) chooses it; reading knows one more
// extension than saving.
#pragma once

#include <optional>
#include <string_view>

#include "model/taikyoku.h"

using RecordFormat = Taikyoku::RecordFormat;

// kif, csa, zpx and dat (ZPX), kvs (first-version record).
std::optional<RecordFormat> RecordFormatForLoading(std::string_view path);
// kif, csa and zpx.
std::optional<RecordFormat> RecordFormatForSaving(std::string_view path);
