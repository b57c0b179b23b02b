// The command ids of the menu, the toolbar and the accelerators. The frame
// routes a command to the board view first, then to the document, then to
// the application, as a document-view program does; the update rules that
// enable and check each command are in the command table (frontend/app).
#pragma once

enum CommandId : int {
  // File
  kCmdStartMenu = 57600,        // スタートメニュー (Ctrl+N; document, then application)
  kCmdFileOpen = 57601,         // 棋譜を開く (Ctrl+O)
  kCmdFileSave = 57603,         // 棋譜の保存 (Ctrl+S)
  kCmdSavePosition = 32847,     // 局面保存
  kCmdPrint = 57607,            // 棋譜印刷 (Ctrl+P)
  kCmdPrintDirect = 57608,      // direct print (no menu item)
  kCmdPrintPreview = 57609,     // 印刷ﾌﾟﾚﾋﾞｭｰ
  kCmdPrintSetup = 57606,       // ﾌﾟﾘﾝﾀの設定
  kCmdSettings = 32784,         // 各種設定
  kCmdRecentFirst = 57616,      // the four recent files, 57616..57619
  kCmdRecentLast = 57619,
  kCmdAppExit = 57665,          // ｱﾌﾟﾘｹｰｼｮﾝの終了
  // Game
  kCmdCertification = 32782,    // 棋力認定
  kCmdNormalGame = 32771,       // 通常対局
  kCmdSuspend = 32832,          // 中断
  kCmdResume = 32833,           // 再開
  kCmdMatta = 32790,            // 待った
  kCmdResign = 32791,           // 投了
  kCmdHint = 32792,             // ヒント
  // View
  kCmdToolBar = 59392,          // ﾂｰﾙ ﾊﾞｰ
  kCmdStatusBar = 59393,        // ｽﾃｰﾀｽ ﾊﾞｰ
  kCmdRecordWindow = 32785,     // 棋譜ウィンドウ
  kCmdArrangeWindows = 32831,   // ウィンドウ再配置
  kCmdReverseBoard = 32786,     // 盤面を逆向きにする
  kCmdRecordFirst = 32793,      // 棋譜先頭
  kCmdReplayBackward = 32794,   // 巻き戻し
  kCmdRecordPrev = 32795,       // 前
  kCmdReplayStop = 32796,       // 停止
  kCmdRecordNext = 32797,       // 次
  kCmdReplayForward = 32798,    // 早送り
  kCmdRecordLast = 32799,       // 棋譜最後
  // Help
  kCmdHelpManual = 32852,       // オンラインマニュアル
  kCmdAbout = 57664,            // バージョン情報
  kCmdPublisherPage = 32853,    // BrannicWEBページ
  kCmdDeveloperPage = 32854,    // OstrelWEBページ
  // Bound to handlers but in no menu, toolbar or accelerator.
  kCmdEndEdit = 32789,          // 編集終了
  kCmdDojo = 32773,             // 道場破り
  kCmdTaisenTsume = 32776,      // 対戦詰将棋
  kCmdTsumeAnswer = 32787,      // 詰将棋解答
  kCmdTsume = 32788,            // 詰将棋
  kCmdTsumeNoInit = 32843,      // 詰将棋～盤面未初期化
  kCmdHirate = 32809,           // 平手
  kCmdKyouOchi = 32816,         // 香落ち
  kCmdKakuOchi = 32810,         // 角落ち
  kCmdHishaOchi = 32811,        // 飛車落ち
  kCmdHiKyouOchi = 32812,       // 飛香落ち
  kCmdNimaiOchi = 32813,        // 二枚落ち
  kCmdYonmaiOchi = 32814,       // 四枚落ち
  kCmdRokumaiOchi = 32815,      // 六枚落ち
  kCmdKatagyoku = 32817,        // 片玉
  kCmdBoardToHand0 = 32848,     // 盤→先手駒台
  kCmdBoardToHand1 = 32849,     // 盤→後手駒台
  kCmdHand0ToHand1 = 32850,     // 先手駒台→後手駒台
  kCmdHand1ToHand0 = 32851,     // 後手駒台→先手駒台
  kCmdToggleTeban = 32827,      // 逆の手番
  kCmdFlipSides = 32828,        // 先後反転
  kCmdShortThink = 32844,       // 短手数用思考
  kCmdLongThink = 32845,        // 長手数用思考
};

// What the update rule of a command says: enabled, and checked for the
// commands that show a check mark.
struct CommandState {
  bool enabled = true;
  bool checked = false;
};

// A receiver of commands in the routing chain (view, document, application).
class CommandTarget {
 public:
  virtual ~CommandTarget() = default;
  // Runs the command; false when this target has no handler for it.
  virtual bool OnCommand(int id) = 0;
};
