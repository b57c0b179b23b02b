/*
 * Feeds short in-memory strings to the readers, writers and text helpers of the record code and
 * checks the exact bytes, lengths and return values that come back. The readers keep a position,
 * so the order of calls within a test matters: a read starts where the one before it stopped. The
 * helpers for names, dates, lines and file extensions are checked against literals, with Cp giving
 * the CP932 bytes of a UTF-8 literal.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/records/record_clock.h"
#include "model/records/record_format.h"
#include "model/records/record_text.h"
#include "model/records/text_reader.h"
#include "model/records/text_writer.h"
#include "model/records/trim_blanks.h"
#include "tests/model/records/record_fixture.h"

namespace {

using record_test::Cp;

TEST(TextReaderTest, ReadsLittleEndianIntegersAndEndsWithFF) {
  // The literal is split before A because a hex escape takes every hex digit that follows: \xFFA
  // would be one escape.
  StringReader in(std::string("\x34\x12\x78\x56\x34\x12\xFE\xFF" "A", 9));
  int16_t i16;
  int32_t i32;
  ASSERT_TRUE(in.ReadInt16(i16));
  EXPECT_EQ(i16, 0x1234);
  ASSERT_TRUE(in.ReadInt32(i32));
  EXPECT_EQ(i32, 0x12345678);
  ASSERT_TRUE(in.ReadInt16(i16));
  // FE FF with the low byte first is 0xFFFE, which is -2 in 16 signed bits.
  EXPECT_EQ(i16, -2);
  unsigned char c;
  ASSERT_TRUE(in.ReadChar(c));
  EXPECT_EQ(c, 'A');
  // All nine bytes are taken here, yet the end shows only after a read has failed. That failed
  // read also sets c to 0xFF, which can be a real byte too, so callers must go by the return
  // value.
  EXPECT_FALSE(in.IsEof());
  EXPECT_FALSE(in.ReadChar(c));
  EXPECT_EQ(c, 0xFF);
  EXPECT_TRUE(in.IsEof());
  EXPECT_FALSE(in.ReadInt32(i32));
}

TEST(TextReaderTest, ReadLineStopsAtTheBufferAndWholeLinesDoNot) {
  std::string long_line(600, 'x');
  StringReader in("ab\n" + long_line + "\nlast");
  char buffer[8];
  EXPECT_EQ(in.ReadLine(buffer, sizeof buffer), 3u);
  EXPECT_STREQ(buffer, "ab\n");
  // Seven characters and the terminator fill the 8 bytes; the count leaves out the terminator. A
  // buffer without a line feed at its end holds only part of a line.
  EXPECT_EQ(in.ReadLine(buffer, sizeof buffer), 7u);
  EXPECT_STREQ(buffer, "xxxxxxx");

  StringReader whole("ab\r\n" + long_line + "\nlast");
  std::string line;
  ASSERT_TRUE(whole.ReadWholeLine(line));
  EXPECT_EQ(line, "ab\r\n");
  ASSERT_TRUE(whole.ReadWholeLine(line));
  EXPECT_EQ(line, long_line + "\n");
  ASSERT_TRUE(whole.ReadWholeLine(line));
  // A last line without a line feed still counts as a line; only the call after it fails.
  EXPECT_EQ(line, "last");
  EXPECT_FALSE(whole.ReadWholeLine(line));
}

TEST(TextReaderTest, UngetAndTokens) {
  StringReader in("  one\ttwo\n");
  std::string token;
  ASSERT_TRUE(in.ReadToken(token));
  EXPECT_EQ(token, "one");
  unsigned char c;
  // ReadToken left the tab unread, so this call takes the tab and the x then stands right before
  // "two". Had the tab gone with the token, the result would be "xwo".
  in.ReadChar(c);
  in.Unget('x');
  ASSERT_TRUE(in.ReadToken(token));
  EXPECT_EQ(token, "xtwo");
  EXPECT_FALSE(in.ReadToken(token));
}

TEST(TextReaderTest, FileReaderWithoutFileIsAtTheEnd) {
  FileReader in;
  EXPECT_TRUE(in.IsEof());
  char buffer[4];
  EXPECT_EQ(in.ReadBytes(buffer, 4), 0u);
  EXPECT_EQ(in.Open("/nonexistent/file.kif"), 0);
}

TEST(TextWriterTest, WritesTextCharactersAndNumbers) {
  StringWriter out;
  out.WriteString("P").WriteInt(-12).WriteChar('\n');
  EXPECT_EQ(out.WriteBytes("\0\1", 2), 2u);
  EXPECT_EQ(out.str(), std::string("P-12\n\0\1", 7));
  NullWriter null;
  EXPECT_EQ(null.WriteBytes("abc", 3), 3u);
  EXPECT_TRUE(null.Good());
}

TEST(TrimTrailingBlanksTest, CutsOnlySingleByteBlanksAtTheEnd) {
  struct Case {
    std::string text;
    std::string kept;
    bool cut;
  };
  const Case cases[] = {
      {"", "", false},
      {"name", "name", false},
      {"name \t\r\n", "name", true},
      {"   ", "", true},
      {"a\x7f", "a", true},
      // A full-width space is a character, not a blank.
      {Cp("名　") + " \r\n", Cp("名　"), true},
      {Cp("名　"), Cp("名　"), false},
      // 0x20 as the second byte of a two-byte character (0x81 0x20 is no
      // character, but walking must still step over it).
      {"\x81\x20", "\x81\x20", false},
      // Half-width katakana are single bytes: the blank after ｶ is cut.
      {Cp("ｶ") + " ", Cp("ｶ"), true},
      {Cp("ｶﾅ"), Cp("ｶﾅ"), false},
  };
  for (const auto& c : cases) {
    std::string text = c.text;
    EXPECT_EQ(TrimTrailingBlanks(text), c.cut) << c.text;
    EXPECT_EQ(text, c.kept);
  }
}

TEST(RecordNameTest, CutsAtACharacterBoundary) {
  // 62 single bytes then a two-byte character: the character does not fit.
  std::string name = std::string(62, 'a') + Cp("角");
  // The limit is 63 bytes of CP932. 62 + 2 = 64 would pass it, so the whole character goes, not
  // just its second byte.
  EXPECT_EQ(RecordName(name), std::string(62, 'a'));
  // Half-width katakana count one byte each: 63 of them fit.
  std::string kana;
  for (int i = 0; i < 70; ++i) kana += Cp("ｶ");
  // The result is UTF-8, where each of these characters takes three bytes, so its length is
  // measured in CP932 again.
  EXPECT_EQ(cp932_length(RecordName(kana)), 63u);
  // Bytes that are no CP932 come back as '?', never as broken UTF-8.
  EXPECT_EQ(RecordName("a\x81\x7f" "b"), "a?b");
}

TEST(WriteLineTest, WritesCp932WithOneLineFeedAndMarksWhatCp932Lacks) {
  StringWriter out;
  WriteLine(out, "角ｶ");
  WriteLine(out, "a\U0001F600b");
  EXPECT_EQ(out.str(), Cp("角ｶ") + "\na?b\n");
}

TEST(RecordFormatTest, ChoosesTheFormatByExtension) {
  struct Case {
    const char* path;
    int load;  // -1: refused
    int save;
  };
  const Case cases[] = {
      {"game.kif", Taikyoku::kFormatKif, Taikyoku::kFormatKif},
      {"GAME.KIF", Taikyoku::kFormatKif, Taikyoku::kFormatKif},
      {"a/b.Csa", Taikyoku::kFormatCsa, Taikyoku::kFormatCsa},
      {"p.zpx", Taikyoku::kFormatZpx, Taikyoku::kFormatZpx},
      {"p.dat", Taikyoku::kFormatZpx, -1},
      {"old.kvs", Taikyoku::kFormatKvs, -1},
      {"game.kifu", Taikyoku::kFormatKif, -1},
      {"game.KIFU", Taikyoku::kFormatKif, -1},
      {"game.kifuu", -1, -1},
      {"game", -1, -1},
      {"game.", -1, -1},
      {"folder.kif/game", -1, -1},
      {"game.txt", -1, -1},
  };
  for (const auto& c : cases) {
    // Only the part behind the last dot of the file name counts, in any case of letters, and a dot
    // in a folder name does not. An empty result becomes -1 so that one comparison covers refusal
    // too.
    auto load = RecordFormatForLoading(c.path);
    auto save = RecordFormatForSaving(c.path);
    EXPECT_EQ(load ? int(*load) : -1, c.load) << c.path;
    EXPECT_EQ(save ? int(*save) : -1, c.save) << c.path;
  }
}

TEST(RecordDateTest, FormatsWithAndWithoutTheWeekday) {
  const std::tm time = record_test::GoldenTime();
  EXPECT_EQ(FormatRecordDate(time, false), "2024/03/09 14:05:07");
  EXPECT_EQ(FormatRecordDate(time, true), "2024/03/09(Sat) 14:05:07");
}

}  // namespace
