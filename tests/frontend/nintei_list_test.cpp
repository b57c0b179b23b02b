/*
 * Checks the readers of the two certification lists and the text code that packs the explanations
 * into one word. The helpers build whole lists in memory, encoding explanations with the
 * list-making tool's encoder, and the tests swap single lines for odd or damaged ones before
 * reading them back. A list needs 81 good problem lines, and a refused one must leave the caller's
 * table as it was. The last tests check the code itself, first against fixed pairs and then by
 * sending each character through encoder and decoder.
 */
#include "frontend/data/nintei_list.h"

#include <gtest/gtest.h>

#include <optional>

#include "frontend/data/problem_text_code.h"
#include "tests/frontend/data_file_fixture.h"
#include "tools/problem_text_encoder.h"

namespace {

// The code of UTF-8 text, as the list-making tool writes it.
std::string coded(std::string_view utf8) {
  // The encoder works on CP932, so the UTF-8 text is converted first. If encoding fails, the check
  // reports it and an empty string lets the test run on.
  auto code = EncodeProblemText(sj(utf8));
  EXPECT_TRUE(code.has_value()) << utf8;
  return code.value_or("");
}

// The last move comes first in the line but is stored after the four record names in the table.
// The explanations are encoded together, blanks included, so they form a single word and are split
// only after decoding.
std::string jochuban_line(int i) {
  const std::string n = std::to_string(i);
  return "%data " + sj("７六歩") + " q" + n + ".kif a" + n + ".kif b" + n + ".kif c" + n + ".kif " +
         coded("正解" + n + " 悪手です 惜しい！") + "\n";
}

std::string jochuban_list(int problems) {
  std::string text = sj("; 序中盤の問題\n\n");
  // A line that does not start with %data follows problems 0, 10, 20 and so on, to show that such
  // lines are not counted.
  for (int i = 0; i < problems; ++i) text += jochuban_line(i) + (i % 10 == 0 ? "# ---\n" : "");
  return text;
}

std::string shuban_list(int problems) {
  std::string text = sj("; 終盤の問題\r\n");
  for (int i = 0; i < problems; ++i) text += "%data s" + std::to_string(i) + ".kif\r\n";
  return text;
}

TEST(NinteiList, ReadsEveryRowOfTheProblems) {
  std::string text = jochuban_list(kNinteiProblemCount);
  // The first problem with Japanese record names and CRLF at its end.
  text = replaced(text, jochuban_line(0),
                  "%data " + sj("同　銀 問題０１.kif 正解.kif 誤り１.kif 誤り２.kif ") +
                      coded("▲同銀と取ります。 ２二角成は悪手 Ｏｋ ｶﾅ") + " \t\r\n");
  JochubanTable table;
  ASSERT_EQ(ReadJochubanList(text, table), 1);
  const char* first[kJochubanRows] = {"問題０１.kif",   "正解.kif", "誤り１.kif",
                                      "誤り２.kif",     "同　銀",   "▲同銀と取ります。",
                                      "２二角成は悪手", "Ｏｋ"};
  for (int row = 0; row < kJochubanRows; ++row) EXPECT_EQ(table[row][0], first[row]) << row;
  const char* last[kJochubanRows] = {"q80.kif", "a80.kif", "b80.kif",  "c80.kif",
                                     "７六歩",  "正解80",  "悪手です", "惜しい！"};
  for (int row = 0; row < kJochubanRows; ++row) EXPECT_EQ(table[row][80], last[row]) << row;
}

TEST(NinteiList, ExplanationsMissingOrBeyondTheThird) {
  struct Case {
    std::string explanations;  // UTF-8, blank-separated
    const char* rows[3];
  };
  // Missing explanations become empty strings and do not make the list fail; extra blanks around a
  // text are skipped.
  const Case cases[] = {
      {"", {"", "", ""}},
      {"一つだけ", {"一つだけ", "", ""}},
      {"一 二", {"一", "二", ""}},
      {"一 二 三 四", {"一", "二", "三"}},
      {"  前後に空白  ", {"前後に空白", "", ""}},
  };
  for (const Case& c : cases) {
    std::string text = replaced(
        jochuban_list(kNinteiProblemCount), jochuban_line(3),
        "%data " + sj("７六歩") + " q.kif a.kif b.kif c.kif " + coded(c.explanations) + "\n");
    JochubanTable table;
    ASSERT_EQ(ReadJochubanList(text, table), 1) << c.explanations;
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(table[kJochubanExplanation + k][3], c.rows[k]) << c.explanations;
    }
  }
}

TEST(NinteiList, CountsProblemLinesAndRefusesDamagedOnes) {
  const std::string full = jochuban_list(kNinteiProblemCount);
  struct Case {
    const char* what;
    std::string text;
    int result;
  };
  // Reading stops after 81 problems, so a surplus line does no harm, but one too few refuses the
  // list. A problem line needs at least five words: the last move and four records.
  const Case cases[] = {
      {"81 problems", full, 1},
      {"82 problems: the last is not read", full + "%data " + sj("同　歩") + " x y z w\n", 1},
      {"80 problems", jochuban_list(80), 0},
      {"no problems", "", 0},
      {"a problem line of four words", replaced(full, jochuban_line(5), "%data 76 q a b\n"), 0},
      {"a problem line with no words", replaced(full, jochuban_line(7), "%data\n"), 0},
      {"a record name that is not CP932", replaced(full, "q9.kif", "q9\x81"), 0},
      // 'v' 'a' decodes to 0xE1, a lead byte with nothing after it.
      {"an explanation that decodes to broken CP932",
       replaced(full, jochuban_line(2), "%data 76 q a b c va\n"), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    JochubanTable table;
    // The marker shows whether a refused list has written anything: it must survive even when the
    // damage comes many lines after the first problem.
    table[0][0] = "kept";
    EXPECT_EQ(ReadJochubanList(c.text, table), c.result);
    EXPECT_EQ(table[0][0], c.result ? "q0.kif" : "kept");
    if (c.result) {
      EXPECT_EQ(table[kJochubanPosition][80], "q80.kif");
    }
  }

  struct ShubanCase {
    const char* what;
    std::string text;
    int result;
  };
  const std::string shuban = shuban_list(kNinteiProblemCount);
  const ShubanCase shuban_cases[] = {
      {"81 problems", shuban, 1},
      {"82 problems", shuban + "%data s81.kif\n", 1},
      {"80 problems", shuban_list(80), 0},
      {"a line without its record", replaced(shuban, "%data s40.kif", "%data"), 0},
  };
  for (const ShubanCase& c : shuban_cases) {
    SCOPED_TRACE(c.what);
    ShubanTable table;
    EXPECT_EQ(ReadShubanList(c.text, table), c.result);
    EXPECT_EQ(table[80], c.result ? "s80.kif" : "");
  }
}

TEST(NinteiList, LoadsBothListsFromTheInstallFolder) {
  struct Case {
    const char* what;
    std::optional<int> jochuban, shuban;  // problems in the file; nullopt: no file
    int result;
  };
  // The endgame list may be absent, which leaves its rows empty, but if it is there it must be
  // complete. The opening list is required.
  const Case cases[] = {
      {"both lists", 81, 81, 1},           {"no endgame list", 81, std::nullopt, 1},
      {"a short endgame list", 81, 80, 0}, {"no opening list", std::nullopt, 81, 0},
      {"a short opening list", 80, 81, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchInstallFolder home;
    if (c.jochuban) home.Write("nintei/jochuban.dat", jochuban_list(*c.jochuban));
    if (c.shuban) home.Write("nintei/shuban.dat", shuban_list(*c.shuban));
    NinteiProblems problems;
    problems.shuban[0] = "kept";
    EXPECT_EQ(LoadNinteiProblems(home.Folder(), problems), c.result);
    if (!c.result) {
      // Neither table is filled unless the whole load succeeds: with 81 opening problems and 80
      // endgame ones, the opening table stays empty too.
      EXPECT_EQ(problems.shuban[0], "kept");
      EXPECT_EQ(problems.jochuban[0][0], "");
    } else {
      EXPECT_EQ(problems.jochuban[kJochubanAnswer][80], "a80.kif");
      EXPECT_EQ(problems.shuban[80], c.shuban ? "s80.kif" : "");
    }
  }
}

TEST(ProblemTextCode, DecodesJisPairsAndSingleCodes) {
  struct Case {
    std::string code;
    std::string cp932;
  };
  // Two characters normally hold the two JIS bytes of one character. A u passes the next byte
  // through, a v adds 0x80 to it, so v1 gives 0x31 + 0x80 = 0xB1, and } stands for a blank.
  const Case cases[] = {
      {"$\"", sj("あ")},   // JIS 0x2422
      {"Jb", sj("歩")},    // JIS 0x4A62: even row
      {"!!", "\x81\x40"},  // the first character, the ideographic space
      {"#a", sj("ａ")},    // odd row, cell 0x61: past the skipped trail 0x7F
      {"-!", sj("①")},     // NEC row 13
      {"y!", "\xED\x40"},  // NEC-selected IBM extensions
      {"t&", sj("熙")},    // the last JIS X 0208 character, 0xEAA4
      {"uA}u1", "A 1"},    // single bytes and the blank code
      {"v1", "\xB1"},      // half-width katakana
      {"~\t", "~\t"},      // bytes that stand for themselves
      {"$\"$", sj("あ")},  // a lead code at the end is dropped
      {"u", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeProblemText(c.code), c.cp932) << c.code;
}

TEST(ProblemTextCode, EveryCodedCharacterComesBackAndTheRestIsRefused) {
  int two_byte = 0;
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    // These values are not lead bytes in CP932; the half-width katakana among them are single
    // bytes, covered by the second loop.
    if (lead >= 0xA0 && lead <= 0xDF) continue;
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      const std::string character{static_cast<char>(lead), static_cast<char>(trail)};
      if (!cp932_to_utf8(character)) continue;  // not a CP932 character
      auto code = EncodeProblemText(character);
      // The two-byte code does not reach these lead bytes, so the encoder must refuse them and not
      // return something that decodes differently.
      if (lead >= 0xF0) {
        EXPECT_FALSE(code.has_value()) << std::hex << lead << trail;
        continue;
      }
      ASSERT_TRUE(code.has_value()) << std::hex << lead << trail;
      EXPECT_EQ(code->size(), 2u);
      EXPECT_EQ(DecodeProblemText(*code), character) << std::hex << lead << trail;
      ++two_byte;
    }
  }
  // Guards against a conversion that rejects nearly everything, which would let the loop pass with
  // hardly a character tested.
  EXPECT_GT(two_byte, 7000);
  for (int byte = 0; byte < 0xE0; ++byte) {
    const std::string character(1, static_cast<char>(byte));
    auto code = EncodeProblemText(character);
    // Bytes with no single-byte code are refused; the half-width katakana from 0xA1 on are
    // accepted again.
    if (byte == 0x7F || (byte >= 0x80 && byte <= 0xA0)) {
      EXPECT_FALSE(code.has_value()) << byte;
      continue;
    }
    ASSERT_TRUE(code.has_value()) << byte;
    EXPECT_EQ(code->find(' '), std::string::npos);  // the list's words stay whole
    EXPECT_EQ(DecodeProblemText(*code), character) << byte;
  }
  EXPECT_FALSE(EncodeProblemText("\x82").has_value());    // a lead byte alone
  EXPECT_FALSE(EncodeProblemText(sj("髙")).has_value());  // IBM extension 0xFBFC
}

}  // namespace
