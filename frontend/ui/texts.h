// The user-facing texts of the front end, in one place, grouped by the
// window that shows them. Texts are UTF-8; record files and data lists hold
// CP932, converted where they are read and written.
// Each group ends with its end marker; new texts of a group go before it.
#pragma once

// ---- Application start-up and exit ---------------------------------------
// ---- end of application texts

// ---- Main frame: menus, toolbar, status bar -----------------------------
// ---- end of main frame texts

// ---- Document: opening, saving and board changes ------------------------
// ---- end of document texts

// ---- Board view: game flow, clocks, game start and end ------------------
// ---- end of game flow texts

// ---- Board view: rendering and move input -------------------------------
// Pictures, palette and memory of the board view.
inline constexpr char kTextBoardBitmapFailed[] =
    "必要なビットマップファイルが読み込めません。\nbitmaps\\ 以下のファイルが壊れている可能性があります。";
inline constexpr char kTextSheetBitmapFailed[] =
    "必要なビットマップファイルが読み込めません。\nbitmaps フォルダ以下が壊れている可能性があります。";
inline constexpr char kTextPaletteFailed[] = "パレット作成に失敗しました。";
inline constexpr char kTextNoMemory[] = "メモリが確保できません";
inline constexpr char kTextNoMemoryStop[] = "メモリが確保できません。";
// Status-bar pane 2: the side to move, even game and handicap.
inline constexpr char kTextSenteToMove[] = "先手番";
inline constexpr char kTextGoteToMove[] = "後手番";
inline constexpr char kTextShitateToMove[] = "下手番";
inline constexpr char kTextUwateToMove[] = "上手番";
// Board coordinates.
inline constexpr const char* kTextFileLabels[9] = {"１", "２", "３", "４", "５",
                                                   "６", "７", "８", "９"};
inline constexpr const char* kTextRankLabels[9] = {"一", "二", "三", "四", "五",
                                                   "六", "七", "八", "九"};
// The promotion question and the foul messages of move input.
inline constexpr char kTextPromoteTitle[] = "成/不成";
inline constexpr char kTextPromoteQuestion[] = "成りますか";
inline constexpr char kTextPromoteButtons[] = "成(&Y)\n不成(&N)";
inline constexpr char kTextFoulTitle[] = "反則";
inline constexpr char kTextFoulMessage[] = "その手は指せません。";
inline constexpr char kTextFoulCountMessage[] = "その手は指せません。\n残り許容反則回数：%d回";
inline constexpr char kTextFoulButton[] = "ＯＫ";
// ---- end of rendering and input texts

// ---- Dialogs, option pages and the settings sheet -----------------------
// ---- end of dialog texts
