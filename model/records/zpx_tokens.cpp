/*
 * Turns ZPX text into int tokens for tags, pieces and numbers. NextZpxToken skips blanks and
 * marked runs, read_word gathers a word and known_token classifies it; a word that fits nothing is
 * passed over. The only state is the reader's position, so each call goes on where the last one
 * stopped.
 */
#include "model/records/zpx_tokens.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "common/cp932.h"
#include "model/koma.h"
#include "model/records/csa_pieces.h"
#include "model/records/text_reader.h"

namespace {

constexpr size_t kMaxTokenBytes = 255;
constexpr int kMaxNumber = 100000000;

struct TagEntry {
  const char* text;
  int token;
};

constexpr std::array<TagEntry, 10> kTags{{
    {"<teban>", kZpxTeban},
    {"</teban>", kZpxTebanEnd},
    {"<mochi-sente>", kZpxMochiSente},
    {"</mochi-sente>", kZpxMochiSenteEnd},
    {"<mochi-gote>", kZpxMochiGote},
    {"</mochi-gote>", kZpxMochiGoteEnd},
    {"<ban>", kZpxBan},
    {"</ban>", kZpxBanEnd},
    {"sente", kZpxSente},
    {"gote", kZpxGote},
}};

bool is_white(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// "--", two letters of one case, or two letters and "*" for the promoted form.
int piece_token(const std::string& word) {
  if (word == "--") return 0;
  if (word.size() != 2 && !(word.size() == 3 && word[2] == '*')) return -1;
  bool upper = std::isupper(static_cast<unsigned char>(word[0])) && std::isupper(static_cast<unsigned char>(word[1]));
  bool lower = std::islower(static_cast<unsigned char>(word[0])) && std::islower(static_cast<unsigned char>(word[1]));
  if (!upper && !lower) return -1;
  std::string letters{static_cast<char>(std::toupper(static_cast<unsigned char>(word[0]))),
                      static_cast<char>(std::toupper(static_cast<unsigned char>(word[1])))};
  int type = CsaPieceType(letters);
  if (word.size() == 3) {
    if (!koma_can_promote(type)) return -1;
    type += 8;
  }
  // Type 1 in lower case with '*' gives 1 + 8 + 16 = 25. Type 0 is refused here because token 0
  // means an empty square.
  return type == 0 ? -1 : type + (lower ? 0x10 : 0);
}

int number_token(const std::string& word) {
  int value = 0;
  for (char c : word) {
    if (c < '0' || c > '9') return -1;
    // Capping at each digit keeps the next step at 1000000009 or less, which fits a 32-bit int
    // however many digits follow.
    value = std::min(kMaxNumber, value * 10 + (c - '0'));
  }
  return value + kZpxNumber;
}

int known_token(const std::string& word) {
  for (const auto& tag : kTags) {
    if (word == tag.text) return tag.token;
  }
  // The test is >= 0 because "--" is the valid piece token 0. A word such as "12" is no piece and
  // goes on to the number test.
  if (int piece = piece_token(word); piece >= 0) return piece;
  return number_token(word);
}

// Passes over everything up to and including `end`, a CP932 character at a
// time, so the second byte of a two-byte character never ends the run.
void skip_past(TextReader& reader, unsigned char end) {
  unsigned char c;
  while (reader.ReadChar(c) && c != end) {
    if (cp932_lead_byte(c)) reader.ReadChar(c);
  }
}

std::string read_word(TextReader& reader, unsigned char first) {
  std::string word(1, static_cast<char>(first));
  unsigned char c;
  while (word.size() < kMaxTokenBytes && reader.ReadChar(c)) {
    if (is_white(c)) break;
    // A tag may follow a word without a blank, so its '<' is put back to start the next word. With
    // the '>' rule below, "<teban>gote</teban>" splits into three words.
    if (c == '<') {
      reader.Unget(c);
      break;
    }
    word.push_back(static_cast<char>(c));
    if (c == '>' && word[0] == '<') break;
  }
  return word;
}

}  // namespace

int NextZpxToken(TextReader& reader) {
  unsigned char c;
  while (reader.ReadChar(c)) {
    // These marks count only where a word would start; inside a word read_word keeps them as
    // ordinary bytes. A run that is never closed lasts to the end of the input.
    if (c == '#') skip_past(reader, '\n');
    else if (c == '[') skip_past(reader, ']');
    else if (c == '$') skip_past(reader, '$');
    else if (!is_white(c)) {
      std::string word = read_word(reader, c);
      if (int token = known_token(word); token >= 0) return token;
    }
  }
  return kZpxEnd;
}
