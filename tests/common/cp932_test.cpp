#include "common/cp932.h"

#include <gtest/gtest.h>

TEST(Cp932, RoundTripsJapaneseAndKeepsBackslash) {
  const std::string text = "▲７六歩　先手：ｶﾀｶﾅ\\①";  // ① is an NEC character
  auto bytes = utf8_to_cp932(text);
  ASSERT_TRUE(bytes);
  EXPECT_NE(bytes->find('\\'), std::string::npos);
  EXPECT_EQ(cp932_to_utf8(*bytes), text);
}

TEST(Cp932, RefusesInvalidInput) {
  EXPECT_FALSE(cp932_to_utf8("\x81"));         // lead byte without its trail
  EXPECT_FALSE(utf8_to_cp932("\xF0\x9F\x98\x80"));  // no emoji in CP932
}

TEST(Cp932, LengthsAndCutsAtCharacterBoundaries) {
  struct Case { std::string text; size_t max; std::string cut; size_t length; };
  const Case cases[] = {
      {"abc", 2, "ab", 3},
      {"先手abc", 3, "先", 7},
      {"ｱｲｳ", 2, "ｱｲ", 3},  // half-width katakana are one byte each
      {"歩歩", 1, "", 4},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cp932_length(c.text), c.length) << c.text;
    EXPECT_EQ(cp932_truncate(c.text, c.max), c.cut) << c.text;
  }
  EXPECT_EQ(cp932_bytes_truncate("\x95\xe0\xb1z", 1), "");      // 歩 then ｱ
  EXPECT_EQ(cp932_bytes_truncate("\x95\xe0\xb1z", 3), "\x95\xe0\xb1");
  EXPECT_EQ(cp932_bytes_truncate("\x95", 5), "");                // torn final character
}
