<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>CBuffComment</name>
    <message>
        <location filename="../../monitor/BuffComment.cpp" line="20"/>
        <source>Add Comment</source>
        <translation>コメントの追加</translation>
    </message>
</context>
<context>
    <name>CMainFrame</name>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="31"/>
        <source>Start</source>
        <translation>開始</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="31"/>
        <source>Switches to Online mode</source>
        <translation>オンラインモードに切り替えます</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="32"/>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="32"/>
        <source>Switches to Offline mode</source>
        <translation>オフラインモードに切り替えます</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="34"/>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="100"/>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="209"/>
        <source>Scrolling Monitor</source>
        <translation>スクロールモニタ</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="35"/>
        <source>Display the Scrolling Monitor to view the incomming Frame in online mode</source>
        <translation>オンラインモードで受信フレームを表示するスクロールモニタを開きます</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="36"/>
        <source> Enable Lines in Scrolling Monitor</source>
        <translation> スクロールモニタの罫線</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="37"/>
        <source>To enable or disable lines in scrolling monitor</source>
        <translation>スクロールモニタの罫線を表示または非表示にします</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="38"/>
        <source> InPlace Monitor</source>
        <translation> インプレースモニタ</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="39"/>
        <source>Display the InPlace Monitor to view the incomming Frame in online mode</source>
        <translation>オンラインモードで受信フレームを表示するインプレースモニタを開きます</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="40"/>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="107"/>
        <source>Signal Monitor</source>
        <translation>シグナルモニタ</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="41"/>
        <source>Displays the Signal Monitor to view the incomming Frames in online mode with corresponding Display Format</source>
        <translation>オンラインモードで受信フレームを表示形式に従って表示するシグナルモニタを開きます</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="43"/>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="108"/>
        <source>Information View</source>
        <translation>情報ビュー</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="43"/>
        <source>Displays the current status</source>
        <translation>現在の状態を表示します</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="45"/>
        <source> Filter Table</source>
        <translation> フィルタテーブル</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="45"/>
        <source>Sets the Filter Depending on the Frame ID or Frame Data</source>
        <translation>フレームIDまたはフレームデータでフィルタを設定します</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="46"/>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="211"/>
        <source>Enable/Disable Filter</source>
        <translation>フィルタの有効/無効</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="46"/>
        <source>Enables or Disables Filter</source>
        <translation>フィルタを有効または無効にします</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="48"/>
        <source> Save Configuration</source>
        <translation> 構成の保存</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="48"/>
        <source>Save the Current Configuration into a file</source>
        <translation>現在の構成をファイルに保存します</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="49"/>
        <source>Load Configuration</source>
        <translation>構成の読み込み</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="49"/>
        <source>Loads the previously saved configuration</source>
        <translation>保存済みの構成を読み込みます</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="51"/>
        <source>Playback</source>
        <translation>再生</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="51"/>
        <source>Open playback window</source>
        <translation>再生ウィンドウを開きます</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="52"/>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="111"/>
        <source>Diagnostic View</source>
        <translation>診断ビュー</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="52"/>
        <source>Displays diagnostic View</source>
        <translation>診断ビューを表示します</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="53"/>
        <source> Check Communication</source>
        <translation> 通信チェック</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="53"/>
        <source>Test Communication</source>
        <translation>通信をテストします</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="54"/>
        <source> Clear Buffer</source>
        <translation> バッファのクリア</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="54"/>
        <source>Clears the buffer </source>
        <translation>バッファをクリアします</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="56"/>
        <source>Frame Responder</source>
        <translation>フレームレスポンダ</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="56"/>
        <source>Displays Frame Responder dialog</source>
        <translation>フレームレスポンダのダイアログを表示します</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="57"/>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="213"/>
        <source>Enable/Disable Frame Responder</source>
        <translation>フレームレスポンダの有効/無効</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="57"/>
        <source>Enables or disables frame responder</source>
        <translation>フレームレスポンダを有効または無効にします</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="59"/>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="215"/>
        <source>Enable/Disable UCS</source>
        <translation>UCSの有効/無効</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="59"/>
        <source>Enables or disables UCS</source>
        <translation>UCSを有効または無効にします</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="60"/>
        <source>Enable/Disable Program Blocks     </source>
        <translation>プログラムブロックの有効/無効</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="60"/>
        <source>Enables or Disables Program Block</source>
        <translation>プログラムブロックを有効または無効にします</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="64"/>
        <source> Help Topics</source>
        <translation> ヘルプトピック</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="64"/>
        <source>Lists Help Topics</source>
        <translation>ヘルプトピックを表示します</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="92"/>
        <source>&amp;File</source>
        <translation>ファイル(&amp;F)</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="93"/>
        <source>&amp;Save Configuration</source>
        <translation>構成の保存(&amp;S)</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="95"/>
        <source>&amp;Load tvl Configuration</source>
        <translation>tvl構成の読み込み(&amp;L)</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="97"/>
        <source>E&amp;xit</source>
        <translation>終了(&amp;X)</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="99"/>
        <source>&amp;Display</source>
        <translation>表示(&amp;D)</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="101"/>
        <source>With Grid</source>
        <translation>罫線あり</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="103"/>
        <source>No Grid</source>
        <translation>罫線なし</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="105"/>
        <source>InPlace Monitor</source>
        <translation>インプレースモニタ</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="106"/>
        <source>Offline Buffer View</source>
        <translation>オフラインバッファビュー</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="109"/>
        <source>Statistics &amp;View</source>
        <translation>統計ビュー(&amp;V)</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="112"/>
        <source>LIN Emulation View</source>
        <translation>LINエミュレーションビュー</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="114"/>
        <source>&amp;Configuration</source>
        <translation>構成(&amp;C)</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="115"/>
        <source>&amp;Transmit Frame Table</source>
        <translation>送信フレームテーブル(&amp;T)</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="116"/>
        <source>F&amp;ilter Table</source>
        <translation>フィルタテーブル(&amp;I)</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="118"/>
        <source>&amp;Buffer Configuration</source>
        <translation>バッファ構成(&amp;B)</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="120"/>
        <source>&amp;Hardware Configuration</source>
        <translation>ハードウェア構成(&amp;H)</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="122"/>
        <source>&amp;Trigger Configuration</source>
        <translation>トリガ構成(&amp;T)</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="124"/>
        <source>&amp;Frame Responder</source>
        <translation>フレームレスポンダ(&amp;F)</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="126"/>
        <source>User Configured Scheduler</source>
        <translation>ユーザー構成スケジューラ</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="128"/>
        <source>Program Blocks</source>
        <translation>プログラムブロック</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="130"/>
        <source>Serial Port Configuration</source>
        <translation>シリアルポート構成</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="133"/>
        <source>Global Options</source>
        <translation>グローバルオプション</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="134"/>
        <source>Fi&amp;lterMode</source>
        <translation>フィルタモード(&amp;L)</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="135"/>
        <source>Filter &amp;ON</source>
        <translation>フィルタ オン(&amp;O)</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="137"/>
        <source>Filter O&amp;FF</source>
        <translation>フィルタ オフ(&amp;F)</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="140"/>
        <source>&amp;Monitoring</source>
        <translation>モニタリング(&amp;M)</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="141"/>
        <source>&amp;Start</source>
        <translation>開始(&amp;S)</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="144"/>
        <source>S&amp;top</source>
        <translation>停止(&amp;T)</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="148"/>
        <source>&amp;Check Communication</source>
        <translation>通信チェック(&amp;C)</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="149"/>
        <source>C&amp;lear Buffer</source>
        <translation>バッファのクリア(&amp;L)</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="152"/>
        <source>&amp;Playback</source>
        <translation>再生(&amp;P)</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="153"/>
        <source>Start Playback</source>
        <translation>再生の開始</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="157"/>
        <source>Dia&amp;gnostics</source>
        <translation>診断(&amp;G)</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="158"/>
        <source>Setup &amp;Diagnostic Configuration</source>
        <translation>診断構成の設定(&amp;D)</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="161"/>
        <source>Load Diagnostic Configuration</source>
        <translation>診断構成の読み込み</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="164"/>
        <source>Save Diagnostic Configuration</source>
        <translation>診断構成の保存</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="168"/>
        <source>Data&amp;base</source>
        <translation>データベース(&amp;B)</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="169"/>
        <source>Associate Database(s)</source>
        <translation>データベースの関連付け</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="170"/>
        <source>Non-Diag. Frame Data</source>
        <translation>非診断フレームデータ</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="171"/>
        <source>Non-Diag. Signal Data</source>
        <translation>非診断シグナルデータ</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="172"/>
        <source>Unit Description</source>
        <translation>単位の説明</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="173"/>
        <source>Diag. Frame</source>
        <translation>診断フレーム</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="174"/>
        <source>Diag. Frame Physical Address</source>
        <translation>診断フレーム 物理アドレス</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="175"/>
        <source>Diag. Frame Functional Address</source>
        <translation>診断フレーム 機能アドレス</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="176"/>
        <source>Diag. Signal Data</source>
        <translation>診断シグナルデータ</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="178"/>
        <source>&amp;View</source>
        <translation>ビュー(&amp;V)</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="179"/>
        <source>&amp;Toolbar</source>
        <translation>ツールバー(&amp;T)</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="181"/>
        <source>&amp;Status Bar</source>
        <translation>ステータスバー(&amp;S)</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="184"/>
        <source>&amp;Language</source>
        <translation>言語(&amp;L)</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="192"/>
        <source>&amp;English</source>
        <translation>英語(&amp;E)</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="193"/>
        <source>&amp;German</source>
        <translation>ドイツ語(&amp;G)</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="194"/>
        <source>&amp;Japanese</source>
        <translation>日本語(&amp;J)</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="196"/>
        <source>&amp;Window</source>
        <translation>ウィンドウ(&amp;W)</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="198"/>
        <source>&amp;Cascade</source>
        <translation>重ねて表示(&amp;C)</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="199"/>
        <source>&amp;Tile</source>
        <translation>並べて表示(&amp;T)</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="200"/>
        <source>&amp;Arrange Icons</source>
        <translation>アイコンの整列(&amp;A)</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="201"/>
        <source>Tile &amp;Vertically</source>
        <translation>上下に並べて表示(&amp;V)</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="203"/>
        <source>&amp;Help</source>
        <translation>ヘルプ(&amp;H)</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="204"/>
        <source>&amp;Help Topics</source>
        <translation>ヘルプトピック(&amp;H)</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="206"/>
        <source>&amp;About Tavorlin...</source>
        <translation>Tavorlinについて(&amp;A)...</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="210"/>
        <source>Enable Lines in Scrolling Monitor</source>
        <translation>スクロールモニタの罫線</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="217"/>
        <source>Enable/Disable Program Blocks</source>
        <translation>プログラムブロックの有効/無効</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="219"/>
        <source>Copy</source>
        <translation>コピー</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="221"/>
        <source>Paste</source>
        <translation>貼り付け</translation>
    </message>
    <message>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="235"/>
        <location filename="../../mainframe/MainFrameMenus.cpp" line="275"/>
        <source>Toolbar</source>
        <translation>ツールバー</translation>
    </message>
</context>
<context>
    <name>ResString</name>
    <message>
        <location filename="../strings/mainframe.inc" line="1"/>
        <source> TP </source>
        <translation> TP </translation>
    </message>
    <message>
        <location filename="../strings/mainframe.inc" line="2"/>
        <source>Offline</source>
        <translation>オフライン</translation>
    </message>
    <message>
        <location filename="../strings/mainframe.inc" line="3"/>
        <source>0 %             </source>
        <translation>0 %             </translation>
    </message>
    <message>
        <location filename="../strings/mainframe.inc" line="4"/>
        <source>Save Buffer</source>
        <translation>バッファの保存</translation>
    </message>
    <message>
        <location filename="../strings/mainframe.inc" line="5"/>
        <source>Save the changes made?</source>
        <translation>変更を保存しますか?</translation>
    </message>
    <message>
        <location filename="../strings/mainframe.inc" line="6"/>
        <source>Version switch will happen once you restart Tavorlin</source>
        <translation>バージョンの切り替えはTavorlinの再起動後に有効になります</translation>
    </message>
    <message>
        <location filename="../strings/mainframe.inc" line="7"/>
        <source>Buffer is not saved. Do you want to save it?</source>
        <translation>バッファが保存されていません。保存しますか?</translation>
    </message>
    <message>
        <location filename="../strings/mainframe.inc" line="8"/>
        <source>Do you want to save these changes to configuration file?</source>
        <translation>これらの変更を構成ファイルに保存しますか?</translation>
    </message>
    <message>
        <location filename="../strings/mainframe.inc" line="9"/>
        <source>Buffer is empty. Playback cannot be started.</source>
        <translation>バッファが空です。再生を開始できません。</translation>
    </message>
    <message>
        <location filename="../strings/mainframe.inc" line="10"/>
        <source>Cannot Save to</source>
        <translation>保存できません: </translation>
    </message>
    <message>
        <location filename="../strings/mainframe.inc" line="11"/>
        <source>Reserved file name.</source>
        <translation> 予約済みのファイル名です。</translation>
    </message>
    <message>
        <location filename="../strings/mainframe.inc" line="12"/>
        <source>&amp;Start Playback</source>
        <translation>再生の開始(&amp;S)</translation>
    </message>
    <message>
        <location filename="../strings/mainframe.inc" line="13"/>
        <source>For Help, press F1.</source>
        <translation>ヘルプを表示するには F1 キーを押してください。</translation>
    </message>
    <message>
        <location filename="../strings/mainframe.inc" line="14"/>
        <source>Save As</source>
        <translation>名前を付けて保存</translation>
    </message>
    <message>
        <location filename="../strings/mainframe.inc" line="15"/>
        <source>Tavorlin - Configuration =</source>
        <translation>Tavorlin - 構成 =</translation>
    </message>
    <message>
        <location filename="../strings/mainframe.inc" line="16"/>
        <source>Save changes To *.xml File</source>
        <translation>変更を *.xml ファイルに保存</translation>
    </message>
    <message>
        <location filename="../strings/mainframe.inc" line="17"/>
        <source>The configuration could not be saved to %1.</source>
        <translation>構成を %1 に保存できませんでした。</translation>
    </message>
    <message>
        <location filename="../strings/app.inc" line="1"/>
        <source>Unable to load Hotkey DLL</source>
        <translation>ホットキーライブラリを読み込めません</translation>
    </message>
    <message>
        <location filename="../strings/app.inc" line="2"/>
        <source>Tavorlin</source>
        <translation>Tavorlin</translation>
    </message>
    <message>
        <location filename="../strings/app.inc" line="3"/>
        <source>No channels are configured.</source>
        <translation>チャネルが構成されていません。</translation>
    </message>
    <message>
        <location filename="../strings/app.inc" line="4"/>
        <source>Connection to hardware failed. Please check connections.</source>
        <translation>ハードウェアへの接続に失敗しました。接続を確認してください。</translation>
    </message>
    <message>
        <location filename="../strings/app.inc" line="5"/>
        <source>Invalid Configuration File! or Configuration File Not Found!</source>
        <translation>構成ファイルが無効か、見つかりません!</translation>
    </message>
    <message>
        <location filename="../strings/app.inc" line="6"/>
        <source>Cannot load configuration; This file created on a newer version of this product and is not compatible.</source>
        <translation>構成を読み込めません。このファイルは新しいバージョンで作成されたため互換性がありません。</translation>
    </message>
    <message>
        <location filename="../strings/app.inc" line="7"/>
        <source>This TFT file contains more than 400 frames hence cannot be opened.</source>
        <translation>このTFTファイルには400を超えるフレームが含まれているため開けません。</translation>
    </message>
    <message>
        <location filename="../strings/app.inc" line="8"/>
        <source>Tavorlin - Configuration</source>
        <translation>Tavorlin - 構成</translation>
    </message>
    <message>
        <location filename="../strings/app.inc" line="9"/>
        <source>Statistics Graph for Average Bus Load %</source>
        <translation>平均バス負荷 % の統計グラフ</translation>
    </message>
    <message>
        <location filename="../strings/app.inc" line="10"/>
        <source>Open</source>
        <translation>開く</translation>
    </message>
    <message>
        <location filename="../strings/app.inc" line="11"/>
        <source>Scrolling Monitor</source>
        <translation>スクロールモニタ</translation>
    </message>
    <message>
        <location filename="../strings/app.inc" line="12"/>
        <source>InPlace Monitor</source>
        <translation>インプレースモニタ</translation>
    </message>
    <message>
        <location filename="../strings/app.inc" line="13"/>
        <source>OfflineBuffer View</source>
        <translation>オフラインバッファビュー</translation>
    </message>
    <message>
        <location filename="../strings/app.inc" line="14"/>
        <source>Signal Monitor</source>
        <translation>シグナルモニタ</translation>
    </message>
    <message>
        <location filename="../strings/app.inc" line="15"/>
        <source>Information View</source>
        <translation>情報ビュー</translation>
    </message>
    <message>
        <location filename="../strings/app.inc" line="16"/>
        <source>Statistics View</source>
        <translation>統計ビュー</translation>
    </message>
    <message>
        <location filename="../strings/app.inc" line="17"/>
        <source>Transmit Frame Table</source>
        <translation>送信フレームテーブル</translation>
    </message>
    <message>
        <location filename="../strings/app.inc" line="18"/>
        <source>Playback Log File</source>
        <translation>再生ログファイル</translation>
    </message>
    <message>
        <location filename="../strings/app.inc" line="19"/>
        <source>Diagnostic View</source>
        <translation>診断ビュー</translation>
    </message>
    <message>
        <location filename="../strings/app.inc" line="20"/>
        <source>Launch Diagnostic Services</source>
        <translation>診断サービスの起動</translation>
    </message>
    <message>
        <location filename="../strings/app.inc" line="21"/>
        <source>Advanced Display</source>
        <translation>詳細表示</translation>
    </message>
    <message>
        <location filename="../strings/app.inc" line="22"/>
        <source>Signal Graph</source>
        <translation>シグナルグラフ</translation>
    </message>
    <message>
        <location filename="../strings/app.inc" line="23"/>
        <source> - Configuration =</source>
        <translation> - 構成 =</translation>
    </message>
    <message>
        <location filename="../strings/app.inc" line="24"/>
        <source>- [Data Format = DU-Vavezar / Motorola (forward)]</source>
        <translation>- [データ形式 = DU-Vavezar / Motorola (順方向)]</translation>
    </message>
    <message>
        <location filename="../strings/app.inc" line="25"/>
        <source>- [Data Format = Intel]</source>
        <translation>- [データ形式 = Intel]</translation>
    </message>
    <message>
        <location filename="../strings/app.inc" line="26"/>
        <source>- [Data Format = Motorola (backward)]</source>
        <translation>- [データ形式 = Motorola (逆方向)]</translation>
    </message>
    <message>
        <location filename="../strings/app.inc" line="27"/>
        <source>Windows sockets initialization failed.</source>
        <translation>ネットワークソケットの初期化に失敗しました。</translation>
    </message>
    <message>
        <location filename="../strings/app.inc" line="28"/>
        <source>Diagnostic Configuration Files</source>
        <translation>診断構成ファイル</translation>
    </message>
    <message>
        <location filename="../strings/app.inc" line="29"/>
        <source>Save Diagnostic changes to *.cfg file</source>
        <translation>診断の変更を *.cfg ファイルに保存</translation>
    </message>
    <message>
        <location filename="../strings/app.inc" line="30"/>
        <source>File Not Found</source>
        <translation>ファイルが見つかりません</translation>
    </message>
    <message>
        <location filename="../strings/app.inc" line="31"/>
        <source>Firmware Version     :  </source>
        <translation>ファームウェアバージョン     :  </translation>
    </message>
    <message>
        <location filename="../strings/app.inc" line="32"/>
        <source>Firmware Version     :  Not Found</source>
        <translation>ファームウェアバージョン     :  見つかりません</translation>
    </message>
    <message>
        <location filename="../strings/app.inc" line="33"/>
        <source>None</source>
        <translation>なし</translation>
    </message>
    <message>
        <location filename="../strings/app.inc" line="34"/>
        <source>LIN Emulation View</source>
        <translation>LINエミュレーションビュー</translation>
    </message>
</context>
</TS>
