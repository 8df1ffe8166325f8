/*
 * Holds the program's Japanese texts in one constant table and looks them up by number. LoadStr
 * walks the rows and hands out a pointer to the matching text, while kStringTableSize gives files
 * that see only the header the number of rows. A check done by the compiler compares the table
 * with kStringIds, so a row that is missing, extra or out of place stops the build. Nothing here
 * changes at run time, so there is no setup to do before a lookup and no text to free after it.
 */
#include "res/strings.h"

#include <iterator>

// The rows are constexpr so that the static_assert below can read them; the extern declaration in
// the header is what lets other files link to the table despite that. Each value to fill in is
// marked %s, numbers too, and the order counts: sidTemplateTooLong takes the name, then the size,
// then the limit. Some rows quote others: sidRemoveCopyHint repeats the label of sidRemoveCopies,
// and sidChangedByOther the words of sidHintSaveAs, so reword them together. Text split over
// several lines is joined by the compiler, even the % and s parted in sidOtherTextChunk.
constexpr StringResource kStringTable[] = {
    {sidAboutCaption, "情報"},
    {sidWarningCaption, "警告"},
    {sidConfirmCaption, "確認"},
    {sidAskSaveTemplate, "現在の内容をテンプレートとして保存しますか？"},
    {sidAskInsertTemplate, "テンプレートを読み込みますか？"},
    {sidFileSaved, "ファイルを保存しました。"},
    {sidUnsavedEdits, "編集したコメントを保存していません。\n"},
    {sidAskOpenDropped, "%s\nを開きますか？"},
    {sidAskOpenNew, "新しいファイルを開きますか？"},
    {sidAskCloseFile, "ファイルを閉じてよろしいですか？"},
    {sidAskQuit, "終了してよろしいですか？"},
    {sidNotPNG, "PNGファイルではありません。"},
    {sidBadCRC, "CRCが一致しません。\n不正なファイルの可能性があります。"},
    {sidNoMemory, "メモリが十分に確保できません。"},
    {sidIOError, "ファイルの入出力でエラーが起きました。"},
    {sidUnknownError, "不明なエラーが発生しました。"},
    {sidCannotEncode, "%sに保存できない文字「%s」(%s) が含まれています。"},
    {sidOtherTextChunk,
     "このファイルには%"
     "sがzTXtかiTXtのチャンクでも書かれています。\n他のプログラムではそちらの内容が表示されることが"
     "あります。"},
    {sidTooLongToEdit,
     "(%s バイトのテキスト: 長すぎるためここでは編集できません。保存してもそのまま残ります)"},
    {sidHoldsNul, "%sに PNG のテキストには使えない文字 U+0000 (NUL) が含まれています。"},
    {sidTemplateTooLong,
     "%sのテキストは %s バイトあり、テンプレートとして保存できる %s "
     "バイトを超えています。\nテンプレートは保存しませんでした。"},
    {sidTemplateNotUtf8,
     "%sのテキストを UTF-8 として読めません (設定ファイルが UTF-8 の BOM で始まっています)。"},
    {sidTemplateByte,
     "%sのテキストのバイト %s は UTF-8 の設定ファイルに書けません。\nテンプレートは保存しませんでし"
     "た。"},
    {sidTooLongNote, "(%s バイト: 編集不可、保存で残ります)"},
    {sidNotWritable, "%s に書き込めません"},
    {sidInTemplate, "テンプレートの%s"},
    {sidSettingsFile, "設定ファイル %s"},
    {sidRemoveCopyHint,
     "保存してもそのチャンクは残ります。右クリックのメニューの"
     "「このキーワードの zTXt・iTXt チャンクも削除」で、保存するときに一緒に削除できます。"},
    {sidLooksLike, "%s で書かれているようです。設定 → 文字コードで切り替えられます。"},
    {sidAskEncoding, "%s で読み直しますか？"},
    {sidRemoveCopies, "このキーワードの zTXt・iTXt チャンクも削除(&R)"},
    {sidSavedNotReread,
     "ファイルを保存しましたが、読み直せませんでした。\n画面には保存する前の内容が残っています。"},
    {sidMenuFile, "ﾌｧｲﾙ(&F)"},
    {sidMenuOpen, "PNGﾌｧｲﾙを開く(&O)..."},
    {sidMenuSave, "PNGﾌｧｲﾙを上書き保存(&S)"},
    {sidMenuSaveAs, "PNGﾌｧｲﾙに名前を付けて保存(&A)..."},
    {sidMenuClose, "PNGﾌｧｲﾙを閉じる(&C)"},
    {sidMenuSaveTemplate, "ﾃﾝﾌﾟﾚｰﾄとして保存(&T)..."},
    {sidMenuExit, "終了(&X)"},
    {sidMenuEdit, "編集(&E)"},
    {sidMenuUndo, "元に戻す(&U)"},
    {sidMenuCut, "切り取り(&T)"},
    {sidMenuCopy, "ｺﾋﾟｰ(&C)"},
    {sidMenuPaste, "貼り付け(&P)"},
    {sidMenuDelete, "削除(&D)"},
    {sidMenuSelectAll, "すべて選択(&A)"},
    {sidMenuTemplate, "ﾃﾝﾌﾟﾚｰﾄを挿入(&S)"},
    {sidMenuOptions, "設定(&O)"},
    {sidMenuBuckUp, "ﾊﾞｯｸｱｯﾌﾟを作成(&B)"},
    {sidMenuWordWrap, "右端で折り返す(&W)"},
    {sidMenuHelp, "ﾍﾙﾌﾟ(&H)"},
    {sidMenuAbout, "ﾊﾞｰｼﾞｮﾝ情報(&A)..."},
    {sidMenuOtherTexts, "その他のﾃｷｽﾄ(&L)..."},
    {sidMenuEncoding, "文字ｺｰﾄﾞ(&E)"},
    {sidMenuShiftJis, "Shift_JIS(&S)"},
    {sidMenuUtf8, "UTF-8(&U)"},
    {sidMenuLatin1, "Latin-1(&L)"},
    {sidHintOpen, "開く"},
    {sidHintSave, "上書き保存"},
    {sidHintSaveAs, "名前を付けて保存"},
    {sidHintUndo, "元に戻す"},
    {sidHintCut, "切り取り"},
    {sidHintCopy, "コピー"},
    {sidHintPaste, "貼り付け"},
    {sidHintSelectAll, "すべて選択"},
    {sidHintTemplate, "ﾃﾝﾌﾟﾚｰﾄを挿入"},
    {sidHintHelp, "ﾊﾞｰｼﾞｮﾝ情報"},
    {sidOpenTitle, "PNGﾌｧｲﾙを開く"},
    {sidSaveTitle, "PNGﾌｧｲﾙを保存"},
    {sidFileFilter, "PNG Image (*.png);;全てのﾌｧｲﾙ (*)"},
    {sidAboutText,
     "Quillet\n\nVersion %s (%s)\n\nAuthor: the Quillet developers\nURL   : %s\nContact: please "
     "write through the web page above"},
    {sidOtherTextsTitle, "その他のテキスト"},
    {sidColumnRemove, "削除"},
    {sidColumnKind, "種類"},
    {sidColumnKeyword, "キーワード"},
    {sidColumnLanguage, "言語"},
    {sidColumnTranslated, "翻訳キーワード"},
    {sidColumnCompressed, "圧縮"},
    {sidCompressedYes, "圧縮あり"},
    {sidRemoveEvery, "その他のテキストをすべて削除(&A)"},
    {sidUndoRemoval, "元に戻す(&U)"},
    {sidCloseWindow, "閉じる"},
    {sidTextTooLarge, "(展開すると %s バイトを超えるため表示しません)"},
    {sidTextDamaged, "(このチャンクは読めません: %s)"},
    {sidShownAs, "文字コード: %s"},
    {sidNoOtherTexts, "このファイルには、その他のテキストはありません。"},
    {sidMarkedNote, "(削除に印が付いています。保存すると削除されます)"},
    {sidMemoMovesNote, "%sへ移動"},
    {sidMemoMoves, "保存すると、%s のテキストは %s に移り、%s は削除されます。"},
    {sidMemoRemovesNote, "保存で削除"},
    {sidMemoRemoves, "保存すると、%s は削除されます。"},
    {sidMemoRemovesBothNote, "保存で両方削除"},
    {sidMemoRemovesBoth, "保存すると、Comment と Description の両方が削除されます。"},
    {sidAskRemoveBoth,
     "このファイルには Comment と Description "
     "の両方があります。\n保存すると両方とも削除されます。Not Use にしますか？"},
    {sidChangedByOther,
     "ほかのプログラムがファイルを変更したため、保存しませんでした。\n「名前を付けて保存」で、編集"
     "した内容を別の名前で保存できます。"},
    {sidFileCutShort,
     "ファイルが途中で切れています (%s バイトで終わり、%s バイト目からのチャンクが不完全です)。"},
    {sidBytesAfterEnd,
     "画像の終わり (IEND チャンク) の後に %s バイトの余分なデータがあります (%s バイト目から)。"},
    {sidBadChunkCRC, "%s バイト目の %s チャンクの CRC が一致しません。ファイルが壊れています。"},
    {sidBadChunkLength, "%s バイト目のチャンクの長さが不正です。ファイルが壊れています。"},
    {sidListReadable, "読み取れるテキストは「quillet-cli show --all ファイル名」で一覧できます。"},
    {sidMenuPreview, "画像を表示(&I)"},
    {sidMenuNext, "次のPNGファイル(&N)"},
    {sidMenuPrevious, "前のPNGファイル(&P)"},
    {sidAskOpenNext, "次のファイルを開きますか？"},
    {sidAskOpenPrevious, "前のファイルを開きますか？"},
    {sidPreviewLoading, "画像を読み込んでいます…"},
    {sidPreviewUndecodable, "この画像は表示できません。\n(%s)"},
    {sidPreviewTooLarge, "画像が大きすぎるため表示しません。\n(%s × %s ピクセル)"},
    {sidHintNext, "次のPNGファイル"},
    {sidHintPrevious, "前のPNGファイル"},
    {sidMenuAutoEncoding, "自動(&A)"},
    {sidMenuStandardForm, "標準の形式で書き込む(iTXt)(&T)"},
    {sidMenuRecode, "すべてのﾃｷｽﾄを書き直す(&R)"},
    {sidReadFrom, "%s チャンクから %s として読み込みました。"},
    {sidNotWhole, "%s では読めないバイトがあります。文字化けしているかもしれません。"},
    {sidCopiesDiffer, "このキーワードの別のチャンクには違うテキストがあります。"},
    {sidRecodeNothing, "書き直すテキストはありません。どのテキストも選んだ形式で書かれています。"},
    {sidRecodePending, "保存すると、選んだ形式で書き直します。"},
    {sidMenuLanguage, "言語 (Language)(&G)"},
    {sidMenuJapanese, "日本語 (Japanese)(&J)"},
    {sidMenuEnglish, "English(&E)"},
    {sidMenuDesktopLanguage, "デスクトップに合わせる(&D)"},
    {sidLanguageAtRestart, "言語は次に Quillet を起動したときから切り替わります。"},
};

// The header declares the array without a bound, so std::size does not work on it elsewhere and
// loops there need this count. It is taken from the array itself and follows when a row is added.
const int kStringTableSize = static_cast<int>(std::size(kStringTable));

namespace {

// Row i holds the text of the i-th id: each id has exactly one row, and the rows ascend.
constexpr bool RowsFollowTheIds() {
    // The sizes are compared first because the loop below runs over the ids alone: an extra row at
    // the end of the table would never be looked at. It also keeps the index inside both arrays.
    if (std::size(kStringTable) != std::size(kStringIds)) return false;
    // Compares by position, so two swapped rows fail even though both ids are present: with rows 0
    // and 1 exchanged, i = 0 already finds the wrong id.
    for (std::size_t i = 0; i < std::size(kStringIds); ++i)
        if (kStringTable[i].id != kStringIds[i]) return false;
    return true;
}
// A new id therefore needs its row added here at the same position as in kStringIds, or this file
// does not compile.
static_assert(RowsFollowTheIds(), "the table needs one row per string id, in the ids' order");

}  // namespace

// The pointer returned is to a string literal, so it stays valid for the whole run and must not be
// freed or written to.
const char* LoadStr(int id) {
    // Searches by id instead of using the number as an index, so a number outside the table is
    // harmless and gaps between the ids would not matter.
    for (const StringResource& row : kStringTable)
        if (row.id == id) return row.text;
    // Not null, unlike LoadEnglishStr, so a caller can use the result as a string without testing
    // it first.
    return "";
}
