/*
 * Builds board design configurations as text in memory and checks what ReadDesignConfig makes of
 * them. The helpers assemble a complete two-design file from numbers that encode their own
 * position, so a value stored in the wrong field shows at once. The tests then read it whole, read
 * harmless variations, and read copies with a single damaged spot, which must be refused with
 * nothing left in the result. Loading through the install folder and the two token readers that
 * split a line are tested at the end. Several replacements search for exact pieces of the
 * assembled text, so the helpers' spacing and numbering must stay in step with the case tables.
 */
#include "frontend/data/design_config.h"

#include <gtest/gtest.h>

#include <functional>

#include "frontend/data/data_file_words.h"
#include "tests/frontend/data_file_fixture.h"

namespace {

// k_i of size s of design d in the fixture: 1000 d + 100 s + i. The file gives
// k35 before k34.
int fixture_k(int d, int s, int i) { return 1000 * d + 100 * s + i; }

// Writes one size line: k0, the board picture, k1 to k30, the clock picture, then the last six
// numbers, 39 items after the keyword. Design 1, size 2 starts "%data 1200 ban12.bmp 1201" and
// ends "clock12.bmp 1231 1232 1233 1235 1234 1236".
std::string size_line(int d, int s) {
  constexpr int kOrder[] = {31, 32, 33, 35, 34, 36};
  std::string line = "%data " + std::to_string(fixture_k(d, s, 0)) + " ban" + std::to_string(d) +
                     std::to_string(s) + ".bmp";
  for (int i = 1; i <= 30; ++i) line += " " + std::to_string(fixture_k(d, s, i));
  // The two blanks matter: the case with no clock picture searches for "  clock00.bmp" exactly as
  // written here.
  line += "  clock" + std::to_string(d) + std::to_string(s) + ".bmp";
  for (int i : kOrder) line += " " + std::to_string(fixture_k(d, s, i));
  return line + "\n";
}

// Writes everything that belongs to one design. The names parameter holds the background picture
// and the display name in one string, still in UTF-8; fixture_config converts the finished text as
// a whole.
std::string design_block(int d, const std::string& names) {
  std::string block = "%number " + std::to_string(d) + " " + names + "\n";
  for (int s = 0; s < kDesignSizeCount; ++s) block += size_line(d, s);
  // Besides being a comment the reader has to skip, this line is the spot where a later test puts
  // a seventh size line.
  block += "; the start-menu panel\n";
  block += "%menufile menu" + std::to_string(d) + ".bmp " + std::to_string(300 + d) + " 240\n";
  for (int m = 0; m < kMenuItemCount; ++m) {
    // Four consecutive numbers for each item, starting at 100 times the design number: item 11 of
    // design 1 gets 144 145 146 147. The damage cases search for such groups literally.
    const int v = 100 * d + 4 * m;
    block += "%menuitem " + std::to_string(v) + " " + std::to_string(v + 1) + " " +
             std::to_string(v + 2) + " " + std::to_string(v + 3) + "\n";
  }
  return block;
}

// Two designs and two piece sets, with comment and blank lines between.
std::string fixture_config() {
  return sj("; 盤面デザインの設定\n%total 2\n\n" + design_block(0, "tatami.bmp 木目盤") +
            "\n# 二つ目\n" + design_block(1, "washi.bmp 和紙の盤") +
            "\n%koma 2\n%data koma 標準駒\n%data ji 一字駒\n");
}

// Follows the next links from the first design and returns the designs in list order. The pointers
// do not own anything, so they are good only until the configuration is read again or destroyed.
std::vector<const DesignRecord*> chain(const DesignConfig& config) {
  std::vector<const DesignRecord*> designs;
  for (const DesignRecord* d = config.designs.get(); d; d = d->next.get()) designs.push_back(d);
  return designs;
}

TEST(DesignConfig, ReadsEveryFieldOfACompleteConfiguration) {
  DesignConfig config;
  ASSERT_EQ(ReadDesignConfig(fixture_config(), config), 1);
  ASSERT_EQ(config.design_count, 2);
  auto designs = chain(config);
  // The stored count and the length of the list are checked separately, as one could be right
  // while the other is wrong.
  ASSERT_EQ(designs.size(), 2u);
  EXPECT_EQ(designs[0]->background_image, "tatami.bmp");
  EXPECT_EQ(designs[0]->display_name, "木目盤");
  EXPECT_EQ(designs[1]->background_image, "washi.bmp");
  EXPECT_EQ(designs[1]->display_name, "和紙の盤");
  for (int d = 0; d < 2; ++d) {
    const DesignRecord& design = *designs[d];
    for (int s = 0; s < kDesignSizeCount; ++s) {
      const DesignSize& size = design.sizes[s];
      const std::string tag = std::to_string(d) + std::to_string(s);
      EXPECT_EQ(size.board_image, "ban" + tag + ".bmp");
      EXPECT_EQ(size.clock_image, "clock" + tag + ".bmp");
      for (int i = 0; i < kDesignLayoutNumbers; ++i) {
        // The index decides here, not the order in the file: 1234 must land in k[34] of design 1,
        // size 2, although 1235 is written before it.
        EXPECT_EQ(size.k[i], fixture_k(d, s, i)) << "design " << d << " size " << s << " k" << i;
      }
    }
    EXPECT_EQ(design.menu_image, "menu" + std::to_string(d) + ".bmp");
    EXPECT_EQ(design.menu_width, 300 + d);
    EXPECT_EQ(design.menu_height, 240);
    for (int m = 0; m < kMenuItemCount; ++m) {
      const MenuItemRect& item = design.menu_items[m];
      const int v = 100 * d + 4 * m;
      EXPECT_EQ(item.left, v);
      EXPECT_EQ(item.top, v + 1);
      EXPECT_EQ(item.right, v + 2);
      EXPECT_EQ(item.bottom, v + 3);
    }
  }
  ASSERT_EQ(config.piece_sets.size(), 2u);
  EXPECT_EQ(config.piece_sets[0].sheet_name, "koma");
  EXPECT_EQ(config.piece_sets[0].display_name, "標準駒");
  EXPECT_EQ(config.piece_sets[1].sheet_name, "ji");
  EXPECT_EQ(config.piece_sets[1].display_name, "一字駒");
}

TEST(DesignConfig, AHandWrittenSmallestConfiguration) {
  // A line written by hand: k34 (label width) follows k35 (state marker) in it.
  std::string line =
      "%data 0 b.bmp 1 2 3 4  5 6  7 8  9 10 11 12 13 14  15 16 17 18 19 20  21 22 23 24 25 26  "
      "27 28 29 30  c.bmp 31 32 33 35 34 36\n";
  std::string text = "%total 1\n%number 0\n";
  for (int s = 0; s < kDesignSizeCount; ++s) text += line;
  text += "%menufile m.bmp 1 2\n";
  for (int m = 0; m < kMenuItemCount; ++m) text += "%menuitem 0 0 0 0\n";
  text += "%koma 0\n";
  DesignConfig config;
  ASSERT_EQ(ReadDesignConfig(text, config), 1);
  // The same line serves every size, so looking at the last one also shows that the reader got
  // through all of them.
  const DesignSize& size = config.designs->sizes[5];
  EXPECT_EQ(size.k[34], 34);
  EXPECT_EQ(size.k[35], 35);
  EXPECT_EQ(size.k[36], 36);
  // Names missing from the "%number" line read "0".
  EXPECT_EQ(config.designs->background_image, "0");
  EXPECT_EQ(config.designs->display_name, "0");
  EXPECT_TRUE(config.piece_sets.empty());  // "%koma 0" is a valid end
  const int cells[kDesignSizeCount] = {24, 32, 40, 48, 56, 64};
  // The cell grows by 8 pixels a size from 24, so size 5 gives 24 + 5 * 8 = 64.
  for (int s = 0; s < kDesignSizeCount; ++s) EXPECT_EQ(design_cell_size(s), cells[s]);
}

TEST(DesignConfig, AcceptedVariationsOfTheLayout) {
  const std::string base = fixture_config();
  std::string forty_kanji;
  for (int i = 0; i < 40; ++i) forty_kanji += "盤";
  struct Case {
    const char* what;
    std::string text;
    std::function<void(const DesignConfig&)> check;
  };
  const Case cases[] = {
      {"CRLF line ends",
       [&] {
         std::string crlf;
         // Puts a carriage return before each line feed and copies all other bytes unchanged,
         // including those of the two-byte characters.
         for (char c : base) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
         return crlf;
       }(),
       [](const DesignConfig& c) {
         // The checked values all stand last on their lines, where a carriage return left on the
         // line would end up in a name or spoil a number.
         EXPECT_EQ(c.designs->display_name, "木目盤");
         EXPECT_EQ(c.designs->sizes[5].k[36], fixture_k(0, 5, 36));
         EXPECT_EQ(c.designs->menu_height, 240);
         EXPECT_EQ(c.piece_sets[1].display_name, "一字駒");
       }},
      {"a design number out of turn is passed over",
       replaced(base, "%number 0", "%number 1 wrong.bmp\n%number 7 stray.bmp\n%number 0"),
       [](const DesignConfig& c) {
         // Design 0 is due first, so the early number 1 and the stray 7 are both skipped. The real
         // number 1, further down, still becomes the second design.
         EXPECT_EQ(c.designs->background_image, "tatami.bmp");
         EXPECT_EQ(c.designs->next->background_image, "washi.bmp");
       }},
      {"a seventh size line is not a size",
       replaced(base, "; the start-menu panel", "%data 1 extra.bmp 2 3"),
       [](const DesignConfig& c) {
         // The extra line must neither overwrite the sixth size nor keep the reader from finding
         // the menu panel after it.
         EXPECT_EQ(c.designs->sizes[5].board_image, "ban05.bmp");
         EXPECT_EQ(c.designs->menu_image, "menu0.bmp");
       }},
      {"keywords after leading blanks and tabs",
       replaced(replaced(base, "%total", " \t%total"), "%menufile menu0", "\t%menufile  menu0"),
       [](const DesignConfig& c) { EXPECT_EQ(c.designs->menu_image, "menu0.bmp"); }},
      {"a name longer than 63 bytes is cut between characters",
       replaced(base, sj("木目盤"), sj(forty_kanji)),
       [](const DesignConfig& c) {
         // Each character takes two bytes in CP932, so the 40 make 80 bytes and a plain cut at 63
         // would split the 32nd. The name ends after 31 whole characters.
         std::string expected;
         for (int i = 0; i < 31; ++i) expected += "盤";  // 62 bytes
         EXPECT_EQ(c.designs->display_name, expected);
       }},
      {"a long picture name in a size line does not shift the numbers",
       replaced(base, "ban00.bmp", std::string(100, 'p') + ".bmp"),
       [](const DesignConfig& c) {
         // In plain ASCII the cut falls at exactly 63 bytes, so even ".bmp" is lost. The rest of
         // the long word still has to be consumed, or k[1] would not read the number after it.
         EXPECT_EQ(c.designs->sizes[0].board_image, std::string(63, 'p'));
         EXPECT_EQ(c.designs->sizes[0].k[1], 1);
         EXPECT_EQ(c.designs->sizes[0].clock_image, "clock00.bmp");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DesignConfig config;
    ASSERT_EQ(ReadDesignConfig(c.text, config), 1);
    EXPECT_EQ(chain(config).size(), 2u);
    c.check(config);
  }
}

TEST(DesignConfig, RefusesDamagedFilesAndLeavesNoDesigns) {
  struct Case {
    const char* what;
    std::string from, to;
  };
  // Only the first match of each text is replaced, so every case has one damaged spot. For
  // example, " 34 36" is found at the end of design 0, size 0, and losing its last number leaves
  // 38 items.
  const Case cases[] = {
      {"no design count", "%total 2", "total 2"},
      {"a design count that is not a number", "%total 2", "%total two"},
      {"a design count with a plus sign", "%total 2", "%total +2"},
      {"a design count with a minus sign", "%total 2", "%total -2"},
      {"a design count too large for an int", "%total 2", "%total 99999999999"},
      {"no design at all", "%total 2", "%total 0"},
      {"more designs counted than written", "%total 2", "%total 3"},
      {"a design index missing", "%number 1", "%number 2"},
      {"a size line of 38 items", " 34 36\n", " 34\n"},
      {"a size line with a word for a number", "ban00.bmp 1 2", "ban00.bmp 1 x"},
      {"a size line with no clock picture", "  clock00.bmp", " "},
      {"five size lines", size_line(0, 3), ""},
      {"a menu panel without its height", "menu0.bmp 300 240", "menu0.bmp 300"},
      {"a menu panel with no picture", "%menufile menu0.bmp 300 240", "%menufile"},
      {"a menu item of three numbers", "%menuitem 4 5 6 7", "%menuitem 4 5 6"},
      {"twelve menu items", "%menuitem 144 145 146 147\n", ""},
      {"no piece-set line", "%koma 2", "koma 2"},
      {"a piece-set count that is not a number", "%koma 2", "%koma two"},
      {"more piece sets counted than written", "%koma 2", "%koma 3"},
      {"a piece-set count far beyond the file", "%koma 2", "%koma 2000000000"},
      {"a piece set without its display name", sj("%data ji 一字駒"), "%data ji"},
      {"a design name that is not CP932", sj("木目盤"), "\x81\x20"},
      {"a piece-set name that is not CP932", sj("標準駒"), "\xFC"},
  };
  const std::string base = fixture_config();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DesignConfig config;
    ASSERT_EQ(ReadDesignConfig(base, config), 1);  // a list that must be freed
    EXPECT_EQ(ReadDesignConfig(replaced(base, c.from, c.to), config), 0);
    // Some faults show late: a piece-set count of 3 is found wrong after both designs have been
    // read. Those designs must be dropped as well.
    EXPECT_EQ(config.designs, nullptr);
    EXPECT_EQ(config.design_count, 0);
    EXPECT_TRUE(config.piece_sets.empty());
  }
}

TEST(DesignConfig, LoadsFromTheInstallFolder) {
  ScratchInstallFolder home;
  DesignConfig config;
  // The file has not been written yet; a missing file gives the same 0 as a damaged one.
  EXPECT_EQ(LoadDesignConfig(home.Folder(), config), 0);
  home.Write("data/configV2.dat", fixture_config());
  ASSERT_EQ(LoadDesignConfig(home.Folder(), config), 1);
  EXPECT_EQ(config.designs->next->display_name, "和紙の盤");
  // Exact case: another spelling of the name is another file.
  ScratchInstallFolder other;
  // The scratch folder is named after the test and the process, so this is the same path as
  // before, emptied by the constructor. The earlier configV2.dat is gone and just the lower-case
  // name is there.
  other.Write("data/configv2.dat", fixture_config());
  EXPECT_EQ(LoadDesignConfig(other.Folder(), config), 0);
  // The configuration still held two designs from the load above, so a failed load has to clear
  // them.
  EXPECT_EQ(config.designs, nullptr);
}

TEST(DataFileWords, WordAndNumberTokens) {
  struct Case {
    const char* line;
    bool is_word;
    const char* word;  // nullptr: no word
    const char* rest;
  };
  // A word loses the blanks and tabs on both sides, but a carriage return or line feed ends it and
  // stays in the rest. A line with nothing but blanks is used up and gives no word.
  const Case words[] = {
      {"  %data  ban.bmp 1", true, "%data", "ban.bmp 1"},
      {"\t%koma\t2\r", true, "%koma", "2\r"},
      {"word\r\n", true, "word", "\r\n"},
      {"   ", true, nullptr, ""},
      {"\r", true, nullptr, "\r"},
  };
  for (const Case& c : words) {
    std::string_view line = c.line, word;
    EXPECT_EQ(NextWordToken(line, word), c.word ? 1 : 0) << c.line;
    EXPECT_EQ(word, c.word ? c.word : "") << c.line;
    EXPECT_EQ(line, c.rest) << c.line;
  }
  struct Number {
    const char* line;
    int ok;
    int value;
    const char* rest;
  };
  // A number must start at once, consist of digits, fit an int and be followed by a blank, a tab
  // or the end. 2147483647 is the largest int, so one more is refused.
  const Number numbers[] = {
      {"12 ab", 1, 12, "ab"},
      {"0", 1, 0, ""},
      {"007\t x", 1, 7, "x"},
      {"2147483647", 1, 2147483647, ""},
      {"2147483648", 0, -1, "2147483648"},
      {" 12", 0, -1, " 12"},  // no trimming before the number
      {"+12", 0, -1, "+12"},
      {"-12", 0, -1, "-12"},
      {"12x", 0, -1, "12x"},
      {"", 0, -1, ""},
  };
  for (const Number& c : numbers) {
    std::string_view line = c.line;
    // Starting from -1 shows that a refused token leaves the value alone, just as the unchanged
    // rest shows that nothing was consumed.
    int value = -1;
    EXPECT_EQ(NextIntToken(line, value), c.ok) << c.line;
    EXPECT_EQ(value, c.value) << c.line;
    EXPECT_EQ(line, c.rest) << c.line;
  }
}

}  // namespace
