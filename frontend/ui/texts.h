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
inline constexpr char kTextUntitled[] = "無題";
inline constexpr char kTextSaveChangesFormat[] = "%1 への変更を保存しますか?";  // %1: the record's name
inline constexpr char kTextMenuRefused[] = "現在のモードでは、メニューを開けません";
inline constexpr char kTextOpenOnlyBrowsing[] = "棋譜を読み込めるのは、棋譜閲覧/盤面編集状態時のみです";
inline constexpr char kTextOpenUnsupported[] =
    "指定されたファイルの形式には対応していません。\nファイルが壊れているか、拡張子が間違っている可能性があります。";
inline constexpr char kTextSaveBadExtension[] =
    "指定された拡張子で保存することはできません。\n必ず、kif/csa のどちらかの拡張子を指定してください。";
// A save that failed for another reason than the extension: the file, then the reason.
inline constexpr char kTextSaveFailedFormat[] = "%s に保存できませんでした。\n%s\n元のファイルはそのまま残っています。";
inline constexpr char kTextSaveReasonDenied[] = "書き込みが許可されていません。";
inline constexpr char kTextSaveReasonNoSpace[] = "ディスクの空き容量が足りません。";
inline constexpr char kTextSaveReasonNoFolder[] = "保存先のフォルダがありません。";
inline constexpr char kTextSaveReasonOtherFormat[] = "書き込み中にエラーが起きました（%s）。";
inline constexpr char kTextFiltersKifFirst[] = "柿木形式(*.kif)|*.kif|ＣＳＡ形式(*.csa)|*.csa|";
inline constexpr char kTextFiltersCsaFirst[] = "ＣＳＡ形式(*.csa)|*.csa|柿木形式(*.kif)|*.kif|";
inline constexpr char kTextFiltersOpenTail[] = "Korvane(Ver1)形式(*.kvs)|*.kvs|全ての棋譜形式(*.*)|*.*||";
inline constexpr char kTextBoardChangeTitle[] = "盤面変更";
inline constexpr char kTextBoardChangeText[] = "盤面を変更する場合は、棋譜が消去されます。\nよろしいですか。";
inline constexpr char kTextBoardChangeButtonsSave[] = "消去(&C)\nｷｬﾝｾﾙ\n棋譜保存(&S)";
inline constexpr char kTextBoardChangeButtons[] = "消去(&C)\nｷｬﾝｾﾙ";
inline constexpr char kTextNewRecordTitle[] = "棋譜保存";
inline constexpr char kTextNewRecordText[] = "現在の棋譜は消去されます。\n消去前に保存しますか。";
inline constexpr char kTextNewRecordButtons[] = "保存(&S)\n保存しない(&N)";
// ---- end of document texts

// ---- Board view: game flow, clocks, game start and end ------------------
// Mode texts of status-bar pane 1, by the mode nibble.
inline constexpr const char* kTextModeNames[4] = {"棋譜閲覧", "盤面編集", "対局", "詰将棋"};
inline constexpr char kTextModeTaisenTsume[] = "対戦詰";
inline constexpr char kTextModeNintei[] = "棋力認定";
inline constexpr char kTextThinking[] = "思考中...";
inline constexpr char kTextNoMatta[] = "待ったには未対応です";
inline constexpr char kTextNoChudan[] = "中断には未対応です";
inline constexpr char kTextUnsupportedAction[] = "未対応の動作をしました。";
inline constexpr char kTextOute[] = "王手です";
inline constexpr char kTextTaisenTsumeTitle[] = "対戦詰将棋";
inline constexpr char kTextTaisenTsumeDemand[] = "王手をしてください";
inline constexpr char kTextOkButton[] = "ＯＫ";
inline constexpr char kTextHintMoveFormat[] = "コンピュータの推薦手：%s";
inline constexpr char kTextHintResign[] = "コンピュータの推薦手：あきらめましょう";
inline constexpr char kTextHintWinning[] = "コンピュータの推薦手：勝っていますよ";
inline constexpr char kTextHintUnknown[] = "コンピュータの推薦手：？";
// Game start and end.
inline constexpr char kTextComputerName[] = "Korvane２";
inline constexpr char kTextInvalidPosition[] = "局面が不正です";
inline constexpr char kTextHumanToFront[] = "人間側を手前に表示しますか";
inline constexpr char kTextSente[] = "先手";
inline constexpr char kTextGote[] = "後手";
inline constexpr char kTextShitate[] = "下手";
inline constexpr char kTextUwate[] = "上手";
// Side names by player type: human, computer, remote opponent.
inline constexpr const char* kTextPlayerTypeNames[3] = {"あなた", "コンピュータ", "通信相手"};
inline constexpr char kTextWinsSuffix[] = "の勝ちです。";
inline constexpr char kTextDraw[] = "引き分けです。";
inline constexpr char kTextLevelUpFormat[] =
    "レベルアップ！\n規定の条件を満たしましたので、\n次回からレベル%dを選択することができます";
// Reasons of a game end.
inline constexpr char kTextEndResign[] = "投了です。";
inline constexpr char kTextEndTimeUp[] = "時間切れです。";
inline constexpr char kTextEndFoul[] = "反則です。";
inline constexpr char kTextEndMate[] = "詰みです。";
inline constexpr char kTextEndRepetition[] = "千日手です。";
inline constexpr char kTextEndImpasse[] = "持将棋です。";
inline constexpr char kTextEndPerpetualCheck[] = "連続王手の千日手です。";
inline constexpr char kTextEndMoveLimit[] = "手数オーバーです。";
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
// Record window.
inline constexpr char kRecordWindowCaption[] = "棋譜";
inline constexpr char kRecordLineFailed[] =
    "棋譜ウィンドウに行を追加できません。メモリが足りない可能性があります。\n"
    "対局はそのまま続けられますが、棋譜ウィンドウの表示は不完全です。";
// Small game dialogs.
inline constexpr char kSpeedCaption[] = "速度計測";
inline constexpr char kSpeedText[] =
    "道場破りの設定のために、\nコンピュータの速度を測定しています。\n\n"
    "計測には最大で30秒ほどかかりますので、\nしばらくお待ちください。";
inline constexpr char kSpeedTimedOut[] =
    "コンピュータの速度を測定できませんでした。\n速度の設定は変更されていません。";
inline constexpr char kCourseCaption[] = "棋力認定";
inline constexpr char kCourseChoice0[] = "序・中盤（次の一手・三択形式）";
inline constexpr char kCourseChoice1[] = "終盤（実戦形式）";
inline constexpr char kCourseStart[] = "認定検査開始";
inline constexpr char kCancelButton[] = "ｷｬﾝｾﾙ";
inline constexpr char kOkButton[] = "OK";
inline constexpr char kNormalGameCaption[] = "通常対局";
inline constexpr char kNormalGameLevelLabel[] = "コンピュータレベル(&L)：";
inline constexpr char kNormalGameFirst[] = "先手番(&S)";
inline constexpr char kNormalGameSecond[] = "後手番(&G)";
inline constexpr const char* LevelNames[7] = {
    "レベル０(初心者用)", "レベル１(弱)", "レベル２", "レベル３",
    "レベル４", "レベル５(強)", "レベル６(最強)"};
inline constexpr char kCommentCaption[] = "解説";
inline constexpr char kCommentEvaluation[] = "評価：";
inline constexpr char kCommentChoice[] = "選択：";
inline constexpr char kQuestionCaption[] = "棋力認定問題（序・中盤）";
inline constexpr char kQuestionTitleDefault[] = "図は、△まで";
inline constexpr char kQuestionAnswer[] = "これだっ！";
inline constexpr char kAboutCaption[] = "バージョン情報";
inline constexpr char kAboutProduct[] = "Korvane２";
inline constexpr char kAboutVersion[] = "Version: 1.01";
inline constexpr char kAboutSystemGroup[] = "システム";
inline constexpr char kAboutOsLabel[] = "ＯＳ：";
inline constexpr char kAboutMemoryLabel[] = "メモリ：";
// Option pages and the settings sheet.
inline constexpr char kSheetCaption[] = "各種設定";
inline constexpr char kPageSound[] = "音声";
inline constexpr char kPageDesign[] = "デザイン";
inline constexpr char kPageComputer[] = "コンピュータ";
inline constexpr char kPageOther[] = "その他";
inline constexpr char kPageUser[] = "ユーザーの情報";
inline constexpr char kSoundByoyomi[] = "秒読み";
inline constexpr char kSoundGreeting[] = "挨拶";
inline constexpr char kSoundKoma[] = "駒音";
inline constexpr char kSoundReadReplay[] = "棋譜再生時読み上げ";
inline constexpr char kSoundOn[] = "音声を使用";
inline constexpr char kSoundReadMoves[] = "読み上げ";
inline constexpr char kSoundWaitReading[] = "読み上げ終了を待つ";
inline constexpr char kDesignBackground[] = "背景：";
inline constexpr char kDesignPieces[] = "駒：";
inline constexpr char kComputerPonder[] = "先読み機能";
inline constexpr char kComputerBook[] = "使用する定跡：";
inline constexpr const char* kComputerBookItems[4] = {"使用しない", "定跡（小）", "定跡（中）",
                                                      "定跡（大）"};
inline constexpr char kComputerSpeed[] = "コンピュータ速度（道場破り用）：";
inline constexpr char kComputerRemeasure[] = "再測定";
inline constexpr char kComputerStrategy[] = "好みの戦形：";
inline constexpr const char* kComputerStrategyItems[3] = {"おまかせ", "居飛車", "振り飛車"};
inline constexpr char kComputerMemory[] = "詰将棋用メモリサイズ：";
inline constexpr char kComputerMemoryUnit[] = "MB";
inline constexpr char kComputerMemoryRange[] = "( 8 ～ %d MB)";
inline constexpr char kOtherHint[] = "ヒントのレベル：";
inline constexpr const char* kOtherHintItems[3] = {"短慮", "普通", "熟慮"};
inline constexpr char kOtherReplay[] = "棋譜再生速度：";
inline constexpr char kOtherFast[] = "速い";
inline constexpr char kOtherSlow[] = "遅い";
inline constexpr char kOtherAnnounceCheck[] = "王手を告げる";
inline constexpr char kOtherShowMovable[] = "駒を動かせる場所を表示";
inline constexpr char kUserName[] = "名前：";
inline constexpr char kNotUnsignedNumber[] = "正の整数を入力してください。";
inline constexpr char kNumberOutOfRange[] = "%1 から %2 までの整数を入力してください。";
// Palette statics, problem select and start menu.
inline constexpr char kBackgroundImageFailed[] =
    "背景画像を読み込めません。bitmaps フォルダ以下か、設定ファイルが壊れている可能性があります。";
inline constexpr char kProblemNotSelectable[] = "その問題は選択できません";
inline constexpr char kProblemSelectCaption[] = "問題選択";
inline constexpr char kProblemSelectInstruction[] = "下のボタンから問題を選択してください";
inline constexpr char kProblemSelectReset[] = "リセット(&R)";
inline constexpr char kProblemSelectEnd[] = "終了(&Q)";
inline constexpr char kProblemSelectResetQuestion[] =
    "初期状態（１問も解いていない状態）に戻します。よろしいですか。";
inline constexpr char kStartMenuCaption[] = "Korvane２Vesk②Tarnel";
// ---- end of dialog texts

// ---- Board view: record navigation, printing and certification ----------
inline constexpr char kTextNinteiUnreadable[] =
    "棋力認定データファイルを読み込めません。nintei フォルダ以下が壊れている可能性があります。";
// The question's caption: this, the opponent's last move, then kTextNinteiQuestionTail.
inline constexpr char kTextNinteiQuestionHead[] = "図は、△";
inline constexpr char kTextNinteiQuestionTail[] = "まで\n";
inline constexpr char kTextNinteiCorrect[] = "正解！";
inline constexpr char kTextNinteiWrong[] = "不正解";
// The grid's cell labels, with the problem's number 1-81.
inline constexpr char kTextNinteiCellFormat[] = "#%d\n\n";
// The grid's picture below the install folder, by course.
inline constexpr char kNinteiGridPictureFormat[] = "%sbitmaps/nintei%d.bmp";
inline constexpr char kNinteiChoiceFolder[] = "nintei/jochuban/";
inline constexpr char kNinteiEndgameFolder[] = "nintei/shuban/";
// ---- end of navigation, printing and certification texts

// ---- The computer player's conditions, shown for the computer thread -----
inline constexpr const char* kThreadCreateFailedText =
    "コンピュータ用スレッドの作成に失敗しました。メモリが足りないか、システムが不安定だと考えられます。";
inline constexpr const char* kBookNoMemoryText = "メモリ不足で定跡ファイルが読み込めません";
inline constexpr const char* kStrategyDataMissingText =
    "コンピュータ思考に必要なファイルが見つかりません。\ndata フォルダ以下が壊れていると考えられます。\n"
    "直ちにゲームを終了してください。";
inline constexpr const char* kPostFailedText = "ウィンドウメッセージを送信できません。\nシステムが不安定です。";
// ---- end of computer player texts
