// The fixed words of the KIF format: diagram cells, handicap lines, the side
// labels of even and handicap games, hand numerals, and the piece and square
// words the move lines use. Text is UTF-8; the reader compares the CP932 form.
#pragma once

#include <string>
#include <string_view>

// The three-byte diagram cell of a piece code 0..31 (" 歩", "v歩", " ・").
std::string KifDiagramCell(int code);

// "手合割：平手　　" and the others, or nullptr for a word that is not named.
const char* KifTeaiwariLine(int teaiwari);

// The handicap word a 手合割 text names (compared as a prefix of the CP932
// text after the label), or -1.
int KifTeaiwariOf(std::string_view cp932);

// Side labels: 先手 / 後手 for the even game and the mate problem, 下手 /
// 上手 for every other handicap word.
bool KifUsesSenteGote(int teaiwari);
const char* KifSideLabel(int teaiwari, int side);

// The numeral of a hand count: "一".."十", and "十" followed by the numeral
// of count - 10 above ten.
std::string KifCountNumeral(int count);

// The value 1..9 of a kanji numeral "一".."九" or a full-width digit
// "１".."９" at the start of the CP932 text, 0 otherwise (two bytes).
int ParseSquareNumeral(std::string_view cp932);

// The value 1..10 of a kanji numeral "一".."十" at the start of the CP932
// text, 0 otherwise.
int ParseKanjiNumeral(std::string_view cp932);

// The piece type named at the start of the CP932 text: "・" 0, "歩" .. "龍",
// with "王", "竜" and the two-kanji "成香", "成桂", "成銀"; returns the bytes
// used (2 or 4), or 0 with type -1.
int ParsePieceKanji(std::string_view cp932, int& type);
