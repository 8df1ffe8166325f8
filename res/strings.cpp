/*
 * Holds the numbered texts in UTF-8 and finds one by scanning the table from the start.
 */
#include "res/strings.h"

const StringResource kStringTable[] = {
    {5, "情報"},
    {6, "警告"},
    {7, "確認"},
    {10, "現在の内容をテンプレートとして保存しますか？"},
    {11, "テンプレートを読み込みますか？"},
    {12, "ファイルを保存しました。"},
    {20, "編集したコメントを保存していません。\n"},
    {21, "%s\nを開きますか？"},
    {22, "新しいファイルを開きますか？"},
    {23, "ファイルを閉じてよろしいですか？"},
    {24, "終了してよろしいですか？"},
    {30, "PNGファイルではありません。"},
    {31, "CRCが一致しません。\n不正なファイルの可能性があります。"},
    {32, "メモリが十分に確保できません。"},
    {33, "ファイルの入出力でエラーが起きました。"},
    {34, "不明なエラーが発生しました。"},
    {35, "%sに保存できない文字「%s」が含まれています。"},
    {36, "このファイルには%sがzTXtかiTXtのチャンクでも書かれています。\n他のプログラムではそちらの内容が表示されることがあります。"},
    {37, "(%s バイトのテキスト: 長すぎるためここでは編集できません。保存してもそのまま残ります)"},
};

// Counted from the table, so a new row needs no change here.
const int kStringTableSize = sizeof kStringTable / sizeof kStringTable[0];

// The ids have gaps (7 is followed by 10), so an id cannot serve as an index.
const char* LoadStr(int id) {
    for (int i = 0; i < kStringTableSize; ++i)
        if (kStringTable[i].id == id) return kStringTable[i].text;
    return "";
}
