<?xml version='1.0' encoding='utf-8'?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>quenlo::ChangeList</name>
    <message>
        <location filename="../src/app/ChangeList.cpp" line="59" />
        <source>Changes</source>
        <translation>変更一覧</translation>
    </message>
    <message>
        <location filename="../src/app/ChangeList.cpp" line="60" />
        <source>Class</source>
        <translation>分類</translation>
    </message>
    <message>
        <location filename="../src/app/ChangeList.cpp" line="60" />
        <source>Description</source>
        <translation>内容</translation>
    </message>
    <message>
        <location filename="../src/app/ChangeList.cpp" line="61" />
        <source>Click a change to zoom to it; N and Shift+N walk the list</source>
        <translation>変更をクリックするとそこへ拡大します。N と Shift+N で順に移動します</translation>
    </message>
</context>
<context>
    <name>quenlo::ExportTexts</name>
    <message>
        <location filename="../src/app/ExportDialog.cpp" line="25" />
        <location filename="../src/app/ExportDialog.cpp" line="47" />
        <source>Export view</source>
        <translation>表示の書き出し</translation>
    </message>
    <message>
        <location filename="../src/app/ExportDialog.cpp" line="27" />
        <source>Browse…</source>
        <translation>参照…</translation>
    </message>
    <message>
        <location filename="../src/app/ExportDialog.cpp" line="41" />
        <source>File (.png, .pdf, .svg)</source>
        <translation>ファイル（.png、.pdf、.svg）</translation>
    </message>
    <message>
        <location filename="../src/app/ExportDialog.cpp" line="42" />
        <source>Width</source>
        <translation>幅</translation>
    </message>
    <message>
        <location filename="../src/app/ExportDialog.cpp" line="43" />
        <source>Height</source>
        <translation>高さ</translation>
    </message>
    <message>
        <location filename="../src/app/ExportDialog.cpp" line="48" />
        <source>Images (*.png *.pdf *.svg)</source>
        <translation>画像 (*.png *.pdf *.svg)</translation>
    </message>
</context>
<context>
    <name>quenlo::JobTexts</name>
    <message>
        <location filename="../src/app/JobMessages.cpp" line="15" />
        <source>OLD</source>
        <translation>旧図面</translation>
    </message>
    <message>
        <location filename="../src/app/JobMessages.cpp" line="15" />
        <source>NEW</source>
        <translation>新図面</translation>
    </message>
    <message>
        <location filename="../src/app/JobMessages.cpp" line="20" />
        <source>Out of memory.</source>
        <translation>メモリが足りません。</translation>
    </message>
    <message>
        <location filename="../src/app/JobMessages.cpp" line="22" />
        <source>The file cannot be read or written: %1</source>
        <translation>ファイルを読み書きできません：%1</translation>
    </message>
    <message>
        <location filename="../src/app/JobMessages.cpp" line="28" />
        <source>The file is damaged: %1</source>
        <translation>ファイルが壊れています：%1</translation>
    </message>
</context>
<context>
    <name>quenlo::MessageBar</name>
    <message>
        <location filename="../src/app/MessageBar.cpp" line="43" />
        <source>Close these messages</source>
        <translation>メッセージを閉じる</translation>
    </message>
</context>
<context>
    <name>quenlo::SlotRow</name>
    <message>
        <location filename="../src/app/SlotRow.cpp" line="80" />
        <source>Browse</source>
        <translation>参照</translation>
    </message>
</context>
<context>
    <name>quenlo::ComparisonWindow</name>
    <message>
        <location filename="../src/app/ComparisonWindow.cpp" line="42" />
        <source>The file is not there.</source>
        <translation>ファイルが見つかりません。</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindow.cpp" line="44" />
        <source>The file cannot be read (not a file, or no permission to read it).</source>
        <translation>ファイルを読み込めません（ファイルでないか、読み取りの権限がありません）。</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindow.cpp" line="49" />
        <source>This is not a Jw_cad drawing (.jww).</source>
        <translation>Jw_cad の図面ファイル（.jww）ではありません。</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindow.cpp" line="63" />
        <location filename="../src/app/ComparisonWindowMenus.cpp" line="151" />
        <source>Jw_cad drawings (*.jww)</source>
        <translation>Jw_cad図面ファイル (*.jww)</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindow.cpp" line="88" />
        <source>Export change list</source>
        <translation>変更一覧の書き出し</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindow.cpp" line="235" />
        <source>%1 drawing (slot %2)</source>
        <translation>%1（スロット %2）</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindow.cpp" line="236" />
        <source>%1: colour of the drawing</source>
        <translation>%1：図面の色</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindow.cpp" line="237" />
        <source>%1: opacity of the drawing</source>
        <translation>%1：図面の不透明度</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindow.cpp" line="238" />
        <source>%1: choose a drawing</source>
        <translation>%1：図面を選ぶ</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindow.cpp" line="239" />
        <source>%1: recent drawings</source>
        <translation>%1：最近の図面</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindow.cpp" line="448" />
        <source>Loading: %1</source>
        <translation>読込中：%1</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindow.cpp" line="448" />
        <location filename="../src/app/ComparisonWindowChanges.cpp" line="242" />
        <source>, </source>
        <translation>、</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindow.cpp" line="505" />
        <source>Out of memory or the file is damaged: opened as far as it was read.</source>
        <translation>メモリオーバー又はファイルが欠損しています。途中までのデータを開きます。</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindow.cpp" line="532" />
        <source> (%1 incomplete or gone on disk)</source>
        <translation>（%1 はディスク上で不完全か削除済み）</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindow.cpp" line="565" />
        <source>[Hairline]</source>
        <translation>[細線表示]</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindow.cpp" line="565" />
        <source>[Line widths]</source>
        <translation>[線幅表示]</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowChanges.cpp" line="38" />
        <source>Cannot compare: %1</source>
        <translation>比較できません：%1</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowChanges.cpp" line="52" />
        <source>Comparing…</source>
        <translation>比較中…</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowChanges.cpp" line="60" />
        <location filename="../src/app/ComparisonWindowChanges.cpp" line="160" />
        <source>items: %1</source>
        <translation>要素：%1</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowChanges.cpp" line="139" />
        <source>unchanged</source>
        <translation>変更なし</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowChanges.cpp" line="139" />
        <source>removed (OLD)</source>
        <translation>削除（旧図面）</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowChanges.cpp" line="139" />
        <source>added (NEW)</source>
        <translation>追加（新図面）</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowChanges.cpp" line="140" />
        <source>changed</source>
        <translation>変更</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowChanges.cpp" line="182" />
        <source> — 1 item</source>
        <translation> — 1 要素</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowChanges.cpp" line="182" />
        <source> — %1 items</source>
        <translation> — %1 要素</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowChanges.cpp" line="183" />
        <source> in 1 change</source>
        <translation>・変更 1 件</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowChanges.cpp" line="183" />
        <source> in %1 changes</source>
        <translation>・変更 %1 件</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowChanges.cpp" line="279" />
        <location filename="../src/app/ComparisonWindowChanges.cpp" line="301" />
        <source>Exported %1</source>
        <translation>書き出しました：%1</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowChanges.cpp" line="285" />
        <source>No comparison yet: open two drawings first</source>
        <translation>まだ比較していません。先に図面を二つ開いてください</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowChanges.cpp" line="317" />
        <source>Open OLD and NEW first: the marks go around what changed</source>
        <translation>先に旧図面と新図面を開いてください。変更箇所に印を付けます</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowChanges.cpp" line="328" />
        <source>cannot make a folder for the bound images</source>
        <translation>画像用のフォルダを作れません</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowChanges.cpp" line="342" />
        <source>Marked drawing written: %1</source>
        <translation>印付き図面を書き出しました：%1</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowChanges.cpp" line="348" />
        <source>View copied</source>
        <translation>表示をコピーしました</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowReload.cpp" line="20" />
        <source>deleted on disk, showing the last good copy</source>
        <translation>ディスク上で削除されました。最後に読めた図面を表示しています</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowReload.cpp" line="55" />
        <source>incomplete on disk, showing the last good copy</source>
        <translation>ディスク上で不完全です。最後に読めた図面を表示しています</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowReload.cpp" line="60" />
        <source>Reloaded %1</source>
        <translation>再読込しました：%1</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowMenus.cpp" line="35" />
        <source>Space (held)</source>
        <translation>Space（押している間）</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowMenus.cpp" line="36" />
        <source>Show the other drawing while held (OLD alone when both show)</source>
        <translation>押している間もう一方の図面を表示（両方表示中は旧図面のみ）</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowMenus.cpp" line="38" />
        <source>Arrow keys</source>
        <translation>矢印キー</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowMenus.cpp" line="39" />
        <source>Pan (Shift: a tenth of the view) while the drawing area has the focus</source>
        <translation>画面移動（Shift：表示の 1/10）。描画領域にフォーカスがあるとき</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowMenus.cpp" line="41" />
        <source>Page Up / Page Down</source>
        <translation>Page Up / Page Down</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowMenus.cpp" line="42" />
        <source>Zoom out / in</source>
        <translation>縮小 / 拡大</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowMenus.cpp" line="43" />
        <source>End</source>
        <translation>End</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowMenus.cpp" line="44" />
        <source>Centre on the drawings</source>
        <translation>図面を中央に表示</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowMenus.cpp" line="45" />
        <source>Up / Down in the change list</source>
        <translation>変更一覧で ↑ / ↓</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowMenus.cpp" line="46" />
        <source>Go to the change above / below</source>
        <translation>上 / 下の変更へ移動</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowMenus.cpp" line="47" />
        <source>Enter in the change list</source>
        <translation>変更一覧で Enter</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowMenus.cpp" line="48" />
        <source>Go to the change again</source>
        <translation>その変更へもう一度移動</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowMenus.cpp" line="51" />
        <source>Left drag</source>
        <translation>左ドラッグ</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowMenus.cpp" line="52" />
        <source>Move the drawing</source>
        <translation>図面を移動</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowMenus.cpp" line="53" />
        <source>Wheel</source>
        <translation>ホイール</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowMenus.cpp" line="54" />
        <source>Zoom in / out about the mouse</source>
        <translation>マウス位置を中心に拡大 / 縮小</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowMenus.cpp" line="55" />
        <source>Right click</source>
        <translation>右クリック</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowMenus.cpp" line="56" />
        <source>Centre on the point clicked</source>
        <translation>クリックした点を中央に表示</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowMenus.cpp" line="57" />
        <source>Right drag down and right</source>
        <translation>右ドラッグ（右下へ）</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowMenus.cpp" line="58" />
        <source>Zoom in to the band</source>
        <translation>範囲を拡大</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowMenus.cpp" line="59" />
        <source>Right drag up and left</source>
        <translation>右ドラッグ（左上へ）</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowMenus.cpp" line="60" />
        <source>Zoom out</source>
        <translation>縮小</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowMenus.cpp" line="61" />
        <source>Right drag up and right</source>
        <translation>右ドラッグ（右上へ）</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowMenus.cpp" line="62" />
        <source>Fit the drawings</source>
        <translation>全体表示</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowMenus.cpp" line="63" />
        <source>Right drag down and left</source>
        <translation>右ドラッグ（左下へ）</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowMenus.cpp" line="64" />
        <source>Fit the paper</source>
        <translation>用紙範囲表示</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowMenus.cpp" line="65" />
        <source>Click a change in the list</source>
        <translation>一覧の変更をクリック</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowMenus.cpp" line="66" />
        <source>Zoom to it</source>
        <translation>その変更へ拡大</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowMenus.cpp" line="67" />
        <source>Drop .jww files</source>
        <translation>.jww ファイルをドロップ</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowMenus.cpp" line="68" />
        <source>Open them: on the drawing area two as OLD and NEW, on a row into it</source>
        <translation>開く：描画領域には二つを旧図面・新図面として、行にはその行へ</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowMenus.cpp" line="73" />
        <source>Unchanged</source>
        <translation>変更なし</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowMenus.cpp" line="74" />
        <source>Items in both drawings, the same (highlight mode)</source>
        <translation>両方の図面にある同じ要素（強調表示）</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowMenus.cpp" line="75" />
        <source>Removed</source>
        <translation>削除</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowMenus.cpp" line="76" />
        <source>Only in OLD, or OLD's side of a changed item (highlight mode)</source>
        <translation>旧図面だけにある要素、または変更された要素の旧図面側（強調表示）</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowMenus.cpp" line="78" />
        <source>Added</source>
        <translation>追加</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowMenus.cpp" line="79" />
        <source>Only in NEW, or NEW's side of a changed item (highlight mode)</source>
        <translation>新図面だけにある要素、または変更された要素の新図面側（強調表示）</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowMenus.cpp" line="81" />
        <source>Changed</source>
        <translation>変更</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowMenus.cpp" line="82" />
        <source>Outline of a moved or changed item; the thick one is the change gone to</source>
        <translation>移動・変更された要素の枠。太い枠は表示中の変更</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowMenus.cpp" line="115" />
        <source>&amp;File</source>
        <translation>ファイル(&amp;F)</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowMenus.cpp" line="116" />
        <source>Open &amp;OLD…</source>
        <translation>旧図面を開く(&amp;O)…</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowMenus.cpp" line="118" />
        <source>Open &amp;NEW…</source>
        <translation>新図面を開く(&amp;N)…</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowMenus.cpp" line="121" />
        <source>&amp;Export view…</source>
        <translation>表示の書き出し(&amp;E)…</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowMenus.cpp" line="125" />
        <source>&amp;Copy view</source>
        <translation>表示をコピー(&amp;C)</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowMenus.cpp" line="127" />
        <source>Export change &amp;list…</source>
        <translation>変更一覧の書き出し(&amp;L)…</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowMenus.cpp" line="131" />
        <source>Save &amp;report…</source>
        <translation>レポートを保存(&amp;R)…</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowMenus.cpp" line="133" />
        <source>Open OLD and NEW first: a report tells what changed.</source>
        <translation>先に旧図面と新図面を開いてください。レポートは変更点を示します。</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowMenus.cpp" line="134" />
        <source>Save report</source>
        <translation>レポートを保存</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowMenus.cpp" line="145" />
        <source>Report written: %1</source>
        <translation>レポートを書き出しました：%1</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowMenus.cpp" line="148" />
        <source>Save &amp;marked drawing…</source>
        <translation>印付き図面を保存(&amp;M)…</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowMenus.cpp" line="150" />
        <source>Save NEW with revision marks</source>
        <translation>新図面を変更印付きで保存</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowMenus.cpp" line="155" />
        <source>&amp;Quit</source>
        <translation>終了(&amp;Q)</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowMenus.cpp" line="158" />
        <source>&amp;View</source>
        <translation>表示(&amp;V)</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowMenus.cpp" line="159" />
        <source>&amp;Highlight changes</source>
        <translation>変更を強調(&amp;H)</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowMenus.cpp" line="162" />
        <source>Highlight &amp;palette</source>
        <translation>強調の配色(&amp;P)</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowMenus.cpp" line="164" />
        <source>&amp;Standard</source>
        <translation>標準(&amp;S)</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowMenus.cpp" line="165" />
        <source>&amp;Colour-blind safe (orange / blue)</source>
        <translation>色覚に配慮（橙 / 青）(&amp;C)</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowMenus.cpp" line="172" />
        <source>Hair&amp;line</source>
        <translation>細線表示(&amp;L)</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowMenus.cpp" line="177" />
        <source>&amp;Change list</source>
        <translation>変更一覧(&amp;C)</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowMenus.cpp" line="182" />
        <source>L&amp;egend</source>
        <translation>凡例(&amp;E)</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowMenus.cpp" line="185" />
        <source>&amp;Language</source>
        <translation>言語(&amp;G)</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowMenus.cpp" line="192" />
        <source>&amp;System</source>
        <translation>システムに従う(&amp;S)</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowMenus.cpp" line="208" />
        <source>&amp;OLD only</source>
        <translation>旧図面のみ(&amp;O)</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowMenus.cpp" line="209" />
        <source>&amp;NEW only</source>
        <translation>新図面のみ(&amp;N)</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowMenus.cpp" line="210" />
        <source>&amp;Both</source>
        <translation>両方(&amp;B)</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowMenus.cpp" line="217" />
        <source>&amp;Swap OLD and NEW</source>
        <translation>旧図面と新図面を入れ替え(&amp;S)</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowMenus.cpp" line="219" />
        <source>Bl&amp;ink</source>
        <translation>点滅(&amp;I)</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowMenus.cpp" line="223" />
        <source>&amp;Fit</source>
        <translation>全体表示(&amp;F)</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowMenus.cpp" line="224" />
        <source>&amp;Reload</source>
        <translation>再読込(&amp;R)</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowMenus.cpp" line="227" />
        <source>&amp;Go</source>
        <translation>移動(&amp;G)</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowMenus.cpp" line="228" />
        <source>&amp;Next change</source>
        <translation>次の変更(&amp;N)</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowMenus.cpp" line="230" />
        <source>&amp;Previous change</source>
        <translation>前の変更(&amp;P)</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowMenus.cpp" line="234" />
        <source>&amp;Help</source>
        <translation>ヘルプ(&amp;H)</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowMenus.cpp" line="235" />
        <source>&amp;Keyboard shortcuts</source>
        <translation>キー操作(&amp;K)</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowMenus.cpp" line="237" />
        <source>&amp;About Quenlo</source>
        <translation>Quenlo について(&amp;A)</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowMenus.cpp" line="238" />
        <source>About Quenlo</source>
        <translation>Quenlo について</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowMenus.cpp" line="239" />
        <source>Quenlo lays two Jw_cad drawings over each other and shows what changed between them.</source>
        <translation>Quenlo は二つの Jw_cad 図面を重ねて表示し、その間の変更を示します。</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowMenus.cpp" line="267" />
        <source>Keys, mouse, colour</source>
        <translation>キー・マウス・色</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowMenus.cpp" line="267" />
        <source>What it does</source>
        <translation>動作</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowMenus.cpp" line="291" />
        <source>Keys</source>
        <translation>キー</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowMenus.cpp" line="299" />
        <source>Mouse</source>
        <translation>マウス</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowMenus.cpp" line="301" />
        <source>Colours</source>
        <translation>色</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowMenus.cpp" line="308" />
        <source>%1 colour</source>
        <translation>%1の色</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowMenus.cpp" line="309" />
        <source>%1 drawing over the other; where both draw the colours mix</source>
        <translation>%1を他方の上に表示。両方が描く所は色が混ざります</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowMenus.cpp" line="321" />
        <source>Keys, mouse and colours</source>
        <translation>キー・マウス・色</translation>
    </message>
    <message>
        <location filename="../src/app/ComparisonWindowOpening.cpp" line="27" />
        <source>No drawings yet.

Open the older drawing as OLD with File &gt; Open OLD… (Ctrl+O) or the OLD row's Browse button, and the newer one as NEW with File &gt; Open NEW… (Ctrl+Shift+O) or the NEW row's.
Or drop one or two .jww files here (two: OLD then NEW), or one on a row.

Then N and Shift+N walk the changes, H switches between the changes and the two drawings over each other, F1 lists every key.</source>
        <translation>図面がまだありません。

古い図面は「ファイル &gt; 旧図面を開く…」（Ctrl+O）か旧図面の行の「参照」ボタンで旧図面として、新しい図面は「ファイル &gt; 新図面を開く…」（Ctrl+Shift+O）か新図面の行の「参照」で新図面として開きます。
.jww ファイルを一つか二つここへドロップしても開けます（二つなら旧図面、新図面の順）。行へのドロップはその行に開きます。

N と Shift+N で変更を順にたどり、H で変更の強調と二つの図面の重ね表示を切り替えます。F1 ですべてのキーを一覧します。</translation>
    </message>
</context>
<context>
    <name>quenlo::WindowTexts</name>
    <message>
        <location filename="../src/app/WindowTexts.cpp" line="24" />
        <source>[Drag]</source>
        <translation>[ドラッグ移動]</translation>
    </message>
    <message>
        <location filename="../src/app/WindowTexts.cpp" line="25" />
        <source>[Wheel out]</source>
        <translation>[ホイール縮小]</translation>
    </message>
    <message>
        <location filename="../src/app/WindowTexts.cpp" line="26" />
        <source>[Wheel in]</source>
        <translation>[ホイール拡大]</translation>
    </message>
    <message>
        <location filename="../src/app/WindowTexts.cpp" line="27" />
        <source>[Pan]</source>
        <translation>[画面移動]</translation>
    </message>
    <message>
        <location filename="../src/app/WindowTexts.cpp" line="28" />
        <source>[Zoom in]</source>
        <translation>[画面拡大]</translation>
    </message>
    <message>
        <location filename="../src/app/WindowTexts.cpp" line="29" />
        <source>[Zoom out]</source>
        <translation>[画面縮小]</translation>
    </message>
    <message>
        <location filename="../src/app/WindowTexts.cpp" line="30" />
        <source>[Fit]</source>
        <translation>[全体表示]</translation>
    </message>
    <message>
        <location filename="../src/app/WindowTexts.cpp" line="31" />
        <source>[Paper]</source>
        <translation>[用紙範囲表示]</translation>
    </message>
    <message>
        <location filename="../src/app/WindowTexts.cpp" line="32" />
        <source>Drawing…</source>
        <translation>描画中です</translation>
    </message>
    <message>
        <location filename="../src/app/WindowTexts.cpp" line="33" />
        <source>[Zoom in] drawing…</source>
        <translation>[画面拡大]描画中です</translation>
    </message>
    <message>
        <location filename="../src/app/WindowTexts.cpp" line="34" />
        <source>[Zoom out] drawing…</source>
        <translation>[画面縮小]描画中です</translation>
    </message>
    <message>
        <location filename="../src/app/WindowTexts.cpp" line="35" />
        <source>[Paper] drawing…</source>
        <translation>[用紙範囲表示]描画中です</translation>
    </message>
    <message>
        <location filename="../src/app/WindowTexts.cpp" line="36" />
        <source>[Pan] drawing…</source>
        <translation>[画面移動]描画中です</translation>
    </message>
    <message>
        <location filename="../src/app/WindowTexts.cpp" line="37" />
        <source>Drawn in </source>
        <translation>描画完了：</translation>
    </message>
    <message>
        <location filename="../src/app/WindowTexts.cpp" line="47" />
        <source>No differences</source>
        <translation>相違なし</translation>
    </message>
    <message>
        <location filename="../src/app/WindowTexts.cpp" line="54" />
        <location filename="../src/app/WindowTexts.cpp" line="74" />
        <location filename="../src/app/WindowTexts.cpp" line="76" />
        <source>%1 %2</source>
        <comment>count, class</comment>
        <translation>%2 %1</translation>
    </message>
    <message>
        <location filename="../src/app/WindowTexts.cpp" line="56" />
        <source>1 change: %1</source>
        <translation>変更 1 件：%1</translation>
    </message>
    <message>
        <location filename="../src/app/WindowTexts.cpp" line="56" />
        <source>%1 changes: %2</source>
        <translation>変更 %1 件：%2</translation>
    </message>
    <message>
        <location filename="../src/app/WindowTexts.cpp" line="57" />
        <location filename="../src/app/WindowTexts.cpp" line="78" />
        <source>, </source>
        <translation>、</translation>
    </message>
    <message>
        <location filename="../src/app/WindowTexts.cpp" line="59" />
        <source>; NEW shifted by (%1, %2)</source>
        <translation>。新図面は全体が (%1, %2) 移動</translation>
    </message>
    <message>
        <location filename="../src/app/WindowTexts.cpp" line="82" />
        <source>change %1 of %2</source>
        <translation>変更 %1 / %2</translation>
    </message>
    <message>
        <source>drawing stopped at its bound</source>
        <translation>描画を上限で打ち切り</translation>
    </message>
    <message>
        <source>block inserts stopped at their bound (%1)</source>
        <translation>ブロック展開を上限で打ち切り（%1件）</translation>
    </message>
    <message>
        <source>%1 images left out at their bound</source>
        <translation>画像%1件を上限で省略</translation>
    </message>
    <message>
        <source>stopped at the bound of %1 items per drawing: only the first ones were compared</source>
        <translation>図面あたり%1項目の上限で打ち切り：先頭の項目だけを比較しました</translation>
    </message>
    <message>
        <source>stopped at the bound of %1 pairs tried: items not paired by then are told as removed and added</source>
        <translation>試した組み合わせが上限の%1件に達して打ち切り：それまでに対応しなかった項目は削除と追加として示します</translation>
    </message>
    <message>
        <source>X: %1, Y: %2</source>
        <translation>X:%1，Y:%2</translation>
    </message>
    <message>
        <source>the name must end in .png, .pdf or .svg</source>
        <translation>名前の末尾は .png、.pdf、.svg のいずれかにしてください</translation>
    </message>
    <message>
        <source>%1×%2 pixels cannot be exported (each side 1 to %3, at most %4 pixels in all)</source>
        <translation>%1×%2 ピクセルは書き出せません（各辺 1〜%3、合計 %4 ピクセルまで）</translation>
    </message>
    <message>
        <source>the view holds at least %1 items, more than the %2 a PDF or SVG file takes; zoom in, or export a PNG</source>
        <translation>表示に %1 個以上の要素があり、PDF・SVG の上限 %2 個を超えます。拡大するか PNG で書き出してください</translation>
    </message>
    <message>
        <source>the view holds %1 items, more than the %2 a PDF or SVG file takes; zoom in, or export a PNG</source>
        <translation>表示に %1 個の要素があり、PDF・SVG の上限 %2 個を超えます。拡大するか PNG で書き出してください</translation>
    </message>
    <message>
        <source>not enough memory for the image</source>
        <translation>画像のためのメモリが足りません</translation>
    </message>
    <message>
        <source>the image could not be made</source>
        <translation>画像を作成できません</translation>
    </message>
    <message>
        <source>could not be written (%1)</source>
        <translation>書き込めません（%1）</translation>
    </message>
    <message>
        <source>the name must end in .pdf or .html</source>
        <translation>名前の末尾は .pdf、.html のいずれかにしてください</translation>
    </message>
    <message>
        <source>the report could not be made (%1)</source>
        <translation>報告書を作成できません（%1）</translation>
    </message>
    <message>
        <source>%1: every layer holds items or has a name, so none is left for the marks; empty or rename one in Jw_cad</source>
        <translation>%1：すべてのレイヤに要素か名前があり、印を付けるレイヤが残っていません。Jw_cad でレイヤを一つ空けるか名前を外してください</translation>
    </message>
    <message>
        <source>%1: is %2; choose another file to write</source>
        <translation>%1：%2 と同じファイルです。別のファイルを指定してください</translation>
    </message>
    <message>
        <source>%1: the drawing stops early (%2)</source>
        <translation>%1：図面が途中で終わっています（%2）</translation>
    </message>
    <message>
        <source>%1 (no marks were written)</source>
        <translation>%1（印は書き込んでいません）</translation>
    </message>
    <message>
        <source>%1: layer %2 holds %3 items; choose an empty layer for the marks</source>
        <translation>%1：レイヤ %2 には %3 個の要素があります。空のレイヤを指定してください</translation>
    </message>
    <message>
        <source>%1: cannot write the drawing (%2)</source>
        <translation>%1：図面を書き込めません（%2）</translation>
    </message>
</context>
</TS>