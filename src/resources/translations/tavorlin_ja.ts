<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
    <context>
        <name>CBuffComment</name>
        <message>
            <location filename="../../monitor/BuffComment.cpp" line="20" />
            <source>Add Comment</source>
            <translation>コメントの追加</translation>
        </message>
    </context>
    <context>
        <name>CGlobalOptions</name>
        <message>
            <location filename="../../mainframe/GlobalOptions.cpp" line="216" />
            <source>Global Options</source>
            <translation>グローバルオプション</translation>
        </message>
        <message>
            <location filename="../../mainframe/GlobalOptions.cpp" line="217" />
            <source>Enable &amp;Filtering</source>
            <translation>フィルタを有効にする(&amp;F)</translation>
        </message>
        <message>
            <location filename="../../mainframe/GlobalOptions.cpp" line="218" />
            <source>Enable Frame &amp;Responder</source>
            <translation>フレームレスポンダを有効にする(&amp;R)</translation>
        </message>
        <message>
            <location filename="../../mainframe/GlobalOptions.cpp" line="219" />
            <source>Enable &amp;UCS</source>
            <translation>UCSを有効にする(&amp;U)</translation>
        </message>
        <message>
            <location filename="../../mainframe/GlobalOptions.cpp" line="220" />
            <source>Enable &amp;Programming Block</source>
            <translation>プログラムブロックを有効にする(&amp;P)</translation>
        </message>
        <message>
            <location filename="../../mainframe/GlobalOptions.cpp" line="221" />
            <source>Err&amp;or Reporting</source>
            <translation>エラー報告(&amp;O)</translation>
        </message>
        <message>
            <location filename="../../mainframe/GlobalOptions.cpp" line="222" />
            <source>&amp;Header Detail</source>
            <translation>ヘッダ詳細(&amp;H)</translation>
        </message>
        <message>
            <location filename="../../mainframe/GlobalOptions.cpp" line="223" />
            <source>Enable Warning Message</source>
            <translation>警告メッセージを有効にする</translation>
        </message>
        <message>
            <location filename="../../mainframe/GlobalOptions.cpp" line="224" />
            <source>Statistics Update Interval  (Sec)</source>
            <translation>統計の更新間隔  (秒)</translation>
        </message>
        <message>
            <location filename="../../mainframe/GlobalOptions.cpp" line="225" />
            <source>Diagnostics </source>
            <translation>診断 </translation>
        </message>
        <message>
            <location filename="../../mainframe/GlobalOptions.cpp" line="226" />
            <source>GMLAN &amp;Diagnostics</source>
            <translation>GMLAN診断(&amp;D)</translation>
        </message>
        <message>
            <location filename="../../mainframe/GlobalOptions.cpp" line="227" />
            <source>UDS/Ford Diagnostics</source>
            <translation>UDS/Ford診断</translation>
        </message>
        <message>
            <location filename="../../mainframe/GlobalOptions.cpp" line="228" />
            <source>Tester Present</source>
            <translation>テスタープレゼント</translation>
        </message>
        <message>
            <location filename="../../mainframe/GlobalOptions.cpp" line="229" />
            <source>Enable &amp;Tester Present</source>
            <translation>テスタープレゼントを有効にする(&amp;T)</translation>
        </message>
        <message>
            <location filename="../../mainframe/GlobalOptions.cpp" line="230" />
            <source>Global Padding</source>
            <translation>グローバルパディング</translation>
        </message>
        <message>
            <location filename="../../mainframe/GlobalOptions.cpp" />
            <source>None</source>
            <translation>なし</translation>
        </message>
        <message>
            <location filename="../../mainframe/GlobalOptions.cpp" line="231" />
            <source>Default path for configuration files</source>
            <translation>構成ファイルの既定のパス</translation>
        </message>
        <message>
            <location filename="../../mainframe/GlobalOptions.cpp" line="232" />
            <source>&amp;Configure Frame Color</source>
            <translation>フレームの色の設定(&amp;C)</translation>
        </message>
        <message>
            <location filename="../../mainframe/GlobalOptions.cpp" line="233" />
            <source>Database</source>
            <translation>データベース</translation>
        </message>
        <message>
            <location filename="../../mainframe/GlobalOptions.cpp" line="234" />
            <source>Auto jump to High Speed Mode</source>
            <translation>高速モードへ自動切り替え</translation>
        </message>
        <message>
            <location filename="../../mainframe/GlobalOptions.cpp" line="235" />
            <source>Auto 4 X Mode </source>
            <translation>自動 4X モード </translation>
        </message>
    </context>
    <context>
        <name>CMainFrame</name>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="33" />
            <source>Start</source>
            <translation>開始</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="33" />
            <source>Switches to Online mode</source>
            <translation>オンラインモードに切り替えます</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="34" />
            <source>Stop</source>
            <translation>停止</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="34" />
            <source>Switches to Offline mode</source>
            <translation>オフラインモードに切り替えます</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="36" />
            <location filename="../../mainframe/MainFrameMenus.cpp" line="106" />
            <location filename="../../mainframe/MainFrameMenus.cpp" line="213" />
            <source>Scrolling Monitor</source>
            <translation>スクロールモニタ</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="37" />
            <source>Display the Scrolling Monitor to view the incomming Frame in online mode</source>
            <translation>オンラインモードで受信フレームを表示するスクロールモニタを開きます</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="38" />
            <source> Enable Lines in Scrolling Monitor</source>
            <translation> スクロールモニタの罫線</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="39" />
            <source>To enable or disable lines in scrolling monitor</source>
            <translation>スクロールモニタの罫線を表示または非表示にします</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="40" />
            <source> InPlace Monitor</source>
            <translation> インプレースモニタ</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="41" />
            <source>Display the InPlace Monitor to view the incomming Frame in online mode</source>
            <translation>オンラインモードで受信フレームを表示するインプレースモニタを開きます</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="42" />
            <location filename="../../mainframe/MainFrameMenus.cpp" line="113" />
            <source>Signal Monitor</source>
            <translation>シグナルモニタ</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="43" />
            <source>Displays the Signal Monitor to view the incomming Frames in online mode with corresponding Display Format</source>
            <translation>オンラインモードで受信フレームを表示形式に従って表示するシグナルモニタを開きます</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="44" />
            <location filename="../../mainframe/MainFrameMenus.cpp" line="114" />
            <source>Information View</source>
            <translation>情報ビュー</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="44" />
            <source>Displays the current status</source>
            <translation>現在の状態を表示します</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="46" />
            <source> Filter Table</source>
            <translation> フィルタテーブル</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="46" />
            <source>Sets the Filter Depending on the Frame ID or Frame Data</source>
            <translation>フレームIDまたはフレームデータでフィルタを設定します</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="47" />
            <location filename="../../mainframe/MainFrameMenus.cpp" line="215" />
            <source>Enable/Disable Filter</source>
            <translation>フィルタの有効/無効</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="47" />
            <source>Enables or Disables Filter</source>
            <translation>フィルタを有効または無効にします</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="49" />
            <source> Save Configuration</source>
            <translation> 構成の保存</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="49" />
            <source>Save the Current Configuration into a file</source>
            <translation>現在の構成をファイルに保存します</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="50" />
            <source>Load Configuration</source>
            <translation>構成の読み込み</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="50" />
            <source>Loads the previously saved configuration</source>
            <translation>保存済みの構成を読み込みます</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="52" />
            <source>Playback</source>
            <translation>再生</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="52" />
            <source>Open playback window</source>
            <translation>再生ウィンドウを開きます</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="53" />
            <location filename="../../mainframe/MainFrameMenus.cpp" line="117" />
            <source>Diagnostic View</source>
            <translation>診断ビュー</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="53" />
            <source>Displays diagnostic View</source>
            <translation>診断ビューを表示します</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="54" />
            <source> Check Communication</source>
            <translation> 通信チェック</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="54" />
            <source>Test Communication</source>
            <translation>通信をテストします</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="55" />
            <source> Clear Buffer</source>
            <translation> バッファのクリア</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="55" />
            <source>Clears the buffer </source>
            <translation>バッファをクリアします</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="57" />
            <source>Frame Responder</source>
            <translation>フレームレスポンダ</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="57" />
            <source>Displays Frame Responder dialog</source>
            <translation>フレームレスポンダのダイアログを表示します</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="58" />
            <location filename="../../mainframe/MainFrameMenus.cpp" line="217" />
            <source>Enable/Disable Frame Responder</source>
            <translation>フレームレスポンダの有効/無効</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="58" />
            <source>Enables or disables frame responder</source>
            <translation>フレームレスポンダを有効または無効にします</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="60" />
            <location filename="../../mainframe/MainFrameMenus.cpp" line="219" />
            <source>Enable/Disable UCS</source>
            <translation>UCSの有効/無効</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="60" />
            <source>Enables or disables UCS</source>
            <translation>UCSを有効または無効にします</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="61" />
            <source>Enable/Disable Program Blocks     </source>
            <translation>プログラムブロックの有効/無効</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="61" />
            <source>Enables or Disables Program Block</source>
            <translation>プログラムブロックを有効または無効にします</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="65" />
            <source> Help Topics</source>
            <translation> ヘルプトピック</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="65" />
            <source>Lists Help Topics</source>
            <translation>ヘルプトピックを表示します</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="98" />
            <source>&amp;File</source>
            <translation>ファイル(&amp;F)</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="99" />
            <source>&amp;Save Configuration</source>
            <translation>構成の保存(&amp;S)</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="101" />
            <source>&amp;Load tvl Configuration</source>
            <translation>tvl構成の読み込み(&amp;L)</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameTimers.cpp" />
            <source>Program Blocks Trigger has occurred</source>
            <translation>プログラムブロックトリガが発生しました</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" />
            <source>&amp;New Configuration</source>
            <translation>新しい構成(&amp;N)</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" />
            <source>Load &amp;xml Configuration</source>
            <translation>xml構成の読み込み(&amp;X)</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="103" />
            <source>E&amp;xit</source>
            <translation>終了(&amp;X)</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="105" />
            <source>&amp;Display</source>
            <translation>表示(&amp;D)</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="107" />
            <source>With Grid</source>
            <translation>罫線あり</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="109" />
            <source>No Grid</source>
            <translation>罫線なし</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="111" />
            <source>InPlace Monitor</source>
            <translation>インプレースモニタ</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="112" />
            <source>Offline Buffer View</source>
            <translation>オフラインバッファビュー</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="115" />
            <source>Statistics &amp;View</source>
            <translation>統計ビュー(&amp;V)</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="118" />
            <source>LIN Emulation View</source>
            <translation>LINエミュレーションビュー</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="120" />
            <source>&amp;Configuration</source>
            <translation>構成(&amp;C)</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="121" />
            <source>&amp;Transmit Frame Table</source>
            <translation>送信フレームテーブル(&amp;T)</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="122" />
            <source>F&amp;ilter Table</source>
            <translation>フィルタテーブル(&amp;I)</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="124" />
            <source>&amp;Buffer Configuration</source>
            <translation>バッファ構成(&amp;B)</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="126" />
            <source>&amp;Hardware Configuration</source>
            <translation>ハードウェア構成(&amp;H)</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="128" />
            <source>&amp;Trigger Configuration</source>
            <translation>トリガ構成(&amp;T)</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="130" />
            <source>&amp;Frame Responder</source>
            <translation>フレームレスポンダ(&amp;F)</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="132" />
            <source>User Configured Scheduler</source>
            <translation>ユーザー構成スケジューラ</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="134" />
            <source>Program Blocks</source>
            <translation>プログラムブロック</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="136" />
            <source>Serial Port Configuration</source>
            <translation>シリアルポート構成</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="139" />
            <source>Global Options</source>
            <translation>グローバルオプション</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="140" />
            <source>Fi&amp;lterMode</source>
            <translation>フィルタモード(&amp;L)</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="141" />
            <source>Filter &amp;ON</source>
            <translation>フィルタ オン(&amp;O)</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="143" />
            <source>Filter O&amp;FF</source>
            <translation>フィルタ オフ(&amp;F)</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="146" />
            <source>&amp;Monitoring</source>
            <translation>モニタリング(&amp;M)</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="147" />
            <source>&amp;Start</source>
            <translation>開始(&amp;S)</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="150" />
            <source>S&amp;top</source>
            <translation>停止(&amp;T)</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="154" />
            <source>&amp;Check Communication</source>
            <translation>通信チェック(&amp;C)</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="155" />
            <source>C&amp;lear Buffer</source>
            <translation>バッファのクリア(&amp;L)</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="158" />
            <source>&amp;Playback</source>
            <translation>再生(&amp;P)</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="159" />
            <source>Start Playback</source>
            <translation>再生の開始</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="163" />
            <source>Dia&amp;gnostics</source>
            <translation>診断(&amp;G)</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="164" />
            <source>Setup &amp;Diagnostic Configuration</source>
            <translation>診断構成の設定(&amp;D)</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="167" />
            <source>Load Diagnostic Configuration</source>
            <translation>診断構成の読み込み</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="169" />
            <source>Save Diagnostic Configuration</source>
            <translation>診断構成の保存</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="172" />
            <source>Data&amp;base</source>
            <translation>データベース(&amp;B)</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="173" />
            <source>Associate Database(s)</source>
            <translation>データベースの関連付け</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="174" />
            <source>Non-Diag. Frame Data</source>
            <translation>非診断フレームデータ</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="175" />
            <source>Non-Diag. Signal Data</source>
            <translation>非診断シグナルデータ</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="176" />
            <source>Unit Description</source>
            <translation>単位の説明</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="177" />
            <source>Diag. Frame</source>
            <translation>診断フレーム</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="178" />
            <source>Diag. Frame Physical Address</source>
            <translation>診断フレーム 物理アドレス</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="179" />
            <source>Diag. Frame Functional Address</source>
            <translation>診断フレーム 機能アドレス</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="180" />
            <source>Diag. Signal Data</source>
            <translation>診断シグナルデータ</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="182" />
            <source>&amp;View</source>
            <translation>ビュー(&amp;V)</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="183" />
            <source>&amp;Toolbar</source>
            <translation>ツールバー(&amp;T)</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="185" />
            <source>&amp;Status Bar</source>
            <translation>ステータスバー(&amp;S)</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="188" />
            <source>&amp;Language</source>
            <translation>言語(&amp;L)</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="196" />
            <source>&amp;English</source>
            <translation>英語(&amp;E)</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="197" />
            <source>&amp;German</source>
            <translation>ドイツ語(&amp;G)</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="198" />
            <source>&amp;Japanese</source>
            <translation>日本語(&amp;J)</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="200" />
            <source>&amp;Window</source>
            <translation>ウィンドウ(&amp;W)</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="202" />
            <source>&amp;Cascade</source>
            <translation>重ねて表示(&amp;C)</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="203" />
            <source>&amp;Tile</source>
            <translation>並べて表示(&amp;T)</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="204" />
            <source>&amp;Arrange Icons</source>
            <translation>アイコンの整列(&amp;A)</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="205" />
            <source>Tile &amp;Vertically</source>
            <translation>上下に並べて表示(&amp;V)</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="207" />
            <source>&amp;Help</source>
            <translation>ヘルプ(&amp;H)</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="208" />
            <source>&amp;Help Topics</source>
            <translation>ヘルプトピック(&amp;H)</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="210" />
            <source>&amp;About Tavorlin...</source>
            <translation>Tavorlinについて(&amp;A)...</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="214" />
            <source>Enable Lines in Scrolling Monitor</source>
            <translation>スクロールモニタの罫線</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="221" />
            <source>Enable/Disable Program Blocks</source>
            <translation>プログラムブロックの有効/無効</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="223" />
            <source>Copy</source>
            <translation>コピー</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="225" />
            <source>Paste</source>
            <translation>貼り付け</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="244" />
            <location filename="../../mainframe/MainFrameMenus.cpp" line="277" />
            <source>Toolbar</source>
            <translation>ツールバー</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameConfigSave.cpp" line="86" />
            <source>Cannot save configuration. Reserved file name.</source>
            <translation>構成を保存できません。予約済みのファイル名です。</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameLanguage.cpp" line="74" />
            <source>The translation file %1 could not be loaded. The program stays in English.</source>
            <translation>翻訳ファイル %1 を読み込めませんでした。英語のまま続行します。</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameCommands.cpp" line="126" />
            <source>Select File(s)</source>
            <translation>ファイルの選択</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameCommands.cpp" line="127" />
            <source>Deselect File(s)</source>
            <translation>ファイルの選択解除</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameCommands.cpp" line="128" />
            <source>Merge  Save As</source>
            <translation>マージ  名前を付けて保存</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameCommands.cpp" line="129" />
            <source>Merge Database</source>
            <translation>データベースのマージ</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameCommands.cpp" line="130" />
            <source>Cancel</source>
            <translation>キャンセル</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameCommands.cpp" line="131" />
            <source>Edit Frame</source>
            <translation>フレームの編集</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameCommands.cpp" line="133" />
            <source>Add Frame</source>
            <translation>フレームの追加</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" />
            <source>Signal Graph</source>
            <translation>シグナルグラフ</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" />
            <source>Launch Diagnostic Services</source>
            <translation>診断サービスの起動</translation>
        </message>
        <message>
            <source>Create New Database</source>
            <translation>新しいデータベースの作成</translation>
        </message>
        <message>
            <source>Motorola (forward)</source>
            <translation>Motorola (順方向)</translation>
        </message>
        <message>
            <source>Intel</source>
            <translation>Intel</translation>
        </message>
        <message>
            <source>Motorola (backward)</source>
            <translation>Motorola (逆方向)</translation>
        </message>
        <message>
            <source>Import Database</source>
            <translation>データベースのインポート</translation>
        </message>
        <message>
            <source>From Uef File</source>
            <translation>UEF ファイルから</translation>
        </message>
        <message>
            <source>From Vector Database File (TXT)</source>
            <translation>Vector データベースファイル (TXT) から</translation>
        </message>
        <message>
            <source>From LIN Definition File (LDF)</source>
            <translation>LIN 定義ファイル (LDF) から</translation>
        </message>
        <message>
            <source>Convert  Database</source>
            <translation>データベースの変換</translation>
        </message>
    </context>
    <context>
        <name>ResString</name>
        <message>
            <location filename="../strings/mainframe.inc" line="1" />
            <source> TP </source>
            <translation> TP </translation>
        </message>
        <message>
            <location filename="../strings/mainframe.inc" line="2" />
            <source>Offline</source>
            <translation>オフライン</translation>
        </message>
        <message>
            <location filename="../strings/mainframe.inc" line="3" />
            <source>0 %             </source>
            <translation>0 %             </translation>
        </message>
        <message>
            <location filename="../strings/mainframe.inc" line="4" />
            <source>Save Buffer</source>
            <translation>バッファの保存</translation>
        </message>
        <message>
            <location filename="../strings/mainframe.inc" line="5" />
            <source>Save the changes made?</source>
            <translation>変更を保存しますか?</translation>
        </message>
        <message>
            <location filename="../strings/controls.inc" />
            <source>Valid Range for Interval is 0 to 30000.</source>
            <translation>間隔の有効範囲は 0 から 30000 です。</translation>
        </message>
        <message>
            <location filename="../strings/mainframe.inc" line="6" />
            <source>Version switch will happen once you restart Tavorlin</source>
            <translation>バージョンの切り替えはTavorlinの再起動後に有効になります</translation>
        </message>
        <message>
            <location filename="../strings/mainframe.inc" line="7" />
            <source>Buffer is not saved. Do you want to save it?</source>
            <translation>バッファが保存されていません。保存しますか?</translation>
        </message>
        <message>
            <location filename="../strings/mainframe.inc" line="8" />
            <source>Do you want to save these changes to configuration file?</source>
            <translation>これらの変更を構成ファイルに保存しますか?</translation>
        </message>
        <message>
            <location filename="../strings/mainframe.inc" line="9" />
            <source>Buffer is empty. Playback cannot be started.</source>
            <translation>バッファが空です。再生を開始できません。</translation>
        </message>
        <message>
            <location filename="../strings/mainframe.inc" line="10" />
            <source>Cannot Save to</source>
            <translation>保存できません: </translation>
        </message>
        <message>
            <location filename="../strings/mainframe.inc" line="11" />
            <source>Reserved file name.</source>
            <translation> 予約済みのファイル名です。</translation>
        </message>
        <message>
            <location filename="../strings/mainframe.inc" line="12" />
            <source>&amp;Start Playback</source>
            <translation>再生の開始(&amp;S)</translation>
        </message>
        <message>
            <location filename="../strings/mainframe.inc" line="13" />
            <source>For Help, press F1.</source>
            <translation>ヘルプを表示するには F1 キーを押してください。</translation>
        </message>
        <message>
            <location filename="../strings/mainframe.inc" line="14" />
            <source>Save As</source>
            <translation>名前を付けて保存</translation>
        </message>
        <message>
            <location filename="../strings/mainframe.inc" line="15" />
            <source>Tavorlin - Configuration =</source>
            <translation>Tavorlin - 構成 =</translation>
        </message>
        <message>
            <location filename="../strings/mainframe.inc" line="16" />
            <source>Save changes To *.xml File</source>
            <translation>変更を *.xml ファイルに保存</translation>
        </message>
        <message>
            <location filename="../strings/mainframe.inc" line="17" />
            <source>The configuration could not be saved to %1.</source>
            <translation>構成を %1 に保存できませんでした。</translation>
        </message>
        <message>
            <location filename="../strings/mainframe.inc" line="18" />
            <source>Channel</source>
            <translation>チャネル</translation>
        </message>
        <message>
            <location filename="../strings/mainframe.inc" line="19" />
            <source>Database</source>
            <translation>データベース</translation>
        </message>
        <message>
            <location filename="../strings/mainframe.inc" line="20" />
            <source>Data Interpretation Format</source>
            <translation>データ解釈形式</translation>
        </message>
        <message>
            <location filename="../strings/app.inc" line="1" />
            <source>Unable to load Hotkey DLL</source>
            <translation>ホットキーライブラリを読み込めません</translation>
        </message>
        <message>
            <location filename="../strings/app.inc" line="2" />
            <source>Tavorlin</source>
            <translation>Tavorlin</translation>
        </message>
        <message>
            <location filename="../strings/app.inc" line="3" />
            <source>No channels are configured.</source>
            <translation>チャネルが構成されていません。</translation>
        </message>
        <message>
            <location filename="../strings/app.inc" line="4" />
            <source>Connection to hardware failed. Please check connections.</source>
            <translation>ハードウェアへの接続に失敗しました。接続を確認してください。</translation>
        </message>
        <message>
            <location filename="../strings/app.inc" line="5" />
            <source>Invalid Configuration File! or Configuration File Not Found!</source>
            <translation>構成ファイルが無効か、見つかりません!</translation>
        </message>
        <message>
            <location filename="../strings/app.inc" line="6" />
            <source>Cannot load configuration; This file created on a newer version of this product and is not compatible.</source>
            <translation>構成を読み込めません。このファイルは新しいバージョンで作成されたため互換性がありません。</translation>
        </message>
        <message>
            <location filename="../strings/app.inc" line="7" />
            <source>This TFT file contains more than 400 frames hence cannot be opened.</source>
            <translation>このTFTファイルには400を超えるフレームが含まれているため開けません。</translation>
        </message>
        <message>
            <location filename="../strings/app.inc" line="8" />
            <source>Tavorlin - Configuration</source>
            <translation>Tavorlin - 構成</translation>
        </message>
        <message>
            <location filename="../strings/app.inc" line="9" />
            <source>Statistics Graph for Average Bus Load %</source>
            <translation>平均バス負荷 % の統計グラフ</translation>
        </message>
        <message>
            <location filename="../strings/app.inc" line="10" />
            <source>Open</source>
            <translation>開く</translation>
        </message>
        <message>
            <location filename="../strings/app.inc" line="11" />
            <source>Scrolling Monitor</source>
            <translation>スクロールモニタ</translation>
        </message>
        <message>
            <location filename="../strings/app.inc" line="12" />
            <source>InPlace Monitor</source>
            <translation>インプレースモニタ</translation>
        </message>
        <message>
            <location filename="../strings/app.inc" line="13" />
            <source>OfflineBuffer View</source>
            <translation>オフラインバッファビュー</translation>
        </message>
        <message>
            <location filename="../strings/app.inc" line="14" />
            <source>Signal Monitor</source>
            <translation>シグナルモニタ</translation>
        </message>
        <message>
            <location filename="../strings/app.inc" line="15" />
            <source>Information View</source>
            <translation>情報ビュー</translation>
        </message>
        <message>
            <location filename="../strings/app.inc" line="16" />
            <source>Statistics View</source>
            <translation>統計ビュー</translation>
        </message>
        <message>
            <location filename="../strings/app.inc" line="17" />
            <source>Transmit Frame Table</source>
            <translation>送信フレームテーブル</translation>
        </message>
        <message>
            <location filename="../strings/app.inc" line="18" />
            <source>Playback Log File</source>
            <translation>再生ログファイル</translation>
        </message>
        <message>
            <location filename="../strings/app.inc" line="19" />
            <source>Diagnostic View</source>
            <translation>診断ビュー</translation>
        </message>
        <message>
            <location filename="../strings/app.inc" line="20" />
            <source>Launch Diagnostic Services</source>
            <translation>診断サービスの起動</translation>
        </message>
        <message>
            <location filename="../strings/app.inc" line="21" />
            <source>Advanced Display</source>
            <translation>詳細表示</translation>
        </message>
        <message>
            <location filename="../strings/app.inc" line="22" />
            <source>Signal Graph</source>
            <translation>シグナルグラフ</translation>
        </message>
        <message>
            <location filename="../strings/app.inc" line="23" />
            <source> - Configuration =</source>
            <translation> - 構成 =</translation>
        </message>
        <message>
            <location filename="../strings/app.inc" line="24" />
            <source>- [Data Format = DU-Vavezar / Motorola (forward)]</source>
            <translation>- [データ形式 = DU-Vavezar / Motorola (順方向)]</translation>
        </message>
        <message>
            <location filename="../strings/app.inc" line="25" />
            <source>- [Data Format = Intel]</source>
            <translation>- [データ形式 = Intel]</translation>
        </message>
        <message>
            <location filename="../strings/app.inc" line="26" />
            <source>- [Data Format = Motorola (backward)]</source>
            <translation>- [データ形式 = Motorola (逆方向)]</translation>
        </message>
        <message>
            <location filename="../strings/app.inc" line="27" />
            <source>Windows sockets initialization failed.</source>
            <translation>ネットワークソケットの初期化に失敗しました。</translation>
        </message>
        <message>
            <location filename="../strings/app.inc" line="28" />
            <source>Diagnostic Configuration Files</source>
            <translation>診断構成ファイル</translation>
        </message>
        <message>
            <location filename="../strings/app.inc" line="29" />
            <source>Save Diagnostic changes to *.cfg file</source>
            <translation>診断の変更を *.cfg ファイルに保存</translation>
        </message>
        <message>
            <location filename="../strings/app.inc" line="30" />
            <source>File Not Found</source>
            <translation>ファイルが見つかりません</translation>
        </message>
        <message>
            <location filename="../strings/app.inc" line="31" />
            <source>Firmware Version     :  </source>
            <translation>ファームウェアバージョン     :  </translation>
        </message>
        <message>
            <location filename="../strings/app.inc" line="32" />
            <source>Firmware Version     :  Not Found</source>
            <translation>ファームウェアバージョン     :  見つかりません</translation>
        </message>
        <message>
            <location filename="../strings/app.inc" line="33" />
            <source>None</source>
            <translation>なし</translation>
        </message>
        <message>
            <location filename="../strings/app.inc" line="34" />
            <source>LIN Emulation View</source>
            <translation>LINエミュレーションビュー</translation>
        </message>
        <message>
            <location filename="../strings/monitor-views2.inc" />
            <source>&amp;Scroll Monitor</source>
            <translation>スクロールモニタ(&amp;S)</translation>
        </message>
        <message>
            <source>Tavorlin is Offline.</source>
            <translation>Tavorlin はオフラインです。</translation>
        </message>
        <message>
            <source>Line No </source>
            <translation>行番号 </translation>
        </message>
        <message>
            <source>TimeStamp(µs)</source>
            <translation>タイムスタンプ(µs)</translation>
        </message>
        <message>
            <source>TimeStamp (µs)</source>
            <translation>タイムスタンプ (µs)</translation>
        </message>
        <message>
            <source>Frame Id</source>
            <translation>フレーム ID</translation>
        </message>
        <message>
            <source>Header Details</source>
            <translation>ヘッダの詳細</translation>
        </message>
        <message>
            <source>Frame Acronym</source>
            <translation>フレーム略称</translation>
        </message>
        <message>
            <source>Protocol</source>
            <translation>プロトコル</translation>
        </message>
        <message>
            <source>Data</source>
            <translation>データ</translation>
        </message>
        <message>
            <source>Rx/Tx</source>
            <translation>Rx/Tx</translation>
        </message>
        <message>
            <source>Tx/Rx</source>
            <translation>Tx/Rx</translation>
        </message>
        <message>
            <source>Living Sign </source>
            <translation>生存サイン </translation>
        </message>
        <message>
            <source>Color</source>
            <translation>色</translation>
        </message>
        <message>
            <source>TimeStamp1</source>
            <translation>タイムスタンプ1</translation>
        </message>
        <message>
            <source>&amp;InPlaceView</source>
            <translation>インプレースビュー(&amp;I)</translation>
        </message>
    </context>
    <context>
        <name>CPlayback</name>
        <message>
            <source>Playback</source>
            <translation>再生</translation>
        </message>
        <message>
            <source>FramesTransmitted</source>
            <translation>送信フレーム数</translation>
        </message>
        <message>
            <source>Play &amp;Continuous</source>
            <translation>連続再生(&amp;C)</translation>
        </message>
        <message>
            <source>Play &amp;Once</source>
            <translation>1回再生(&amp;O)</translation>
        </message>
    </context>
    <context>
        <name>CStatisticsViewForm</name>
        <message>
            <source>Average Bus Load %</source>
            <translation>平均バス負荷 %</translation>
        </message>
        <message>
            <source>Peak Load %</source>
            <translation>ピーク負荷 %</translation>
        </message>
        <message>
            <source>Transmitted Frames</source>
            <translation>送信フレーム</translation>
        </message>
        <message>
            <source>Received Frames</source>
            <translation>受信フレーム</translation>
        </message>
        <message>
            <source>Transmitted Frames Lost</source>
            <translation>送信フレーム損失</translation>
        </message>
        <message>
            <source>Received Frames Lost</source>
            <translation>受信フレーム損失</translation>
        </message>
        <message>
            <source>Transmitted Frames Error Count</source>
            <translation>送信フレームエラー数</translation>
        </message>
        <message>
            <source>Received Frames Error Count</source>
            <translation>受信フレームエラー数</translation>
        </message>
    </context>
    <context>
        <name>CInPlaceView</name>
        <message>
            <location filename="../../monitor/InPlaceViewClipboard.cpp" />
            <source>More than 400 frames cannot be added into TFT</source>
            <translation>送信フレームテーブルに400を超えるフレームは追加できません</translation>
        </message>
        <message>
            <location filename="../../monitor/InPlaceViewClipboard.cpp" />
            <source>More than 50 frames cannot be added into Inplace monitor</source>
            <translation>インプレースモニタに50を超えるフレームは追加できません</translation>
        </message>
        <message>
            <source>Select Frame From Database</source>
            <translation>データベースからフレームを選択</translation>
        </message>
        <message>
            <source>Delete Frame</source>
            <translation>フレームの削除</translation>
        </message>
        <message>
            <source>Refresh       (F5)</source>
            <translation>更新       (F5)</translation>
        </message>
        <message>
            <source>Cut                      Ctrl+X</source>
            <translation>切り取り                      Ctrl+X</translation>
        </message>
        <message>
            <source>Paste                  Ctrl+V</source>
            <translation>貼り付け                  Ctrl+V</translation>
        </message>
        <message>
            <source>Configure Data View</source>
            <translation>データビューの構成</translation>
        </message>
        <message>
            <source>Select Frame From Transmit Frame Table</source>
            <translation>送信フレームテーブルからフレームを選択</translation>
        </message>
        <message>
            <source>Add New Frame to Inplace Monitor and Transmit Frame Table</source>
            <translation>インプレースモニタと送信フレームテーブルに新しいフレームを追加</translation>
        </message>
    </context>
    <context>
        <name>CStatusView</name>
        <message>
            <source>IP Address</source>
            <translation>IP アドレス</translation>
        </message>
        <message>
            <source>Tx count</source>
            <translation>Tx 数</translation>
        </message>
        <message>
            <source>Rx count</source>
            <translation>Rx 数</translation>
        </message>
        <message>
            <source>Error Report Level</source>
            <translation>エラー報告レベル</translation>
        </message>
        <message>
            <source>Error Report </source>
            <translation>エラー報告 </translation>
        </message>
        <message>
            <source>Channel</source>
            <translation>チャネル</translation>
        </message>
        <message>
            <source>Current Status</source>
            <translation>現在の状態</translation>
        </message>
        <message>
            <source>Frame Id&apos;s on Network</source>
            <translation>ネットワーク上のフレーム ID</translation>
        </message>
        <message>
            <source>Trigger Status</source>
            <translation>トリガの状態</translation>
        </message>
        <message>
            <source>Transmission Status</source>
            <translation>送信の状態</translation>
        </message>
    </context>
    <context>
        <name>CSignalView</name>
        <message>
            <source>Signal</source>
            <translation>シグナル</translation>
        </message>
        <message>
            <source>Channel</source>
            <translation>チャネル</translation>
        </message>
        <message>
            <source>Protocol</source>
            <translation>プロトコル</translation>
        </message>
        <message>
            <source>Data</source>
            <translation>データ</translation>
        </message>
        <message>
            <source>Living Sign</source>
            <translation>生存サイン</translation>
        </message>
        <message>
            <source>DF</source>
            <translation>DF</translation>
        </message>
        <message>
            <source>Valid</source>
            <translation>有効</translation>
        </message>
        <message>
            <source>Manual Added</source>
            <translation>手動で追加</translation>
        </message>
    </context>
    <context>
        <name>CScrollist</name>
        <message>
            <source>Absolute</source>
            <translation>絶対</translation>
        </message>
        <message>
            <source>Relative</source>
            <translation>相対</translation>
        </message>
        <message>
            <source>Pause         P</source>
            <translation>一時停止         P</translation>
        </message>
        <message>
            <source>Save</source>
            <translation>保存</translation>
        </message>
        <message>
            <source>Find Frame</source>
            <translation>フレームの検索</translation>
        </message>
        <message>
            <source>Signal Info</source>
            <translation>シグナル情報</translation>
        </message>
    </context>
</TS>
