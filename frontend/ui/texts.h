// The user-facing texts of the front end, in one place, grouped by the
// window that shows them. Texts are UTF-8; record files and data lists hold
// CP932, converted where they are read and written.
// Each group ends with its end marker; new texts of a group go before it.
#pragma once

// ---- Application start-up and exit ---------------------------------------
// The application's title: the settings are kept under it, and the main
// window carries it.
inline constexpr char kAppTitle[] = "Korvane２VeskTarnel";
// The memory and disk warning: physical memory and free space in MB.
inline constexpr char kLowResourcesFormat[] =
    "最低動作保証：物理メモリ:32MB以上、システムドライブの空き:50MB以上\n"
    "推奨動作保証：物理メモリ:48MB以上、システムドライブの空き:80MB以上\n"
    "環境検出結果：物理メモリ:%dMB、システムドライブの空き:%dMB\n\n"
    "ご使用になっている環境は、最低動作保証環境を満たしていない可能性があります。\n"
    "このままお使いになる場合、動作が不安定になり、強制終了をする場合があります。\n"
    "ハードディスク中の余計なファイルを削除したり、ハードディスクや物理メモリの増設を行うことをお勧めします。\n\n"
    "このまま実行を続けますか？";
inline constexpr char kNoInstallFolderText[] =
    "Korvaneのインストールフォルダが取得できません。アクセス権限のない場所にインストールされていませんか？";
inline constexpr char kNoSoundDeviceText[] =
    "サウンドカードを認識できませんでした。\n駒音・読み上げ・秒読みなどの音声は出力されません。";
inline constexpr char kSoundMemoryText[] =
    "音声用メモリの確保に失敗しました。\n(1)音声ファイルが壊れている\n(2)メモリが足りない\n"
    "(3)システムが不安定\nのいずれかだと考えられます。";
// The manual page below the install folder.
inline constexpr char kManualPage[] = "html/kv2VHelp.html";
// ---- end of application texts

// ---- Main frame: menus, toolbar, status bar -----------------------------
// Menu bar popups.
inline constexpr char kMenuFile[] = "ﾌｧｲﾙ(&F)";
inline constexpr char kMenuGame[] = "対局(&G)";
inline constexpr char kMenuView[] = "表示(&V)";
inline constexpr char kMenuReplay[] = "棋譜再生";
inline constexpr char kMenuHelp[] = "ヘルプ(&H)";
// The recent-file entry shown while the list is empty.
inline constexpr char kMenuNoRecentFile[] = "最近使ったﾌｧｲﾙ";
// Status bar panes 1 to 3 at start; pane 3 is emptied at once.
inline constexpr char kPaneModeInitial[] = "閲覧モード";
inline constexpr char kPaneSideInitial[] = "先手番";
inline constexpr char kPaneThinkingInitial[] = "思考中........";
inline constexpr char kPaneReady[] = "レディ";
inline constexpr char kToolBarTitle[] = "ツール バー";
// A command's menu caption and its tool tip (the toolbar's and the status
// bar's fly-by text).
struct CommandCaption {
  int id;
  const char* menu;
  const char* tip;
};
inline constexpr CommandCaption kCommandCaptions[] = {
    {57600, "スタートメニュー(&N)", "スタートメニューを開きます"},
    {57601, "棋譜を開く(&O)...", "棋譜ファイルを開きます"},
    {57603, "棋譜の保存(&S)...", "棋譜をファイルに保存します"},
    {32847, "局面保存(&K)...", "現在の局面だけをファイルに保存します"},
    {57607, "棋譜印刷(&P)...", "棋譜を印刷します"},
    {57609, "印刷ﾌﾟﾚﾋﾞｭｰ(&V)", "印刷の仕上がりを表示します"},
    {57606, "ﾌﾟﾘﾝﾀの設定(&R)...", "プリンタと印刷の設定を変更します"},
    {32784, "各種設定(&E)...", "各種の設定を変更します"},
    {57665, "ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)", "アプリケーションを終了します"},
    {32782, "棋力認定(&C)...", "棋力認定を受けます"},
    {32771, "通常対局(&G)...", "コンピュータと対局します"},
    {32832, "中断(&S)", "対局を中断します"},
    {32833, "再開(&R)", "中断した対局を再開します"},
    {32790, "待った(&M)", "一手戻します"},
    {32791, "投了(&T)", "投了します"},
    {32792, "ヒント(&H)", "コンピュータの推薦手を表示します"},
    {59392, "ﾂｰﾙ ﾊﾞｰ(&T)", "ツール バーの表示/非表示を切り替えます"},
    {59393, "ｽﾃｰﾀｽ ﾊﾞｰ(&S)", "ステータス バーの表示/非表示を切り替えます"},
    {32785, "棋譜ウィンドウ(&K)", "棋譜ウィンドウの表示/非表示を切り替えます"},
    {32831, "ウィンドウ再配置(&A)", "ツール バーと棋譜ウィンドウを元の位置に戻します"},
    {32786, "盤面を逆向きにする(&R)", "盤面を逆向きに表示します"},
    {32793, "棋譜先頭", "棋譜の先頭へ"},
    {32794, "巻き戻し", "棋譜を巻き戻し再生します"},
    {32795, "前", "一手前へ"},
    {32796, "停止", "棋譜再生を停止します"},
    {32797, "次", "一手先へ"},
    {32798, "早送り", "棋譜を早送り再生します"},
    {32799, "棋譜最後", "棋譜の最後へ"},
    {32852, "オンラインマニュアル(&H)", "操作説明を表示します"},
    {57664, "Korvane２Veskのﾊﾞｰｼﾞｮﾝ情報(&V)...", "プログラムの情報を表示します"},
    {32853, "BrannicWEBページ(&M)...", "BrannicのWEBページを開きます"},
    {32854, "OstrelWEBページ(&R)...", "OstrelのWEBページを開きます"},
};
// ---- end of main frame texts

// ---- Document: opening, saving and board changes ------------------------
// ---- end of document texts

// ---- Board view: game flow, clocks, game start and end ------------------
// ---- end of game flow texts

// ---- Board view: rendering and move input -------------------------------
// ---- end of rendering and input texts

// ---- Dialogs, option pages and the settings sheet -----------------------
// ---- end of dialog texts
