// The tokens of a ZPX file: tags, side words, piece tokens and numbers, with
// comments ("#" to the line end), bracketed records ("[" .. "]") and the
// record section ("$" .. "$") passed over.
#pragma once

class TextReader;

enum ZpxToken {
  // 0..31: a piece token, its piece code ("--" 0, "FU" 1 .. "ry" 31).
  kZpxTeban = 256,
  kZpxTebanEnd = 257,
  kZpxMochiSente = 258,
  kZpxMochiSenteEnd = 259,
  kZpxMochiGote = 260,
  kZpxMochiGoteEnd = 261,
  kZpxBan = 262,
  kZpxBanEnd = 263,
  kZpxSente = 264,
  kZpxGote = 265,
  kZpxNumber = 266,  // a decimal number: its value + 266
  kZpxEnd = -1,      // the end of the file
};

// The next known token; unknown words are passed over.
int NextZpxToken(TextReader& reader);

constexpr bool zpx_is_piece(int token) { return token >= 0 && token < 32; }
constexpr bool zpx_is_number(int token) { return token >= kZpxNumber; }
