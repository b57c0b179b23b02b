/*
 * Translates a move's notation into wave numbers in one pass from left to right. A shared
 * Characters cursor is handed from step to step, each taking its own characters, so side,
 * destination and piece must be read in that order. Failure in any of these three gives an empty
 * list; in the words after them, unknown characters are skipped. For example, ▲７六歩 in an even game
 * gives 61, 154, 76.
 */
#include "frontend/sound/wave_reading.h"

#include <optional>

#include "frontend/sound/wave_numbers.h"

namespace {

struct Word {
  std::string_view text;
  int wave;
};

constexpr Word kPieces[] = {{"玉", 66}, {"飛", 67}, {"角", 69}, {"金", 70}, {"銀", 71},
                            {"桂", 72}, {"香", 74}, {"歩", 76}, {"龍", 77}, {"竜", 77},
                            {"馬", 78}, {"全", 79}, {"圭", 80}, {"杏", 81}, {"と", 83}};
// 成銀, 成桂, 成香 are read as one word.
constexpr Word kPromotedPieces[] = {{"銀", 79}, {"桂", 80}, {"香", 81}};
// 成 here follows the piece and means that it promotes; before the piece it is handled by
// piece_wave.
constexpr Word kModifiers[] = {{"引", 92}, {"右", 89}, {"寄", 93}, {"行", 196}, {"左", 90},
                               {"上", 91}, {"成", 86}, {"打", 88}, {"直", 94}};
constexpr std::string_view kFiles[] = {"１", "２", "３", "４", "５", "６", "７", "８", "９"};
constexpr std::string_view kRanks[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九"};
constexpr int kWaveNotPromoted = 87;  // 不成

template <typename Table>
std::optional<int> find_word(const Table& table, std::string_view character) {
  for (const auto& word : table) {
    if (word.text == character) return word.wave;
  }
  return std::nullopt;
}

// Returns the position counted from 1, so that 0 can mean not found.
template <size_t N>
int index_of(const std::string_view (&table)[N], std::string_view character) {
  for (size_t i = 0; i < N; ++i) {
    if (table[i] == character) return static_cast<int>(i) + 1;
  }
  return 0;
}

// Walks the text one UTF-8 character at a time.
class Characters {
 public:
  explicit Characters(std::string_view text) : text_(text) {}
  // The first byte gives the length: 0xE9 starts a 3-byte character. At the end the result is
  // empty, so Next no longer advances, and substr shortens a character that is cut off.
  std::string_view Peek() const {
    if (position_ >= text_.size()) return {};
    auto lead = static_cast<unsigned char>(text_[position_]);
    size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    return text_.substr(position_, length);
  }
  std::string_view Next() {
    std::string_view character = Peek();
    position_ += character.size();
    return character;
  }
  bool AtEnd() const { return position_ >= text_.size() || text_[position_] == '\0'; }

 private:
  std::string_view text_;
  size_t position_ = 0;
};

std::optional<int> side_wave(std::string_view mark, int teaiwari) {
  const bool handicap = teaiwari != 0 && teaiwari != 0x400;
  // Numbers 61 to 64 follow the same order as sides 0 to 3 of extra_minute_waves.
  if (mark == "▲") return handicap ? 64 : 61;
  if (mark == "△") return handicap ? 63 : 62;
  return std::nullopt;
}

std::optional<int> destination_wave(Characters& text) {
  std::string_view first = text.Next();
  if (first == "同") {
    // The full-width space that may pad 同 must be consumed, or it would be taken for the piece.
    if (text.Peek() == "　") text.Next();
    return kWaveSameSquare;
  }
  int file = index_of(kFiles, first);
  // The rank is taken even when the file was not found; the check below then rejects both cases
  // together.
  int rank = index_of(kRanks, text.Next());
  if (file == 0 || rank == 0) return std::nullopt;
  return square_wave(file, rank);
}

std::optional<int> piece_wave(Characters& text) {
  std::string_view first = text.Next();
  // 成銀 gives 79, the same wave as the single character 全, while 銀成 gives 71 here and 86 later as a
  // modifier.
  if (first == "成") return find_word(kPromotedPieces, text.Next());
  return find_word(kPieces, first);
}

}  // namespace

std::vector<int> move_reading_waves(std::string_view notation, int teaiwari) {
  Characters text(notation);
  std::optional<int> side = side_wave(text.Next(), teaiwari);
  if (!side) return {};
  std::optional<int> destination = destination_wave(text);
  if (!destination) return {};
  std::optional<int> piece = piece_wave(text);
  if (!piece) return {};

  std::vector<int> waves = {*side, *destination, *piece};
  // Each pass consumes at least one byte, so the loop ends even when no word is recognised.
  while (!text.AtEnd() && static_cast<int>(waves.size()) < kMaxReadingWaves) {
    std::string_view character = text.Next();
    if (character == "不") {
      // 成 is consumed along with 不; left in place, it would add wave 86 after 87.
      if (text.Peek() == "成") text.Next();
      waves.push_back(kWaveNotPromoted);
    } else if (std::optional<int> wave = find_word(kModifiers, character)) {
      waves.push_back(*wave);
    }
  }
  return waves;
}
