<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name></name>
    <message id="5">
        <source>情報</source>
        <translation>Information</translation>
    </message>
    <message id="6">
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message id="7">
        <source>確認</source>
        <translation>Confirm</translation>
    </message>
    <message id="10">
        <source>現在の内容をテンプレートとして保存しますか？</source>
        <translation>Save the present contents as the template?</translation>
    </message>
    <message id="11">
        <source>テンプレートを読み込みますか？</source>
        <translation>Insert the template?</translation>
    </message>
    <message id="12">
        <source>ファイルを保存しました。</source>
        <translation>The file was saved.</translation>
    </message>
    <message id="20">
        <source>編集したコメントを保存していません。
</source>
        <translation>The edits have not been saved.
</translation>
    </message>
    <message id="21">
        <source>%s
を開きますか？</source>
        <translation>Open
%s?</translation>
    </message>
    <message id="22">
        <source>新しいファイルを開きますか？</source>
        <translation>Open a new file?</translation>
    </message>
    <message id="23">
        <source>ファイルを閉じてよろしいですか？</source>
        <translation>Close the file?</translation>
    </message>
    <message id="24">
        <source>終了してよろしいですか？</source>
        <translation>Quit Quillet?</translation>
    </message>
    <message id="30">
        <source>PNGファイルではありません。</source>
        <translation>This is not a PNG file.</translation>
    </message>
    <message id="31">
        <source>CRCが一致しません。
不正なファイルの可能性があります。</source>
        <translation>The CRC does not match.
The file may be damaged.</translation>
    </message>
    <message id="32">
        <source>メモリが十分に確保できません。</source>
        <translation>There is not enough memory.</translation>
    </message>
    <message id="33">
        <source>ファイルの入出力でエラーが起きました。</source>
        <translation>An error occurred while reading or writing the file.</translation>
    </message>
    <message id="34">
        <source>不明なエラーが発生しました。</source>
        <translation>An unknown error occurred.</translation>
    </message>
    <message id="35">
        <source>%sに保存できない文字「%s」(%s) が含まれています。</source>
        <translation>%s holds the character “%s” (%s), which cannot be saved.</translation>
    </message>
    <message id="36">
        <source>このファイルには%sがzTXtかiTXtのチャンクでも書かれています。
他のプログラムではそちらの内容が表示されることがあります。</source>
        <translation>This file also has %s written in a zTXt or iTXt chunk.
Other programs may show that text instead.</translation>
    </message>
    <message id="37">
        <source>(%s バイトのテキスト: 長すぎるためここでは編集できません。保存してもそのまま残ります)</source>
        <translation>(A text of %s bytes: too long to edit here. Saving keeps it as it is.)</translation>
    </message>
    <message id="38">
        <source>%sに PNG のテキストには使えない文字 U+0000 (NUL) が含まれています。</source>
        <translation>%s holds the character U+0000 (NUL), which a PNG text cannot hold.</translation>
    </message>
    <message id="39">
        <source>%sのテキストは %s バイトあり、テンプレートとして保存できる %s バイトを超えています。
テンプレートは保存しませんでした。</source>
        <translation>The text of %s is %s bytes long, more than the %s bytes a template can keep.
The template was not saved.</translation>
    </message>
    <message id="40">
        <source>%sのテキストを UTF-8 として読めません (設定ファイルが UTF-8 の BOM で始まっています)。</source>
        <translation>The text of %s cannot be read as UTF-8 (the settings file starts with a UTF-8 byte-order mark).</translation>
    </message>
    <message id="41">
        <source>%sのテキストのバイト %s は UTF-8 の設定ファイルに書けません。
テンプレートは保存しませんでした。</source>
        <translation>The text of %s holds byte %s, which cannot be written to a UTF-8 settings file.
The template was not saved.</translation>
    </message>
    <message id="42">
        <source>(%s バイト: 編集不可、保存で残ります)</source>
        <translation>(%s bytes: not editable, kept on save)</translation>
    </message>
    <message id="43">
        <source>%s に書き込めません</source>
        <translation>Cannot write to %s</translation>
    </message>
    <message id="44">
        <source>テンプレートの%s</source>
        <translation>The template's %s</translation>
    </message>
    <message id="45">
        <source>設定ファイル %s</source>
        <translation>Settings file %s</translation>
    </message>
    <message id="46">
        <source>保存してもそのチャンクは残ります。右クリックのメニューの「このキーワードの zTXt・iTXt チャンクも削除」で、保存するときに一緒に削除できます。</source>
        <translation>Saving keeps that chunk. With “Also Remove the zTXt and iTXt Chunks of This Keyword” on the right-click menu, it is removed when the file is saved.</translation>
    </message>
    <message id="47">
        <source>%s で書かれているようです。設定 → 文字コードで切り替えられます。</source>
        <translation>This seems to be written in %s. Options → Encoding switches it.</translation>
    </message>
    <message id="48">
        <source>%s で読み直しますか？</source>
        <translation>Read the texts again as %s?</translation>
    </message>
    <message id="49">
        <source>このキーワードの zTXt・iTXt チャンクも削除(&amp;R)</source>
        <translation>Also &amp;Remove the zTXt and iTXt Chunks of This Keyword</translation>
    </message>
    <message id="50">
        <source>ファイルを保存しましたが、読み直せませんでした。
画面には保存する前の内容が残っています。</source>
        <translation>The file was saved, but it could not be read again.
The window still shows the contents from before the save.</translation>
    </message>
    <message id="100">
        <source>ﾌｧｲﾙ(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message id="101">
        <source>PNGﾌｧｲﾙを開く(&amp;O)...</source>
        <translation>&amp;Open PNG File...</translation>
    </message>
    <message id="102">
        <source>PNGﾌｧｲﾙを上書き保存(&amp;S)</source>
        <translation>&amp;Save PNG File</translation>
    </message>
    <message id="103">
        <source>PNGﾌｧｲﾙに名前を付けて保存(&amp;A)...</source>
        <translation>Save PNG File &amp;As...</translation>
    </message>
    <message id="104">
        <source>PNGﾌｧｲﾙを閉じる(&amp;C)</source>
        <translation>&amp;Close PNG File</translation>
    </message>
    <message id="105">
        <source>ﾃﾝﾌﾟﾚｰﾄとして保存(&amp;T)...</source>
        <translation>Save as &amp;Template...</translation>
    </message>
    <message id="106">
        <source>終了(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message id="107">
        <source>編集(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message id="108">
        <source>元に戻す(&amp;U)</source>
        <translation>&amp;Undo</translation>
    </message>
    <message id="109">
        <source>切り取り(&amp;T)</source>
        <translation>Cu&amp;t</translation>
    </message>
    <message id="110">
        <source>ｺﾋﾟｰ(&amp;C)</source>
        <translation>&amp;Copy</translation>
    </message>
    <message id="111">
        <source>貼り付け(&amp;P)</source>
        <translation>&amp;Paste</translation>
    </message>
    <message id="112">
        <source>削除(&amp;D)</source>
        <translation>&amp;Delete</translation>
    </message>
    <message id="113">
        <source>すべて選択(&amp;A)</source>
        <translation>Select &amp;All</translation>
    </message>
    <message id="114">
        <source>ﾃﾝﾌﾟﾚｰﾄを挿入(&amp;S)</source>
        <translation>In&amp;sert Template</translation>
    </message>
    <message id="115">
        <source>設定(&amp;O)</source>
        <translation>&amp;Options</translation>
    </message>
    <message id="116">
        <source>ﾊﾞｯｸｱｯﾌﾟを作成(&amp;B)</source>
        <translation>Make a &amp;Backup</translation>
    </message>
    <message id="117">
        <source>右端で折り返す(&amp;W)</source>
        <translation>&amp;Wrap at the Right Edge</translation>
    </message>
    <message id="118">
        <source>ﾍﾙﾌﾟ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message id="119">
        <source>ﾊﾞｰｼﾞｮﾝ情報(&amp;A)...</source>
        <translation>&amp;About...</translation>
    </message>
    <message id="120">
        <source>その他のﾃｷｽﾄ(&amp;L)...</source>
        <translation>&amp;List of Other Texts...</translation>
    </message>
    <message id="121">
        <source>文字ｺｰﾄﾞ(&amp;E)</source>
        <translation>&amp;Encoding</translation>
    </message>
    <message id="122">
        <source>Shift_JIS(&amp;S)</source>
        <translation>&amp;Shift_JIS</translation>
    </message>
    <message id="123">
        <source>UTF-8(&amp;U)</source>
        <translation>&amp;UTF-8</translation>
    </message>
    <message id="124">
        <source>Latin-1(&amp;L)</source>
        <translation>&amp;Latin-1</translation>
    </message>
    <message id="130">
        <source>開く</source>
        <translation>Open</translation>
    </message>
    <message id="131">
        <source>上書き保存</source>
        <translation>Save</translation>
    </message>
    <message id="132">
        <source>名前を付けて保存</source>
        <translation>Save As</translation>
    </message>
    <message id="133">
        <source>元に戻す</source>
        <translation>Undo</translation>
    </message>
    <message id="134">
        <source>切り取り</source>
        <translation>Cut</translation>
    </message>
    <message id="135">
        <source>コピー</source>
        <translation>Copy</translation>
    </message>
    <message id="136">
        <source>貼り付け</source>
        <translation>Paste</translation>
    </message>
    <message id="137">
        <source>すべて選択</source>
        <translation>Select All</translation>
    </message>
    <message id="138">
        <source>ﾃﾝﾌﾟﾚｰﾄを挿入</source>
        <translation>Insert Template</translation>
    </message>
    <message id="139">
        <source>ﾊﾞｰｼﾞｮﾝ情報</source>
        <translation>About</translation>
    </message>
    <message id="150">
        <source>PNGﾌｧｲﾙを開く</source>
        <translation>Open PNG File</translation>
    </message>
    <message id="151">
        <source>PNGﾌｧｲﾙを保存</source>
        <translation>Save PNG File</translation>
    </message>
    <message id="152">
        <source>PNG Image (*.png);;全てのﾌｧｲﾙ (*)</source>
        <translation>PNG Image (*.png);;All Files (*)</translation>
    </message>
    <message id="153">
        <source>Quillet

Version %s (%s)

Author: the Quillet developers
URL   : %s
Contact: please write through the web page above</source>
        <translation>Quillet

Version %s (%s)

Author: the Quillet developers
URL   : %s
Contact: please write through the web page above</translation>
    </message>
    <message id="160">
        <source>その他のテキスト</source>
        <translation>Other Texts</translation>
    </message>
    <message id="161">
        <source>削除</source>
        <translation>Remove</translation>
    </message>
    <message id="162">
        <source>種類</source>
        <translation>Kind</translation>
    </message>
    <message id="163">
        <source>キーワード</source>
        <translation>Keyword</translation>
    </message>
    <message id="164">
        <source>言語</source>
        <translation>Language</translation>
    </message>
    <message id="165">
        <source>翻訳キーワード</source>
        <translation>Translated Keyword</translation>
    </message>
    <message id="166">
        <source>圧縮</source>
        <translation>Compression</translation>
    </message>
    <message id="167">
        <source>圧縮あり</source>
        <translation>Compressed</translation>
    </message>
    <message id="168">
        <source>その他のテキストをすべて削除(&amp;A)</source>
        <translation>Remove &amp;All Other Texts</translation>
    </message>
    <message id="169">
        <source>元に戻す(&amp;U)</source>
        <translation>&amp;Undo</translation>
    </message>
    <message id="170">
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message id="171">
        <source>(このテキストは表示しません: %s)</source>
        <translation>(Not shown: %s)</translation>
    </message>
    <message id="172">
        <source>(このチャンクは読めません: %s)</source>
        <translation>(This chunk cannot be read: %s)</translation>
    </message>
    <message id="173">
        <source>文字コード: %s</source>
        <translation>Encoding: %s</translation>
    </message>
    <message id="174">
        <source>このファイルには、その他のテキストはありません。</source>
        <translation>This file has no other texts.</translation>
    </message>
    <message id="175">
        <source>(削除に印が付いています。保存すると削除されます)</source>
        <translation>(Marked for removal: saving removes it)</translation>
    </message>
    <message id="200">
        <source>%sへ移動</source>
        <translation>→ %s</translation>
    </message>
    <message id="201">
        <source>保存すると、%s のテキストは %s に移り、%s は削除されます。</source>
        <translation>Saving moves the text of %s to %s and removes %s.</translation>
    </message>
    <message id="202">
        <source>保存で削除</source>
        <translation>To be removed</translation>
    </message>
    <message id="203">
        <source>保存すると、%s は削除されます。</source>
        <translation>Saving removes %s.</translation>
    </message>
    <message id="204">
        <source>保存で両方削除</source>
        <translation>Both removed</translation>
    </message>
    <message id="205">
        <source>保存すると、Comment と Description の両方が削除されます。</source>
        <translation>Saving removes both Comment and Description.</translation>
    </message>
    <message id="206">
        <source>このファイルには Comment と Description の両方があります。
保存すると両方とも削除されます。Not Use にしますか？</source>
        <translation>This file has both Comment and Description.
Saving removes both. Choose Not Use?</translation>
    </message>
    <message id="207">
        <source>ほかのプログラムがファイルを変更したため、保存しませんでした。
「名前を付けて保存」で、編集した内容を別の名前で保存できます。</source>
        <translation>Another program changed the file, so it was not saved.
With “Save As”, the edits can be saved under another name.</translation>
    </message>
    <message id="208">
        <source>ファイルが途中で切れています (%s バイトで終わり、%s バイト目からのチャンクが不完全です)。</source>
        <translation>The file is cut short (it ends at byte %s; the chunk from byte %s is incomplete).</translation>
    </message>
    <message id="209">
        <source>画像の終わり (IEND チャンク) の後に %s バイトの余分なデータがあります (%s バイト目から)。</source>
        <translation>Extra data follows the end of the image (the IEND chunk): %s byte(s), from byte %s.</translation>
    </message>
    <message id="210">
        <source>%s バイト目の %s チャンクの CRC が一致しません。ファイルが壊れています。</source>
        <translation>At byte %s, the CRC of the %s chunk does not match. The file is damaged.</translation>
    </message>
    <message id="211">
        <source>%s バイト目のチャンクの長さが不正です。ファイルが壊れています。</source>
        <translation>The length of the chunk at byte %s is wrong. The file is damaged.</translation>
    </message>
    <message id="212">
        <source>読み取れるテキストは「quillet-cli show --all ファイル名」で一覧できます。</source>
        <translation>Its readable texts are listed by “quillet-cli show --all FILE”.</translation>
    </message>
    <message id="213">
        <source>画像を表示(&amp;I)</source>
        <translation>Show the &amp;Image</translation>
    </message>
    <message id="214">
        <source>次のPNGファイル(&amp;N)</source>
        <translation>&amp;Next PNG File</translation>
    </message>
    <message id="215">
        <source>前のPNGファイル(&amp;P)</source>
        <translation>&amp;Previous PNG File</translation>
    </message>
    <message id="216">
        <source>次のファイルを開きますか？</source>
        <translation>Open the next file?</translation>
    </message>
    <message id="217">
        <source>前のファイルを開きますか？</source>
        <translation>Open the previous file?</translation>
    </message>
    <message id="218">
        <source>画像を読み込んでいます…</source>
        <translation>Loading the image…</translation>
    </message>
    <message id="219">
        <source>この画像は表示できません。
(%s)</source>
        <translation>This image cannot be shown.
(%s)</translation>
    </message>
    <message id="220">
        <source>画像が大きすぎるため表示しません。
(%s × %s ピクセル)</source>
        <translation>The image is too large to show.
(%s × %s pixels)</translation>
    </message>
    <message id="221">
        <source>次のPNGファイル</source>
        <translation>Next PNG File</translation>
    </message>
    <message id="222">
        <source>前のPNGファイル</source>
        <translation>Previous PNG File</translation>
    </message>
    <message id="223">
        <source>自動(&amp;A)</source>
        <translation>&amp;Automatic</translation>
    </message>
    <message id="224">
        <source>標準の形式で書き込む(iTXt)(&amp;T)</source>
        <translation>Write in the S&amp;tandard Form (iTXt)</translation>
    </message>
    <message id="225">
        <source>すべてのﾃｷｽﾄを書き直す(&amp;R)</source>
        <translation>&amp;Rewrite All Texts</translation>
    </message>
    <message id="226">
        <source>%s チャンクから %s として読み込みました。</source>
        <translation>Read from the %s chunk as %s.</translation>
    </message>
    <message id="227">
        <source>%s では読めないバイトがあります。文字化けしているかもしれません。</source>
        <translation>Some bytes cannot be read as %s. The text may be garbled.</translation>
    </message>
    <message id="228">
        <source>このキーワードの別のチャンクには違うテキストがあります。</source>
        <translation>Another chunk of this keyword holds a different text.</translation>
    </message>
    <message id="229">
        <source>書き直すテキストはありません。どのテキストも選んだ形式で書かれています。</source>
        <translation>There is no text to rewrite: every text is written in the chosen form.</translation>
    </message>
    <message id="230">
        <source>保存すると、選んだ形式で書き直します。</source>
        <translation>Saving rewrites the texts in the chosen form.</translation>
    </message>
    <message id="240">
        <source>その他: %s</source>
        <translation>Other: %s</translation>
    </message>
    <message id="241">
        <source>その他 (削除の印あり): %s</source>
        <translation>Other (marked for removal): %s</translation>
    </message>
    <message id="242">
        <source>その他のテキストとメタデータ</source>
        <translation>Other texts and metadata</translation>
    </message>
    <message id="243">
        <source>このファイルには 10 個のテキストのほかに、次のテキストとメタデータがあります。
%s
クリックすると一覧を開きます。</source>
        <translation>Besides the ten texts, this file holds these texts and metadata:
%s
Click to open the list.</translation>
    </message>
    <message id="244">
        <source>ﾒﾀﾃﾞｰﾀをすべて削除(&amp;M)</source>
        <translation>Remove All &amp;Metadata</translation>
    </message>
    <message id="245">
        <source>テキストとメタデータのチャンクに削除の印を付けました (保存すると削除されます)。次の種類の不明なチャンクは残ります:
%s
「その他のテキスト」の一覧で個別に削除できます。</source>
        <translation>The texts and metadata chunks are marked for removal (a save removes them). These chunks of unknown type stay:
%s
The list of other texts can remove each of them.</translation>
    </message>
    <message id="246">
        <source>削除するテキストやメタデータはありません。</source>
        <translation>There are no texts or metadata to remove.</translation>
    </message>
    <message id="247">
        <source>このファイルにはコンテンツ認証情報 (C2PA の署名、caBX チャンク) があります。
保存するとファイルが変わるため、この署名は検証できなくなり、改ざんされたと表示されます。
認証情報を削除して保存するか、検証できなくなることを承知で残して保存するか、選んでください。</source>
        <translation>This file holds content credentials (a C2PA signature, the caBX chunk).
A save changes the file, so the signature can no longer be verified and will read as tampered.
Choose whether to remove the credentials and save, or to keep them knowing they will no longer verify.</translation>
    </message>
    <message id="248">
        <source>認証情報を削除して保存(&amp;R)</source>
        <translation>&amp;Remove the Credentials and Save</translation>
    </message>
    <message id="249">
        <source>検証できないまま残して保存(&amp;K)</source>
        <translation>&amp;Keep Them Unverifiable and Save</translation>
    </message>
    <message id="250">
        <source>%s バイト</source>
        <translation>%s bytes</translation>
    </message>
    <message id="251">
        <source>画像の表示に必要なチャンクなので削除できません。</source>
        <translation>This chunk is needed to show the image, so it cannot be removed.</translation>
    </message>
    <message id="252">
        <source>(メタデータの削除に印が付いています。保存すると 10 個のテキストもすべて削除されます)</source>
        <translation>(Removal of all metadata is marked: a save also removes all ten texts.)</translation>
    </message>
    <message id="253">
        <source>内容</source>
        <translation>Details</translation>
    </message>
    <message id="254">
        <source>編集(&amp;E)...</source>
        <translation>&amp;Edit...</translation>
    </message>
    <message id="255">
        <source>追加(&amp;N)...</source>
        <translation>Add a &amp;New Text...</translation>
    </message>
    <message id="256">
        <source>テキストの編集</source>
        <translation>Edit Text</translation>
    </message>
    <message id="257">
        <source>テキストの追加</source>
        <translation>Add Text</translation>
    </message>
    <message id="258">
        <source>キーワード(&amp;K):</source>
        <translation>&amp;Keyword:</translation>
    </message>
    <message id="259">
        <source>テキスト(&amp;T):</source>
        <translation>&amp;Text:</translation>
    </message>
    <message id="260">
        <source>キーワード「%s」は使えません。
%s</source>
        <translation>The keyword “%s” cannot be used.
%s</translation>
    </message>
    <message id="261">
        <source>キーワードが空です。</source>
        <translation>The keyword is empty.</translation>
    </message>
    <message id="262">
        <source>キーワードは 79 文字までです。</source>
        <translation>A keyword is at most 79 characters long.</translation>
    </message>
    <message id="263">
        <source>%s 文字目の文字はキーワードに使えません。使えるのは表示できる Latin-1 の文字だけです。</source>
        <translation>The character at position %s cannot be in a keyword: only printable Latin-1 characters can.</translation>
    </message>
    <message id="264">
        <source>キーワードの先頭と末尾に空白は置けず、空白を 2 つ続けることもできません。</source>
        <translation>A keyword cannot begin or end with a space, nor hold two spaces in a row.</translation>
    </message>
    <message id="265">
        <source>このキーワードのテキストは、メインウィンドウの欄で編集してください。</source>
        <translation>Edit the text of this keyword in its field of the main window.</translation>
    </message>
    <message id="266">
        <source>「%s」のテキストは保存できないため、保存しませんでした。
%s</source>
        <translation>The text of “%s” cannot be stored, so nothing was saved.
%s</translation>
    </message>
    <message id="267">
        <source>テキストに U+0000 (NUL) は入れられません。</source>
        <translation>A text cannot hold U+0000 (NUL).</translation>
    </message>
    <message id="268">
        <source>テキストが大きすぎて、チャンクに入りません。</source>
        <translation>The text is too large for a chunk.</translation>
    </message>
    <message id="269">
        <source>(編集済みです。保存すると書き込まれます)</source>
        <translation>(Edited: a save writes it.)</translation>
    </message>
    <message id="270">
        <source>表示の文字コード(&amp;C):</source>
        <translation>Shown in En&amp;coding:</translation>
    </message>
    <message id="271">
        <source>表示だけが変わります。ファイルに保存されているバイトは変わりません。</source>
        <translation>Only how the text is shown changes; the bytes stored in the file stay as they are.</translation>
    </message>
    <message id="272">
        <source>iTXt チャンクのテキストは常に UTF-8 です。</source>
        <translation>The text of an iTXt chunk is always UTF-8.</translation>
    </message>
    <message id="273">
        <source>保存されたとおりに表示(&amp;S)</source>
        <translation>Show as &amp;Stored</translation>
    </message>
    <message id="274">
        <source>JSON を整形せず、パラメーターを分けずに、保存されているテキストをそのまま表示します。</source>
        <translation>Shows the text as it is stored, without laying out JSON or splitting parameters.</translation>
    </message>
    <message id="275">
        <source>プロンプト</source>
        <translation>Prompt</translation>
    </message>
    <message id="276">
        <source>ネガティブプロンプト</source>
        <translation>Negative prompt</translation>
    </message>
    <message id="277">
        <source>設定</source>
        <translation>Settings</translation>
    </message>
    <message id="278">
        <source>検索(&amp;F):</source>
        <translation>&amp;Find:</translation>
    </message>
    <message id="279">
        <source>次へ</source>
        <translation>Next</translation>
    </message>
    <message id="280">
        <source>前へ</source>
        <translation>Previous</translation>
    </message>
    <message id="281">
        <source>見つかりません</source>
        <translation>No match</translation>
    </message>
    <message id="282">
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message id="290">
        <source>言語 (Language)(&amp;G)</source>
        <translation>&amp;Language</translation>
    </message>
    <message id="291">
        <source>日本語 (Japanese)(&amp;J)</source>
        <translation>日本語 (&amp;Japanese)</translation>
    </message>
    <message id="292">
        <source>English(&amp;E)</source>
        <translation>&amp;English</translation>
    </message>
    <message id="293">
        <source>デスクトップに合わせる(&amp;D)</source>
        <translation>As the &amp;Desktop</translation>
    </message>
    <message id="294">
        <source>言語は次に Quillet を起動したときから切り替わります。</source>
        <translation>The language changes the next time Quillet starts.</translation>
    </message>
    <message id="320">
        <source>%s 文字目は対になっていないサロゲートで、どの文字コードでも保存できません。</source>
        <translation>The character at position %s is half of a surrogate pair, which no encoding can store.</translation>
    </message>
    <message id="321">
        <source>画像</source>
        <translation>Image</translation>
    </message>
    <message id="330">
        <source>保存先のフォルダに、書き換えが途中で終わった壊れたファイルがあります。元の内容は残してあります。</source>
        <translation>A file in the folder saved to is damaged: a save that rewrote it was cut short. Its earlier content is kept.</translation>
    </message>
    <message id="340">
        <source>「%s」のテキストは Latin-1 で表せないため、%s チャンクの位置に UTF-8 の iTXt として書き込みました。</source>
        <translation>Latin-1 cannot hold the text of “%s”, so it was written in its %s chunk’s place as a UTF-8 iTXt.</translation>
    </message>
    <message id="341">
        <source>「%s」は %s 個のチャンクにありました。最初のチャンクを書き換え、ほかは削除しました。</source>
        <translation>“%s” stood in %s chunks: the first was rewritten, the others removed.</translation>
    </message>
    <message id="342">
        <source>キーワード「%s」にはすでにテキストがあります。一覧のその行で編集してください。</source>
        <translation>The keyword “%s” already has a text: edit it in its row of the list.</translation>
    </message>
    <message id="347">
        <source>読み取れたテキストを一覧しています。壊れている間は、保存してもこのファイルには書き込みません。</source>
        <translation>The texts that could be read are listed; no save writes to the file while it is damaged.</translation>
    </message>
    <message id="348">
        <source>このファイルには大文字と小文字だけが違うキーワード「%s」があります。「%s」を別のキーワードとして追加しますか?</source>
        <translation>The file has the keyword “%s”, which differs only in case. Add “%s” as a keyword of its own?</translation>
    </message>
    <message id="349">
        <source>%s 文字目はどの文字コードでも読めないバイトです。ほかの文字と一緒には、どのテキストチャンクにも書いたとおりに保存できません。</source>
        <translation>The character at position %s is a byte no encoding reads: beside the other characters, no text chunk can store it as written.</translation>
    </message>
</context>
</TS>
