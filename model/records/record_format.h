// Which record format a file name stands for. The extension (the text after
// the last '.', any case) chooses it; reading knows more extensions than
// saving.
#pragma once

#include <optional>
#include <string_view>

#include "model/taikyoku.h"

using RecordFormat = Taikyoku::RecordFormat;

// kif and kifu (KIF), csa, zpx and dat (ZPX), kvs (first-version record).
std::optional<RecordFormat> RecordFormatForLoading(std::string_view path);
// kif, csa and zpx.
std::optional<RecordFormat> RecordFormatForSaving(std::string_view path);
// kifu: a KIF file in UTF-8.
bool RecordExtensionIsUtf8(std::string_view path);
