// Test support: a kyokumen from an SFEN line, failing the current test when
// the line does not read.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/kyokumen_sfen.h"

inline kyokumen sfen_position(std::string_view sfen) {
  kyokumen k;
  std::string error;
  EXPECT_TRUE(sfen_to_kyokumen(sfen, &k, &error)) << sfen << ": " << error;
  return k;
}
