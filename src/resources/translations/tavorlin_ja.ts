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
        <message>
            <source>ms</source>
            <translation>ms</translation>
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
    </context>
    <context>
        <name>CMainFrame</name>
        <message>
            <source>From Vector Database File (DBC)</source>
            <translation>Vectorデータベースファイル(DBC)から</translation>
        </message>
        <message>
            <source>Statistics Graph</source>
            <translation>統計グラフ</translation>
        </message>
        <message>
            <source>&amp;Signal Monitor</source>
            <translation>信号モニター(&amp;S)</translation>
        </message>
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
            <source>Load x&amp;ml Configuration</source>
            <translation>xml構成の読み込み(&amp;M)</translation>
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
            <source>T&amp;rigger Configuration</source>
            <translation>トリガ構成(&amp;R)</translation>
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
        <message>
            <source>S&amp;elect File(s)</source>
            <translation>ファイルの選択(&amp;E)</translation>
        </message>
        <message>
            <source>&amp;Deselect File(s)</source>
            <translation>選択の解除(&amp;D)</translation>
        </message>
        <message>
            <source>Merge &amp;&amp; &amp;Save As</source>
            <translation>結合して名前を付けて保存(&amp;S)</translation>
        </message>
        <message>
            <source>&amp;Merge Database</source>
            <translation>データベースの結合(&amp;M)</translation>
        </message>
        <message>
            <source>&amp;User Configured Scheduler</source>
            <translation>ユーザー構成スケジューラ(&amp;U)</translation>
        </message>
        <message>
            <source>&amp;Program Blocks</source>
            <translation>プログラムブロック(&amp;P)</translation>
        </message>
        <message>
            <source>&amp;Serial Port Configuration</source>
            <translation>シリアルポート構成(&amp;S)</translation>
        </message>
        <message>
            <source>&amp;Global Options</source>
            <translation>グローバルオプション(&amp;G)</translation>
        </message>
    </context>
    <context>
        <name>ResString</name>
        <message>
            <source>%1 frames were not imported; the list of what was left out names each with why.</source>
            <translation>%1 個のフレームはインポートされませんでした。省略された項目の一覧に、それぞれの理由が示されています。</translation>
        </message>
        <message>
            <source>%1 frames, signals and value descriptions were left out or kept once: %2</source>
            <translation>%1 個のフレーム、信号、値の説明が除外されたか、1 つだけ取り込まれました: %2</translation>
        </message>
        <message>
            <source>These frames are not imported: %1</source>
            <translation>これらのフレームはインポートされません: %1</translation>
        </message>
        <message>
            <source>These value descriptions have a value that is no whole number or that the database cannot store exactly (it holds whole numbers up to 2^53) and are not imported: %1</source>
            <translation>これらの値の説明は、整数でない値、またはデータベースが正確に保存できない値を持つため (整数は 2^53 まで保持できます)、インポートされません: %1</translation>
        </message>
        <message>
            <source>The database %1 is locked by another program and cannot be read now. Close that program (or wait until it has finished writing), then try again.</source>
            <translation>データベース %1 は別のプログラムによってロックされているため、現在読み取れません。そのプログラムを閉じる (または書き込みが終わるまで待つ) か、後でもう一度お試しください。</translation>
        </message>
        <message>
            <source>Parsing Signal Information...</source>
            <translation>信号情報を解析しています...</translation>
        </message>
        <message>
            <source>LIN Definition File Name</source>
            <translation>LIN 定義ファイル名</translation>
        </message>
        <message>
            <source>Select LIN Definition File To Convert</source>
            <translation>変換する LIN 定義ファイルを選択</translation>
        </message>
        <message>
            <source>The file you have selected is not in LDF format.</source>
            <translation>選択したファイルは LDF 形式ではありません。</translation>
        </message>
        <message>
            <source>Empty LDF database file.</source>
            <translation>LDF データベースファイルが空です。</translation>
        </message>
        <message>
            <source>LDF File Conversion...</source>
            <translation>LDF ファイル変換...</translation>
        </message>
        <message>
            <source>The conversion stopped; these databases were written before: %1</source>
            <translation>変換は停止しました。それ以前に書き込まれたデータベース: %1</translation>
        </message>
        <message>
            <source>The database %1 is in use by another program. It is not associated now; the configuration keeps its name.</source>
            <translation>データベース %1 は別のプログラムで使用中です。現在は関連付けられませんが、構成にはその名前が保持されます。</translation>
        </message>
        <message>
            <source>The file %1 is not read: it is no regular file, or it holds more than %2 bytes.</source>
            <translation>ファイル %1 は読み込まれません: 通常のファイルではないか、%2 バイトを超えています。</translation>
        </message>
        <message>
            <source>The file would expand to more than %1 signals and value descriptions; these frames are not imported: %2</source>
            <translation>ファイルが %1 個を超える信号と値の説明に展開されるため、次のフレームはインポートされません: %2</translation>
        </message>
        <message>
            <source>These frames would expand to more than %1 signals and value descriptions each and are not imported: %2</source>
            <translation>次のフレームはそれぞれ %1 個を超える信号と値の説明に展開されるため、インポートされません: %2</translation>
        </message>
        <message>
            <source>Could not open the selected log file. The file may be in use.</source>
            <translation>選択したログ ファイルを開けませんでした。ファイルが使用中の可能性があります。</translation>
        </message>
        <message>
            <source>Select Log File.</source>
            <translation>ログ ファイルを選択してください。</translation>
        </message>
        <message>
            <source>Log File</source>
            <translation>ログ ファイル</translation>
        </message>
        <message>
            <source>Frame ID Not Found in Database.</source>
            <translation>フレーム ID がデータベースに見つかりません。</translation>
        </message>
        <message>
            <source>The Data entered manually will be lost. Do you want to continue?</source>
            <translation>手動で入力したデータは失われます。続行しますか?</translation>
        </message>
        <message>
            <source>Bit Mapped Signal Name</source>
            <translation>ビットマップ信号の名前</translation>
        </message>
        <message>
            <source>Bit Mapped Signal Value </source>
            <translation>ビットマップ信号の値 </translation>
        </message>
        <message>
            <source>Enumerated Signal interpretations</source>
            <translation>列挙信号の解釈</translation>
        </message>
        <message>
            <source>Upper Limit</source>
            <translation>上限</translation>
        </message>
        <message>
            <source>Lower Limit</source>
            <translation>下限</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>キャンセル</translation>
        </message>
        <message>
            <source>Value</source>
            <translation>値</translation>
        </message>
        <message>
            <source>The signal has no usable scaling (resolution missing or 0); its value cannot be stored.</source>
            <translation>この信号には使用できるスケーリングがありません (分解能がないか 0 です)。値を保存できません。</translation>
        </message>
        <message>
            <source>Entered value is greater than upper limit.</source>
            <translation>入力された値が上限値より大きいです。</translation>
        </message>
        <message>
            <source>Entered value is less than lower limit.</source>
            <translation>入力された値が下限値より小さいです。</translation>
        </message>
        <message>
            <source>Please fill the value of the signal.</source>
            <translation>信号の値を入力してください。</translation>
        </message>
        <message>
            <source>Invalid characters in value.</source>
            <translation>値に無効な文字があります。</translation>
        </message>
        <message>
            <source>Invalid character in value.Only valid characters such as 0-9,A-Z and a- z are allowed.</source>
            <translation>値に無効な文字があります。0-9、A-Z、a-z などの有効な文字のみ使用できます。</translation>
        </message>
        <message>
            <source>Cannot add more than 50 filters</source>
            <translation>50 個を超えるフィルタは追加できません</translation>
        </message>
        <message>
            <source>Cannot edit more than 1 filter.</source>
            <translation>一度に編集できるフィルタは 1 つだけです。</translation>
        </message>
        <message>
            <source>Start bit Should be between 0 and 7.</source>
            <translation>開始ビットは0から7の間である必要があります。</translation>
        </message>
        <message>
            <source>Lower Limit cannot be less than</source>
            <translation>下限の最小値は </translation>
        </message>
        <message>
            <source>Upper Limit cannot exceed</source>
            <translation>上限の最大値は </translation>
        </message>
        <message>
            <source>Invalid Resolution. Resolution Cannot be 0.</source>
            <translation>分解能が無効です。分解能を0にはできません。</translation>
        </message>
        <message>
            <source>Length should be a multiple of 4 bits for BCD.</source>
            <translation>BCDの長さは4ビットの倍数である必要があります。</translation>
        </message>
        <message>
            <source>Length in Bits cannot be greater than 32 and less than 8 for BCD.</source>
            <translation>BCDのビット長は8以上32以下である必要があります。</translation>
        </message>
        <message>
            <source>Length should be a multiple of 8 bits for ASC.</source>
            <translation>ASCの長さは8ビットの倍数である必要があります。</translation>
        </message>
        <message>
            <source>Length cannot be 0.</source>
            <translation>長さを0にはできません。</translation>
        </message>
        <message>
            <source>Invalid Filter Name. \nOnly the following valid Frame name characters are allowed such as A-Z, a-z, ' ', 0-9, '_'. </source>
            <translation>フィルタ名が無効です。\nフレーム名に使用できる文字は A-Z、a-z、' '、0-9、'_' のみです。</translation>
        </message>
        <message>
            <source>Filter On &amp;Range</source>
            <translation>範囲でフィルタ(&amp;R)</translation>
        </message>
        <message>
            <source>Filter On Single Value</source>
            <translation>単一値でフィルタ</translation>
        </message>
        <message>
            <source>Filter On Engineering Value</source>
            <translation>物理値フィルタ</translation>
        </message>
        <message>
            <source>Select a Frame Id.</source>
            <translation>フレームIDを選択してください。</translation>
        </message>
        <message>
            <source>Trigger name cannot be blank.</source>
            <translation>トリガ名は空にできません。</translation>
        </message>
        <message>
            <source>Lower limit is greater than upper limit.</source>
            <translation>下限が上限より大きくなっています。</translation>
        </message>
        <message>
            <source>Signal Length exceeds frame boundry.</source>
            <translation>信号長がフレームの境界を超えています。</translation>
        </message>
        <message>
            <source>Invalid Start Byte Enter value between 0 and 7.</source>
            <translation>開始バイトが無効です。0から7の値を入力してください。</translation>
        </message>
        <message>
            <source>Unit Description</source>
            <translation>単位の説明</translation>
        </message>
        <message>
            <source>Description</source>
            <translation>説明</translation>
        </message>
        <message>
            <source>Verify the data type for all the signals.</source>
            <translation>すべての信号のデータ型を確認してください。</translation>
        </message>
        <message>
            <source>&amp;Next &gt;&gt;</source>
            <translation>次へ(&amp;N) &gt;&gt;</translation>
        </message>
        <message>
            <source>Enter Unit Description.</source>
            <translation>単位の説明を入力してください。</translation>
        </message>
        <message>
            <source>Not a valid number.</source>
            <translation>有効な数値ではありません。</translation>
        </message>
        <message>
            <source>Invalid Repetition Rate. Repetition Rate should be between 0 - 30000.</source>
            <translation>繰り返し周期が無効です。繰り返し周期は 0 - 30000 の範囲で指定してください。</translation>
        </message>
        <message>
            <source>Repetition Rate cannot be blank. Enter Repetition Rate.</source>
            <translation>繰り返し周期は空にできません。繰り返し周期を入力してください。</translation>
        </message>
        <message>
            <source>&amp;Finish</source>
            <translation>完了(&amp;F)</translation>
        </message>
        <message>
            <source>of</source>
            <translation>/</translation>
        </message>
        <message>
            <source>Frame  </source>
            <translation>フレーム  </translation>
        </message>
        <message>
            <source>generated successfully.
</source>
            <translation>正常に生成されました。
</translation>
        </message>
        <message>
            <source>
 generated successfully</source>
            <translation>
 正常に生成されました</translation>
        </message>
        <message>
            <source>Tavorlin Database Files</source>
            <translation>Tavorlin データベースファイル</translation>
        </message>
        <message>
            <source>Empty Vector file. Conversion process will be terminated.</source>
            <translation>Vector ファイルが空です。変換処理を終了します。</translation>
        </message>
        <message>
            <source>Cannot Save to Default.mdb. Reserved file name.</source>
            <translation>Default.mdb には保存できません。予約されたファイル名です。</translation>
        </message>
        <message>
            <source>The file you have selected is not in Vector format.</source>
            <translation>選択したファイルは Vector 形式ではありません。</translation>
        </message>
        <message>
            <source>Select Vector Database File To Convert</source>
            <translation>変換する Vector データベースファイルを選択</translation>
        </message>
        <message>
            <source>This channel is not initialized. Please set the channel in hardware configuration.</source>
            <translation>このチャネルは初期化されていません。ハードウェア設定でチャネルを設定してください。</translation>
        </message>
        <message>
            <source>Cannot assign the same hotkey for more than %1!d! frames.</source>
            <translation>同じホットキーを %1!d! 個を超えるフレームに割り当てることはできません。</translation>
        </message>
        <message>
            <source>Please enter timeout value from 55msec to 15000msec</source>
            <translation>タイムアウト値を55ミリ秒から15000ミリ秒の範囲で入力してください</translation>
        </message>
        <message>
            <source>Frame Trigger Configuration</source>
            <translation>フレームトリガの設定</translation>
        </message>
        <message>
            <source>Timeout Trigger Configuration</source>
            <translation>タイムアウトトリガの設定</translation>
        </message>
        <message>
            <source>Configure Associate Frame</source>
            <translation>関連フレームの設定</translation>
        </message>
        <message>
            <source>Invalid Frame Acronym 
Only the following Valid Frame Acronym Characters are allowed 
Such as A-Z, a-z, ' ', 0-9, '_','-',':', '(', ')' , '/' are allowed.</source>
            <translation>無効なフレーム略称です 
次の有効なフレーム略称文字のみ使用できます 
A-Z、a-z、' '、0-9、'_'、'-'、':'、'('、')'、'/' が使用できます。</translation>
        </message>
        <message>
            <source>Frame Name cannot be blank.</source>
            <translation>フレーム名を空白にすることはできません。</translation>
        </message>
        <message>
            <source>Frame ID cannot be greater than 3F for LIN</source>
            <translation>LIN ではフレーム ID を 3F より大きくできません</translation>
        </message>
        <message>
            <source>Frame ID cannot be greater than 1FFFFFFF for J1939</source>
            <translation>J1939 ではフレーム ID を 1FFFFFFF より大きくできません</translation>
        </message>
        <message>
            <source>Frame ID cannot be greater than 7FF for CAN - STD.</source>
            <translation>CAN - STD ではフレーム ID を 7FF より大きくできません。</translation>
        </message>
        <message>
            <source>Valid Range for delay  is 0 to 30000 ms.</source>
            <translation>遅延時間の有効範囲は 0 ～ 30000 ms です。</translation>
        </message>
        <message>
            <source>Time delay can not be blank.</source>
            <translation>遅延時間を空白にすることはできません。</translation>
        </message>
        <message>
            <source>Error in Saving file.</source>
            <translation>ファイルの保存でエラーが発生しました。</translation>
        </message>
        <message>
            <source>This file is a template for creating Database. Create a Database and try again.</source>
            <translation>このファイルはデータベース作成用のテンプレートです。データベースを作成してからやり直してください。</translation>
        </message>
        <message>
            <source>The file name selected is already open. Select a different file name.</source>
            <translation>選択したファイル名は既に開かれています。別のファイル名を選択してください。</translation>
        </message>
        <message>
            <source>Enter Tavorlin Database Name To Save As</source>
            <translation>保存する Tavorlin データベース名を入力</translation>
        </message>
        <message>
            <source> Tavorlin Database Files.</source>
            <translation> Tavorlin データベースファイル。</translation>
        </message>
        <message>
            <source>Empty Uef database file.</source>
            <translation>Uef データベースファイルが空です。</translation>
        </message>
        <message>
            <source>The file you have selected is not in UEF format.</source>
            <translation>選択したファイルは UEF 形式ではありません。</translation>
        </message>
        <message>
            <source>Uef Files</source>
            <translation>Uef ファイル</translation>
        </message>
        <message>
            <source>Select Uef File To Convert</source>
            <translation>変換する Uef ファイルを選択</translation>
        </message>
        <message>
            <source>Please select a trigger to copy</source>
            <translation>コピーするトリガを選択してください</translation>
        </message>
        <message>
            <source>Please select a trigger to cut</source>
            <translation>切り取るトリガを選択してください</translation>
        </message>
        <message>
            <source>Do you wish to view Frames / Signals information?</source>
            <translation>フレーム / 信号の情報を表示しますか?</translation>
        </message>
        <message>
            <source>Text or ASCII Files (*.TXT)|*.TXT||</source>
            <translation>テキストまたは ASCII ファイル (*.TXT)|*.TXT||</translation>
        </message>
        <message>
            <source>Save Log File</source>
            <translation>ログ ファイルの保存</translation>
        </message>
        <message>
            <source>uchOperatorString</source>
            <translation>uchOperatorString</translation>
        </message>
        <message>
            <source>uchDataTypeString</source>
            <translation>uchDataTypeString</translation>
        </message>
        <message>
            <source>uchUnitDesc</source>
            <translation>uchUnitDesc</translation>
        </message>
        <message>
            <source>uchStrtByte</source>
            <translation>uchStrtByte</translation>
        </message>
        <message>
            <source>uchStrtBit</source>
            <translation>uchStrtBit</translation>
        </message>
        <message>
            <source>UchAsciiDt</source>
            <translation>UchAsciiDt</translation>
        </message>
        <message>
            <source>uchSigLen</source>
            <translation>uchSigLen</translation>
        </message>
        <message>
            <source>uchSigName</source>
            <translation>uchSigName</translation>
        </message>
        <message>
            <source>uchSigAcr</source>
            <translation>uchSigAcr</translation>
        </message>
        <message>
            <source>uchProtoId</source>
            <translation>uchProtoId</translation>
        </message>
        <message>
            <source>uchOperator</source>
            <translation>uchOperator</translation>
        </message>
        <message>
            <source>uchDataType</source>
            <translation>uchDataType</translation>
        </message>
        <message>
            <source>uchDataFmt</source>
            <translation>uchDataFmt</translation>
        </message>
        <message>
            <source>uchChnlId</source>
            <translation>uchChnlId</translation>
        </message>
        <message>
            <source>fSigValue</source>
            <translation>fSigValue</translation>
        </message>
        <message>
            <source>fRngUppVal</source>
            <translation>fRngUppVal</translation>
        </message>
        <message>
            <source>FRngLowVal</source>
            <translation>FRngLowVal</translation>
        </message>
        <message>
            <source>fSigUppLmt</source>
            <translation>fSigUppLmt</translation>
        </message>
        <message>
            <source>fSigLowLmt</source>
            <translation>fSigLowLmt</translation>
        </message>
        <message>
            <source>fResolution</source>
            <translation>fResolution</translation>
        </message>
        <message>
            <source>fOffset</source>
            <translation>fOffset</translation>
        </message>
        <message>
            <source>bUseDatabase</source>
            <translation>bUseDatabase</translation>
        </message>
        <message>
            <source>bFiltOnSingleVal</source>
            <translation>bFiltOnSingleVal</translation>
        </message>
        <message>
            <source>Frame/EngVal</source>
            <translation>Frame/EngVal</translation>
        </message>
        <message>
            <source>Hex/Dec</source>
            <translation>Hex/Dec</translation>
        </message>
        <message>
            <source>Bit/Nib</source>
            <translation>Bit/Nib</translation>
        </message>
        <message>
            <source>DataMsk</source>
            <translation>DataMsk</translation>
        </message>
        <message>
            <source>DataStr</source>
            <translation>DataStr</translation>
        </message>
        <message>
            <source>MsgMsk</source>
            <translation>MsgMsk</translation>
        </message>
        <message>
            <source>FrameData</source>
            <translation>FrameData</translation>
        </message>
        <message>
            <source>Sel</source>
            <translation>Sel</translation>
        </message>
        <message>
            <source>State</source>
            <translation>状態</translation>
        </message>
        <message>
            <source>Type</source>
            <translation>種別</translation>
        </message>
        <message>
            <source>No</source>
            <translation>番号</translation>
        </message>
        <message>
            <source>Frame Responder will not respond if the frame id is all don't care.</source>
            <translation>フレーム ID がすべて任意の場合、フレーム レスポンダーは応答しません。</translation>
        </message>
        <message>
            <source>Frame Responder - [DB = </source>
            <translation>フレーム レスポンダー - [DB = </translation>
        </message>
        <message>
            <source>Frame Responder - [DB = None]</source>
            <translation>フレーム レスポンダー - [DB = なし]</translation>
        </message>
        <message>
            <source>Filter Configuration - [DB = </source>
            <translation>フィルター設定 - [DB = </translation>
        </message>
        <message>
            <source>Filter Configuration - [DB = None]</source>
            <translation>フィルター設定 - [DB = なし]</translation>
        </message>
        <message>
            <source>Invalid Filter Name. \nOnly the following valid Frame name characters are allowed such as A-Z, a-z, ' ', 0-9, '_'.</source>
            <translation>無効なフィルター名です。 \nフレーム名に使用できる文字は A-Z、a-z、' '、0-9、'_' などです。</translation>
        </message>
        <message>
            <source>Frame ID cannot be greater than 63 for LIN</source>
            <translation>LIN のフレーム ID は 63 を超えることはできません</translation>
        </message>
        <message>
            <source>Frame ID cannot be greater than 536870911 for J1939</source>
            <translation>J1939 のフレーム ID は 536870911 を超えることはできません</translation>
        </message>
        <message>
            <source>Frame ID cannot be greater than 1FFFFFFF for Extended CAN.</source>
            <translation>拡張 CAN のフレーム ID は 1FFFFFFF を超えることはできません。</translation>
        </message>
        <message>
            <source>Frame ID cannot be greater than 2047 for Standard CAN.</source>
            <translation>標準 CAN のフレーム ID は 2047 を超えることはできません。</translation>
        </message>
        <message>
            <source>Filter Name cannot be blank.</source>
            <translation>フィルター名を空白にすることはできません。</translation>
        </message>
        <message>
            <source>Frame ID cannot be blank. \nEnter Frame ID in the Frame ID Edit Box.</source>
            <translation>フレーム ID を空白にすることはできません。 \nフレーム ID 入力欄にフレーム ID を入力してください。</translation>
        </message>
        <message>
            <source>Frame No</source>
            <translation>フレーム番号</translation>
        </message>
        <message>
            <source>Filter Name</source>
            <translation>フィルター名</translation>
        </message>
        <message>
            <source>Filter No </source>
            <translation>フィルター番号 </translation>
        </message>
        <message>
            <source>Name</source>
            <translation>名前</translation>
        </message>
        <message>
            <source>Channel and Protocol are not matching</source>
            <translation>チャネルとプロトコルが一致しません</translation>
        </message>
        <message>
            <source>Could not open the selected file</source>
            <translation>選択したファイルを開けませんでした</translation>
        </message>
        <message>
            <source>Vector Database File Conversion...</source>
            <translation>Vector データベース ファイルの変換...</translation>
        </message>
        <message>
            <source>Could not open the selected file.</source>
            <translation>選択したファイルを開けませんでした。</translation>
        </message>
        <message>
            <source>Invalid Vector Database file. Conversion process will be terminated.</source>
            <translation>無効な Vector データベース ファイルです。変換処理を終了します。</translation>
        </message>
        <message>
            <source>Parsing Vector Database File...</source>
            <translation>Vector データベース ファイルを解析しています...</translation>
        </message>
        <message>
            <source>Building Tavorlin database...</source>
            <translation>Tavorlin データベースを作成しています...</translation>
        </message>
        <message>
            <source>Entered value is out of Range for PGN #. Valid range is 0-03FFFF(Hex).</source>
            <translation>入力された値は PGN # の範囲外です。有効な範囲は 0-03FFFF(Hex) です。</translation>
        </message>
        <message>
            <source>Entered value is out of Range for PGN #. Valid range is 0-03FF(Hex).</source>
            <translation>入力された値は PGN # の範囲外です。有効な範囲は 0-03FF(Hex) です。</translation>
        </message>
        <message>
            <source>Id</source>
            <translation>ID</translation>
        </message>
        <message>
            <source>Select Functional Id to deleate.</source>
            <translation>削除するファンクショナルIDを選択してください。</translation>
        </message>
        <message>
            <source>Select Functional Read Id to delete.</source>
            <translation>削除するファンクショナルリードのIDを選択してください。</translation>
        </message>
        <message>
            <source>Duplicate Functional Read Ids.</source>
            <translation>ファンクショナルリードのIDが重複しています。</translation>
        </message>
        <message>
            <source>Functional Read Data cannot be blank.</source>
            <translation>ファンクショナルリードのデータは空にできません。</translation>
        </message>
        <message>
            <source>Functional Read id cannot be blank.</source>
            <translation>ファンクショナルリードのIDは空にできません。</translation>
        </message>
        <message>
            <source>Functional Read Id &amp; Data cannot be blank.</source>
            <translation>ファンクショナルリードのIDとデータは空にできません。</translation>
        </message>
        <message>
            <source>Functional Id cannot be blank.</source>
            <translation>ファンクショナルIDは空にできません。</translation>
        </message>
        <message>
            <source>Duplicate Functional Ids.</source>
            <translation>ファンクショナルIDが重複しています。</translation>
        </message>
        <message>
            <source>Can not add more than 8 Functional Ids.</source>
            <translation>ファンクショナルIDは8個までしか追加できません。</translation>
        </message>
        <message>
            <source>Maximum Bus rate value is 1000 kbps.</source>
            <translation>バスレートの最大値は1000 kbpsです。</translation>
        </message>
        <message>
            <source>No matching BTR values found.</source>
            <translation>一致するBTR値が見つかりません。</translation>
        </message>
        <message>
            <source>Enter Proper values .</source>
            <translation>正しい値を入力してください。</translation>
        </message>
        <message>
            <source>Not a valid 'Error Reporting Level'</source>
            <translation>有効な「エラー報告レベル」ではありません</translation>
        </message>
        <message>
            <source>Please Enter The Decimal Value In The Range [0 - 255].</source>
            <translation>[0 - 255] の範囲の10進値を入力してください。</translation>
        </message>
        <message>
            <source>Please Enter The Hex Value In The Range [0x00 - 0xFF].</source>
            <translation>[0x00 - 0xFF] の範囲の16進値を入力してください。</translation>
        </message>
        <message>
            <source>Bus Rate</source>
            <translation>バスレート</translation>
        </message>
        <message>
            <source>Enter</source>
            <translation>入力</translation>
        </message>
        <message>
            <source>Do you want to terminate?</source>
            <translation>終了しますか?</translation>
        </message>
        <message>
            <source>Configuration</source>
            <translation>設定</translation>
        </message>
        <message>
            <source>Bus Rate (Kbps)</source>
            <translation>バスレート (Kbps)</translation>
        </message>
        <message>
            <source>Attached Database</source>
            <translation>関連付けられたデータベース</translation>
        </message>
        <message>
            <source>Available Channels</source>
            <translation>使用可能なチャネル</translation>
        </message>
        <message>
            <source>Tavorlin Hardware &amp; Protocol Configuration </source>
            <translation>Tavorlin ハードウェアとプロトコルの設定 </translation>
        </message>
        <message>
            <source>Invalid character. 
Only the following valid  characters are allowed such as A-Z, a-z, '#', 0-9, '_',and ' '.</source>
            <translation>無効な文字です。 
使用できる文字は A-Z、a-z、'#'、0-9、'_'、' ' のみです。</translation>
        </message>
        <message>
            <source>The selected database is in the current format, no conversion is required.</source>
            <translation>選択したデータベースは現在の形式です。変換は必要ありません。</translation>
        </message>
        <message>
            <source>Database File To Convert</source>
            <translation>変換するデータベースファイル</translation>
        </message>
        <message>
            <source>has been created and opened in Intel data interpretation format successfully.</source>
            <translation>は Intel データ解釈形式で正常に作成され、開かれました。</translation>
        </message>
        <message>
            <source>has been created and opened in Motorola (backward) data interpretation format successfully</source>
            <translation>は Motorola (逆方向) データ解釈形式で正常に作成され、開かれました</translation>
        </message>
        <message>
            <source>Tavorlin database file generated successfully.
</source>
            <translation>Tavorlin データベースファイルが正常に生成されました。
</translation>
        </message>
        <message>
            <source>The database you have selected is not in Tavorlin format
click OK and select Tavorlin format database</source>
            <translation>選択したデータベースは Tavorlin 形式ではありません
OK をクリックして Tavorlin 形式のデータベースを選択してください</translation>
        </message>
        <message>
            <source>selected is not in Tavorlin Format</source>
            <translation>は Tavorlin 形式ではありません</translation>
        </message>
        <message>
            <source>The Data Interpretation Format of the file</source>
            <translation>ファイルのデータ解釈形式</translation>
        </message>
        <message>
            <source>is different and will not be merged</source>
            <translation>が異なるため、マージされません</translation>
        </message>
        <message>
            <source>has been created and opened in Motorola (forward) data interpretation format successfully.</source>
            <translation>は Motorola (順方向) データ解釈形式で正常に作成され、開かれました。</translation>
        </message>
        <message>
            <source>The Database</source>
            <translation>データベース</translation>
        </message>
        <message>
            <source>The File specified is already open by another application</source>
            <translation>指定されたファイルは既に別のアプリケーションで開かれています</translation>
        </message>
        <message>
            <source>This file is a template for creating database. Select a different file name</source>
            <translation>このファイルはデータベース作成用のテンプレートです。別のファイル名を選択してください</translation>
        </message>
        <message>
            <source>Enter Database Name</source>
            <translation>データベース名を入力してください</translation>
        </message>
        <message>
            <source>Error in Creating file.</source>
            <translation>ファイルの作成中にエラーが発生しました。</translation>
        </message>
        <message>
            <source>File  required for creating database was not found. Copy the file in the Windows directory.</source>
            <translation>ファイル  (データベース作成に必要) が見つかりません。Windows ディレクトリにコピーしてください。</translation>
        </message>
        <message>
            <source>The file selected is not valid Access Database.</source>
            <translation>選択されたファイルは有効な Access データベースではありません。</translation>
        </message>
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
        <message>
            <source>Too many lines in script.</source>
            <translation>スクリプトの行が多すぎます。</translation>
        </message>
        <message>
            <source>Unknown syntax.</source>
            <translation>不明な構文です。</translation>
        </message>
        <message>
            <source>No Frames Selected in Transmit Frame Window.</source>
            <translation>送信フレームウィンドウでフレームが選択されていません。</translation>
        </message>
        <message>
            <source>Save Changes to script?</source>
            <translation>スクリプトの変更を保存しますか?</translation>
        </message>
        <message>
            <source>Invalid File Name File Is not Saved.</source>
            <translation>無効なファイル名です。ファイルは保存されていません。</translation>
        </message>
        <message>
            <source>More than one End Command encountered.</source>
            <translation>End コマンドが複数あります。</translation>
        </message>
        <message>
            <source>No Comments or Commands are allowed after end command.</source>
            <translation>End コマンドの後にコメントやコマンドは記述できません。</translation>
        </message>
        <message>
            <source>End not Encountered.</source>
            <translation>End が見つかりません。</translation>
        </message>
        <message>
            <source>Jump to same line not permitted.</source>
            <translation>同じ行へのジャンプはできません。</translation>
        </message>
        <message>
            <source>Jump to non-existant line not permitted.</source>
            <translation>存在しない行へのジャンプはできません。</translation>
        </message>
        <message>
            <source>The destination is not a valid UCS command.</source>
            <translation>ジャンプ先が有効な UCS コマンドではありません。</translation>
        </message>
        <message>
            <source>There must be atleast one wait command between jump statement and destination command.</source>
            <translation>ジャンプ文とジャンプ先のコマンドの間に少なくとも 1 つの Wait コマンドが必要です。</translation>
        </message>
        <message>
            <source>Jump Label </source>
            <translation>ジャンプラベル </translation>
        </message>
        <message>
            <source>: is defined more than once in the UCS Script.</source>
            <translation>: が UCS スクリプト内で複数回定義されています。</translation>
        </message>
        <message>
            <source>Jump command specified at line no </source>
            <translation>行番号 </translation>
        </message>
        <message>
            <source> does not have a destination command.</source>
            <translation> のジャンプコマンドにジャンプ先のコマンドがありません。</translation>
        </message>
        <message>
            <source>User Configured Scheduler (*.ucs)|*.ucs||</source>
            <translation>User Configured Scheduler (*.ucs)|*.ucs||</translation>
        </message>
        <message>
            <source>Syntax error at line</source>
            <translation>構文エラー: 行</translation>
        </message>
        <message>
            <source>Frame specified at line</source>
            <translation>行で指定されたフレーム</translation>
        </message>
        <message>
            <source>is not present in Transmit Frame Table.</source>
            <translation>は送信フレームテーブルにありません。</translation>
        </message>
        <message>
            <source>No frames selected in Transmit Frame Table.</source>
            <translation>送信フレームテーブルでフレームが選択されていません。</translation>
        </message>
        <message>
            <source>Save Changes To UCS</source>
            <translation>変更を UCS に保存</translation>
        </message>
        <message>
            <source>.</source>
            <translation>。</translation>
        </message>
        <message>
            <source>Enter Jump to label other than two under score '__'.</source>
            <translation>ジャンプラベルには 2 つのアンダースコア '__' 以外を入力してください。</translation>
        </message>
        <message>
            <source>Jump statement can not jump back itself.</source>
            <translation>ジャンプ文は自分自身に戻ることはできません。</translation>
        </message>
        <message>
            <source>Count is not present.</source>
            <translation>カウントがありません。</translation>
        </message>
        <message>
            <source>Interval is not present.</source>
            <translation>間隔がありません。</translation>
        </message>
        <message>
            <source>please enter the valid Count between 1 and 32767.</source>
            <translation>1 から 32767 の有効なカウントを入力してください。</translation>
        </message>
        <message>
            <source>Invalid Interval.</source>
            <translation>無効な間隔です。</translation>
        </message>
        <message>
            <source>Invalid interval. Interval should be between 1 to 30000.</source>
            <translation>無効な間隔です。間隔は 1 から 30000 の範囲で指定してください。</translation>
        </message>
        <message>
            <source>Channel Name cannot be duplicated.</source>
            <translation>チャネル名は重複できません。</translation>
        </message>
        <message>
            <source>CH#A - CH#L are the reserved Channel Names.</source>
            <translation>CH#A - CH#L は予約済みのチャネル名です。</translation>
        </message>
        <message>
            <source>Hardware and Protocol Configuration</source>
            <translation>ハードウェアとプロトコルの構成</translation>
        </message>
        <message>
            <source>Card</source>
            <translation>カード</translation>
        </message>
        <message>
            <source>Channel Name</source>
            <translation>チャネル名</translation>
        </message>
        <message>
            <source>Bus Rate (kbps)</source>
            <translation>バスレート (kbps)</translation>
        </message>
        <message>
            <source>Warning</source>
            <translation>警告</translation>
        </message>
        <message>
            <source>BTR/baud rate values are loaded from the configuration file. This will affect other users connected to the Hardware</source>
            <translation>BTR/ボーレートの値を構成ファイルから読み込みます。ハードウェアに接続している他のユーザーに影響します</translation>
        </message>
        <message>
            <source>&amp;Don't show this message again</source>
            <translation>今後このメッセージを表示しない(&amp;D)</translation>
        </message>
        <message>
            <source>Mapped Channel   </source>
            <translation>割り当てチャネル   </translation>
        </message>
        <message>
            <source>File not found.</source>
            <translation>ファイルが見つかりません。</translation>
        </message>
        <message>
            <source>Configuration File (*.xml)|*.xml||</source>
            <translation>構成ファイル (*.xml)|*.xml||</translation>
        </message>
        <message>
            <source>Configuration File (*.tvl)|*.tvl||</source>
            <translation>構成ファイル (*.tvl)|*.tvl||</translation>
        </message>
        <message>
            <source>in Configuration file not found</source>
            <translation>が構成ファイルに見つかりません</translation>
        </message>
        <message>
            <source>Not a valid hexadecimal digit.</source>
            <translation>有効な 16 進数字ではありません。</translation>
        </message>
        <message>
            <source>Not a valid decimal digit!.</source>
            <translation>有効な 10 進数字ではありません!。</translation>
        </message>
        <message>
            <source>You are not allowed to enter Y.</source>
            <translation>Y は入力できません。</translation>
        </message>
        <message>
            <source>Already negative sign is present.</source>
            <translation>マイナス記号が既にあります。</translation>
        </message>
        <message>
            <source>Decimal point already present</source>
            <translation>小数点が既にあります</translation>
        </message>
        <message>
            <source>The Serial Port parameters not supported on this Computer.</source>
            <translation>このコンピュータではシリアルポートのパラメータがサポートされていません。</translation>
        </message>
        <message>
            <source>Please enter an integer.</source>
            <translation>整数を入力してください。</translation>
        </message>
        <message>
            <source>Connection terminated! VXQOMDLL shutting down.</source>
            <translation>接続が切断されました! VXQOMDLL を終了します。</translation>
        </message>
        <message>
            <source>Diagnostic service request could not be sent due to communication problem.</source>
            <translation>通信の問題により診断サービス要求を送信できませんでした。</translation>
        </message>
        <message>
            <source>Diagnostic service request could not be sent due to communication problem</source>
            <translation>通信の問題により診断サービス要求を送信できませんでした</translation>
        </message>
        <message>
            <location filename="../strings/diagnostics.inc" />
            <source>Setup Diagnostic Configuration - [DB = None]</source>
            <translation>診断構成のセットアップ - [DB = なし]</translation>
        </message>
        <message>
            <location filename="../strings/diagnostics.inc" />
            <source>Setup Diagnostic Configuration - [DB = </source>
            <translation>診断構成のセットアップ - [DB = </translation>
        </message>
        <message>
            <source>Select Frame for deleting.</source>
            <translation>削除するフレームを選択してください。</translation>
        </message>
        <message>
            <source>Data is not being saved yet, Do you want to save it?</source>
            <translation>データはまだ保存されていません。保存しますか?</translation>
        </message>
        <message>
            <source>This is not a Filter Table File.</source>
            <translation>これはフィルタテーブルファイルではありません。</translation>
        </message>
        <message>
            <source>There are no frames to be deleted.</source>
            <translation>削除するフレームがありません。</translation>
        </message>
        <message>
            <source>Save Changes To Filter table</source>
            <translation>変更をフィルタテーブルに保存</translation>
        </message>
        <message>
            <source>Text Files (*.rft)||</source>
            <translation>テキストファイル (*.rft)||</translation>
        </message>
        <message>
            <source>Filter Table - [DB = None] - [FT = None]</source>
            <translation>フィルタテーブル - [DB = なし] - [FT = なし]</translation>
        </message>
        <message>
            <source>Filter Table - [DB = None] - [FT = </source>
            <translation>フィルタテーブル - [DB = なし] - [FT = </translation>
        </message>
        <message>
            <source>Filter Table - [DB =  </source>
            <translation>フィルタテーブル - [DB =  </translation>
        </message>
        <message>
            <source>] - [FT = None]</source>
            <translation>] - [FT = なし]</translation>
        </message>
        <message>
            <source>] - [FT = </source>
            <translation>] - [FT = </translation>
        </message>
        <message>
            <source>]</source>
            <translation>]</translation>
        </message>
        <message>
            <source>Filter Data is not being saved, Do you want to save it in a file?</source>
            <translation>フィルタデータは保存されていません。ファイルに保存しますか?</translation>
        </message>
        <message>
            <source>More than 10 Frames cannot be selected for Frame Monitor.</source>
            <translation>フレームモニタには 10 を超えるフレームを選択できません。</translation>
        </message>
        <message>
            <source>ID</source>
            <translation>ID</translation>
        </message>
        <message>
            <source>Acronym</source>
            <translation>略称</translation>
        </message>
        <message>
            <source>Select Frame -</source>
            <translation>フレームの選択 -</translation>
        </message>
        <message>
            <source> Memory allocation failed.
  Please select lower amount of memory.</source>
            <translation> メモリの割り当てに失敗しました。
  より少ないメモリ量を選択してください。</translation>
        </message>
        <message>
            <source>No database is associated</source>
            <translation>データベースが関連付けられていません</translation>
        </message>
        <message>
            <source>Buffer file is corrupted. Could not convert fully</source>
            <translation>バッファファイルが壊れています。完全には変換できませんでした</translation>
        </message>
        <message>
            <source>File is of different format. Do you want to convert to Tavorlin Format?</source>
            <translation>ファイルの形式が異なります。Tavorlin 形式に変換しますか?</translation>
        </message>
        <message>
            <source>Buffer size is smaller than the File size.</source>
            <translation>バッファサイズがファイルサイズより小さいです。</translation>
        </message>
        <message>
            <source>File is of different Format</source>
            <translation>ファイルの形式が異なります</translation>
        </message>
        <message>
            <source>The file %1 could not be written.</source>
            <translation>ファイル %1 に書き込めませんでした。</translation>
        </message>
        <message>
            <source>The file %1 could not be opened.</source>
            <translation>ファイル %1 を開けませんでした。</translation>
        </message>
        <message>
            <source>%1 of the file's %2 records were loaded.</source>
            <translation>ファイルの %2 件のレコードのうち %1 件を読み込みました。</translation>
        </message>
        <message>
            <source>%1 lines of the file could not be read as frames and were skipped.</source>
            <translation>ファイルの %1 行はフレームとして読み込めなかったため、スキップしました。</translation>
        </message>
        <message>
            <source>%1 frames of the file have times beyond 42949.67295 s, the longest time the frame store holds. Their times were stored less whole multiples of 42949.67296 s.</source>
            <translation>ファイルの %1 フレームの時刻が、フレームストアが保持できる最長の時刻 42949.67295 秒を超えています。これらの時刻は 42949.67296 秒の整数倍を差し引いて保存されました。</translation>
        </message>
        <message>
            <source>Finished searching. Do you wish to search again ?</source>
            <translation>検索が終了しました。もう一度検索しますか ?</translation>
        </message>
        <message>
            <source>Configure Frame Color</source>
            <translation>フレームの色の構成</translation>
        </message>
        <message>
            <source>&amp;Show Data &gt;&gt;</source>
            <translation>データの表示 &gt;&gt;(&amp;S)</translation>
        </message>
        <message>
            <source>Frame Id exceeded the maximum allowed value</source>
            <translation>フレーム ID が許容される最大値を超えています</translation>
        </message>
        <message>
            <source>&amp;Hide Data &lt;&lt;</source>
            <translation>データを隠す &lt;&lt;(&amp;H)</translation>
        </message>
        <message>
            <source>Frame ID cannot be blank. Enter the Frame ID</source>
            <translation>フレーム ID は空にできません。フレーム ID を入力してください</translation>
        </message>
        <message>
            <source>Text or ASCII Files (*.TXT)|*.TXT|Binary Files (*.BIN)|*.BIN|Data Files (*.CSV)|*.CSV||</source>
            <translation>テキストまたは ASCII ファイル (*.TXT)|*.TXT|バイナリファイル (*.BIN)|*.BIN|データファイル (*.CSV)|*.CSV||</translation>
        </message>
        <message>
            <source>Text Files (*.TXT)|*.TXT|Binary Files (*.BIN)|*.BIN|Data Files (*.CSV)|*.CSV|ASCII Files (*.ASC)|*.ASC||</source>
            <translation>テキストファイル (*.TXT)|*.TXT|バイナリファイル (*.BIN)|*.BIN|データファイル (*.CSV)|*.CSV|ASCII ファイル (*.ASC)|*.ASC||</translation>
        </message>
        <message>
            <source>Online</source>
            <translation>オンライン</translation>
        </message>
        <message>
            <source>00 - No Error</source>
            <translation>00 - エラーなし</translation>
        </message>
        <message>
            <source>-channel is not initialized</source>
            <translation>-チャネルが初期化されていません</translation>
        </message>
        <message>
            <source>Please Wait...</source>
            <translation>お待ちください...</translation>
        </message>
        <message>
            <source>None of the Channels are Initialized.</source>
            <translation>初期化されているチャネルがありません。</translation>
        </message>
        <message>
            <source>Buffer is full, New frames cannot be appended.</source>
            <translation>バッファがいっぱいです。新しいフレームを追加できません。</translation>
        </message>
        <message>
            <source>Uploading buffer,
Please Wait...</source>
            <translation>バッファをアップロードしています。
お待ちください...</translation>
        </message>
        <message>
            <source>&amp;Stop Playback</source>
            <translation>再生の停止(&amp;S)</translation>
        </message>
        <message>
            <source>Hardware Access Denied.</source>
            <translation>ハードウェアへのアクセスが拒否されました。</translation>
        </message>
        <message>
            <source>
Tavorlin trying to connect the hardware,
Please Wait...</source>
            <translation>
Tavorlin はハードウェアに接続しようとしています。
お待ちください...</translation>
        </message>
        <message>
            <source>Channel is not found or Module may be faulty</source>
            <translation>チャネルが見つからないか、モジュールが故障している可能性があります</translation>
        </message>
        <message>
            <source>TFT file is corrupted.</source>
            <translation>TFT ファイルが壊れています。</translation>
        </message>
        <message>
            <source>Frame ID</source>
            <translation>フレーム ID</translation>
        </message>
        <message>
            <source>Hot Key</source>
            <translation>ホットキー</translation>
        </message>
        <message>
            <source>Type  (Periodic/One Shot )</source>
            <translation>種類  (周期/ワンショット )</translation>
        </message>
        <message>
            <source>Interval (0-30sec) ms</source>
            <translation>間隔 (0-30 秒) ms</translation>
        </message>
        <message>
            <source>Flag</source>
            <translation>フラグ</translation>
        </message>
        <message>
            <source>Datacount</source>
            <translation>データ数</translation>
        </message>
        <message>
            <source>EditedManually</source>
            <translation>手動編集</translation>
        </message>
        <message>
            <source>Associate</source>
            <translation>関連付け</translation>
        </message>
        <message>
            <source>Would you like to save existing file?</source>
            <translation>既存のファイルを保存しますか?</translation>
        </message>
        <message>
            <source>TFT has Changed this may affect Frame Responder and UCS.</source>
            <translation>TFT が変更されました。フレームレスポンダと UCS に影響する可能性があります。</translation>
        </message>
        <message>
            <source>Text Files (*.tft)|*.tft||</source>
            <translation>テキストファイル (*.tft)|*.tft||</translation>
        </message>
        <message>
            <source>This is not a Transmit Frame Table file.</source>
            <translation>これは送信フレームテーブルファイルではありません。</translation>
        </message>
        <message>
            <source>Save Changes To Transmit Frame Table</source>
            <translation>変更を送信フレームテーブルに保存</translation>
        </message>
        <message>
            <source>The transmit frame table file %1 ends too early; it was not opened.</source>
            <translation>送信フレームテーブルファイル %1 が途中で終わっているため、開きませんでした。</translation>
        </message>
        <message>
            <source>The transmit frame table could not be written to %1: %2</source>
            <translation>送信フレームテーブルを %1 に書き込めませんでした: %2</translation>
        </message>
        <message>
            <source>The transmit frame table file %1 could not be read: %2</source>
            <translation>送信フレームテーブルファイル %1 を読み込めませんでした: %2</translation>
        </message>
        <message>
            <source>Update</source>
            <translation>更新</translation>
        </message>
        <message>
            <source>Save</source>
            <translation>保存</translation>
        </message>
        <message>
            <source>Please highlight the frames to transmit and hit 'x' key.</source>
            <translation>送信するフレームを選択して 'x' キーを押してください。</translation>
        </message>
        <message>
            <source>Cannot transmit frames in offline.</source>
            <translation>オフラインではフレームを送信できません。</translation>
        </message>
        <message>
            <source>Cannot delete frame(s) in online mode</source>
            <translation>オンラインモードではフレームを削除できません</translation>
        </message>
        <message>
            <source>Please select the frame(s) in TFT to be deleted</source>
            <translation>TFT で削除するフレームを選択してください</translation>
        </message>
        <message>
            <source>There are no frames present.</source>
            <translation>フレームがありません。</translation>
        </message>
        <message>
            <source>TFT is not saved. Do you wish to save in a file?</source>
            <translation>TFT は保存されていません。ファイルに保存しますか?</translation>
        </message>
        <message>
            <source>Delete Frame</source>
            <translation>フレームの削除</translation>
        </message>
        <message>
            <source>Clear</source>
            <translation>クリア</translation>
        </message>
        <message>
            <source>Transmit</source>
            <translation>送信</translation>
        </message>
        <message>
            <source>Cut</source>
            <translation>切り取り</translation>
        </message>
        <message>
            <source>Copy</source>
            <translation>コピー</translation>
        </message>
        <message>
            <source>Paste</source>
            <translation>貼り付け</translation>
        </message>
        <message>
            <source>Associate Frame</source>
            <translation>フレームの関連付け</translation>
        </message>
        <message>
            <source>Add New Frame</source>
            <translation>新しいフレームの追加</translation>
        </message>
        <message>
            <source>More than 400 frames cannot be added.</source>
            <translation>400 を超えるフレームは追加できません。</translation>
        </message>
        <message>
            <source>Channel and Protocol are not matching. Refresh the TFT.</source>
            <translation>チャネルとプロトコルが一致しません。TFT を更新してください。</translation>
        </message>
        <message>
            <source>Out of Range.</source>
            <translation>範囲外です。</translation>
        </message>
        <message>
            <source>Entered value is out of Range. Valid range is 000-7FF(Hex).</source>
            <translation>入力値が範囲外です。有効範囲は 000-7FF(16 進) です。</translation>
        </message>
        <message>
            <source>Entered value is out of Range. Valid range is 0-1FFFFFFF(Hex).</source>
            <translation>入力値が範囲外です。有効範囲は 0-1FFFFFFF(16 進) です。</translation>
        </message>
        <message>
            <source>Entered value is out of Range. Valid range is 0-3F(Hex).</source>
            <translation>入力値が範囲外です。有効範囲は 0-3F(16 進) です。</translation>
        </message>
        <message>
            <source>Please enter the frame header.</source>
            <translation>フレームヘッダを入力してください。</translation>
        </message>
        <message>
            <source>Invalid frame header.</source>
            <translation>無効なフレームヘッダです。</translation>
        </message>
        <message>
            <source>Invalid ID.</source>
            <translation>無効な ID です。</translation>
        </message>
        <message>
            <source>Edit Manually</source>
            <translation>手動で編集</translation>
        </message>
        <message>
            <source>Edit Data Manually</source>
            <translation>データを手動で編集</translation>
        </message>
        <message>
            <source>Validating the selected databases...</source>
            <translation>選択したデータベースを検証しています...</translation>
        </message>
        <message>
            <source>There are no databases to merge.</source>
            <translation>結合するデータベースがありません。</translation>
        </message>
        <message>
            <source>No file(s) to delete.</source>
            <translation>削除するファイルがありません。</translation>
        </message>
        <message>
            <source>Select file(s) to delete.</source>
            <translation>削除するファイルを選択してください。</translation>
        </message>
        <message>
            <source>The database file is already selected.</source>
            <translation>このデータベースファイルは既に選択されています。</translation>
        </message>
        <message>
            <source>Select a database to save.</source>
            <translation>保存するデータベースを選択してください。</translation>
        </message>
        <message>
            <source>The selected file </source>
            <translation>選択したファイル </translation>
        </message>
        <message>
            <source>is not valid Access database.</source>
            <translation>は有効な Access データベースではありません。</translation>
        </message>
        <message>
            <source>is reserved file name and will not be merged.</source>
            <translation>は予約されたファイル名のため結合されません。</translation>
        </message>
        <message>
            <source>The file</source>
            <translation>ファイル</translation>
        </message>
        <message>
            <source>Database File Name</source>
            <translation>データベースファイル名</translation>
        </message>
        <message>
            <source>Select Database File.</source>
            <translation>データベースファイルを選択してください。</translation>
        </message>
        <message>
            <source>is different and will not be merged.</source>
            <translation>が異なるため結合されません。</translation>
        </message>
        <message>
            <source>Non-Diag. Add/Edit Signal - [DB = None]</source>
            <translation>非診断 信号の追加/編集 - [DB = なし]</translation>
        </message>
        <message>
            <source>Diag. Add/Edit Signal - [DB = None]</source>
            <translation>診断 信号の追加/編集 - [DB = なし]</translation>
        </message>
        <message>
            <source>Non-Diag. Add/Edit Signal - [DB = </source>
            <translation>非診断 信号の追加/編集 - [DB = </translation>
        </message>
        <message>
            <source>Diag. Add/Edit Signal - [DB = </source>
            <translation>診断 信号の追加/編集 - [DB = </translation>
        </message>
        <message>
            <source>Diag Frame - [DB = None]</source>
            <translation>診断フレーム - [DB = なし]</translation>
        </message>
        <message>
            <source>Non-Diag. Frame - [DB = None]</source>
            <translation>非診断フレーム - [DB = なし]</translation>
        </message>
        <message>
            <source>Diag. Frame - [DB = </source>
            <translation>診断フレーム - [DB = </translation>
        </message>
        <message>
            <source>Non-Diag. Frame - [DB = </source>
            <translation>非診断フレーム - [DB = </translation>
        </message>
        <message>
            <source>Insert Frame - [DB = </source>
            <translation>フレームの挿入 - [DB = </translation>
        </message>
        <message>
            <source>Edit Frame - [DB = </source>
            <translation>フレームの編集 - [DB = </translation>
        </message>
        <message>
            <source>Clone Frame - [DB = </source>
            <translation>フレームの複製 - [DB = </translation>
        </message>
        <message>
            <source>&amp;Uses Embedded Id</source>
            <translation>埋め込みIDを使用(&amp;U)</translation>
        </message>
        <message>
            <source>&amp;Add/Edit Embedded Id</source>
            <translation>埋め込みIDの追加/編集(&amp;A)</translation>
        </message>
        <message>
            <source>&amp;Non-Diag Frame</source>
            <translation>非診断フレーム(&amp;N)</translation>
        </message>
        <message>
            <source>Diag Frame</source>
            <translation>診断フレーム</translation>
        </message>
        <message>
            <source>Uses Se&amp;condary Id</source>
            <translation>セカンダリIDを使用(&amp;C)</translation>
        </message>
        <message>
            <source>Add / Edit Secondary &amp;Id</source>
            <translation>セカンダリIDの追加 / 編集(&amp;I)</translation>
        </message>
        <message>
            <source>Cannot Close without adding Embedded ID.</source>
            <translation>埋め込みIDを追加しないと閉じられません。</translation>
        </message>
        <message>
            <source>You have not clicked save button to save the data in the database.
 Do you wish to exit without saving the current information?</source>
            <translation>保存ボタンをクリックしていないため、データはデータベースに保存されていません。
 現在の情報を保存せずに終了しますか?</translation>
        </message>
        <message>
            <source>Frame Name cannot be blank. Enter Frame Name.</source>
            <translation>フレーム名は空にできません。フレーム名を入力してください。</translation>
        </message>
        <message>
            <source>Frame Acronym cannot be blank. Enter Frame Acronym.</source>
            <translation>フレームの略称は空にできません。フレームの略称を入力してください。</translation>
        </message>
        <message>
            <source>Transmission Rate cannot be blank. Enter Transmission Rate.</source>
            <translation>送信レートは空にできません。送信レートを入力してください。</translation>
        </message>
        <message>
            <source>Invalid Transmission Rate. 
Transmition rate should be between 0 and 30000.</source>
            <translation>無効な送信レートです。
送信レートは0から30000の間にしてください。</translation>
        </message>
        <message>
            <source>Invalid Frame Name 
Only the following valid Frame name characters are allowed such as A-Z, a-z, ' ', 0-9, '_','-',':', '(', ')' , '/'.</source>
            <translation>無効なフレーム名です
フレーム名に使える文字は次のとおりです: A-Z, a-z, ' ', 0-9, '_','-',':', '(', ')' , '/'。</translation>
        </message>
        <message>
            <source>Invalid Frame Acronym 
Only the following valid Frame Acronym characters are allowed such as A-Z, a-z, ' ', 0-9, '_','-',':', '(', ')' , '/'.</source>
            <translation>無効なフレームの略称です
フレームの略称に使える文字は次のとおりです: A-Z, a-z, ' ', 0-9, '_','-',':', '(', ')' , '/'。</translation>
        </message>
        <message>
            <source>Frame ID cannot be greater than 7FF for Standard CAN.</source>
            <translation>標準CANではフレームIDは7FFより大きくできません。</translation>
        </message>
        <message>
            <source>Frame ID cannot be greater than FF for J1850 - 1H (VPWM).</source>
            <translation>J1850 - 1H (VPWM)ではフレームIDはFFより大きくできません。</translation>
        </message>
        <message>
            <source>Invalid Frame Id for J1850 3H - (PWM)</source>
            <translation>J1850 3H - (PWM)のフレームIDが無効です</translation>
        </message>
        <message>
            <source>FrameId-Protocol Combination already exists.</source>
            <translation>フレームIDとプロトコルの組み合わせは既に存在します。</translation>
        </message>
        <message>
            <source>Frame Name-Protocol Combination already exists.</source>
            <translation>フレーム名とプロトコルの組み合わせは既に存在します。</translation>
        </message>
        <message>
            <source>Frame Acronym-Protocol Combination already exists.</source>
            <translation>フレームの略称とプロトコルの組み合わせは既に存在します。</translation>
        </message>
        <message>
            <source>Select the Frame to Update.</source>
            <translation>更新するフレームを選択してください。</translation>
        </message>
        <message>
            <source>Select the Frame to delete.</source>
            <translation>削除するフレームを選択してください。</translation>
        </message>
        <message>
            <source>Datacount can not be zero.</source>
            <translation>データ数はゼロにできません。</translation>
        </message>
        <message>
            <source>Datacount can not be less than total length in bits.</source>
            <translation>データ数はビット単位の全長より小さくできません。</translation>
        </message>
        <message>
            <source>Ok</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>DPID should be in between 1 and 255.</source>
            <translation>DPIDは1から255の間にしてください。</translation>
        </message>
        <message>
            <source>Embedded Id should be in between 1 and 255.</source>
            <translation>埋め込みIDは1から255の間にしてください。</translation>
        </message>
        <message>
            <source>Secondary Id already exists.</source>
            <translation>セカンダリIDは既に存在します。</translation>
        </message>
        <message>
            <source>Invalid Embedded ID.</source>
            <translation>無効な埋め込みIDです。</translation>
        </message>
        <message>
            <source>EmbeddedId already exists.</source>
            <translation>埋め込みIDは既に存在します。</translation>
        </message>
        <message>
            <source>DPID already exists.</source>
            <translation>DPIDは既に存在します。</translation>
        </message>
        <message>
            <source>Embedded Id cannot be blank. Enter Embedded Id.</source>
            <translation>埋め込みIDは空にできません。埋め込みIDを入力してください。</translation>
        </message>
        <message>
            <source>Secondary  Id cannot be blank. Enter Secondary Id.</source>
            <translation>セカンダリIDは空にできません。セカンダリIDを入力してください。</translation>
        </message>
        <message>
            <source>Invalid Secondary Id.</source>
            <translation>無効なセカンダリIDです。</translation>
        </message>
        <message>
            <source>DPID cannot be blank. Enter DPID ID.</source>
            <translation>DPIDは空にできません。DPIDを入力してください。</translation>
        </message>
        <message>
            <source>The data entered will be lost. 
 Do you want to continue...?</source>
            <translation>入力したデータは失われます。
 続行しますか...?</translation>
        </message>
        <message>
            <source>Invalid Secondary Id. Secondary Id should be in between 1 and 3F.</source>
            <translation>無効なセカンダリIDです。セカンダリIDは1から3Fの間にしてください。</translation>
        </message>
        <message>
            <source>Invalid Embedded DPID.</source>
            <translation>無効な埋め込みDPIDです。</translation>
        </message>
        <message>
            <source>Embedded Id - Description List</source>
            <translation>埋め込みID - 説明リスト</translation>
        </message>
        <message>
            <source>Add/Edit Secondary Id - [DB = </source>
            <translation>セカンダリIDの追加/編集 - [DB = </translation>
        </message>
        <message>
            <source>Add/Edit DPIDs - [DB = </source>
            <translation>DPIDの追加/編集 - [DB = </translation>
        </message>
        <message>
            <source>Secondary Id - Description List</source>
            <translation>セカンダリID - 説明リスト</translation>
        </message>
        <message>
            <source>DPIDs - Description List</source>
            <translation>DPID - 説明リスト</translation>
        </message>
        <message>
            <source>Signal</source>
            <translation>信号</translation>
        </message>
        <message>
            <source>Start Byte</source>
            <translation>開始バイト</translation>
        </message>
        <message>
            <source>Start Bit</source>
            <translation>開始ビット</translation>
        </message>
        <message>
            <source>Length in Bits.</source>
            <translation>ビット長</translation>
        </message>
        <message>
            <source>Data Type</source>
            <translation>データ型</translation>
        </message>
        <message>
            <source>Data count full.</source>
            <translation>データ数が上限に達しています。</translation>
        </message>
        <message>
            <source>Start Byte cannot be 0 when EmbeddedId is present.</source>
            <translation>埋め込みIDがある場合、開始バイトを0にすることはできません。</translation>
        </message>
        <message>
            <source>Start Byte cannot be 0 when DPID is present.</source>
            <translation>DPIDがある場合、開始バイトを0にすることはできません。</translation>
        </message>
        <message>
            <source>Enter Integers between 1 and 7 only.</source>
            <translation>1から7までの整数のみ入力してください。</translation>
        </message>
        <message>
            <source>Start Byte not present.</source>
            <translation>開始バイトがありません。</translation>
        </message>
        <message>
            <source>Start Byte should be between 0 and 7.</source>
            <translation>開始バイトは0から7の間でなければなりません。</translation>
        </message>
        <message>
            <source>Start bit not present.</source>
            <translation>開始ビットがありません。</translation>
        </message>
        <message>
            <source>Length in bits not present.</source>
            <translation>ビット長がありません。</translation>
        </message>
        <message>
            <source>Invalid Length in bit should be between 1 and 80.</source>
            <translation>無効な長さです。1から80ビットの間でなければなりません。</translation>
        </message>
        <message>
            <source>Invalid Length in bit should be between 1 and 64.</source>
            <translation>無効な長さです。1から64ビットの間でなければなりません。</translation>
        </message>
        <message>
            <source>Signal length exceeds the Data Count.</source>
            <translation>信号長がデータ数を超えています。</translation>
        </message>
        <message>
            <source>Signal can not be overlapped.</source>
            <translation>信号を重ねることはできません。</translation>
        </message>
        <message>
            <source>Resolution Cannot be Negative.</source>
            <translation>分解能を負にすることはできません。</translation>
        </message>
        <message>
            <source>Enter Integers only.</source>
            <translation>数値のみ入力してください。</translation>
        </message>
        <message>
            <source>Enter the Signal Name.</source>
            <translation>信号名を入力してください。</translation>
        </message>
        <message>
            <source>Enter Signal Acronym.</source>
            <translation>信号略称を入力してください。</translation>
        </message>
        <message>
            <source>Already allowed number of BMP Signals are present.</source>
            <translation>許可された数のBMP信号がすでにあります。</translation>
        </message>
        <message>
            <source>Invalid Signal Name 
Only the following valid signal name characters are allowed such as A-Z, a-z, ' ', 0-9, '_','-',':', '(', ')' , '/'.</source>
            <translation>無効な信号名です 
信号名に使用できる文字は A-Z, a-z, ' ', 0-9, '_','-',':', '(', ')' , '/' のみです。</translation>
        </message>
        <message>
            <source>Invalid Signal Acronym 
Only the following valid signal acronym characters are allowed such as A-Z, a-z, ' ', 0-9, '_','-',':', '(', ')' , '/'.</source>
            <translation>無効な信号略称です 
信号略称に使用できる文字は A-Z, a-z, ' ', 0-9, '_','-',':', '(', ')' , '/' のみです。</translation>
        </message>
        <message>
            <source>This Signal already exists.</source>
            <translation>この信号はすでに存在します。</translation>
        </message>
        <message>
            <source>Use Embedded Id</source>
            <translation>埋め込みIDを使用</translation>
        </message>
        <message>
            <source>&amp;Save</source>
            <translation>保存(&amp;S)</translation>
        </message>
        <message>
            <source>Resolution</source>
            <translation>分解能</translation>
        </message>
        <message>
            <source>Offset</source>
            <translation>オフセット</translation>
        </message>
        <message>
            <source>Signed Flag</source>
            <translation>符号フラグ</translation>
        </message>
        <message>
            <source>Yes</source>
            <translation>はい</translation>
        </message>
        <message>
            <source>Default Value</source>
            <translation>既定値</translation>
        </message>
        <message>
            <source>&amp;Insert</source>
            <translation>挿入(&amp;I)</translation>
        </message>
        <message>
            <source>&amp;Delete</source>
            <translation>削除(&amp;D)</translation>
        </message>
        <message>
            <source>Start Bit Number</source>
            <translation>開始ビット番号</translation>
        </message>
        <message>
            <source>Select Signal to copy</source>
            <translation>コピーする信号を選択</translation>
        </message>
        <message>
            <source>&amp;Add/Edit Interpretations</source>
            <translation>解釈の追加/編集(&amp;A)</translation>
        </message>
        <message>
            <source>Frame Acronym - Signal Acronym</source>
            <translation>フレーム略称 - 信号略称</translation>
        </message>
        <message>
            <source>Signal name cannot be only spaces or blank. Please enter the signal name.</source>
            <translation>信号名を空白だけにすることはできません。信号名を入力してください。</translation>
        </message>
        <message>
            <source>Signal acronym cannot be only spaces or blank. Please enter the signal acronym.</source>
            <translation>信号略称を空白だけにすることはできません。信号略称を入力してください。</translation>
        </message>
        <message>
            <source>You have not entered Start byte.</source>
            <translation>開始バイトが入力されていません。</translation>
        </message>
        <message>
            <source>You have not entered Length in bits.</source>
            <translation>ビット長が入力されていません。</translation>
        </message>
        <message>
            <source>Choose a Datatype.</source>
            <translation>データ型を選択してください。</translation>
        </message>
        <message>
            <source>Length should be a multiple of 8 bits.</source>
            <translation>長さは8ビットの倍数でなければなりません。</translation>
        </message>
        <message>
            <source>Length in Bits cannot be greater than 32 and less than 8.</source>
            <translation>ビット長は32より大きく、8より小さくすることはできません。</translation>
        </message>
        <message>
            <source>Length should be a multiple of 4 bits.</source>
            <translation>長さは4ビットの倍数でなければなりません。</translation>
        </message>
        <message>
            <source>Enter the Resolution.</source>
            <translation>分解能を入力してください。</translation>
        </message>
        <message>
            <source>Resolution Cannot be 0.</source>
            <translation>分解能を0にすることはできません。</translation>
        </message>
        <message>
            <source>Invalid Resolution.</source>
            <translation>無効な分解能です。</translation>
        </message>
        <message>
            <source>Enter the OffSet.</source>
            <translation>オフセットを入力してください。</translation>
        </message>
        <message>
            <source>Invalid Offset.</source>
            <translation>無効なオフセットです。</translation>
        </message>
        <message>
            <source>Enter Lower Limit.</source>
            <translation>下限を入力してください。</translation>
        </message>
        <message>
            <source>Invalid Lower limit.</source>
            <translation>無効な下限です。</translation>
        </message>
        <message>
            <source>Enter Upper Limit.</source>
            <translation>上限を入力してください。</translation>
        </message>
        <message>
            <source>Invalid Upper limit.</source>
            <translation>無効な上限です。</translation>
        </message>
        <message>
            <source>Invalid Default value.</source>
            <translation>無効な既定値です。</translation>
        </message>
        <message>
            <source>Default value cannot be less than lower limit.</source>
            <translation>既定値を下限より小さくすることはできません。</translation>
        </message>
        <message>
            <source>Default value cannot be greater than upper limit.</source>
            <translation>既定値を上限より大きくすることはできません。</translation>
        </message>
        <message>
            <source>Upper limit cannot be greater than %f.</source>
            <translation>上限を%fより大きくすることはできません。</translation>
        </message>
        <message>
            <source>Lower limit cannot be less than %f.</source>
            <translation>下限を%fより小さくすることはできません。</translation>
        </message>
        <message>
            <source>Choose the Unit Description.</source>
            <translation>単位の説明を選択してください。</translation>
        </message>
        <message>
            <source>Enter Unit Description to be inserted.</source>
            <translation>挿入する単位の説明を入力してください。</translation>
        </message>
        <message>
            <source>Please enter or choose Unit Description.</source>
            <translation>単位の説明を入力または選択してください。</translation>
        </message>
        <message>
            <source>Update Failed</source>
            <translation>更新に失敗しました</translation>
        </message>
        <message>
            <source>No Frames Exist for signals to be added.</source>
            <translation>信号を追加するフレームがありません。</translation>
        </message>
        <message>
            <source>No Embedded IDs exist for this Frame.</source>
            <translation>このフレームには埋め込みIDがありません。</translation>
        </message>
        <message>
            <source>More than one item cannot be selected for editing.</source>
            <translation>編集のために複数の項目を選択することはできません。</translation>
        </message>
        <message>
            <source>Select the type of CAN Frame.</source>
            <translation>CANフレームの種類を選択してください。</translation>
        </message>
        <message>
            <source>Select a Signal to delete.</source>
            <translation>削除する信号を選択してください。</translation>
        </message>
        <message>
            <source>Embedded Id</source>
            <translation>埋め込みID</translation>
        </message>
        <message>
            <source>Secondary Id</source>
            <translation>セカンダリID</translation>
        </message>
        <message>
            <source>DPID</source>
            <translation>DPID</translation>
        </message>
        <message>
            <source>Add/Edit Embedded Id - [DB = </source>
            <translation>埋め込みIDの追加/編集 - [DB = </translation>
        </message>
        <message>
            <source>DataByte value can not be more than 255</source>
            <translation>データバイトの値は255を超えることはできません</translation>
        </message>
        <message>
            <source>DataByte value can not be more than FF</source>
            <translation>データバイトの値はFFを超えることはできません</translation>
        </message>
        <message>
            <source>Invalid Entry</source>
            <translation>無効な入力</translation>
        </message>
        <message>
            <source>Supported NAD's in First Byte are </source>
            <translation>最初のバイトでサポートされるNADは </translation>
        </message>
        <message>
            <source>Invalid data entry</source>
            <translation>無効なデータ入力です</translation>
        </message>
        <message>
            <source>The data record holds %1 bytes, but at most %2 bytes can be written with one request.</source>
            <translation>データレコードは %1 バイトですが、1 回の要求で書き込めるのは最大 %2 バイトです。</translation>
        </message>
        <message>
            <source>The record makes the request %1 bytes long, but the device sends at most %2 bytes in one message.</source>
            <translation>レコードにより要求が %1 バイトになりますが、デバイスは 1 つのメッセージで最大 %2 バイトしか送信できません。</translation>
        </message>
        <message>
            <source>Please select a binary file to transfer</source>
            <translation>転送するバイナリファイルを選択してください</translation>
        </message>
        <message>
            <source>Specified binary file does not exists</source>
            <translation>指定されたバイナリファイルは存在しません</translation>
        </message>
        <message>
            <source>Binary file is too large</source>
            <translation>バイナリファイルが大きすぎます</translation>
        </message>
        <message>
            <source>Binary file is empty</source>
            <translation>バイナリファイルが空です</translation>
        </message>
        <message>
            <source>This service does not support functional addressing</source>
            <translation>このサービスは機能アドレス指定をサポートしていません</translation>
        </message>
        <message>
            <source>Please fill</source>
            <translation>入力してください:</translation>
        </message>
        <message>
            <source>and</source>
            <translation>および</translation>
        </message>
        <message>
            <source>Incomplete Data</source>
            <translation>不完全なデータ</translation>
        </message>
        <message>
            <source>the value of the signal</source>
            <translation>信号の値</translation>
        </message>
        <message>
            <source>the interpretation description for the signal</source>
            <translation>信号の解釈の説明</translation>
        </message>
        <message>
            <source>Value out of range</source>
            <translation>値が範囲外です</translation>
        </message>
        <message>
            <source>The correct range is between 0 to</source>
            <translation>正しい範囲は 0 から次の値までです:</translation>
        </message>
        <message>
            <source>Duplicate data.</source>
            <translation>データが重複しています。</translation>
        </message>
        <message>
            <source>The interpretation is no longer in the list.</source>
            <translation>この解釈はもう一覧にありません。</translation>
        </message>
        <message>
            <source>The database of the channel is not open.</source>
            <translation>チャネルのデータベースが開かれていません。</translation>
        </message>
        <message>
            <source>Warning Message!</source>
            <translation>警告メッセージ!</translation>
        </message>
        <message>
            <source>Lenght in bits not present.</source>
            <translation>ビット長がありません。</translation>
        </message>
        <message>
            <source>Invalid Start Byte Enter value between 0 and 9.</source>
            <translation>開始バイトが無効です。0 から 9 の値を入力してください。</translation>
        </message>
        <message>
            <source>Invalid Start Byte Enter value between 0 and 8.</source>
            <translation>開始バイトが無効です。0 から 8 の値を入力してください。</translation>
        </message>
        <message>
            <source>Enter only one integer.</source>
            <translation>整数を 1 つだけ入力してください。</translation>
        </message>
        <message>
            <source>Enter integers between 0 and 7 only.</source>
            <translation>0 から 7 の整数だけを入力してください。</translation>
        </message>
        <message>
            <source>You have not entered start bit</source>
            <translation>開始ビットが入力されていません</translation>
        </message>
        <message>
            <source>Invalid Length in bit should be between 1 and 72.</source>
            <translation>長さが無効です。1 から 72 ビットの間で指定してください。</translation>
        </message>
        <message>
            <source>Acronym cannot exceed 25 characters.</source>
            <translation>略称は 25 文字以内にしてください。</translation>
        </message>
        <message>
            <source>Enter the Length in Bits.</source>
            <translation>ビット長を入力してください。</translation>
        </message>
        <message>
            <source>Enter the Parameter Acronym.</source>
            <translation>パラメータの略称を入力してください。</translation>
        </message>
        <message>
            <source>Frame Acronym cannot be more than 25 characters.</source>
            <translation>略称は 25 文字を超えることはできません。</translation>
        </message>
        <message>
            <source>StartByte-StartBit combination already exists for this Frame.</source>
            <translation>この開始バイトと開始ビットの組み合わせはこのフレームに既に存在します。</translation>
        </message>
        <message>
            <source>Upper Limit Cannot be Negative for UNM signal</source>
            <translation>UNM 信号の上限値は負にできません</translation>
        </message>
        <message>
            <source>Enter an integer between %1 and %2.</source>
            <translation>%1 から %2 の整数を入力してください。</translation>
        </message>
        <message>
            <source>Enter no more than %1 characters.</source>
            <translation>%1 文字以内で入力してください。</translation>
        </message>
        <message>
            <source>Enter a number.</source>
            <translation>数値を入力してください。</translation>
        </message>
        <message>
            <source>StartByte and start Bit mentioned are already allocated.</source>
            <translation>指定された開始バイトと開始ビットは既に使用されています。</translation>
        </message>
        <message>
            <source>Delete interpretations, which are defined for value greater than %1 before change the length of current Boolean signal.</source>
            <translation>このブール信号の長さを変更する前に、%1 より大きい値に定義された解釈を削除してください。</translation>
        </message>
        <message>
            <source>Exceeded Bit Mapped Signal length.</source>
            <translation>ビットマップ信号の長さを超えています。</translation>
        </message>
        <message>
            <source>Length of Bit Mapped signal exceeds length of Bit Mapped signal.</source>
            <translation>長さがビットマップ信号の長さを超えています。</translation>
        </message>
        <message>
            <source>The number of interpretations on the current signal exceeds the length of signal bits being entered.
The deletion of some interpretations is required before the length can be reduced.</source>
            <translation>この信号の解釈は入力されたビット長に収まりません。
長さを短くする前に解釈をいくつか削除してください。</translation>
        </message>
        <message>
            <source>Signals does not exist for this frame.</source>
            <translation>このフレームには信号がありません。</translation>
        </message>
        <message>
            <source>More than one signal cannot be edited at once.</source>
            <translation>複数の信号を同時に編集することはできません。</translation>
        </message>
        <message>
            <source>Enumerated Parameters exist for this Parameter. Delete Enumerated Parameters and then change Length in Bits.</source>
            <translation>このパラメータには列挙パラメータがあります。列挙パラメータを削除してからビット長を変更してください。</translation>
        </message>
        <message>
            <source>Add: ENM</source>
            <translation>追加: ENM</translation>
        </message>
        <message>
            <source>Invalid character in Signal acronym. Only valid characters such as A-Z, a-z, ' ', 0-9, '_','-',':', '(', ')' , '/' are allowed.</source>
            <translation>信号の略称に無効な文字があります。A-Z、a-z、' '、0-9、'_'、'-'、':'、'('、')'、'/' だけが使用できます。</translation>
        </message>
        <message>
            <source>Enter the Parameter Name.</source>
            <translation>パラメータ名を入力してください。</translation>
        </message>
        <message>
            <source>Signal with this Acronym already exists.</source>
            <translation>この略称の信号は既に存在します。</translation>
        </message>
        <message>
            <source>Enter the Signal Acronym.</source>
            <translation>信号の略称を入力してください。</translation>
        </message>
        <message>
            <source>Enter Start Byte.</source>
            <translation>開始バイトを入力してください。</translation>
        </message>
        <message>
            <source>Enter Start Bit.</source>
            <translation>開始ビットを入力してください。</translation>
        </message>
        <message>
            <source>Enter Length in bits.</source>
            <translation>ビット長を入力してください。</translation>
        </message>
        <message>
            <source>Length in bits cannot be 0.</source>
            <translation>ビット長を 0 にすることはできません。</translation>
        </message>
        <message>
            <source>The unit is no longer in the database.</source>
            <translation>この単位はもうデータベースにありません。</translation>
        </message>
        <message>
            <source>This Description is being used by another parameter.</source>
            <translation>この説明は別のパラメータで使用されています。</translation>
        </message>
        <message>
            <source>This Unit Description already exists.</source>
            <translation>この単位の説明は既に存在します。</translation>
        </message>
        <message>
            <source>Do you want to exit without saving changes?</source>
            <translation>変更を保存せずに終了しますか?</translation>
        </message>
        <message>
            <source>Do you want to exit without saving the changes made?</source>
            <translation>行った変更を保存せずに終了しますか?</translation>
        </message>
        <message>
            <source>Parameter can not be overlapped.</source>
            <translation>パラメータを重ねることはできません。</translation>
        </message>
        <message>
            <source>Parameter length exceeds the Data Count.</source>
            <translation>パラメータの長さがデータ数を超えています。</translation>
        </message>
        <message>
            <source>Enter only one Integer.</source>
            <translation>整数を 1 つだけ入力してください。</translation>
        </message>
        <message>
            <source>Enter integers between 0 and 9 only.</source>
            <translation>0 から 9 の整数だけを入力してください。</translation>
        </message>
        <message>
            <source>Enter integers between 0 and 8 only.</source>
            <translation>0 から 8 の整数だけを入力してください。</translation>
        </message>
        <message>
            <location filename="../strings/launch-view.inc" line="1" />
            <source>Tool is in offline.</source>
            <translation>ツールはオフラインです。</translation>
        </message>
        <message>
            <location filename="../strings/launch-view.inc" line="2" />
            <source>Physical</source>
            <translation>物理</translation>
        </message>
        <message>
            <location filename="../strings/launch-view.inc" line="3" />
            <source>Functional</source>
            <translation>機能</translation>
        </message>
        <message>
            <location filename="../strings/launch-view.inc" line="4" />
            <source>X</source>
            <translation>X</translation>
        </message>
        <message>
            <location filename="../strings/launch-view.inc" line="5" />
            <source>RequestCurrentPowertrainDiagnosticData</source>
            <translation>RequestCurrentPowertrainDiagnosticData</translation>
        </message>
        <message>
            <location filename="../strings/launch-view.inc" line="6" />
            <source>RequestPowertrainFreezeFrameData</source>
            <translation>RequestPowertrainFreezeFrameData</translation>
        </message>
        <message>
            <location filename="../strings/launch-view.inc" line="7" />
            <source>RequestEmission-RelatedDiagnosticTroubleCodes</source>
            <translation>RequestEmission-RelatedDiagnosticTroubleCodes</translation>
        </message>
        <message>
            <location filename="../strings/launch-view.inc" line="8" />
            <source>ClearDiagnosticInformation</source>
            <translation>ClearDiagnosticInformation</translation>
        </message>
        <message>
            <location filename="../strings/launch-view.inc" line="9" />
            <source>RequestOn-boardMonitoringTestResultsForSpecificMonitoredSystem </source>
            <translation>RequestOn-boardMonitoringTestResultsForSpecificMonitoredSystem </translation>
        </message>
        <message>
            <location filename="../strings/launch-view.inc" line="10" />
            <source>RequestEmission-RelatedDiagnosticTroubleCodesDetectedDuringCurrentOrLastCompletedDrivingCycle</source>
            <translation>RequestEmission-RelatedDiagnosticTroubleCodesDetectedDuringCurrentOrLastCompletedDrivingCycle</translation>
        </message>
        <message>
            <location filename="../strings/launch-view.inc" line="11" />
            <source>RequestControlOfOn-boardSystem,TestOrComponent</source>
            <translation>RequestControlOfOn-boardSystem,TestOrComponent</translation>
        </message>
        <message>
            <location filename="../strings/launch-view.inc" line="12" />
            <source>RequestVehicleInformation</source>
            <translation>RequestVehicleInformation</translation>
        </message>
        <message>
            <location filename="../strings/launch-view.inc" line="13" />
            <source>RequestEmission-RelatedDiagnosticTroubleCodesWithPermanentStatusAfterAClear/ResetEmission-RelatedDiagnosticInformationService</source>
            <translation>RequestEmission-RelatedDiagnosticTroubleCodesWithPermanentStatusAfterAClear/ResetEmission-RelatedDiagnosticInformationService</translation>
        </message>
        <message>
            <location filename="../strings/launch-view.inc" line="14" />
            <source>InitiateDiagnosticOperation</source>
            <translation>InitiateDiagnosticOperation</translation>
        </message>
        <message>
            <location filename="../strings/launch-view.inc" line="15" />
            <source>ReadFailureRecordData</source>
            <translation>ReadFailureRecordData</translation>
        </message>
        <message>
            <location filename="../strings/launch-view.inc" line="16" />
            <source>ReadDataByIdentifier</source>
            <translation>ReadDataByIdentifier</translation>
        </message>
        <message>
            <location filename="../strings/launch-view.inc" line="17" />
            <source>ReturnToNormalMode</source>
            <translation>ReturnToNormalMode</translation>
        </message>
        <message>
            <location filename="../strings/launch-view.inc" line="18" />
            <source>ReadDataByParameterIdentifier</source>
            <translation>ReadDataByParameterIdentifier</translation>
        </message>
        <message>
            <location filename="../strings/launch-view.inc" line="19" />
            <source>ReadMemoryByAddress</source>
            <translation>ReadMemoryByAddress</translation>
        </message>
        <message>
            <location filename="../strings/launch-view.inc" line="20" />
            <source>SecurityAccess</source>
            <translation>SecurityAccess</translation>
        </message>
        <message>
            <location filename="../strings/launch-view.inc" line="21" />
            <source>DisableNormalCommunication</source>
            <translation>DisableNormalCommunication</translation>
        </message>
        <message>
            <location filename="../strings/launch-view.inc" line="22" />
            <source>DynamicallyDefineMessage</source>
            <translation>DynamicallyDefineMessage</translation>
        </message>
        <message>
            <location filename="../strings/launch-view.inc" line="23" />
            <source>DefinePIDByAddress</source>
            <translation>DefinePIDByAddress</translation>
        </message>
        <message>
            <location filename="../strings/launch-view.inc" line="24" />
            <source>RequestDownload</source>
            <translation>RequestDownload</translation>
        </message>
        <message>
            <location filename="../strings/launch-view.inc" line="25" />
            <source>TransferData</source>
            <translation>TransferData</translation>
        </message>
        <message>
            <location filename="../strings/launch-view.inc" line="26" />
            <source>WriteDataByIdentifier</source>
            <translation>WriteDataByIdentifier</translation>
        </message>
        <message>
            <location filename="../strings/launch-view.inc" line="27" />
            <source>ReportProgrammedState</source>
            <translation>ReportProgrammedState</translation>
        </message>
        <message>
            <location filename="../strings/launch-view.inc" line="28" />
            <source>ProgrammingMode</source>
            <translation>ProgrammingMode</translation>
        </message>
        <message>
            <location filename="../strings/launch-view.inc" line="29" />
            <source>ReadDiagnosticInformation</source>
            <translation>ReadDiagnosticInformation</translation>
        </message>
        <message>
            <location filename="../strings/launch-view.inc" line="30" />
            <source>ReadDataByPacketIdentifier</source>
            <translation>ReadDataByPacketIdentifier</translation>
        </message>
        <message>
            <location filename="../strings/launch-view.inc" line="31" />
            <source>DeviceControl</source>
            <translation>DeviceControl</translation>
        </message>
        <message>
            <location filename="../strings/launch-view.inc" line="32" />
            <source>Clear/reset emission-related diagnostic information</source>
            <translation>Clear/reset emission-related diagnostic information</translation>
        </message>
        <message>
            <location filename="../strings/launch-view.inc" line="33" />
            <source>DiagnosticSessionControl</source>
            <translation>DiagnosticSessionControl</translation>
        </message>
        <message>
            <location filename="../strings/launch-view.inc" line="34" />
            <source>ECUReset</source>
            <translation>ECUReset</translation>
        </message>
        <message>
            <location filename="../strings/launch-view.inc" line="35" />
            <source>ReadDTCInformation</source>
            <translation>ReadDTCInformation</translation>
        </message>
        <message>
            <location filename="../strings/launch-view.inc" line="36" />
            <source>ReadScalingDataByIdentifier</source>
            <translation>ReadScalingDataByIdentifier</translation>
        </message>
        <message>
            <location filename="../strings/launch-view.inc" line="37" />
            <source>CommunicationControl</source>
            <translation>CommunicationControl</translation>
        </message>
        <message>
            <location filename="../strings/launch-view.inc" line="38" />
            <source>ReadDataByPeriodicIdentifier</source>
            <translation>ReadDataByPeriodicIdentifier</translation>
        </message>
        <message>
            <location filename="../strings/launch-view.inc" line="39" />
            <source>DynamicallyDefineDataIdentifier</source>
            <translation>DynamicallyDefineDataIdentifier</translation>
        </message>
        <message>
            <location filename="../strings/launch-view.inc" line="40" />
            <source>InputOutputControlByIdentifier</source>
            <translation>InputOutputControlByIdentifier</translation>
        </message>
        <message>
            <location filename="../strings/launch-view.inc" line="41" />
            <source>RoutineControl</source>
            <translation>RoutineControl</translation>
        </message>
        <message>
            <location filename="../strings/launch-view.inc" line="42" />
            <source>RequestUpload</source>
            <translation>RequestUpload</translation>
        </message>
        <message>
            <location filename="../strings/launch-view.inc" line="43" />
            <source>RequestTransferExit</source>
            <translation>RequestTransferExit</translation>
        </message>
        <message>
            <location filename="../strings/launch-view.inc" line="44" />
            <source>WriteMemoryByAddress</source>
            <translation>WriteMemoryByAddress</translation>
        </message>
        <message>
            <location filename="../strings/launch-view.inc" line="45" />
            <source>TesterPresent</source>
            <translation>TesterPresent</translation>
        </message>
        <message>
            <location filename="../strings/launch-view.inc" line="46" />
            <source>AccessTimingParameter</source>
            <translation>AccessTimingParameter</translation>
        </message>
        <message>
            <location filename="../strings/launch-view.inc" line="47" />
            <source>SecuredDataTransmission</source>
            <translation>SecuredDataTransmission</translation>
        </message>
        <message>
            <location filename="../strings/launch-view.inc" line="48" />
            <source>ControlDTCSetting</source>
            <translation>ControlDTCSetting</translation>
        </message>
        <message>
            <location filename="../strings/launch-view.inc" line="49" />
            <source>ResponseOnEvent</source>
            <translation>ResponseOnEvent</translation>
        </message>
        <message>
            <location filename="../strings/launch-view.inc" line="50" />
            <source>LinkControl</source>
            <translation>LinkControl</translation>
        </message>
        <message>
            <location filename="../strings/launch-view.inc" line="51" />
            <source>Request oxygen sensor monitoring test results</source>
            <translation>Request oxygen sensor monitoring test results</translation>
        </message>
        <message>
            <source>These signals have a length, start bit or scaling that cannot be stored and are not imported: %1</source>
            <translation>次の信号は長さ、開始ビットまたはスケーリングを保存できないため、インポートされません: %1</translation>
        </message>
        <message>
            <source>%1 signals were not imported: %2 with the byte order the database does not take, %3 with a length, start bit or scaling that cannot be stored, %4 at a place another signal of their frame takes.</source>
            <translation>%1 個の信号はインポートされませんでした: データベースが受け付けないバイト順のもの %2 個、保存できない長さ・開始ビット・スケーリングのもの %3 個、同じフレームの別の信号が占める位置のもの %4 個。</translation>
        </message>
        <message>
            <source>The import error log names them.</source>
            <translation>インポートエラーログに名前が記載されています。</translation>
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
            <source>&amp;Reset</source>
            <translation>リセット(&amp;R)</translation>
        </message>
        <message>
            <source>Log File</source>
            <translation>ログ ファイル</translation>
        </message>
        <message>
            <source>Statistics Menu</source>
            <translation>統計メニュー</translation>
        </message>
        <message>
            <source>Reset</source>
            <translation>リセット</translation>
        </message>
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
            <source>Frame Id's on Network</source>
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
            <source>Paste</source>
            <translation>貼り付け</translation>
        </message>
        <message>
            <source>Copy</source>
            <translation>コピー</translation>
        </message>
        <message>
            <source>Cut</source>
            <translation>切り取り</translation>
        </message>
        <message>
            <source>Refresh     (F5)</source>
            <translation>最新の情報に更新     (F5)</translation>
        </message>
        <message>
            <source>Edit Signal</source>
            <translation>信号の編集</translation>
        </message>
        <message>
            <source>Add New Signal</source>
            <translation>新しい信号の追加</translation>
        </message>
        <message>
            <source>Delete Signal</source>
            <translation>信号の削除</translation>
        </message>
        <message>
            <source>Select Signal</source>
            <translation>信号の選択</translation>
        </message>
        <message>
            <source>Display Format</source>
            <translation>表示形式</translation>
        </message>
        <message>
            <source>More than 50 signals cannot be added.</source>
            <translation>50を超える信号は追加できません。</translation>
        </message>
        <message>
            <source>None of the Channels are Initialized.</source>
            <translation>どのチャネルも初期化されていません。</translation>
        </message>
        <message>
            <source>No database is associated</source>
            <translation>データベースが関連付けられていません</translation>
        </message>
        <message>
            <source>-channel is not initialized</source>
            <translation>-チャネルは初期化されていません</translation>
        </message>
        <message>
            <source>More than 50 signals cannot be added for Signal Monitor.</source>
            <translation>シグナルモニタに50を超える信号は追加できません。</translation>
        </message>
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
        <name>CScrollingMonitorRefresh</name>
        <message>
            <source>1 frame not shown</source>
            <translation>1 個のフレームは表示されていません</translation>
        </message>
        <message>
            <source>%1 frames not shown</source>
            <translation>%1 個のフレームは表示されていません</translation>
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
    <context>
        <name>CAboutDlg</name>
        <message>
            <source>About Tavorlin</source>
            <translation>Tavorlin について</translation>
        </message>
        <message>
            <source>Vehicle network analyser and diagnostic tester.</source>
            <translation>車両ネットワークのアナライザおよび診断テスタ。</translation>
        </message>
    </context>
    <context>
        <name>CAssociateDatabase</name>
        <message>
            <source>These frames have an identifier that is not a number: %1</source>
            <translation>これらのフレームの識別子は数値ではありません: %1</translation>
        </message>
        <message>
            <source>identifier %1</source>
            <translation>識別子 %1</translation>
        </message>
        <message>
            <source>"%1" (identifier %2)</source>
            <translation>"%1" (識別子 %2)</translation>
        </message>
        <message>
            <source>File </source>
            <translation>ファイル </translation>
        </message>
        <message>
            <source> authentication failed. Please check user privileges. </source>
            <translation> 認証に失敗しました。ユーザー権限を確認してください。 </translation>
        </message>
        <message>
            <source>Associate Database(s)</source>
            <translation>データベースの関連付け</translation>
        </message>
        <message>
            <source>Check%1</source>
            <translation>チェック%1</translation>
        </message>
        <message>
            <source>Close</source>
            <translation>閉じる</translation>
        </message>
        <message>
            <source>Select a database and then check to associate to the channel.</source>
            <translation>データベースを選択し、チェックしてチャネルに関連付けてください。</translation>
        </message>
        <message>
            <source>Open Database</source>
            <translation>データベースを開く</translation>
        </message>
        <message>
            <source>The file selected is not valid Access Database.</source>
            <translation>選択したファイルは有効な Access データベースではありません。</translation>
        </message>
        <message>
            <source>Selected file is already opened</source>
            <translation>選択したファイルは既に開かれています</translation>
        </message>
        <message>
            <source>This file is a template for creating database. Create a database and try again.</source>
            <translation>このファイルはデータベース作成用のテンプレートです。データベースを作成してからやり直してください。</translation>
        </message>
    </context>
    <context>
        <name>CBuffCnfg</name>
        <message>
            <source>Buffer Configuration     </source>
            <translation>バッファ構成     </translation>
        </message>
        <message>
            <source>Buffer Size</source>
            <translation>バッファサイズ</translation>
        </message>
        <message>
            <source>K Frames    </source>
            <translation>K フレーム    </translation>
        </message>
        <message>
            <source>Storage Mode</source>
            <translation>格納モード</translation>
        </message>
        <message>
            <source>&amp;Fill Once</source>
            <translation>1 回だけ格納(&amp;F)</translation>
        </message>
        <message>
            <source>Co&amp;ntinuous</source>
            <translation>連続(&amp;N)</translation>
        </message>
        <message>
            <source>Trigger&amp;ed</source>
            <translation>トリガ(&amp;E)</translation>
        </message>
        <message>
            <source>&amp;Trigger Configuration</source>
            <translation>トリガ構成(&amp;T)</translation>
        </message>
        <message>
            <source>Captured Mode</source>
            <translation>取り込みモード</translation>
        </message>
        <message>
            <source>&amp;All</source>
            <translation>すべて(&amp;A)</translation>
        </message>
        <message>
            <source>Fi&amp;ltered</source>
            <translation>フィルタ済み(&amp;L)</translation>
        </message>
        <message>
            <source>Clea&amp;r</source>
            <translation>クリア(&amp;R)</translation>
        </message>
        <message>
            <source>Appen&amp;d</source>
            <translation>追加(&amp;D)</translation>
        </message>
        <message>
            <source>&amp;Prompt to save buffer when switching from Offline mode to Online mode? ( Clear mode only )</source>
            <translation>オフラインからオンラインへの切り替え時にバッファの保存を確認する(&amp;P)( クリアモードのみ )</translation>
        </message>
    </context>
    <context>
        <name>CColorButton</name>
        <message>
            <source>Automatic</source>
            <translation>自動</translation>
        </message>
        <message>
            <source>More Colors...</source>
            <translation>その他の色...</translation>
        </message>
    </context>
    <context>
        <name>CConnect</name>
        <message>
            <source>
Tavorlin is trying to connect with the Korvane.
 Please wait...</source>
            <translation>
Tavorlin は Korvane に接続しようとしています。
 お待ちください...</translation>
        </message>
        <message>
            <source>Please Wait...</source>
            <translation>お待ちください...</translation>
        </message>
    </context>
    <context>
        <name>CDiagSetupDlg</name>
        <message>
            <source>Setup Diagnostic Configuration</source>
            <translation>診断構成のセットアップ</translation>
        </message>
        <message>
            <source>&amp;Advanced</source>
            <translation>詳細(&amp;A)</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>キャンセル</translation>
        </message>
        <message>
            <source>Channel</source>
            <translation>チャネル</translation>
        </message>
        <message>
            <source>Functional</source>
            <translation>機能</translation>
        </message>
        <message>
            <source>List of Services</source>
            <translation>サービス一覧</translation>
        </message>
        <message>
            <source>Physical</source>
            <translation>物理</translation>
        </message>
        <message>
            <source>Protocol</source>
            <translation>プロトコル</translation>
        </message>
        <message>
            <source>Tester Present</source>
            <translation>テスタープレゼント</translation>
        </message>
        <message>
            <source>Address Type / Addressing</source>
            <translation>アドレスの種類 / アドレス指定</translation>
        </message>
        <message>
            <source>ID</source>
            <translation>ID</translation>
        </message>
        <message>
            <source>Interval (ms)</source>
            <translation>間隔 (ms)</translation>
        </message>
        <message>
            <source>Extended Address</source>
            <translation>拡張アドレス</translation>
        </message>
        <message>
            <source>Use &amp;Ext. Add.</source>
            <translation>拡張アドレス(&amp;E)</translation>
        </message>
        <message>
            <source>UUDT Resp ID</source>
            <translation>UUDT 応答 ID</translation>
        </message>
        <message>
            <source>USDT Resp ID</source>
            <translation>USDT 応答 ID</translation>
        </message>
        <message>
            <source>A&amp;dvanced</source>
            <translation>詳細(&amp;D)</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>Protocol mismatch. Select appropriate protocol in Hardware Configuration Dialog.</source>
            <translation>プロトコルが一致しません。ハードウェア構成ダイアログで適切なプロトコルを選択してください。</translation>
        </message>
        <message>
            <source>Right click to Add/Edit Physical Id</source>
            <translation>右クリックで物理IDを追加/編集</translation>
        </message>
        <message>
            <source>Right click to Add/Edit Functional Id</source>
            <translation>右クリックでファンクショナルIDを追加/編集</translation>
        </message>
        <message>
            <source>Right click to Add/Edit USDT Id</source>
            <translation>右クリックでUSDT IDを追加/編集</translation>
        </message>
        <message>
            <source>Right click to Add/Edit UUDT Id</source>
            <translation>右クリックでUUDT IDを追加/編集</translation>
        </message>
        <message>
            <source>DefaultID</source>
            <translation>既定ID</translation>
        </message>
    </context>
    <context>
        <name>CEdtParam</name>
        <message>
            <source>Add/Edit Signal</source>
            <translation>シグナルの追加/編集</translation>
        </message>
        <message>
            <source>&amp;Add</source>
            <translation>追加(&amp;A)</translation>
        </message>
        <message>
            <source>&amp;Delete</source>
            <translation>削除(&amp;D)</translation>
        </message>
        <message>
            <source>&amp;Edit</source>
            <translation>編集(&amp;E)</translation>
        </message>
        <message>
            <source>Channel</source>
            <translation>チャネル</translation>
        </message>
        <message>
            <source>Frame ID</source>
            <translation>フレーム ID</translation>
        </message>
        <message>
            <source>Frame Name</source>
            <translation>フレーム名</translation>
        </message>
        <message>
            <source>Frame Type</source>
            <translation>フレームの種類</translation>
        </message>
        <message>
            <source>Protocol</source>
            <translation>プロトコル</translation>
        </message>
        <message>
            <source>Signal Information</source>
            <translation>信号情報</translation>
        </message>
        <message>
            <source>&amp;Normal</source>
            <translation>通常(&amp;N)</translation>
        </message>
        <message>
            <source>&amp;Remote</source>
            <translation>リモート(&amp;R)</translation>
        </message>
        <message>
            <source>Embedded Id - Description</source>
            <translation>埋め込みID - 説明</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
    </context>
    <context>
        <name>CFolderDialog</name>
        <message>
            <source>File with this name already exists. Do you want to overwrite existing file?</source>
            <translation>同じ名前のファイルが既に存在します。既存のファイルを上書きしますか?</translation>
        </message>
        <message>
            <source>Choose folder</source>
            <translation>フォルダの選択</translation>
        </message>
        <message>
            <source>Select</source>
            <translation>選択</translation>
        </message>
        <message>
            <source>File Could not be found</source>
            <translation>ファイルが見つかりませんでした</translation>
        </message>
    </context>
    <context>
        <name>CFrameDetails</name>
        <message>
            <source>Signal Info</source>
            <translation>シグナル情報</translation>
        </message>
        <message>
            <source>Protocol</source>
            <translation>プロトコル</translation>
        </message>
        <message>
            <source>Frame Type</source>
            <translation>フレームの種類</translation>
        </message>
        <message>
            <source>Frame Name</source>
            <translation>フレーム名</translation>
        </message>
        <message>
            <source>Frame ID</source>
            <translation>フレーム ID</translation>
        </message>
        <message>
            <source>Frame Acronym</source>
            <translation>フレーム略称</translation>
        </message>
        <message>
            <source>Channel</source>
            <translation>チャネル</translation>
        </message>
        <message>
            <source>Signal Information</source>
            <translation>シグナルの情報</translation>
        </message>
        <message>
            <source>Signal</source>
            <translation>シグナル</translation>
        </message>
        <message>
            <source>Data</source>
            <translation>データ</translation>
        </message>
        <message>
            <source>Embedded Id</source>
            <translation>埋め込みID</translation>
        </message>
        <message>
            <source>Secondary Id</source>
            <translation>セカンダリID</translation>
        </message>
    </context>
    <context>
        <name>CFuncAddrData</name>
        <message>
            <source>Functional Address Data</source>
            <translation>機能アドレスデータ</translation>
        </message>
        <message>
            <source>&amp;Add</source>
            <translation>追加(&amp;A)</translation>
        </message>
        <message>
            <source>&amp;Delete</source>
            <translation>削除(&amp;D)</translation>
        </message>
        <message>
            <source>&amp;Edit</source>
            <translation>編集(&amp;E)</translation>
        </message>
        <message>
            <source>&amp;Save</source>
            <translation>保存(&amp;S)</translation>
        </message>
        <message>
            <source>Channel</source>
            <translation>チャネル</translation>
        </message>
        <message>
            <source>Extended ID (in Hex)</source>
            <translation>拡張ID (16進)</translation>
        </message>
        <message>
            <source>Extended ID Description</source>
            <translation>拡張IDの説明</translation>
        </message>
        <message>
            <source>Functional ID (in Hex)</source>
            <translation>ファンクショナルID (16進)</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>Extended ID</source>
            <translation>拡張ID</translation>
        </message>
        <message>
            <source>Extended_ID Desc</source>
            <translation>拡張ID説明</translation>
        </message>
        <message>
            <source>Functional ID</source>
            <translation>ファンクショナルID</translation>
        </message>
        <message>
            <source>Incomplete Data</source>
            <translation>不完全なデータ</translation>
        </message>
        <message>
            <source>Invalid HEX</source>
            <translation>無効な16進値</translation>
        </message>
        <message>
            <source>Select a Functional Id to delete</source>
            <translation>削除するファンクショナルIDを選択してください</translation>
        </message>
        <message>
            <source>Warning message!</source>
            <translation>警告メッセージ!</translation>
        </message>
        <message>
            <source>You have not clicked save button to save the data in the database.
 Do you wish to exit without saving the current information?</source>
            <translation>データベースにデータを保存する保存ボタンがクリックされていません。
 現在の情報を保存せずに終了しますか?</translation>
        </message>
    </context>
    <context>
        <name>CHardware</name>
        <message>
            <source>Korvane TCP/IP Configuration</source>
            <translation>Korvane TCP/IP 構成</translation>
        </message>
        <message>
            <source>%1 more devices answered; only the first %2 are listed.</source>
            <translation>さらに %1 台のデバイスが応答しました。最初の %2 台のみを表示しています。</translation>
        </message>
        <message>
            <source>Manual Configuration</source>
            <translation>手動構成</translation>
        </message>
        <message>
            <source>Korvane IP Address</source>
            <translation>Korvane IP アドレス</translation>
        </message>
        <message>
            <source>Korvane Port No</source>
            <translation>Korvane ポート番号</translation>
        </message>
        <message>
            <source>Zero Configuration</source>
            <translation>ゼロ構成</translation>
        </message>
        <message>
            <source>&amp;Refresh</source>
            <translation>更新(&amp;R)</translation>
        </message>
    </context>
    <context>
        <name>CMsgData</name>
        <message>
            <source>Non-Diag Frame</source>
            <translation>非診断フレーム</translation>
        </message>
        <message>
            <source>Channel</source>
            <translation>チャネル</translation>
        </message>
        <message>
            <source>Diag Frame - [DB = None]</source>
            <translation>診断フレーム - [DB = なし]</translation>
        </message>
        <message>
            <source>Non-Diag. Frame - [DB = None]</source>
            <translation>非診断フレーム - [DB = なし]</translation>
        </message>
        <message>
            <source>Diag. Frame - [DB = </source>
            <translation>診断フレーム - [DB = </translation>
        </message>
        <message>
            <source>Non-Diag. Frame - [DB = </source>
            <translation>非診断フレーム - [DB = </translation>
        </message>
        <message>
            <source>&amp;Edit Frame</source>
            <translation>フレーム編集(&amp;E)</translation>
        </message>
        <message>
            <source>Frame &amp;Name</source>
            <translation>フレーム名(&amp;N)</translation>
        </message>
        <message>
            <source>Frame Type</source>
            <translation>フレームの種類</translation>
        </message>
        <message>
            <source>Protocol</source>
            <translation>プロトコル</translation>
        </message>
        <message>
            <source>&amp;Create New Frame</source>
            <translation>新規フレーム作成(&amp;C)</translation>
        </message>
        <message>
            <source>&amp;Delete Frame</source>
            <translation>フレーム削除(&amp;D)</translation>
        </message>
        <message>
            <source>&amp;Remote</source>
            <translation>リモート(&amp;R)</translation>
        </message>
        <message>
            <source>Clone Frame</source>
            <translation>フレーム複製</translation>
        </message>
        <message>
            <source>Frame &amp;ID</source>
            <translation>フレームID(&amp;I)</translation>
        </message>
        <message>
            <source>Frame(s)</source>
            <translation>フレーム一覧</translation>
        </message>
        <message>
            <source>N&amp;ormal</source>
            <translation>通常(&amp;O)</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>Sort by</source>
            <translation>並べ替え</translation>
        </message>
    </context>
    <context>
        <name>CMultiTrigConfig</name>
        <message>
            <source>&amp;Edit</source>
            <translation>編集(&amp;E)</translation>
        </message>
        <message>
            <source>&amp;Add</source>
            <translation>追加(&amp;A)</translation>
        </message>
        <message>
            <source>Trigger Configuration</source>
            <translation>トリガ構成</translation>
        </message>
        <message>
            <source>Trigger List</source>
            <translation>トリガリスト</translation>
        </message>
        <message>
            <source>&amp;Delete</source>
            <translation>削除(&amp;D)</translation>
        </message>
        <message>
            <source>Trigger Type</source>
            <translation>トリガの種類</translation>
        </message>
        <message>
            <source>&amp;Frame Trigger</source>
            <translation>フレームトリガ(&amp;F)</translation>
        </message>
        <message>
            <source>T&amp;rigger On Engineering Value</source>
            <translation>物理値トリガ(&amp;R)</translation>
        </message>
        <message>
            <source>Frame Trigger On &amp;TimeOut</source>
            <translation>タイムアウト時のフレームトリガ(&amp;T)</translation>
        </message>
        <message>
            <source>E&amp;vent Trigger</source>
            <translation>イベントトリガ(&amp;V)</translation>
        </message>
        <message>
            <source>Trigger Sequence</source>
            <translation>トリガ順序</translation>
        </message>
        <message>
            <source>&amp;Strict Order</source>
            <translation>厳密な順序(&amp;S)</translation>
        </message>
        <message>
            <source>Any &amp;Order</source>
            <translation>任意の順序(&amp;O)</translation>
        </message>
        <message>
            <source>A&amp;ny Trigger</source>
            <translation>任意のトリガ(&amp;N)</translation>
        </message>
        <message>
            <source>Buffer Storage</source>
            <translation>バッファ格納</translation>
        </message>
        <message>
            <source>Pre Trigger %</source>
            <translation>プリトリガ %</translation>
        </message>
        <message>
            <source>Post Trigger %</source>
            <translation>ポストトリガ %</translation>
        </message>
        <message>
            <source>Trigger Action</source>
            <translation>トリガ動作</translation>
        </message>
        <message>
            <source>Send &amp;Command</source>
            <translation>コマンドの送信(&amp;C)</translation>
        </message>
        <message>
            <source>Command</source>
            <translation>コマンド</translation>
        </message>
        <message>
            <source>Command No</source>
            <translation>コマンド番号</translation>
        </message>
        <message>
            <source>&amp;Initialize</source>
            <translation>初期化(&amp;I)</translation>
        </message>
        <message>
            <source>Channel</source>
            <translation>チャネル</translation>
        </message>
        <message>
            <source>Data Count</source>
            <translation>データ数</translation>
        </message>
        <message>
            <source>Data</source>
            <translation>データ</translation>
        </message>
    </context>
    <context>
        <name>CPgmBlock</name>
        <message>
            <source>The Tavorlin Program Compiler has not been found.  Please reinstall!</source>
            <translation>Tavorlin プログラムコンパイラが見つかりません。再インストールしてください。</translation>
        </message>
        <message>
            <source>File not found.</source>
            <translation>ファイルが見つかりません。</translation>
        </message>
        <message>
            <source>Open</source>
            <translation>開く</translation>
        </message>
        <message>
            <source>Tavorlin Binary(*.out)|*.out||</source>
            <translation>Tavorlin バイナリ(*.out)|*.out||</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>&amp;Download...</source>
            <translation>ダウンロード(&amp;D)...</translation>
        </message>
        <message>
            <source>Open &amp;Editor</source>
            <translation>エディタを開く(&amp;E)</translation>
        </message>
        <message>
            <source>&amp;Select</source>
            <translation>選択(&amp;S)</translation>
        </message>
        <message>
            <source>Program Blocks</source>
            <translation>プログラムブロック</translation>
        </message>
        <message>
            <source>Enable &amp;Program         Block</source>
            <translation>プログラム         ブロックを有効にする(&amp;P)</translation>
        </message>
        <message>
            <source>Download is not successful.</source>
            <translation>ダウンロードに失敗しました。</translation>
        </message>
        <message>
            <source>Download is successful!</source>
            <translation>ダウンロードに成功しました!</translation>
        </message>
        <message>
            <source>The download has not ended yet. Close the dialog now? Its result is then not shown, and monitoring is stopped.</source>
            <translation>ダウンロードはまだ終了していません。今すぐダイアログを閉じますか? その結果は表示されず、モニタリングは停止されます。</translation>
        </message>
    </context>
    <context>
        <name>CRawEdit</name>
        <message>
            <source>&amp;Advanced</source>
            <translation>詳細設定(&amp;A)</translation>
        </message>
        <message>
            <source>Green - One</source>
            <translation>緑 - イチ</translation>
        </message>
        <message>
            <source>Red - Zero</source>
            <translation>赤 - ゼロ</translation>
        </message>
        <message>
            <source>Color Reference</source>
            <translation>カラー参照</translation>
        </message>
        <message>
            <source>Frame Name</source>
            <translation>フレーム名</translation>
        </message>
        <message>
            <source>Frame Type</source>
            <translation>フレームの種類</translation>
        </message>
        <message>
            <source>Protocol</source>
            <translation>プロトコル</translation>
        </message>
        <message>
            <source>&amp;Hex</source>
            <translation>16 進(&amp;H)</translation>
        </message>
        <message>
            <source>&amp;Dec</source>
            <translation>10 進(&amp;D)</translation>
        </message>
        <message>
            <source>Base</source>
            <translation>基数</translation>
        </message>
        <message>
            <source>Data Count</source>
            <translation>データ数</translation>
        </message>
        <message>
            <source>Master / Slave</source>
            <translation>マスタ / スレーブ</translation>
        </message>
        <message>
            <source>&amp;Master</source>
            <translation>マスタ(&amp;M)</translation>
        </message>
        <message>
            <source>M&amp;aster - Data</source>
            <translation>マスタ - データ(&amp;A)</translation>
        </message>
        <message>
            <source>&amp;Slave</source>
            <translation>スレーブ(&amp;S)</translation>
        </message>
        <message>
            <source>ID - Field</source>
            <translation>ID - フィールド</translation>
        </message>
        <message>
            <source>Frame  ID</source>
            <translation>フレーム  ID</translation>
        </message>
        <message>
            <source>Data Bytes</source>
            <translation>データバイト</translation>
        </message>
        <message>
            <source>Normal</source>
            <translation>通常</translation>
        </message>
        <message>
            <source>Remote Request</source>
            <translation>リモート要求</translation>
        </message>
        <message>
            <source>Remote Response</source>
            <translation>リモート応答</translation>
        </message>
        <message>
            <source>WakeUp</source>
            <translation>ウェイクアップ</translation>
        </message>
    </context>
    <context>
        <name>CRespTransmit</name>
        <message>
            <source>Select Response Frame</source>
            <translation>応答フレームの選択</translation>
        </message>
        <message>
            <source>Cannot add more than 50 frames into Inplace monitor</source>
            <translation>インプレースモニタに 50 を超えるフレームは追加できません</translation>
        </message>
        <message>
            <source>Select Frame</source>
            <translation>フレームの選択</translation>
        </message>
    </context>
    <context>
        <name>CRespView</name>
        <message>
            <source>Response: 0 / 0</source>
            <translation>応答: 0 / 0</translation>
        </message>
        <message>
            <source>Service Name  :</source>
            <translation>サービス名  :</translation>
        </message>
        <message>
            <source>Service Number            :</source>
            <translation>サービス番号            :</translation>
        </message>
        <message>
            <source>Request Time Stamp  : </source>
            <translation>要求タイムスタンプ  : </translation>
        </message>
        <message>
            <source>Response Time Stamp  :</source>
            <translation>応答タイムスタンプ  :</translation>
        </message>
        <message>
            <source>Channels  : </source>
            <translation>チャネル  : </translation>
        </message>
        <message>
            <source>   Id      </source>
            <translation>   ID      </translation>
        </message>
        <message>
            <source>      Data      </source>
            <translation>      データ      </translation>
        </message>
        <message>
            <source>         Description / Errors</source>
            <translation>         説明 / エラー</translation>
        </message>
        <message>
            <source>Request</source>
            <translation>要求</translation>
        </message>
        <message>
            <source>Response</source>
            <translation>応答</translation>
        </message>
        <message>
            <source>ASCII</source>
            <translation>ASCII</translation>
        </message>
        <message>
            <source>&amp;RESP</source>
            <translation>応答(&amp;R)</translation>
        </message>
        <message>
            <source>&amp;ID</source>
            <translation>ID(&amp;I)</translation>
        </message>
        <message>
            <source>Raw Data</source>
            <translation>生データ</translation>
        </message>
        <message>
            <source>HEX</source>
            <translation>HEX</translation>
        </message>
        <message>
            <source>DEC</source>
            <translation>DEC</translation>
        </message>
        <message>
            <source>Response : %1 / %2</source>
            <translation>応答 : %1 / %2</translation>
        </message>
        <message>
            <source>The diagnostic log could not be written to %1.</source>
            <translation>診断ログを %1 に書き込めませんでした。</translation>
        </message>
        <message>
            <source>Not decoded: the data file %1 was not found in %2.</source>
            <translation>未デコード: データファイル %1 が %2 に見つかりません。</translation>
        </message>
        <message>
            <source>Not decoded: %1 has no decoding data for PID %2.</source>
            <translation>未デコード: %1 には PID %2 のデコードデータがありません。</translation>
        </message>
        <message>
            <source>Pre&amp;vious</source>
            <translation>前へ(&amp;V)</translation>
        </message>
        <message>
            <source>&amp;Next</source>
            <translation>次へ(&amp;N)</translation>
        </message>
        <message>
            <source>&amp;Save</source>
            <translation>保存(&amp;S)</translation>
        </message>
        <message>
            <source>Close</source>
            <translation>閉じる</translation>
        </message>
        <message>
            <source>Diagnostic View</source>
            <translation>診断ビュー</translation>
        </message>
        <message>
            <source>No database associated</source>
            <translation>データベースが関連付けられていません</translation>
        </message>
        <message>
            <source>&amp;Display</source>
            <translation>表示(&amp;D)</translation>
        </message>
        <message>
            <source>No Response</source>
            <translation>応答なし</translation>
        </message>
    </context>
    <context>
        <name>CSelTxFm</name>
        <message>
            <source>Frame Type</source>
            <translation>フレームの種類</translation>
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
            <source>Frame</source>
            <translation>フレーム</translation>
        </message>
        <message>
            <source>Select Frames</source>
            <translation>フレームの選択</translation>
        </message>
        <message>
            <source>Normal</source>
            <translation>通常</translation>
        </message>
        <message>
            <source>Remote Request</source>
            <translation>リモート要求</translation>
        </message>
        <message>
            <source>Remote Response</source>
            <translation>リモート応答</translation>
        </message>
    </context>
    <context>
        <name>CSerialConfigDlg</name>
        <message>
            <source>Serial Port Configuration</source>
            <translation>シリアルポート構成</translation>
        </message>
        <message>
            <source>&amp;COM Port</source>
            <translation>COM ポート(&amp;C)</translation>
        </message>
        <message>
            <source>&amp;Bits per Second</source>
            <translation>ビット/秒(&amp;B)</translation>
        </message>
        <message>
            <source>&amp;Data Bits</source>
            <translation>データビット(&amp;D)</translation>
        </message>
        <message>
            <source>&amp;Parity</source>
            <translation>パリティ(&amp;P)</translation>
        </message>
        <message>
            <source>&amp;Stop Bits</source>
            <translation>ストップビット(&amp;S)</translation>
        </message>
        <message>
            <source>&amp;Flow Control</source>
            <translation>フロー制御(&amp;F)</translation>
        </message>
        <message>
            <source>Even</source>
            <translation>偶数</translation>
        </message>
        <message>
            <source>Odd</source>
            <translation>奇数</translation>
        </message>
        <message>
            <source>None</source>
            <translation>なし</translation>
        </message>
        <message>
            <source>Mark</source>
            <translation>マーク</translation>
        </message>
        <message>
            <source>Space</source>
            <translation>スペース</translation>
        </message>
        <message>
            <source>Hardware</source>
            <translation>ハードウェア</translation>
        </message>
    </context>
    <context>
        <name>CServ3BEdit</name>
        <message>
            <source>Edit</source>
            <translation>編集</translation>
        </message>
        <message>
            <source>Copy</source>
            <translation>コピー</translation>
        </message>
        <message>
            <source>Paste</source>
            <translation>貼り付け</translation>
        </message>
        <message>
            <source>String is not a hexadecimal value</source>
            <translation>文字列が 16 進数の値ではありません</translation>
        </message>
    </context>
    <context>
        <name>CTavorlinView</name>
        <message>
            <source>&amp;Find Frame</source>
            <translation>フレームの検索(&amp;F)</translation>
        </message>
        <message>
            <source>&amp;Save</source>
            <translation>保存(&amp;S)</translation>
        </message>
        <message>
            <source>&amp;Open</source>
            <translation>開く(&amp;O)</translation>
        </message>
        <message>
            <source>&amp;Map Channels</source>
            <translation>チャネルの割り当て(&amp;M)</translation>
        </message>
        <message>
            <source>&amp;Close</source>
            <translation>閉じる(&amp;C)</translation>
        </message>
        <message>
            <source>Time Stamp</source>
            <translation>タイムスタンプ</translation>
        </message>
        <message>
            <source>&amp;Absolute</source>
            <translation>絶対(&amp;A)</translation>
        </message>
        <message>
            <source>&amp;Relative</source>
            <translation>相対(&amp;R)</translation>
        </message>
        <message>
            <source>Comment</source>
            <translation>コメント</translation>
        </message>
        <message>
            <source>Start Time</source>
            <translation>開始時刻</translation>
        </message>
        <message>
            <source>Stop Time</source>
            <translation>停止時刻</translation>
        </message>
        <message>
            <source>OffLine Buffer View</source>
            <translation>オフラインバッファビュー</translation>
        </message>
    </context>
    <context>
        <name>CUcsMain</name>
        <message>
            <source>The scheduler script "%1" is read-only and was not written.</source>
            <translation>スケジューラスクリプト「%1」は読み取り専用のため書き込まれませんでした。</translation>
        </message>
        <message>
            <source>Edit Command</source>
            <translation>コマンドの編集</translation>
        </message>
        <message>
            <source>Delete Command</source>
            <translation>コマンドの削除</translation>
        </message>
        <message>
            <source>Add Command</source>
            <translation>コマンドの追加</translation>
        </message>
        <message>
            <source>The jumps of the script never reach its End command.</source>
            <translation>スクリプトのジャンプが End コマンドに到達しません。</translation>
        </message>
        <message>
            <source>&amp;Save</source>
            <translation>保存(&amp;S)</translation>
        </message>
        <message>
            <source>Enable &amp;UCS</source>
            <translation>UCSを有効にする(&amp;U)</translation>
        </message>
        <message>
            <source>User Configured Scheduler</source>
            <translation>ユーザー構成スケジューラ</translation>
        </message>
        <message>
            <source>   File Name</source>
            <translation>ファイル名</translation>
        </message>
        <message>
            <source>&amp;Edit Command</source>
            <translation>コマンドの編集(&amp;E)</translation>
        </message>
        <message>
            <source>&amp;New</source>
            <translation>新規(&amp;N)</translation>
        </message>
        <message>
            <source>A&amp;dd Command</source>
            <translation>コマンドの追加(&amp;D)</translation>
        </message>
        <message>
            <source>Comment</source>
            <translation>コメント</translation>
        </message>
        <message>
            <source>Comments</source>
            <translation>コメント欄</translation>
        </message>
        <message>
            <source>Delete Co&amp;mmand</source>
            <translation>コマンドの削除(&amp;M)</translation>
        </message>
        <message>
            <source>End</source>
            <translation>終了</translation>
        </message>
        <message>
            <source>Jump</source>
            <translation>ジャンプ</translation>
        </message>
        <message>
            <source>O&amp;pen</source>
            <translation>開く(&amp;P)</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>Output</source>
            <translation>出力</translation>
        </message>
        <message>
            <source>Save &amp;As</source>
            <translation>名前を付けて保存(&amp;A)</translation>
        </message>
        <message>
            <source>UCS Command</source>
            <translation>UCSコマンド</translation>
        </message>
        <message>
            <source>UCS Script</source>
            <translation>UCSスクリプト</translation>
        </message>
        <message>
            <source>Wait</source>
            <translation>待機</translation>
        </message>
    </context>
    <context>
        <name>CUnitDesc</name>
        <message>
            <source>Unit Description Data</source>
            <translation>ユニット記述データ</translation>
        </message>
        <message>
            <source>Channel</source>
            <translation>チャネル</translation>
        </message>
        <message>
            <source>Unit Description Data - [DB = None]</source>
            <translation>ユニット記述データ - [DB = なし]</translation>
        </message>
        <message>
            <source>Unit Description Data - [DB = </source>
            <translation>ユニット記述データ - [DB = </translation>
        </message>
        <message>
            <source>&amp;Add</source>
            <translation>追加(&amp;A)</translation>
        </message>
        <message>
            <source>&amp;Delete</source>
            <translation>削除(&amp;D)</translation>
        </message>
        <message>
            <source>&amp;Edit</source>
            <translation>編集(&amp;E)</translation>
        </message>
        <message>
            <source>&amp;Save</source>
            <translation>保存(&amp;S)</translation>
        </message>
        <message>
            <source>Unit Description</source>
            <translation>単位の説明</translation>
        </message>
        <message>
            <source>  Unit Name</source>
            <translation>単位名</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>キャンセル</translation>
        </message>
    </context>
    <context>
        <name>CWait</name>
        <message>
            <source>Tavorlin is busy. Please wait...</source>
            <translation>Tavorlin はビジー状態です。お待ちください...</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>キャンセル</translation>
        </message>
        <message>
            <source>Please Wait...</source>
            <translation>お待ちください...</translation>
        </message>
    </context>
    <context>
        <name>CTavorlinApp</name>
        <message>
            <source>The file %1 is not a signal log. Do you wish to overwrite it?</source>
            <translation>ファイル %1 はシグナルログではありません。上書きしますか?</translation>
        </message>
        <message>
            <source>File %1 authentication failed. Please check user privileges. </source>
            <translation>ファイル %1 の認証に失敗しました。ユーザー権限を確認してください。 </translation>
        </message>
        <message>
            <source>channel %1 holds it.</source>
            <translation>チャネル %1 が使用中です。</translation>
        </message>
        <message>
            <source>It was looked for in %1.</source>
            <translation>%1 で検索しました。</translation>
        </message>
        <message>
            <source>The import was ended: nothing was imported, and %1 is as it was.</source>
            <translation>インポートは終了しました。何もインポートされず、%1 は元のままです。</translation>
        </message>
        <message>
            <source>Vector Database Files</source>
            <translation>Vector データベースファイル</translation>
        </message>
        <message>
            <source>Do you wish to see the error log?</source>
            <translation>エラーログを表示しますか?</translation>
        </message>
        <message>
            <source>Database not Generated Successfully.</source>
            <translation>データベースは正常に生成されませんでした。</translation>
        </message>
        <message>
            <source>Converting the database...</source>
            <translation>データベースを変換しています...</translation>
        </message>
        <message>
            <source>The error log could not be opened. It is kept in:</source>
            <translation>エラーログを開けませんでした。保存場所:</translation>
        </message>
        <message>
            <source>The error log could not be written to %1.</source>
            <translation>エラーログを %1 に書き込めませんでした。</translation>
        </message>
        <message>
            <source>The data source "%1" cannot be set up: no database file named.</source>
            <translation>データソース "%1" を設定できません: データベースファイルが指定されていません。</translation>
        </message>
    </context>
    <context>
        <name>CDbImporter</name>
        <message>
            <source>none</source>
            <translation>なし</translation>
        </message>
        <message>
            <source>An earlier import of %1 ended part way: its subnet databases (%2) are of that import, the others beside them (%3) of an import before it. This import writes its subnets anew.</source>
            <translation>%1 の以前のインポートは途中で終了しました: そのサブネットデータベース (%2) はそのインポートのもので、隣にあるその他 (%3) はそれ以前のインポートのものです。このインポートはサブネットを新たに書き込みます。</translation>
        </message>
        <message>
            <source>An import of %1 ended part way: its subnet databases (%2) are of that import, the others beside them (%3) of an import before it. This database, %4, is of that import.</source>
            <translation>%1 のインポートは途中で終了しました: そのサブネットデータベース (%2) はそのインポートのもので、隣にあるその他 (%3) はそれ以前のインポートのものです。このデータベース %4 はそのインポートのものです。</translation>
        </message>
        <message>
            <source>An import of %1 ended part way: its subnet databases (%2) are of that import, the others beside them (%3) of an import before it. This database, %4, is of the import before it.</source>
            <translation>%1 のインポートは途中で終了しました: そのサブネットデータベース (%2) はそのインポートのもので、隣にあるその他 (%3) はそれ以前のインポートのものです。このデータベース %4 はそれ以前のインポートのものです。</translation>
        </message>
        <message>
            <source>Database Conversion Unsuccessful. Please Restart Tavorlin</source>
            <translation>データベースの変換に失敗しました。Tavorlin を再起動してください</translation>
        </message>
        <message>
            <source>Database Conversion Unsuccessful. Please try again</source>
            <translation>データベースの変換に失敗しました。もう一度お試しください</translation>
        </message>
        <message>
            <source>%1 rows could not be written to the database "%2".</source>
            <translation>%1 行をデータベース "%2" に書き込めませんでした。</translation>
        </message>
        <message>
            <source>%1 rows could not be written to the database "%2". The database refused rows of these frames: %3.</source>
            <translation>%1 行をデータベース "%2" に書き込めませんでした。データベースが次のフレームの行を拒否しました: %3。</translation>
        </message>
        <message>
            <source>The database could not be written: %1</source>
            <translation>データベースに書き込めませんでした: %1</translation>
        </message>
    </context>
    <context>
        <name>CADCANCONFIG</name>
        <message>
            <source>Please enter a number.</source>
            <translation>数値を入力してください。</translation>
        </message>
        <message>
            <source>No Retry for &amp;Transmit</source>
            <translation>送信の再試行なし(&amp;T)</translation>
        </message>
        <message>
            <source>&amp;Self - Test</source>
            <translation>セルフテスト(&amp;S)</translation>
        </message>
        <message>
            <source>&amp;Listen Only</source>
            <translation>受信のみ(&amp;L)</translation>
        </message>
        <message>
            <source>&amp;Normal</source>
            <translation>通常(&amp;N)</translation>
        </message>
        <message>
            <source>Mode</source>
            <translation>モード</translation>
        </message>
        <message>
            <source>SJA1000 Configuration</source>
            <translation>SJA1000設定</translation>
        </message>
        <message>
            <source>Termination</source>
            <translation>終端</translation>
        </message>
        <message>
            <source>Transceiver Selection</source>
            <translation>トランシーバーの選択</translation>
        </message>
        <message>
            <source>Error Reporting Level</source>
            <translation>エラー報告レベル</translation>
        </message>
        <message>
            <source>Output Control Register</source>
            <translation>出力制御レジスタ</translation>
        </message>
        <message>
            <source>Turn On Load Resistance</source>
            <translation>負荷抵抗をオンにする</translation>
        </message>
        <message>
            <source>External</source>
            <translation>外部</translation>
        </message>
        <message>
            <source>Internal</source>
            <translation>内部</translation>
        </message>
        <message>
            <source>On</source>
            <translation>オン</translation>
        </message>
        <message>
            <source>Off</source>
            <translation>オフ</translation>
        </message>
        <message>
            <source>Current Settings</source>
            <translation>現在の設定</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>キャンセル</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>&amp;Advanced</source>
            <translation>詳細(&amp;A)</translation>
        </message>
        <message>
            <source>K Bits/sec</source>
            <translation>kビット/秒</translation>
        </message>
        <message>
            <source>BTR1</source>
            <translation>BTR1</translation>
        </message>
        <message>
            <source>BTRO</source>
            <translation>BTR0</translation>
        </message>
        <message>
            <source>&amp;J1939</source>
            <translation>J1939(&amp;J)</translation>
        </message>
        <message>
            <source>&amp;CAN - EXT</source>
            <translation>&amp;CAN - EXT</translation>
        </message>
        <message>
            <source>Protocol</source>
            <translation>プロトコル</translation>
        </message>
        <message>
            <source>&amp;Dec</source>
            <translation>10進(&amp;D)</translation>
        </message>
        <message>
            <source>&amp;Hex</source>
            <translation>16進(&amp;H)</translation>
        </message>
        <message>
            <source>Base</source>
            <translation>基数</translation>
        </message>
        <message>
            <source>CAN Bus Configuration</source>
            <translation>CANバス設定</translation>
        </message>
        <message>
            <source>Advanced Configuration</source>
            <translation>詳細設定</translation>
        </message>
    </context>
    <context>
        <name>CMoAdCANConfig</name>
        <message>
            <source>SAMP</source>
            <translation>SAMP</translation>
        </message>
        <message>
            <source>SJW</source>
            <translation>SJW</translation>
        </message>
        <message>
            <source>BRP</source>
            <translation>BRP</translation>
        </message>
        <message>
            <source>TSEG2</source>
            <translation>TSEG2</translation>
        </message>
        <message>
            <source>TSEG1</source>
            <translation>TSEG1</translation>
        </message>
        <message>
            <source>BTR1</source>
            <translation>BTR1</translation>
        </message>
        <message>
            <source>BTR0</source>
            <translation>BTR0</translation>
        </message>
        <message>
            <source>Tolerance</source>
            <translation>許容誤差</translation>
        </message>
        <message>
            <source>kbps</source>
            <translation>kbps</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>キャンセル</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>&amp;Search</source>
            <translation>検索(&amp;S)</translation>
        </message>
        <message>
            <source>Enter Bus Rate</source>
            <translation>バスレートを入力</translation>
        </message>
        <message>
            <source>Bit Timing Search</source>
            <translation>ビットタイミング検索</translation>
        </message>
    </context>
    <context>
        <name>CJ1850AdvCfgDlc</name>
        <message>
            <source>Protocol</source>
            <translation>プロトコル</translation>
        </message>
        <message>
            <source>J1850 - 3H ( VPWM )</source>
            <translation>J1850 - 3H ( VPWM )</translation>
        </message>
        <message>
            <source>J1850 - 1H ( VPWM )</source>
            <translation>J1850 - 1H ( VPWM )</translation>
        </message>
        <message>
            <source>Bus Rate</source>
            <translation>バスレート</translation>
        </message>
        <message>
            <source>Advanced Configuration</source>
            <translation>詳細設定</translation>
        </message>
        <message>
            <source>41.6 (Kbps)</source>
            <translation>41.6 (Kbps)</translation>
        </message>
        <message>
            <source>10.4 (Kbps)</source>
            <translation>10.4 (Kbps)</translation>
        </message>
        <message>
            <source>Select a Bus Rate.</source>
            <translation>バスレートを選択してください。</translation>
        </message>
    </context>
    <context>
        <name>CJ1850AdvCfgHbcc</name>
        <message>
            <source>Node Id</source>
            <translation>ノードID</translation>
        </message>
        <message>
            <source>Node</source>
            <translation>ノード</translation>
        </message>
        <message>
            <source>Monitor</source>
            <translation>モニター</translation>
        </message>
        <message>
            <source>ID</source>
            <translation>ID</translation>
        </message>
        <message>
            <source>Functional Read </source>
            <translation>ファンクショナルリード </translation>
        </message>
        <message>
            <source>Functional ID</source>
            <translation>ファンクショナルID</translation>
        </message>
        <message>
            <source>Delete</source>
            <translation>削除</translation>
        </message>
        <message>
            <source>Data</source>
            <translation>データ</translation>
        </message>
        <message>
            <source>Channel Mode</source>
            <translation>チャンネルモード</translation>
        </message>
        <message>
            <source>Bus Rate</source>
            <translation>バスレート</translation>
        </message>
        <message>
            <source>Advanced Configuration</source>
            <translation>詳細設定</translation>
        </message>
        <message>
            <source>Add &amp;ID</source>
            <translation>IDを追加(&amp;I)</translation>
        </message>
        <message>
            <source>83.2 (Kbps)</source>
            <translation>83.2 (Kbps)</translation>
        </message>
        <message>
            <source>41.6 (Kbps)</source>
            <translation>41.6 (Kbps)</translation>
        </message>
        <message>
            <source>20.8 (Kbps)</source>
            <translation>20.8 (Kbps)</translation>
        </message>
        <message>
            <source>10.4 (Kbps)</source>
            <translation>10.4 (Kbps)</translation>
        </message>
        <message>
            <source>&amp;Delete</source>
            <translation>削除(&amp;D)</translation>
        </message>
        <message>
            <source>&amp;Add</source>
            <translation>追加(&amp;A)</translation>
        </message>
        <message>
            <source>Select a Bus Rate.</source>
            <translation>バスレートを選択してください。</translation>
        </message>
    </context>
    <context>
        <name>CJ1850AdvCfgDcx</name>
        <message>
            <source>Protocol</source>
            <translation>プロトコル</translation>
        </message>
        <message>
            <source>Normalization Bit</source>
            <translation>正規化ビット</translation>
        </message>
        <message>
            <source>Message Length</source>
            <translation>メッセージ長</translation>
        </message>
        <message>
            <source>J1850 - 3H ( VPWM )</source>
            <translation>J1850 - 3H ( VPWM )</translation>
        </message>
        <message>
            <source>J1850 - 1H ( VPWM )</source>
            <translation>J1850 - 1H ( VPWM )</translation>
        </message>
        <message>
            <source>IFR Filter Mask</source>
            <translation>IFRフィルターマスク</translation>
        </message>
        <message>
            <source>IFR Filter Data</source>
            <translation>IFRフィルターデータ</translation>
        </message>
        <message>
            <source>IFR Data</source>
            <translation>IFRデータ</translation>
        </message>
        <message>
            <source>IFR Configuration</source>
            <translation>IFR設定</translation>
        </message>
        <message>
            <source>IFR</source>
            <translation>IFR</translation>
        </message>
        <message>
            <source>Configure IFR</source>
            <translation>IFRを設定</translation>
        </message>
        <message>
            <source>Bus Rate</source>
            <translation>バスレート</translation>
        </message>
        <message>
            <source>Advanced Configuration</source>
            <translation>詳細設定</translation>
        </message>
        <message>
            <source>41.6  ( Kbps )</source>
            <translation>41.6  ( Kbps )</translation>
        </message>
        <message>
            <source>10.4  ( Kbps )</source>
            <translation>10.4  ( Kbps )</translation>
        </message>
        <message>
            <source>Select a Bus Rate.</source>
            <translation>バスレートを選択してください。</translation>
        </message>
    </context>
    <context>
        <name>CIOAdvConfig</name>
        <message>
            <source>Pin</source>
            <translation>ピン</translation>
        </message>
        <message>
            <source>Interval</source>
            <translation>間隔</translation>
        </message>
        <message>
            <source>Enter the Interval time within the range</source>
            <translation>範囲内の間隔時間を入力してください</translation>
        </message>
        <message>
            <source>Digital Inputs</source>
            <translation>デジタル入力</translation>
        </message>
        <message>
            <source>Digital</source>
            <translation>デジタル</translation>
        </message>
        <message>
            <source>Analog Inputs</source>
            <translation>アナログ入力</translation>
        </message>
        <message>
            <source>Analog</source>
            <translation>アナログ</translation>
        </message>
        <message>
            <source>Advanced Configuration</source>
            <translation>詳細設定</translation>
        </message>
        <message>
            <source>1 - 65535 msecs</source>
            <translation>1 - 65535 ミリ秒</translation>
        </message>
    </context>
    <context>
        <name>ClinNormalAdv</name>
        <message>
            <source>&amp;Slave</source>
            <translation>スレーブ(&amp;S)</translation>
        </message>
        <message>
            <source>&amp;Master</source>
            <translation>マスター(&amp;M)</translation>
        </message>
        <message>
            <source>Channel Mode</source>
            <translation>チャンネルモード</translation>
        </message>
        <message>
            <source>Bus Rate (bit/s)</source>
            <translation>バスレート (bit/s)</translation>
        </message>
        <message>
            <source>&amp;Auto</source>
            <translation>自動(&amp;A)</translation>
        </message>
        <message>
            <source>Advanced Configuration</source>
            <translation>詳細設定</translation>
        </message>
        <message>
            <source>Bus Rate (Kbps)</source>
            <translation>バスレート (Kbps)</translation>
        </message>
    </context>
    <context>
        <name>CLinAdvCfg</name>
        <message>
            <source>Slave</source>
            <translation>スレーブ</translation>
        </message>
        <message>
            <source>Master</source>
            <translation>マスター</translation>
        </message>
        <message>
            <source>Enter the Bus Rate within the range 1 - 20 Kbps</source>
            <translation>バスレートを 1 - 20 Kbps の範囲で入力してください</translation>
        </message>
        <message>
            <source>Channel Mode</source>
            <translation>チャンネルモード</translation>
        </message>
        <message>
            <source>Bus Rate (Kbps)</source>
            <translation>バスレート (Kbps)</translation>
        </message>
        <message>
            <source>Auto</source>
            <translation>自動</translation>
        </message>
        <message>
            <source>Advanced Configuration</source>
            <translation>詳細設定</translation>
        </message>
        <message>
            <source>&amp;Auto</source>
            <translation>自動(&amp;A)</translation>
        </message>
        <message>
            <source>&amp;Emulation</source>
            <translation>エミュレーション(&amp;E)</translation>
        </message>
        <message>
            <source>&amp;Master</source>
            <translation>マスタ(&amp;M)</translation>
        </message>
        <message>
            <source>&amp;Normal</source>
            <translation>通常(&amp;N)</translation>
        </message>
        <message>
            <source>&amp;Slave</source>
            <translation>スレーブ(&amp;S)</translation>
        </message>
        <message>
            <source>Bus Rate</source>
            <translation>バスレート</translation>
        </message>
        <message>
            <source>Configuration</source>
            <translation>設定</translation>
        </message>
        <message>
            <source>Emulation </source>
            <translation>エミュレーション </translation>
        </message>
        <message>
            <source>Kbps</source>
            <translation>Kbps</translation>
        </message>
        <message>
            <source>Monitoring Mode</source>
            <translation>モニタリングモード</translation>
        </message>
        <message>
            <source>Select LDF File</source>
            <translation>LDFファイルの選択</translation>
        </message>
        <message>
            <source>Select Schedule</source>
            <translation>スケジュールの選択</translation>
        </message>
        <message>
            <source>None</source>
            <translation>なし</translation>
        </message>
    </context>
    <context>
        <name>CFrameIdComposer</name>
        <message>
            <source>Base</source>
            <translation>基数</translation>
        </message>
        <message>
            <source>Computed ID</source>
            <translation>計算された ID</translation>
        </message>
        <message>
            <source>Header</source>
            <translation>ヘッダー</translation>
        </message>
        <message>
            <source>&amp;Dec</source>
            <translation>10 進(&amp;D)</translation>
        </message>
        <message>
            <source>&amp;Hex</source>
            <translation>16 進(&amp;H)</translation>
        </message>
        <message>
            <source>Advanced Configuration</source>
            <translation>詳細設定</translation>
        </message>
    </context>
    <context>
        <name>AdvancedConfigGMLAN</name>
        <message>
            <source>Entered value is out of Range. Valid range is </source>
            <translation>入力された値は範囲外です。有効な範囲は </translation>
        </message>
        <message>
            <source>Description</source>
            <translation>説明</translation>
        </message>
        <message>
            <source>Target Address</source>
            <translation>宛先アドレス</translation>
        </message>
        <message>
            <source>Source Address</source>
            <translation>送信元アドレス</translation>
        </message>
        <message>
            <source>Parameter ID</source>
            <translation>パラメーター ID</translation>
        </message>
        <message>
            <source>Priority</source>
            <translation>優先度</translation>
        </message>
        <message>
            <source>Frame Details</source>
            <translation>フレームの詳細</translation>
        </message>
    </context>
    <context>
        <name>CAdvancedConfigJ1850</name>
        <message>
            <source>Entered value is out of Range. Valid range is </source>
            <translation>入力された値は範囲外です。有効な範囲は </translation>
        </message>
        <message>
            <source>Target Address</source>
            <translation>宛先アドレス</translation>
        </message>
        <message>
            <source>Source Address</source>
            <translation>送信元アドレス</translation>
        </message>
        <message>
            <source>Addressing (Bit Y)</source>
            <translation>アドレス指定 (ビット Y)</translation>
        </message>
        <message>
            <source>Msg Type (Bit = ZZ)</source>
            <translation>メッセージ種別 (ビット = ZZ)</translation>
        </message>
        <message>
            <source>IFR (Bit K)</source>
            <translation>IFR (ビット K)</translation>
        </message>
        <message>
            <source>Priority</source>
            <translation>優先度</translation>
        </message>
        <message>
            <source>Description</source>
            <translation>説明</translation>
        </message>
        <message>
            <source>Frame Details</source>
            <translation>フレームの詳細</translation>
        </message>
        <message>
            <source>Required</source>
            <translation>必要</translation>
        </message>
        <message>
            <source>Not Required</source>
            <translation>不要</translation>
        </message>
        <message>
            <source>Functional</source>
            <translation>機能</translation>
        </message>
        <message>
            <source>Physical</source>
            <translation>物理</translation>
        </message>
    </context>
    <context>
        <name>AdvancedConfigJ1939</name>
        <message>
            <source>Source Address</source>
            <translation>送信元アドレス</translation>
        </message>
        <message>
            <source>Destination Address</source>
            <translation>宛先アドレス</translation>
        </message>
        <message>
            <source>Parameter Group Number </source>
            <translation>パラメーター グループ番号 </translation>
        </message>
        <message>
            <source>Priority</source>
            <translation>優先度</translation>
        </message>
        <message>
            <source>Description</source>
            <translation>説明</translation>
        </message>
        <message>
            <source>Frame Details</source>
            <translation>フレームの詳細</translation>
        </message>
    </context>
    <context>
        <name>CFliterConfig</name>
        <message>
            <source>Low Nibble</source>
            <translation>下位ニブル</translation>
        </message>
        <message>
            <source>High Nibble</source>
            <translation>上位ニブル</translation>
        </message>
        <message>
            <source>Data Byte %1</source>
            <translation>データ バイト %1</translation>
        </message>
        <message>
            <source>&amp;Show Data</source>
            <translation>データの表示(&amp;S)</translation>
        </message>
        <message>
            <source>C&amp;lear Fields</source>
            <translation>フィールドのクリア(&amp;L)</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>キャンセル</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>ID - Field</source>
            <translation>ID - フィールド</translation>
        </message>
        <message>
            <source>&amp;Advanced</source>
            <translation>詳細(&amp;A)</translation>
        </message>
        <message>
            <source>Frame ID</source>
            <translation>フレーム ID</translation>
        </message>
        <message>
            <source>Don't Care</source>
            <translation>不問</translation>
        </message>
        <message>
            <source>Color Reference</source>
            <translation>色の凡例</translation>
        </message>
        <message>
            <source>&amp;Bit </source>
            <translation>ビット(&amp;B) </translation>
        </message>
        <message>
            <source>&amp;Nibble</source>
            <translation>ニブル(&amp;N)</translation>
        </message>
        <message>
            <source>Selection Level</source>
            <translation>選択レベル</translation>
        </message>
        <message>
            <source>&amp;Dec</source>
            <translation>10 進(&amp;D)</translation>
        </message>
        <message>
            <source>H&amp;ex</source>
            <translation>16 進(&amp;E)</translation>
        </message>
        <message>
            <source>Base Type</source>
            <translation>基数</translation>
        </message>
        <message>
            <source>Frame ID/ Name</source>
            <translation>フレーム ID/ 名前</translation>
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
            <source>Filter Name</source>
            <translation>フィルター名</translation>
        </message>
        <message>
            <source>Filter No </source>
            <translation>フィルター番号 </translation>
        </message>
        <message>
            <source>Filter Configuration</source>
            <translation>フィルター設定</translation>
        </message>
    </context>
    <context>
        <name>CRxFrmFltTable</name>
        <message>
            <source>The filter name "%1" is the heading of a channel in the filter table file. Choose another name.</source>
            <translation>フィルタ名 "%1" はフィルタ テーブル ファイルのチャネル見出しです。別の名前を選んでください。</translation>
        </message>
        <message>
            <source>&amp;Map Channels</source>
            <translation>チャネルの割り当て(&amp;M)</translation>
        </message>
        <message>
            <source>&amp;Edit Filter</source>
            <translation>フィルタの編集(&amp;E)</translation>
        </message>
        <message>
            <source>&amp;Add Filter &gt;&gt;</source>
            <translation>フィルタの追加(&amp;A) &gt;&gt;</translation>
        </message>
        <message>
            <source>&amp;Save</source>
            <translation>保存(&amp;S)</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>キャンセル</translation>
        </message>
        <message>
            <source>&amp;Delete Filter</source>
            <translation>フィルタの削除(&amp;D)</translation>
        </message>
        <message>
            <source>&amp;Pass Frames</source>
            <translation>フレームを通過させる(&amp;P)</translation>
        </message>
        <message>
            <source>Bloc&amp;k Frames</source>
            <translation>フレームをブロックする(&amp;K)</translation>
        </message>
        <message>
            <source>C&amp;lear</source>
            <translation>クリア(&amp;L)</translation>
        </message>
        <message>
            <source>Channel Selection</source>
            <translation>チャネルの選択</translation>
        </message>
        <message>
            <source>Ena&amp;ble Filtering</source>
            <translation>フィルタを有効にする(&amp;B)</translation>
        </message>
        <message>
            <source>Filter Table</source>
            <translation>フィルタテーブル</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>Ope&amp;n</source>
            <translation>開く(&amp;N)</translation>
        </message>
        <message>
            <source>Unfiltered Frames Action</source>
            <translation>フィルタされないフレームの扱い</translation>
        </message>
    </context>
    <context>
        <name>CObdDiagService</name>
        <message>
            <source>No PID is selected. Select PIDs in Setup Diagnostic Configuration.</source>
            <translation>PIDが選択されていません。診断構成のセットアップでPIDを選択してください。</translation>
        </message>
        <message>
            <source>No InfoType is selected. Select InfoTypes in Setup Diagnostic Configuration.</source>
            <translation>InfoTypeが選択されていません。診断構成のセットアップでInfoTypeを選択してください。</translation>
        </message>
        <message>
            <source>No OBDMID or Test ID is selected. Select them in Setup Diagnostic Configuration.</source>
            <translation>OBDMIDまたはテストIDが選択されていません。診断構成のセットアップで選択してください。</translation>
        </message>
    </context>
    <context>
        <name>CTransmitView</name>
        <message>
            <source>Periodic</source>
            <translation>周期</translation>
        </message>
        <message>
            <source>One Shot</source>
            <translation>ワンショット</translation>
        </message>
        <message>
            <source>Refresh.</source>
            <translation>更新します。</translation>
        </message>
        <message>
            <source>Clears the Transmit Frame Table</source>
            <translation>送信フレームテーブルをクリアします</translation>
        </message>
        <message>
            <source>Saves the File.</source>
            <translation>ファイルを保存します。</translation>
        </message>
        <message>
            <source>Open a Saved .tft File.</source>
            <translation>保存された .tft ファイルを開きます。</translation>
        </message>
        <message>
            <source>Associates frames.</source>
            <translation>フレームを関連付けます。</translation>
        </message>
        <message>
            <source>Configures Associate frames.</source>
            <translation>関連フレームを設定します。</translation>
        </message>
        <message>
            <source>Transmit the selected frame once in Online Mode</source>
            <translation>オンラインモードで選択したフレームを一度送信します</translation>
        </message>
        <message>
            <source>Editing Frames without using Database.</source>
            <translation>データベースを使用せずにフレームを編集します。</translation>
        </message>
        <message>
            <source>Editing Frames using Database.</source>
            <translation>データベースを使用してフレームを編集します。</translation>
        </message>
        <message>
            <source>Deselects frames from the Transmit Frame Table.</source>
            <translation>送信フレームテーブルからフレームを削除します。</translation>
        </message>
        <message>
            <source>Select Frames from the Database.</source>
            <translation>データベースからフレームを選択します。</translation>
        </message>
        <message>
            <source>Adds a new frame</source>
            <translation>新しいフレームを追加します</translation>
        </message>
        <message>
            <source>Edit Data W/Database</source>
            <translation>データベースでデータを編集</translation>
        </message>
        <message>
            <source>Select Frame</source>
            <translation>フレームの選択</translation>
        </message>
        <message>
            <source>Transmit on %1 failed: the device answered status %2.</source>
            <translation>%1 での送信に失敗しました: デバイスはステータス %2 を返しました。</translation>
        </message>
        <message>
            <source>&amp;Refresh</source>
            <translation>更新(&amp;R)</translation>
        </message>
        <message>
            <source>Update: the device refused the scheduler of frame %1 on channel %2 (status %3); the frame is stopped.</source>
            <translation>更新: デバイスがチャネル %2 のフレーム %1 のスケジューラを拒否しました (ステータス %3)。フレームは停止しました。</translation>
        </message>
        <message>
            <source>The signal database could not be read; the frames after the failure were not refreshed.
%1</source>
            <translation>信号データベースを読み取れませんでした。失敗以降のフレームは更新されていません。
%1</translation>
        </message>
        <message>
            <source>Refresh removed %1 frame(s): no configured channel carries their protocol.</source>
            <translation>更新により %1 個のフレームを削除しました: そのプロトコルを扱う設定済みチャネルがありません。</translation>
        </message>
    </context>
    <context>
        <name>CUefImport</name>
        <message>
            <source>UEF File Conversion...</source>
            <translation>UEF ファイル変換...</translation>
        </message>
        <message>
            <source>Building Tavorlin database...</source>
            <translation>Tavorlin データベースを作成しています...</translation>
        </message>
        <message>
            <source>Parsing Frame Information...</source>
            <translation>フレーム情報を解析しています...</translation>
        </message>
        <message>
            <source>Parsing Signal Information...</source>
            <translation>信号情報を解析しています...</translation>
        </message>
        <message>
            <source>Invalid Uef file. Conversion process will be terminated.</source>
            <translation>無効な UEF ファイルです。変換処理を終了します。</translation>
        </message>
        <message>
            <source>Could not open the selected file. Database will not be generated.</source>
            <translation>選択したファイルを開けませんでした。データベースは生成されません。</translation>
        </message>
    </context>
    <context>
        <name>TransmitTableFiles</name>
        <message>
            <source>The transmit frame table file %1 is read-only; it was not saved.</source>
            <translation>送信フレームテーブルファイル %1 は読み取り専用のため、保存されませんでした。</translation>
        </message>
    </context>
    <context>
        <name>CProgressDbDlg</name>
        <message>
            <source>Cancel</source>
            <translation>キャンセル</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>Progress Information</source>
            <translation>進行状況</translation>
        </message>
        <message>
            <source>File Conversion...</source>
            <translation>ファイル変換...</translation>
        </message>
    </context>
    <context>
        <name>COpenDbDlg</name>
        <message>
            <source>Select format for conversion.</source>
            <translation>変換の形式を選択してください。</translation>
        </message>
        <message>
            <source>&amp;OK</source>
            <translation>&amp;OK</translation>
        </message>
        <message>
            <source>&amp;No</source>
            <translation>いいえ(&amp;N)</translation>
        </message>
        <message>
            <source>&amp;Yes</source>
            <translation>はい(&amp;Y)</translation>
        </message>
        <message>
            <source>&amp;Enable error log </source>
            <translation>エラー ログを有効にする(&amp;E) </translation>
        </message>
        <message>
            <source>Error Log</source>
            <translation>エラー ログ</translation>
        </message>
        <message>
            <source>M&amp;otorola (backward)</source>
            <translation>M&amp;otorola (逆方向)</translation>
        </message>
        <message>
            <source>&amp;Motorola (forward)</source>
            <translation>&amp;Motorola (順方向)</translation>
        </message>
        <message>
            <source>&amp;Intel</source>
            <translation>&amp;Intel</translation>
        </message>
        <message>
            <source>Data Format</source>
            <translation>データ形式</translation>
        </message>
        <message>
            <source>Import Options</source>
            <translation>インポート オプション</translation>
        </message>
    </context>
    <context>
        <name>LDFParser</name>
        <message>
            <source>No Frames Listed in the LDF File, so database will not be generated</source>
            <translation>LDF ファイルにフレームがないため、データベースは作成されません</translation>
        </message>
        <message>
            <source>Building Tavorlin database...</source>
            <translation>Tavorlin データベースを作成しています...</translation>
        </message>
        <message>
            <source>LDF File Conversion...</source>
            <translation>LDF ファイル変換...</translation>
        </message>
    </context>
    <context>
        <name>TransmitRows</name>
        <message>
            <source>The device refused the scheduler of frame %1 on channel %2 (status %3); the frame is stopped.</source>
            <translation>デバイスがチャネル %2 のフレーム %1 のスケジューラを拒否しました (ステータス %3)。フレームは停止しました。</translation>
        </message>
    </context>
    <context>
        <name>CTrigOnEvent</name>
        <message>
            <source>Event No</source>
            <translation>イベント番号</translation>
        </message>
        <message>
            <source>Channel</source>
            <translation>チャネル</translation>
        </message>
        <message>
            <source>Event Name</source>
            <translation>イベント名</translation>
        </message>
        <message>
            <source>Event To Trigger On</source>
            <translation>トリガするイベント</translation>
        </message>
        <message>
            <source>Name</source>
            <translation>名前</translation>
        </message>
        <message>
            <source>Trigger On Event</source>
            <translation>イベントトリガ</translation>
        </message>
    </context>
    <context>
        <name>CTrigListBox</name>
        <message>
            <source>Paste</source>
            <translation>貼り付け</translation>
        </message>
        <message>
            <source>Copy</source>
            <translation>コピー</translation>
        </message>
        <message>
            <source>Cut</source>
            <translation>切り取り</translation>
        </message>
        <message>
            <source>Trigger</source>
            <translation>トリガ</translation>
        </message>
    </context>
    <context>
        <name>CConfigAssociateFrame</name>
        <message>
            <source>Cancel</source>
            <translation>キャンセル</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>Data</source>
            <translation>データ</translation>
        </message>
        <message>
            <source>Data Count</source>
            <translation>データ数</translation>
        </message>
        <message>
            <source>Frame Name</source>
            <translation>フレーム名</translation>
        </message>
        <message>
            <source>&amp;Advanced</source>
            <translation>詳細設定(&amp;A)</translation>
        </message>
        <message>
            <source>Frame Id</source>
            <translation>フレーム ID</translation>
        </message>
        <message>
            <source>ms</source>
            <translation>ms</translation>
        </message>
        <message>
            <source>Time Delay</source>
            <translation>遅延時間</translation>
        </message>
        <message>
            <source>Protocol</source>
            <translation>プロトコル</translation>
        </message>
        <message>
            <source>Channel</source>
            <translation>チャネル</translation>
        </message>
        <message>
            <source>Configure Associate Frame</source>
            <translation>関連フレームの設定</translation>
        </message>
    </context>
    <context>
        <name>CTrigOnFrm</name>
        <message>
            <source>The frame list of the channel's database cannot be read:
%1</source>
            <translation>チャネルのデータベースのフレーム一覧を読み込めません:
%1</translation>
        </message>
        <message>
            <source>Low</source>
            <translation>下位</translation>
        </message>
        <message>
            <source>High</source>
            <translation>上位</translation>
        </message>
        <message>
            <source>Byte %1</source>
            <translation>バイト %1</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>キャンセル</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>C&amp;lear Fields</source>
            <translation>フィールドをクリア(&amp;L)</translation>
        </message>
        <message>
            <source>&amp;Advanced</source>
            <translation>詳細(&amp;A)</translation>
        </message>
        <message>
            <source>Frame  ID</source>
            <translation>フレームID</translation>
        </message>
        <message>
            <source>B&amp;yte Level</source>
            <translation>バイト単位(&amp;Y)</translation>
        </message>
        <message>
            <source>&amp;Nibble Level</source>
            <translation>ニブル単位(&amp;N)</translation>
        </message>
        <message>
            <source>&amp;Bit Level</source>
            <translation>ビット単位(&amp;B)</translation>
        </message>
        <message>
            <source>Trigger Value Type</source>
            <translation>トリガ値の種類</translation>
        </message>
        <message>
            <source>&amp;Dec</source>
            <translation>10進(&amp;D)</translation>
        </message>
        <message>
            <source>&amp;Hex</source>
            <translation>16進(&amp;H)</translation>
        </message>
        <message>
            <source>Base Type</source>
            <translation>基数</translation>
        </message>
        <message>
            <source>TimeOut Trigger Value</source>
            <translation>タイムアウトトリガ値</translation>
        </message>
        <message>
            <source>55 - 15000 msecs</source>
            <translation>55 - 15000 ミリ秒</translation>
        </message>
        <message>
            <source>Frame ID - Name</source>
            <translation>フレームID - 名前</translation>
        </message>
        <message>
            <source>Don't Care</source>
            <translation>不問</translation>
        </message>
        <message>
            <source>Color Reference</source>
            <translation>色の凡例</translation>
        </message>
        <message>
            <source>Protocol</source>
            <translation>プロトコル</translation>
        </message>
        <message>
            <source>Channel</source>
            <translation>チャネル</translation>
        </message>
        <message>
            <source>Name</source>
            <translation>名前</translation>
        </message>
    </context>
    <context>
        <name>CVectorDbDlg</name>
        <message>
            <source>No</source>
            <translation>いいえ</translation>
        </message>
        <message>
            <source>Yes</source>
            <translation>はい</translation>
        </message>
        <message>
            <source>&lt;&lt;  &amp;Back</source>
            <translation>&lt;&lt;  戻る(&amp;B)</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>キャンセル</translation>
        </message>
        <message>
            <source>Signed</source>
            <translation>符号付き</translation>
        </message>
        <message>
            <source>Default Value</source>
            <translation>既定値</translation>
        </message>
        <message>
            <source>Lower Limit</source>
            <translation>下限</translation>
        </message>
        <message>
            <source>Upper Limit</source>
            <translation>上限</translation>
        </message>
        <message>
            <source>Resolution</source>
            <translation>分解能</translation>
        </message>
        <message>
            <source>Offset</source>
            <translation>オフセット</translation>
        </message>
        <message>
            <source>Unit</source>
            <translation>単位</translation>
        </message>
        <message>
            <source>Data Type</source>
            <translation>データ型</translation>
        </message>
        <message>
            <source>Signal Length</source>
            <translation>信号長</translation>
        </message>
        <message>
            <source>Start Bit</source>
            <translation>開始ビット</translation>
        </message>
        <message>
            <source>Signal Acronym</source>
            <translation>信号略称</translation>
        </message>
        <message>
            <source>Signal Name</source>
            <translation>信号名</translation>
        </message>
        <message>
            <source>Parameters Information</source>
            <translation>パラメーター情報</translation>
        </message>
        <message>
            <source>Signals List</source>
            <translation>信号リスト</translation>
        </message>
        <message>
            <source>&amp;forward</source>
            <translation>前方(&amp;F)</translation>
        </message>
        <message>
            <source>back&amp;ward</source>
            <translation>後方(&amp;W)</translation>
        </message>
        <message>
            <source>Motorola Format</source>
            <translation>Motorola 形式</translation>
        </message>
        <message>
            <source>&amp;J1939</source>
            <translation>J1939(&amp;J)</translation>
        </message>
        <message>
            <source>CAN - &amp;EXT</source>
            <translation>CAN - EXT(&amp;E)</translation>
        </message>
        <message>
            <source>CAN - &amp;STD</source>
            <translation>CAN - STD(&amp;S)</translation>
        </message>
        <message>
            <source>Protocol </source>
            <translation>プロトコル </translation>
        </message>
        <message>
            <source>Comment</source>
            <translation>コメント</translation>
        </message>
        <message>
            <source>Byte Count</source>
            <translation>バイト数</translation>
        </message>
        <message>
            <source>Repetition Rate</source>
            <translation>繰り返し周期</translation>
        </message>
        <message>
            <source>ms</source>
            <translation>ms</translation>
        </message>
        <message>
            <source>Acronym</source>
            <translation>略称</translation>
        </message>
        <message>
            <source>Frame Name</source>
            <translation>フレーム名</translation>
        </message>
        <message>
            <source>Frame Id</source>
            <translation>フレーム ID</translation>
        </message>
        <message>
            <source>Frame Information</source>
            <translation>フレーム情報</translation>
        </message>
        <message>
            <source>Parameters Information For Vector Database</source>
            <translation>Vector データベースのパラメーター情報</translation>
        </message>
    </context>
    <context>
        <name>CDisplayFormat</name>
        <message>
            <source>Number of fractional digits to display</source>
            <translation>表示する小数部の桁数</translation>
        </message>
        <message>
            <source>&amp;String</source>
            <translation>文字列(&amp;S)</translation>
        </message>
        <message>
            <source>&amp;Interpretations</source>
            <translation>解釈(&amp;I)</translation>
        </message>
        <message>
            <source>&amp;Engineering Units</source>
            <translation>工学単位(&amp;E)</translation>
        </message>
        <message>
            <source>&amp;Binary</source>
            <translation>2進数(&amp;B)</translation>
        </message>
        <message>
            <source>&amp;Decimal</source>
            <translation>10進数(&amp;D)</translation>
        </message>
        <message>
            <source>&amp;Hexadecimal</source>
            <translation>16進数(&amp;H)</translation>
        </message>
        <message>
            <source>Select the Display Format</source>
            <translation>表示形式の選択</translation>
        </message>
        <message>
            <source>Signal Display Format</source>
            <translation>信号の表示形式</translation>
        </message>
    </context>
    <context>
        <name>CSignalDatabase</name>
        <message>
            <source>More than 50 signals cannot be selected for Signal Monitor.</source>
            <translation>信号モニターに50を超える信号は選択できません。</translation>
        </message>
        <message>
            <source>Select Log File.</source>
            <translation>ログファイルを選択してください。</translation>
        </message>
        <message>
            <source>Log File</source>
            <translation>ログファイル</translation>
        </message>
        <message>
            <source>No database is associated</source>
            <translation>データベースが関連付けられていません</translation>
        </message>
        <message>
            <source>No channels are configured.</source>
            <translation>チャネルが構成されていません。</translation>
        </message>
        <message>
            <source>Displayed Signals</source>
            <translation>表示される信号</translation>
        </message>
        <message>
            <source>Signal List</source>
            <translation>信号リスト</translation>
        </message>
        <message>
            <source>Secondary Id</source>
            <translation>セカンダリID</translation>
        </message>
        <message>
            <source>Embedded Id</source>
            <translation>埋め込みID</translation>
        </message>
        <message>
            <source>Protocol</source>
            <translation>プロトコル</translation>
        </message>
        <message>
            <source>Channel</source>
            <translation>チャネル</translation>
        </message>
        <message>
            <source>Frame ID/ Name</source>
            <translation>フレームID/ 名前</translation>
        </message>
        <message>
            <source>Frame Type</source>
            <translation>フレームの種類</translation>
        </message>
        <message>
            <source>Select</source>
            <translation>選択</translation>
        </message>
        <message>
            <source>Select Signal from</source>
            <translation>信号の選択元</translation>
        </message>
        <message>
            <source>&amp;Add \ Edit Signals</source>
            <translation>信号の追加 \ 編集(&amp;A)</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>キャンセル</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>Enable Log To File</source>
            <translation>ファイルへのログを有効にする</translation>
        </message>
        <message>
            <source>&amp;&lt;&lt;</source>
            <translation>&amp;&lt;&lt;</translation>
        </message>
        <message>
            <source>&amp;&gt;&gt;</source>
            <translation>&amp;&gt;&gt;</translation>
        </message>
        <message>
            <source>&amp;Diag Frame</source>
            <translation>診断フレーム(&amp;D)</translation>
        </message>
        <message>
            <source>N&amp;on-Diag Frame</source>
            <translation>非診断フレーム(&amp;O)</translation>
        </message>
        <message>
            <source>Frame &amp;Name</source>
            <translation>フレーム名(&amp;N)</translation>
        </message>
        <message>
            <source>&amp;Frame ID</source>
            <translation>フレームID(&amp;F)</translation>
        </message>
        <message>
            <source>Virtual Device</source>
            <translation>仮想デバイス</translation>
        </message>
        <message>
            <source>Frame</source>
            <translation>フレーム</translation>
        </message>
        <message>
            <source>Signal Database -</source>
            <translation>信号データベース -</translation>
        </message>
        <message>
            <source>Signal Database</source>
            <translation>信号データベース</translation>
        </message>
    </context>
    <context>
        <name>CTrigEnggVal</name>
        <message>
            <source>The signal database of %1 cannot be read:
%2

%3</source>
            <translation>%1 の信号データベースを読み込めません:
%2

%3</translation>
        </message>
        <message>
            <source>Interpretations</source>
            <translation>解釈</translation>
        </message>
        <message>
            <source>Data Format</source>
            <translation>データ形式</translation>
        </message>
        <message>
            <source>Data Type</source>
            <translation>データ型</translation>
        </message>
        <message>
            <source>Length</source>
            <translation>長さ</translation>
        </message>
        <message>
            <source>Start Bit</source>
            <translation>開始ビット</translation>
        </message>
        <message>
            <source>Start Byte</source>
            <translation>開始バイト</translation>
        </message>
        <message>
            <source>Offset</source>
            <translation>オフセット</translation>
        </message>
        <message>
            <source>Resolution</source>
            <translation>分解能</translation>
        </message>
        <message>
            <source>Name</source>
            <translation>名前</translation>
        </message>
        <message>
            <source>Acronym</source>
            <translation>略称</translation>
        </message>
        <message>
            <source>Signal Information</source>
            <translation>信号情報</translation>
        </message>
        <message>
            <source>Upper Limit</source>
            <translation>上限</translation>
        </message>
        <message>
            <source>Lower Limit</source>
            <translation>下限</translation>
        </message>
        <message>
            <source>Trigger On &amp;Range</source>
            <translation>範囲でトリガ(&amp;R)</translation>
        </message>
        <message>
            <source>Trigger On &amp;Single Value</source>
            <translation>単一値でトリガ(&amp;S)</translation>
        </message>
        <message>
            <source>Value Type</source>
            <translation>値の種類</translation>
        </message>
        <message>
            <source>Use &amp;Database</source>
            <translation>データベースを使用(&amp;D)</translation>
        </message>
        <message>
            <source>Embedded Id</source>
            <translation>埋め込みID</translation>
        </message>
        <message>
            <source>Frame ID - Name</source>
            <translation>フレームID - 名前</translation>
        </message>
        <message>
            <source>Protocol</source>
            <translation>プロトコル</translation>
        </message>
        <message>
            <source>Channel</source>
            <translation>チャネル</translation>
        </message>
        <message>
            <source>Trigger Name</source>
            <translation>トリガ名</translation>
        </message>
        <message>
            <source>Trigger On Engineering Value</source>
            <translation>物理値トリガ</translation>
        </message>
        <message>
            <source>DU-Vavezar / Motorola (forward)</source>
            <translation>DU-Vavezar / Motorola (順方向)</translation>
        </message>
        <message>
            <source>Intel</source>
            <translation>Intel</translation>
        </message>
        <message>
            <source>Motorola (backward)</source>
            <translation>Motorola (逆方向)</translation>
        </message>
    </context>
    <context>
        <name>CAddNewSignal</name>
        <message>
            <source>Edit Signal</source>
            <translation>信号の編集</translation>
        </message>
        <message>
            <source>Start Byte should be between 0 and 7.</source>
            <translation>開始バイトは0から7の間でなければなりません。</translation>
        </message>
        <message>
            <source>Invalid StartBit.</source>
            <translation>無効な開始ビットです。</translation>
        </message>
        <message>
            <source>Invalid Length.</source>
            <translation>無効な長さです。</translation>
        </message>
        <message>
            <source>Invalid Frame Id.</source>
            <translation>無効なフレームIDです。</translation>
        </message>
        <message>
            <source>None of the channels are configured.</source>
            <translation>どのチャンネルも設定されていません。</translation>
        </message>
        <message>
            <source>Add Interpretations</source>
            <translation>解釈の追加</translation>
        </message>
        <message>
            <source>Data Format</source>
            <translation>データ形式</translation>
        </message>
        <message>
            <source>Unit Description</source>
            <translation>単位の説明</translation>
        </message>
        <message>
            <source>Lower Limit</source>
            <translation>下限</translation>
        </message>
        <message>
            <source>Upper Limit</source>
            <translation>上限</translation>
        </message>
        <message>
            <source>Offset</source>
            <translation>オフセット</translation>
        </message>
        <message>
            <source>Resolution</source>
            <translation>分解能</translation>
        </message>
        <message>
            <source>Start Bit</source>
            <translation>開始ビット</translation>
        </message>
        <message>
            <source>Start Byte</source>
            <translation>開始バイト</translation>
        </message>
        <message>
            <source>Length in Bits</source>
            <translation>ビット長</translation>
        </message>
        <message>
            <source>Data Type</source>
            <translation>データ型</translation>
        </message>
        <message>
            <source>Protocol</source>
            <translation>プロトコル</translation>
        </message>
        <message>
            <source>Channel</source>
            <translation>チャンネル</translation>
        </message>
        <message>
            <source>Signal Acronym</source>
            <translation>信号の略称</translation>
        </message>
        <message>
            <source>Frame Acronym</source>
            <translation>フレームの略称</translation>
        </message>
        <message>
            <source>Frame ID</source>
            <translation>フレームID</translation>
        </message>
        <message>
            <source>Advanced</source>
            <translation>詳細</translation>
        </message>
        <message>
            <source>Add New Signal</source>
            <translation>新しい信号の追加</translation>
        </message>
        <message>
            <source>Invalid character in Signal acronym. Only valid characters such as A-Z, a-z, ' ', 0-9, '_','-',':', '(', ')' , '/' are allowed.</source>
            <translation>信号の略称に無効な文字があります。使用できるのは A-Z、a-z、' '、0-9、'_'、'-'、':'、'('、')'、'/' などの有効な文字だけです。</translation>
        </message>
        <message>
            <source>Invalid character in Frame acronym. Only valid characters such as A-Z, a-z, ' ', 0-9, '_','-',':', '(', ')' , '/' are allowed.</source>
            <translation>フレームの略称に無効な文字があります。使用できるのは A-Z、a-z、' '、0-9、'_'、'-'、':'、'('、')'、'/' などの有効な文字だけです。</translation>
        </message>
        <message>
            <source>Frame ID cannot be greater than 1FFFFFFF for J1939</source>
            <translation>J1939 ではフレームIDを1FFFFFFFより大きくすることはできません</translation>
        </message>
        <message>
            <source>Frame ID cannot be greater than 1FFFFFFF for Extended CAN.</source>
            <translation>拡張CANではフレームIDを1FFFFFFFより大きくすることはできません。</translation>
        </message>
        <message>
            <source>Frame ID cannot be greater than 7FF for CAN - STD.</source>
            <translation>CAN - STD ではフレームIDを7FFより大きくすることはできません。</translation>
        </message>
        <message>
            <source>Lower limit is greater than upper limit.</source>
            <translation>下限が上限より大きくなっています。</translation>
        </message>
        <message>
            <source>Lower Limit cannot be lesser than</source>
            <translation>下限の最小値は</translation>
        </message>
        <message>
            <source>Upper Limit cannot exceed</source>
            <translation>上限の最大値は</translation>
        </message>
        <message>
            <source>Invalid Offset.</source>
            <translation>無効なオフセットです。</translation>
        </message>
        <message>
            <source>Enter Offset value.</source>
            <translation>オフセット値を入力してください。</translation>
        </message>
        <message>
            <source>Invalid Lower limit.</source>
            <translation>無効な下限です。</translation>
        </message>
        <message>
            <source>Enter Lower Limit.</source>
            <translation>下限を入力してください。</translation>
        </message>
        <message>
            <source>Invalid Upper limit.</source>
            <translation>無効な上限です。</translation>
        </message>
        <message>
            <source>Enter Upper Limit.</source>
            <translation>上限を入力してください。</translation>
        </message>
        <message>
            <source>Resolution Cannot be 0.</source>
            <translation>分解能を0にすることはできません。</translation>
        </message>
        <message>
            <source>Invalid Resolution.</source>
            <translation>無効な分解能です。</translation>
        </message>
        <message>
            <source>Enter Resolution</source>
            <translation>分解能を入力してください</translation>
        </message>
        <message>
            <source>Enter Unit Description.</source>
            <translation>単位の説明を入力してください。</translation>
        </message>
        <message>
            <source>Length should be a multiple of 8 bits.</source>
            <translation>長さは8ビットの倍数でなければなりません。</translation>
        </message>
        <message>
            <source>Signal Length exceeds frame boundry.</source>
            <translation>信号の長さがフレームの境界を超えています。</translation>
        </message>
        <message>
            <source>Frame Acronym and Signal Acronym already exists in signal monitor.</source>
            <translation>フレームの略称と信号の略称は信号モニターにすでに存在します。</translation>
        </message>
        <message>
            <source>Frame Id out of Range ( 0 - 0x3f )</source>
            <translation>フレームIDが範囲外です ( 0 - 0x3f )</translation>
        </message>
        <message>
            <source>Length in bits cannot be 0 or more than 64.</source>
            <translation>ビット長を0または64より大きくすることはできません。</translation>
        </message>
        <message>
            <source>Invalid Length in bit should be between 1 and 80.</source>
            <translation>無効な長さです。ビット長は1から80の間でなければなりません。</translation>
        </message>
        <message>
            <source>Enter Length in bits.</source>
            <translation>ビット長を入力してください。</translation>
        </message>
        <message>
            <source>Enter Start Bit.</source>
            <translation>開始ビットを入力してください。</translation>
        </message>
        <message>
            <source>Enter Start Byte.</source>
            <translation>開始バイトを入力してください。</translation>
        </message>
        <message>
            <source>Enter Signal Acronym.</source>
            <translation>信号の略称を入力してください。</translation>
        </message>
        <message>
            <source>Enter Message Acronym.</source>
            <translation>メッセージの略称を入力してください。</translation>
        </message>
        <message>
            <source>Enter Frame Id.</source>
            <translation>フレームIDを入力してください。</translation>
        </message>
    </context>
    <context>
        <name>CAddInterpretations</name>
        <message>
            <source>Value should not exceed</source>
            <translation>値の最大値は</translation>
        </message>
        <message>
            <source>Value already exists.</source>
            <translation>この値はすでに存在します。</translation>
        </message>
        <message>
            <source>Value should be a hexadecimal number.</source>
            <translation>値は16進数でなければなりません。</translation>
        </message>
        <message>
            <source>&amp;Save</source>
            <translation>保存(&amp;S)</translation>
        </message>
        <message>
            <source>Interpretations</source>
            <translation>解釈</translation>
        </message>
        <message>
            <source>Value</source>
            <translation>値</translation>
        </message>
        <message>
            <source>Add Interpretations</source>
            <translation>解釈の追加</translation>
        </message>
    </context>
    <context>
        <name>CAddVirtualDevice</name>
        <message>
            <source> Do you wish to exit without saving the current information?</source>
            <translation> 現在の情報を保存せずに終了しますか?</translation>
        </message>
        <message>
            <source>You have not clicked save button to save the data in the database.</source>
            <translation>データベースにデータを保存する保存ボタンがクリックされていません。</translation>
        </message>
        <message>
            <source>Virtual Device Name already exists.</source>
            <translation>この仮想デバイス名はすでに存在します。</translation>
        </message>
        <message>
            <source>Only the following valid characters are allowed such as A-Z, a-z, ' ', 0-9, '_'.</source>
            <translation>使用できるのは A-Z、a-z、' '、0-9、'_' などの有効な文字だけです。</translation>
        </message>
        <message>
            <source>Invalid Virtual Device Name. </source>
            <translation>無効な仮想デバイス名です。</translation>
        </message>
        <message>
            <source>Virtual Device Name cannot be blank.</source>
            <translation>仮想デバイス名を空にすることはできません。</translation>
        </message>
        <message>
            <source>Edit Virtual Device</source>
            <translation>仮想デバイスの編集</translation>
        </message>
        <message>
            <source>&amp;Save</source>
            <translation>保存(&amp;S)</translation>
        </message>
        <message>
            <source>Virtual Device Name</source>
            <translation>仮想デバイス名</translation>
        </message>
        <message>
            <source>Add Virtual Device</source>
            <translation>仮想デバイスの追加</translation>
        </message>
    </context>
    <context>
        <name>CVirtualDevice</name>
        <message>
            <source>Add / Edit &amp;Signal(s)</source>
            <translation>信号の追加/編集(&amp;S)</translation>
        </message>
        <message>
            <source>Select a Virtual Device to delete.</source>
            <translation>削除する仮想デバイスを選択してください。</translation>
        </message>
        <message>
            <source>More than one item cannot be selected for editing.</source>
            <translation>編集のために複数の項目を選択することはできません。</translation>
        </message>
        <message>
            <source>Select a Virtual Device to edit.</source>
            <translation>編集する仮想デバイスを選択してください。</translation>
        </message>
        <message>
            <source>Virtual Device(s) - [DB =</source>
            <translation>仮想デバイス - [DB =</translation>
        </message>
        <message>
            <source>Virtual Device(s) - [DB = None]</source>
            <translation>仮想デバイス - [DB = なし]</translation>
        </message>
        <message>
            <source>&amp;Delete Virtual Device</source>
            <translation>仮想デバイスの削除(&amp;D)</translation>
        </message>
        <message>
            <source>&amp;Edit Virtual Device</source>
            <translation>仮想デバイスの編集(&amp;E)</translation>
        </message>
        <message>
            <source>&amp;Add Virtual Device</source>
            <translation>仮想デバイスの追加(&amp;A)</translation>
        </message>
        <message>
            <source>Channel</source>
            <translation>チャンネル</translation>
        </message>
        <message>
            <source>Virtual Device(s) List    </source>
            <translation>仮想デバイスの一覧    </translation>
        </message>
        <message>
            <source>Virtual Device</source>
            <translation>仮想デバイス</translation>
        </message>
    </context>
    <context>
        <name>CFilterConfigBtn</name>
        <message>
            <source>Fil&amp;ter On Engineering Value</source>
            <translation>物理値フィルタ(&amp;T)</translation>
        </message>
        <message>
            <source>&amp;Frame Filter</source>
            <translation>フレーム フィルタ(&amp;F)</translation>
        </message>
        <message>
            <source>Filter Config</source>
            <translation>フィルタ設定</translation>
        </message>
    </context>
    <context>
        <name>CFrResp</name>
        <message>
            <source>Frame Resp</source>
            <translation>フレーム応答</translation>
        </message>
        <message>
            <source>&amp;Response Frame</source>
            <translation>応答フレーム(&amp;R)</translation>
        </message>
        <message>
            <source>&amp;Edit Frame</source>
            <translation>フレーム編集(&amp;E)</translation>
        </message>
        <message>
            <source>&amp;Add Frame</source>
            <translation>フレーム追加(&amp;A)</translation>
        </message>
        <message>
            <source>Response Frame</source>
            <translation>応答フレーム</translation>
        </message>
        <message>
            <source>Edit Frame</source>
            <translation>フレーム編集</translation>
        </message>
        <message>
            <source>Delete Frame</source>
            <translation>フレーム削除</translation>
        </message>
        <message>
            <source>Add Frame</source>
            <translation>フレーム追加</translation>
        </message>
        <message>
            <source>Select Line No or Hot Key as link.</source>
            <translation>リンクとして行番号またはホットキーを選択してください。</translation>
        </message>
        <message>
            <source>Select only one Frame for linking to TFT.</source>
            <translation>TFTにリンクするフレームを1つだけ選択してください。</translation>
        </message>
        <message>
            <source>Select Frame for linking to TFT.</source>
            <translation>TFTにリンクするフレームを選択してください。</translation>
        </message>
        <message>
            <source>Select the channel.</source>
            <translation>チャンネルを選択してください。</translation>
        </message>
        <message>
            <source>Select only one Frame for editing.</source>
            <translation>編集するフレームを1つだけ選択してください。</translation>
        </message>
        <message>
            <source>Select Frame for editing.</source>
            <translation>編集するフレームを選択してください。</translation>
        </message>
        <message>
            <source>Cannot add more than 32 frames</source>
            <translation>32個を超えるフレームは追加できません</translation>
        </message>
        <message>
            <source>Frame IDs cannot be repeated.</source>
            <translation>フレームIDを重複させることはできません。</translation>
        </message>
        <message>
            <source>Frame responder configuration is incomplete.</source>
            <translation>フレームレスポンダの設定が不完全です。</translation>
        </message>
        <message>
            <source>Binary</source>
            <translation>2進</translation>
        </message>
        <message>
            <source>Channel</source>
            <translation>チャネル</translation>
        </message>
        <message>
            <source>Data</source>
            <translation>データ</translation>
        </message>
        <message>
            <source>Frame Id</source>
            <translation>フレーム ID</translation>
        </message>
        <message>
            <source>Frame Name</source>
            <translation>フレーム名</translation>
        </message>
        <message>
            <source>Frame No</source>
            <translation>フレーム番号</translation>
        </message>
        <message>
            <source>Frame Responder</source>
            <translation>フレームレスポンダ</translation>
        </message>
        <message>
            <source>Protocol</source>
            <translation>プロトコル</translation>
        </message>
        <message>
            <source>  Enable &amp;Frame      Responder</source>
            <translation>フレームレスポンダを有効にする(&amp;F)</translation>
        </message>
        <message>
            <source>Delay (ms)</source>
            <translation>遅延 (ms)</translation>
        </message>
        <message>
            <source>Line/Hot Key  </source>
            <translation>行/ホットキー</translation>
        </message>
        <message>
            <source>Link to TFT</source>
            <translation>TFTへのリンク</translation>
        </message>
        <message>
            <source>MsgID</source>
            <translation>メッセージID</translation>
        </message>
        <message>
            <source>NibData</source>
            <translation>ニブルデータ</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
    </context>
    <context>
        <name>CSignalDisplayDlg</name>
        <message>
            <source>Strings</source>
            <translation>文字列</translation>
        </message>
        <message>
            <source>Interpretation</source>
            <translation>解釈</translation>
        </message>
        <message>
            <source>Engineering Units</source>
            <translation>工学単位</translation>
        </message>
        <message>
            <source>Decimal</source>
            <translation>10進</translation>
        </message>
        <message>
            <source>Binary</source>
            <translation>2進</translation>
        </message>
        <message>
            <source>Hex</source>
            <translation>16進</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>                   Data                </source>
            <translation>                   データ                </translation>
        </message>
        <message>
            <source>  Signal Name     </source>
            <translation>  信号名     </translation>
        </message>
        <message>
            <source>Advanced Display</source>
            <translation>詳細表示</translation>
        </message>
    </context>
    <context>
        <name>CXMLSaveLoad</name>
        <message>
            <source>The device address is out of range.</source>
            <translation>デバイスアドレスが範囲外です。</translation>
        </message>
    </context>
    <context>
        <name>CDbEdit</name>
        <message>
            <source>&amp;Close</source>
            <translation>閉じる(&amp;C)</translation>
        </message>
        <message>
            <source>Frame Type</source>
            <translation>フレームタイプ</translation>
        </message>
        <message>
            <source>DPID</source>
            <translation>DPID</translation>
        </message>
        <message>
            <source>Secondary Id</source>
            <translation>セカンダリ ID</translation>
        </message>
        <message>
            <source>Embedded Id</source>
            <translation>埋め込み ID</translation>
        </message>
        <message>
            <source>Channel</source>
            <translation>チャネル</translation>
        </message>
        <message>
            <source>Comment</source>
            <translation>コメント</translation>
        </message>
        <message>
            <source>Transmit 
Rate</source>
            <translation>送信
レート</translation>
        </message>
        <message>
            <source>Acronym</source>
            <translation>略称</translation>
        </message>
        <message>
            <source>Frame 
Name</source>
            <translation>フレーム
名</translation>
        </message>
        <message>
            <source>Frame  ID</source>
            <translation>フレーム ID</translation>
        </message>
        <message>
            <source>Edit W/Database</source>
            <translation>データベースで編集</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>Normal</source>
            <translation>通常</translation>
        </message>
        <message>
            <source>Remote Request</source>
            <translation>リモート要求</translation>
        </message>
        <message>
            <source>Remote Response</source>
            <translation>リモート応答</translation>
        </message>
        <message>
            <source>WakeUp</source>
            <translation>ウェイクアップ</translation>
        </message>
    </context>
    <context>
        <name>CVirtualDeviceSignals</name>
        <message>
            <source>Select attached signal(s) to deselect.</source>
            <translation>選択解除する割り当て済みの信号を選択してください。</translation>
        </message>
        <message>
            <source>Select signal(s) to attach.</source>
            <translation>割り当てる信号を選択してください。</translation>
        </message>
        <message>
            <source>PrmId</source>
            <translation>PrmId</translation>
        </message>
        <message>
            <source>Attached Signal(s) (Frame Acronym _ Signal Acronym)</source>
            <translation>割り当て済みの信号 (フレームの略称 _ 信号の略称)</translation>
        </message>
        <message>
            <source>Start Bit</source>
            <translation>開始ビット</translation>
        </message>
        <message>
            <source>Start Byte</source>
            <translation>開始バイト</translation>
        </message>
        <message>
            <source>Available Signal(s) (Signal Acronym)</source>
            <translation>使用可能な信号 (信号の略称)</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>&lt;&lt; &amp;Deselect</source>
            <translation>&lt;&lt; 選択解除(&amp;D)</translation>
        </message>
        <message>
            <source>&amp;Select &gt;&gt;</source>
            <translation>選択(&amp;S) &gt;&gt;</translation>
        </message>
        <message>
            <source>Embedded ID</source>
            <translation>埋め込みID</translation>
        </message>
        <message>
            <source>Frame ID</source>
            <translation>フレームID</translation>
        </message>
        <message>
            <source>&amp;Non - Diag Frame</source>
            <translation>非診断フレーム(&amp;N)</translation>
        </message>
        <message>
            <source>D&amp;iag Frame</source>
            <translation>診断フレーム(&amp;I)</translation>
        </message>
        <message>
            <source>Frame Type</source>
            <translation>フレームタイプ</translation>
        </message>
        <message>
            <source>Protocol</source>
            <translation>プロトコル</translation>
        </message>
        <message>
            <source>Channel</source>
            <translation>チャンネル</translation>
        </message>
        <message>
            <source>Virtual Device</source>
            <translation>仮想デバイス</translation>
        </message>
        <message>
            <source>Add / Edit Signal(s) - [DB =</source>
            <translation>信号の追加/編集 - [DB =</translation>
        </message>
        <message>
            <source>Add / Edit Signal(s)</source>
            <translation>信号の追加/編集</translation>
        </message>
    </context>
    <context>
        <name>CGraphPropsDlg</name>
        <message>
            <source>The graph has no curves.</source>
            <translation>グラフに曲線がありません。</translation>
        </message>
        <message>
            <source>&amp;Colour...</source>
            <translation>色(&amp;C)...</translation>
        </message>
        <message>
            <source>Graph Properties</source>
            <translation>グラフのプロパティ</translation>
        </message>
    </context>
    <context>
        <name>CConfigureSignalGraph</name>
        <message>
            <source>More than 5 signals cannot be selected.</source>
            <translation>5つを超える信号は選択できません。</translation>
        </message>
        <message>
            <source>None of the channels are configured.</source>
            <translation>どのチャネルも設定されていません。</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>キャンセル</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>&amp;Auto Scale</source>
            <translation>自動スケール(&amp;A)</translation>
        </message>
        <message>
            <source>Deselect</source>
            <translation>選択解除</translation>
        </message>
        <message>
            <source>Select</source>
            <translation>選択</translation>
        </message>
        <message>
            <source>Selected Signals</source>
            <translation>選択された信号</translation>
        </message>
        <message>
            <source>Signal Monitor Signals</source>
            <translation>シグナルモニタの信号</translation>
        </message>
        <message>
            <source>Protocol</source>
            <translation>プロトコル</translation>
        </message>
        <message>
            <source>Channel</source>
            <translation>チャネル</translation>
        </message>
        <message>
            <source>Configure Signal Graphs</source>
            <translation>信号グラフの設定</translation>
        </message>
    </context>
    <context>
        <name>CSignalGraph</name>
        <message>
            <source>Eng Units</source>
            <translation>工学単位</translation>
        </message>
        <message>
            <source>Signal Value</source>
            <translation>信号値</translation>
        </message>
        <message>
            <source>Sec</source>
            <translation>秒</translation>
        </message>
        <message>
            <source>Time</source>
            <translation>時間</translation>
        </message>
        <message>
            <source>Signal Graph %1</source>
            <translation>信号グラフ %1</translation>
        </message>
        <message>
            <source>&amp;Select</source>
            <translation>選択(&amp;S)</translation>
        </message>
        <message>
            <source>&amp;Down</source>
            <translation>下(&amp;D)</translation>
        </message>
        <message>
            <source>&lt;==</source>
            <translation>&lt;==</translation>
        </message>
        <message>
            <source>&amp;Back</source>
            <translation>戻る(&amp;B)</translation>
        </message>
        <message>
            <source>==&gt;</source>
            <translation>==&gt;</translation>
        </message>
        <message>
            <source>&amp;Up</source>
            <translation>上(&amp;U)</translation>
        </message>
        <message>
            <source>Z-- &amp;In</source>
            <translation>拡大(&amp;I)</translation>
        </message>
        <message>
            <source>Z--&amp;Out</source>
            <translation>縮小(&amp;O)</translation>
        </message>
    </context>
    <context>
        <name>CStatisticsView</name>
        <message>
            <source>The file %1 is not a statistics log. Do you wish to overwrite it?</source>
            <translation>ファイル %1 は統計ログではありません。上書きしますか?</translation>
        </message>
        <message>
            <source>Do you wish to overwrite Statistics Log file?</source>
            <translation>統計ログ ファイルを上書きしますか?</translation>
        </message>
    </context>
    <context>
        <name>CConfigureStatistics</name>
        <message>
            <source>Configure Log File</source>
            <translation>ログ ファイルの設定</translation>
        </message>
        <message>
            <source>Select Log File</source>
            <translation>ログ ファイルを選択</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>キャンセル</translation>
        </message>
        <message>
            <source>The file selected is not valid.</source>
            <translation>選択したファイルは無効です。</translation>
        </message>
    </context>
    <context>
        <name>CDbChannelConverter</name>
        <message>
            <source>These signals of %1 are not converted:</source>
            <translation>%1 の次の信号は変換されません:</translation>
        </message>
        <message>
            <source>An earlier conversion ended part way beside %1: the channels' databases of that conversion may be out of step. This conversion writes each of them anew.</source>
            <translation>%1 の横で以前の変換が途中で終了しました: その変換のチャネル データベースは互いに一致していない可能性があります。この変換でそれぞれを新しく書き込みます。</translation>
        </message>
        <message>
            <source>These frames are not converted: their identifier is not a number: %1</source>
            <translation>これらのフレームは変換されません。識別子が数値ではありません: %1</translation>
        </message>
        <message>
            <source>These frames are not converted: a stored number of theirs is no whole number of its field: %1</source>
            <translation>これらのフレームは変換されません。格納された数値がフィールドの範囲内の整数ではありません: %1</translation>
        </message>
        <message>
            <source>Database File Conversion...</source>
            <translation>データベースファイルの変換...</translation>
        </message>
        <message>
            <source>Database file conversion successful.</source>
            <translation>データベースファイルの変換に成功しました。</translation>
        </message>
        <message>
            <source>Database file is empty.</source>
            <translation>データベースファイルが空です。</translation>
        </message>
        <message>
            <source>No frame of the database can be converted: every one was left out, and no database was written.</source>
            <translation>データベースのフレームを変換できません: すべて除外されたため、データベースは書き込まれていません。</translation>
        </message>
        <message>
            <source>These channels are not converted: no target database is given for them: %1</source>
            <translation>次のチャンネルは変換されません (変換先データベースが指定されていません): %1</translation>
        </message>
        <message>
            <source>These frames are not converted: their channel is not 1 to 12:</source>
            <translation>次のフレームは変換されません (チャンネルが 1～12 ではありません):</translation>
        </message>
        <message>
            <source>These rows of %1 are not converted:</source>
            <translation>%1 の次の行は変換されません:</translation>
        </message>
        <message numerus="yes">
            <source>channel %1 (%n frame(s))</source>
            <translation>
                <numerusform>チャンネル %1 (%n フレーム)</numerusform>
            </translation>
        </message>
    </context>
    <context>
        <name>CMergeDbDlg</name>
        <message>
            <source>Merge Database</source>
            <translation>データベースの結合</translation>
        </message>
        <message>
            <source>Database files to be merged...</source>
            <translation>結合するデータベースファイル...</translation>
        </message>
        <message>
            <source>Merge and &amp;Save As...</source>
            <translation>結合して名前を付けて保存(&amp;S)...</translation>
        </message>
        <message>
            <source>Merge Status</source>
            <translation>結合の状態</translation>
        </message>
        <message>
            <source>&amp;Merge Database</source>
            <translation>データベースの結合(&amp;M)</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>キャンセル</translation>
        </message>
        <message>
            <source>S&amp;elect File(s)</source>
            <translation>ファイルの選択(&amp;E)</translation>
        </message>
        <message>
            <source>&amp;Deselect File(s)</source>
            <translation>選択の解除(&amp;D)</translation>
        </message>
        <message>
            <source>Merge &amp;&amp; &amp;Save As</source>
            <translation>結合して名前を付けて保存(&amp;S)</translation>
        </message>
    </context>
    <context>
        <name>CMergListCtrl</name>
        <message>
            <source>Database File Name</source>
            <translation>データベースファイル名</translation>
        </message>
    </context>
    <context>
        <name>CMergeErrorInfo</name>
        <message>
            <source>Error Information</source>
            <translation>エラー情報</translation>
        </message>
        <message>
            <source>Errors occurred while validating the selected databases.</source>
            <translation>選択したデータベースの検証中にエラーが発生しました。</translation>
        </message>
        <message>
            <source>&amp;Details &gt;&gt;</source>
            <translation>詳細(&amp;D) &gt;&gt;</translation>
        </message>
        <message>
            <source>&amp;Details &lt;&lt;</source>
            <translation>詳細(&amp;D) &lt;&lt;</translation>
        </message>
        <message>
            <source>Clip&amp;board Copy</source>
            <translation>クリップボードにコピー(&amp;B)</translation>
        </message>
        <message>
            <source>C&amp;ontinue Merge</source>
            <translation>結合を続行(&amp;O)</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>キャンセル</translation>
        </message>
        <message>
            <source>Error Details</source>
            <translation>エラーの詳細</translation>
        </message>
    </context>
    <context>
        <name>CConvertDatabaseName</name>
        <message>
            <source>Database </source>
            <translation>データベース </translation>
        </message>
        <message>
            <source>&amp;Convert</source>
            <translation>変換(&amp;C)</translation>
        </message>
        <message>
            <source>Save Converted Database</source>
            <translation>変換したデータベースの保存</translation>
        </message>
        <message>
            <source>The file selected is not valid Access Database.</source>
            <translation>選択したファイルは有効な Access データベースではありません。</translation>
        </message>
        <message>
            <source>Select databases to save information present on all the available channels.</source>
            <translation>すべての使用可能なチャネルの情報を保存するデータベースを選択してください。</translation>
        </message>
        <message>
            <source>Database name cannot be duplicated.</source>
            <translation>データベース名を重複させることはできません。</translation>
        </message>
    </context>
    <context>
        <name>CISODiagSID1DLG</name>
        <message>
            <source>Launch Selected Request</source>
            <translation>選択した要求を開始</translation>
        </message>
        <message>
            <source>Step1 : &amp;Read Supported PIDs</source>
            <translation>ステップ1 : サポートされるPIDを読む(&amp;R)</translation>
        </message>
        <message>
            <source>Step2 : Read PID &amp;Values</source>
            <translation>ステップ2 : PID値を読む(&amp;V)</translation>
        </message>
        <message>
            <source>Select &amp;PID Range</source>
            <translation>PID範囲を選択(&amp;P)</translation>
        </message>
        <message>
            <source>S&amp;upported PIDs</source>
            <translation>サポートされるPID(&amp;U)</translation>
        </message>
        <message>
            <source>Se&amp;lected PIDs</source>
            <translation>選択したPID(&amp;L)</translation>
        </message>
        <message>
            <source>&amp;Send Tester Present</source>
            <translation>テスタープレゼントを送信(&amp;S)</translation>
        </message>
        <message>
            <source>Supported PIDs</source>
            <translation>サポートされるPID</translation>
        </message>
        <message>
            <source>PID Value</source>
            <translation>PID値</translation>
        </message>
    </context>
    <context>
        <name>CISODiagSID2DLG</name>
        <message>
            <source>Launch Selected Request</source>
            <translation>選択した要求を開始</translation>
        </message>
        <message>
            <source>Step1 : Supported PT&amp;FF PIDs</source>
            <translation>ステップ1 : サポートされるPTFF PID(&amp;F)</translation>
        </message>
        <message>
            <source>Step2 :  &amp;DTC Caused FF</source>
            <translation>ステップ2 :  DTCによるFF(&amp;D)</translation>
        </message>
        <message>
            <source>PID #&amp;1</source>
            <translation>PID #1(&amp;1)</translation>
        </message>
        <message>
            <source>PID #&amp;2</source>
            <translation>PID #2(&amp;2)</translation>
        </message>
        <message>
            <source>PID #&amp;3</source>
            <translation>PID #3(&amp;3)</translation>
        </message>
        <message>
            <source>&amp;FRAME #1</source>
            <translation>フレーム #1(&amp;F)</translation>
        </message>
        <message>
            <source>F&amp;RAME #2</source>
            <translation>フレーム #2(&amp;R)</translation>
        </message>
        <message>
            <source>FRA&amp;ME #3</source>
            <translation>フレーム #3(&amp;M)</translation>
        </message>
        <message>
            <source>&amp;Apply</source>
            <translation>適用(&amp;A)</translation>
        </message>
        <message>
            <source>&amp;Send Tester Present</source>
            <translation>テスタープレゼントを送信(&amp;S)</translation>
        </message>
        <message>
            <source>Read PTFF IDs</source>
            <translation>PTFF IDを読む</translation>
        </message>
        <message>
            <source>DTC Caused FF</source>
            <translation>DTCによるFF</translation>
        </message>
        <message>
            <source>None</source>
            <translation>なし</translation>
        </message>
    </context>
    <context>
        <name>CISODiagSID6DLG</name>
        <message>
            <source>Launch Selected Request</source>
            <translation>選択した要求を開始</translation>
        </message>
        <message>
            <source>Step1 : Supported &amp;OBDMIDs</source>
            <translation>ステップ1 : サポートされるOBDMID(&amp;O)</translation>
        </message>
        <message>
            <source>Step2 : OBDMID Test &amp;Values</source>
            <translation>ステップ2 : OBDMIDテスト値(&amp;V)</translation>
        </message>
        <message>
            <source>Select OBDMID &amp;Range</source>
            <translation>OBDMID範囲を選択(&amp;R)</translation>
        </message>
        <message>
            <source>Supported OBDMIDS</source>
            <translation>サポートされている OBDMID</translation>
        </message>
        <message>
            <source>Selected OBDMIDS</source>
            <translation>選択したOBDMID</translation>
        </message>
        <message>
            <source>&amp;Send Tester Present</source>
            <translation>テスタープレゼントを送信(&amp;S)</translation>
        </message>
        <message>
            <source>Supported Test IDs</source>
            <translation>サポートされるテストID</translation>
        </message>
        <message>
            <source>Test ID Value</source>
            <translation>テストID値</translation>
        </message>
        <message>
            <source>Selected Test IDs</source>
            <translation>選択したテストID</translation>
        </message>
        <message>
            <source>Select Test ID Range</source>
            <translation>テストID範囲を選択</translation>
        </message>
        <message>
            <source>Step1: Supported Test IDs</source>
            <translation>ステップ1: サポートされるテストID</translation>
        </message>
        <message>
            <source>Step2: Test ID Values</source>
            <translation>ステップ2: テストID値</translation>
        </message>
        <message>
            <source>Supported OBDMIDs</source>
            <translation>サポートされるOBDMID</translation>
        </message>
        <message>
            <source>OBDMID Value</source>
            <translation>OBDMID値</translation>
        </message>
    </context>
    <context>
        <name>CJ1850DiagSID5DLG</name>
        <message>
            <source>Launch Selected Request</source>
            <translation>選択した要求を開始</translation>
        </message>
        <message>
            <source>Step1: &amp;Supported TIDs</source>
            <translation>ステップ1: サポートされるTID(&amp;S)</translation>
        </message>
        <message>
            <source>Step2: &amp;Read TID Values</source>
            <translation>ステップ2: TID値を読む(&amp;R)</translation>
        </message>
        <message>
            <source>Sensor Location</source>
            <translation>センサーの位置</translation>
        </message>
        <message>
            <source>PID 1&amp;D Supported</source>
            <translation>PID 1Dサポート(&amp;D)</translation>
        </message>
        <message>
            <source>PID 1&amp;3 Supported</source>
            <translation>PID 13サポート(&amp;3)</translation>
        </message>
        <message>
            <source>Test IDs</source>
            <translation>テストID</translation>
        </message>
        <message>
            <source>O2 Sensor Number</source>
            <translation>O2センサー番号</translation>
        </message>
        <message>
            <source>Supported TIDs</source>
            <translation>サポートされるTID</translation>
        </message>
        <message>
            <source>Read TID Values</source>
            <translation>TID値を読む</translation>
        </message>
    </context>
    <context>
        <name>CLinFrmInfoFormView</name>
        <message>
            <source>LIN Emulation Node Information</source>
            <translation>LINエミュレーション ノード情報</translation>
        </message>
        <message>
            <source>LIN Emulation Frame Information</source>
            <translation>LINエミュレーション フレーム情報</translation>
        </message>
        <message>
            <source>Hex</source>
            <translation>16進</translation>
        </message>
        <message>
            <source>Decimal</source>
            <translation>10進</translation>
        </message>
        <message>
            <source>&amp;Update</source>
            <translation>更新(&amp;U)</translation>
        </message>
        <message>
            <source>&amp;Send ID</source>
            <translation>ID送信(&amp;S)</translation>
        </message>
    </context>
    <context>
        <name>CChannelInfo</name>
        <message>
            <source>Channel Information</source>
            <translation>チャンネル情報</translation>
        </message>
        <message>
            <source>Channel Id :</source>
            <translation>チャンネルID :</translation>
        </message>
        <message>
            <source>LDF File :</source>
            <translation>LDFファイル :</translation>
        </message>
        <message>
            <source>Path :</source>
            <translation>パス :</translation>
        </message>
        <message>
            <source>LIN Speed :</source>
            <translation>LIN速度 :</translation>
        </message>
    </context>
    <context>
        <name>CMasterInfo</name>
        <message>
            <source>Master Information</source>
            <translation>マスター情報</translation>
        </message>
        <message>
            <source>Master Node :</source>
            <translation>マスターノード :</translation>
        </message>
        <message>
            <source>LIN Protocol Version :  </source>
            <translation>LINプロトコルバージョン :  </translation>
        </message>
        <message>
            <source>LIN Language Version :</source>
            <translation>LIN言語バージョン :</translation>
        </message>
        <message>
            <source>Select Schedule</source>
            <translation>スケジュールの選択</translation>
        </message>
    </context>
    <context>
        <name>CSlaveInfo</name>
        <message>
            <source>Slave Information</source>
            <translation>スレーブ情報</translation>
        </message>
        <message>
            <source>Slave Node :</source>
            <translation>スレーブノード :</translation>
        </message>
        <message>
            <source>NAD :</source>
            <translation>NAD :</translation>
        </message>
        <message>
            <source>LIN Protocol :</source>
            <translation>LINプロトコル :</translation>
        </message>
    </context>
    <context>
        <name>CFrameInfo</name>
        <message>
            <source>Frame Information</source>
            <translation>フレーム情報</translation>
        </message>
        <message>
            <source>Frame Id :</source>
            <translation>フレームID :</translation>
        </message>
        <message>
            <source>Frame Name :</source>
            <translation>フレーム名 :</translation>
        </message>
        <message>
            <source>Protected Id :</source>
            <translation>保護ID :</translation>
        </message>
        <message>
            <source>Frame Data Length :</source>
            <translation>フレームデータ長 :</translation>
        </message>
        <message>
            <source>Data Bytes:</source>
            <translation>データバイト:</translation>
        </message>
        <message>
            <source>Signal Information</source>
            <translation>信号情報</translation>
        </message>
        <message>
            <source>Signal Name</source>
            <translation>信号名</translation>
        </message>
        <message>
            <source>Type</source>
            <translation>タイプ</translation>
        </message>
        <message>
            <source>Data</source>
            <translation>データ</translation>
        </message>
        <message>
            <source>Lower Limit</source>
            <translation>下限</translation>
        </message>
        <message>
            <source>Upper Limit</source>
            <translation>上限</translation>
        </message>
        <message>
            <source>Resolution</source>
            <translation>分解能</translation>
        </message>
        <message>
            <source>Unit Descripiton</source>
            <translation>単位の説明</translation>
        </message>
    </context>
    <context>
        <name>CInitDiagOprnDlg</name>
        <message>
            <source>Sub Parameter</source>
            <translation>サブパラメータ</translation>
        </message>
        <message>
            <source>&amp;Send Tester Present</source>
            <translation>テスタープレゼントを送信する(&amp;S)</translation>
        </message>
    </context>
    <context>
        <name>CNoDiagSetup</name>
        <message>
            <source>&amp;Send Tester Present</source>
            <translation>テスタープレゼントを送信する(&amp;S)</translation>
        </message>
        <message>
            <source>NO ADDITIONAL FRAME SETUP REQUIRED</source>
            <translation>追加のフレーム設定は不要です</translation>
        </message>
    </context>
    <context>
        <name>CSecurityAccessDlg</name>
        <message>
            <source>&amp;Send Tester Present</source>
            <translation>テスタープレゼントを送信する(&amp;S)</translation>
        </message>
        <message>
            <source>Sub Parameter</source>
            <translation>サブパラメータ</translation>
        </message>
        <message>
            <source>Security Key</source>
            <translation>セキュリティキー</translation>
        </message>
    </context>
    <context>
        <name>CPrgmingModeDlg</name>
        <message>
            <source>&amp;Send Tester Present</source>
            <translation>テスタープレゼントを送信する(&amp;S)</translation>
        </message>
        <message>
            <source>Sub Parameter</source>
            <translation>サブパラメータ</translation>
        </message>
        <message>
            <source>Turn On Load Resistance</source>
            <translation>負荷抵抗をオンにする</translation>
        </message>
    </context>
    <context>
        <name>CRqstDownLdDlg</name>
        <message>
            <source>&amp;Send Tester Present</source>
            <translation>テスタープレゼントを送信する(&amp;S)</translation>
        </message>
        <message>
            <source>Data Format ID</source>
            <translation>データフォーマットID</translation>
        </message>
        <message>
            <source>Size of Memory Address [Hex]</source>
            <translation>メモリアドレスのサイズ [Hex]</translation>
        </message>
        <message>
            <source>Memory Address (Hex)</source>
            <translation>メモリアドレス (Hex)</translation>
        </message>
    </context>
    <context>
        <name>CTransDtDlg</name>
        <message>
            <source>&amp;Send Tester Present</source>
            <translation>テスタープレゼントを送信する(&amp;S)</translation>
        </message>
        <message>
            <source>Sub Parameter</source>
            <translation>サブパラメータ</translation>
        </message>
        <message>
            <source>Memory Address Size (Hex)</source>
            <translation>メモリアドレスサイズ (Hex)</translation>
        </message>
        <message>
            <source>Memory Address (Hex)</source>
            <translation>メモリアドレス (Hex)</translation>
        </message>
        <message>
            <source>Binary File</source>
            <translation>バイナリファイル</translation>
        </message>
    </context>
    <context>
        <name>CReadDataByParameterIdentifierDlg</name>
        <message>
            <source>&amp;Send Tester Present</source>
            <translation>テスタープレゼントを送信する(&amp;S)</translation>
        </message>
        <message>
            <source>Parameter Identifiers</source>
            <translation>パラメータ識別子</translation>
        </message>
    </context>
    <context>
        <name>CReadMemByAddrDlg</name>
        <message>
            <source>&amp;Send Tester Present</source>
            <translation>テスタープレゼントを送信する(&amp;S)</translation>
        </message>
        <message>
            <source>Size of Memory Address</source>
            <translation>メモリアドレスのサイズ</translation>
        </message>
        <message>
            <source>Memory Address (Hex)</source>
            <translation>メモリアドレス (Hex)</translation>
        </message>
        <message>
            <source>Memory Size (Dec)</source>
            <translation>メモリサイズ (Dec)</translation>
        </message>
    </context>
    <context>
        <name>CDeviceCtrlDlg</name>
        <message>
            <source>&amp;Send Tester Present</source>
            <translation>テスタープレゼントを送信する(&amp;S)</translation>
        </message>
        <message>
            <source>CPID Number</source>
            <translation>CPID番号</translation>
        </message>
        <message>
            <source>CPID Control Bytes</source>
            <translation>CPID制御バイト</translation>
        </message>
        <message>
            <source>Size</source>
            <translation>サイズ</translation>
        </message>
    </context>
    <context>
        <name>CReadDiagInfoDlg</name>
        <message>
            <source>&amp;Send Tester Present</source>
            <translation>テスタープレゼントを送信する(&amp;S)</translation>
        </message>
        <message>
            <source>Sub Parameter</source>
            <translation>サブパラメータ</translation>
        </message>
        <message>
            <source>DTC Status Mask in Hex</source>
            <translation>DTCステータスマスク (Hex)</translation>
        </message>
        <message>
            <source>Color Reference</source>
            <translation>色の凡例</translation>
        </message>
        <message>
            <source>DTC High Byte in Hex</source>
            <translation>DTC上位バイト (Hex)</translation>
        </message>
        <message>
            <source>DTC Low Byte in Hex</source>
            <translation>DTC下位バイト (Hex)</translation>
        </message>
        <message>
            <source>DTC Failure Type Byte in Hex</source>
            <translation>DTC故障タイプバイト (Hex)</translation>
        </message>
    </context>
    <context>
        <name>CISODiagSID8DLG</name>
        <message>
            <source>Launch Selected Request</source>
            <translation>選択した要求を開始</translation>
        </message>
        <message>
            <source>Step1 : Supported &amp;TIDS</source>
            <translation>ステップ1 : サポートされるTID(&amp;T)</translation>
        </message>
        <message>
            <source>Step2 : TID &amp;Values</source>
            <translation>ステップ2 : TID値(&amp;V)</translation>
        </message>
        <message>
            <source>S&amp;upported TIDs</source>
            <translation>サポートされるTID(&amp;U)</translation>
        </message>
        <message>
            <source>Se&amp;lected TIDs</source>
            <translation>選択したTID(&amp;L)</translation>
        </message>
        <message>
            <source>Select Supported TID:</source>
            <translation>サポートされるTIDを選択:</translation>
        </message>
        <message>
            <source>Data Record</source>
            <translation>データレコード</translation>
        </message>
        <message>
            <source>&amp;Send Tester Present</source>
            <translation>テスタープレゼントを送信(&amp;S)</translation>
        </message>
    </context>
    <context>
        <name>CISODiagSID9DLG</name>
        <message>
            <source>Launch Selected Request</source>
            <translation>選択した要求を開始</translation>
        </message>
        <message>
            <source>Step1 : Supported &amp;InfoTypes</source>
            <translation>ステップ1 : サポートされるInfoType(&amp;I)</translation>
        </message>
        <message>
            <source>Step2 : &amp;Info Types</source>
            <translation>ステップ2 : Info Type(&amp;I)</translation>
        </message>
        <message>
            <source>Select InfoTypes &amp;Range</source>
            <translation>InfoType範囲を選択(&amp;R)</translation>
        </message>
        <message>
            <source>Supported InfoTypes</source>
            <translation>サポートされるInfoType</translation>
        </message>
        <message>
            <source>Selected InfoTypes</source>
            <translation>選択したInfoType</translation>
        </message>
        <message>
            <source>&amp;Send Tester Present</source>
            <translation>テスタープレゼントを送信(&amp;S)</translation>
        </message>
        <message>
            <source>Supported Info Types</source>
            <translation>サポートされるInfo Type</translation>
        </message>
        <message>
            <source>Info Types Value</source>
            <translation>Info Type値</translation>
        </message>
    </context>
    <context>
        <name>CReadDtByIdDlg</name>
        <message>
            <source>&amp;Send Tester Present</source>
            <translation>テスタープレゼントを送信する(&amp;S)</translation>
        </message>
        <message>
            <source>Data Identifier</source>
            <translation>データ識別子</translation>
        </message>
        <message>
            <source>&amp;Configured</source>
            <translation>設定済み(&amp;C)</translation>
        </message>
        <message>
            <source>&amp;Experimental</source>
            <translation>実験用(&amp;E)</translation>
        </message>
        <message>
            <source>ID - Description</source>
            <translation>ID - 説明</translation>
        </message>
        <message>
            <source>ID</source>
            <translation>ID</translation>
        </message>
        <message>
            <source>Description</source>
            <translation>説明</translation>
        </message>
        <message>
            <source>Sa&amp;ve</source>
            <translation>保存(&amp;V)</translation>
        </message>
    </context>
    <context>
        <name>CReadFailRecDtDlg</name>
        <message>
            <source>&amp;Send Tester Present</source>
            <translation>テスタープレゼントを送信する(&amp;S)</translation>
        </message>
        <message>
            <source>Sub Parameter</source>
            <translation>サブパラメータ</translation>
        </message>
        <message>
            <source>Failure Record Number</source>
            <translation>故障記録番号</translation>
        </message>
        <message>
            <source>DTC High Byte</source>
            <translation>DTC上位バイト</translation>
        </message>
        <message>
            <source>DTC Low Byte</source>
            <translation>DTC下位バイト</translation>
        </message>
        <message>
            <source>DTC Failure Type Byte</source>
            <translation>DTC故障タイプバイト</translation>
        </message>
    </context>
    <context>
        <name>CWrtDtByIdDlg</name>
        <message>
            <source>&amp;Send Tester Present</source>
            <translation>テスタープレゼントを送信する(&amp;S)</translation>
        </message>
        <message>
            <source>Data Identifier</source>
            <translation>データ識別子</translation>
        </message>
        <message>
            <source>&amp;Configured</source>
            <translation>設定済み(&amp;C)</translation>
        </message>
        <message>
            <source>&amp;Experimental</source>
            <translation>実験用(&amp;E)</translation>
        </message>
        <message>
            <source>ID - Description</source>
            <translation>ID - 説明</translation>
        </message>
        <message>
            <source>ID</source>
            <translation>ID</translation>
        </message>
        <message>
            <source>Description</source>
            <translation>説明</translation>
        </message>
        <message>
            <source>&amp;Save</source>
            <translation>保存(&amp;S)</translation>
        </message>
        <message>
            <source>Data</source>
            <translation>データ</translation>
        </message>
        <message>
            <source>&amp;ASCII</source>
            <translation>ASCII(&amp;A)</translation>
        </message>
        <message>
            <source>&amp;HEX</source>
            <translation>16進(&amp;H)</translation>
        </message>
        <message>
            <source>&amp;BCD</source>
            <translation>BCD(&amp;B)</translation>
        </message>
        <message>
            <source>BINAR&amp;Y</source>
            <translation>2進(&amp;Y)</translation>
        </message>
    </context>
    <context>
        <name>CDynDefineMsgDlg</name>
        <message>
            <source>DPID ID</source>
            <translation>DPID ID</translation>
        </message>
        <message>
            <source>Size of PID Data</source>
            <translation>PIDデータのサイズ</translation>
        </message>
        <message>
            <source>PID Data</source>
            <translation>PIDデータ</translation>
        </message>
        <message>
            <source>&amp;Send Tester Present</source>
            <translation>テスタープレゼントを送信する(&amp;S)</translation>
        </message>
    </context>
    <context>
        <name>CDefinePIDByAddressDlg</name>
        <message>
            <source>Parameter Identifier</source>
            <translation>パラメータ識別子</translation>
        </message>
        <message>
            <source>Memory address byte count</source>
            <translation>メモリアドレスのバイト数</translation>
        </message>
        <message>
            <source>Memory Address (Hex)</source>
            <translation>メモリアドレス (Hex)</translation>
        </message>
        <message>
            <source>Memory Size</source>
            <translation>メモリサイズ</translation>
        </message>
        <message>
            <source>&amp;Send Tester Present</source>
            <translation>テスタープレゼントを送信する(&amp;S)</translation>
        </message>
    </context>
    <context>
        <name>CReadDtByPktIdDlg</name>
        <message>
            <source>DPIDs</source>
            <translation>DPID 一覧</translation>
        </message>
        <message>
            <source>Frame Acronym</source>
            <translation>フレーム略称</translation>
        </message>
        <message>
            <source>DPID</source>
            <translation>DPID</translation>
        </message>
        <message>
            <source>Selected</source>
            <translation>選択</translation>
        </message>
        <message>
            <source>Add/Edit &amp;DPIDs</source>
            <translation>DPIDの追加/編集(&amp;D)</translation>
        </message>
        <message>
            <source>&amp;Add/Edit Signals</source>
            <translation>信号の追加/編集(&amp;A)</translation>
        </message>
        <message>
            <source>Update Rate</source>
            <translation>更新レート</translation>
        </message>
        <message>
            <source>&amp;Send Tester Present</source>
            <translation>テスタープレゼントを送信する(&amp;S)</translation>
        </message>
    </context>
    <context>
        <name>CLaunchServicesView</name>
        <message>
            <source>List of Services</source>
            <translation>サービス一覧</translation>
        </message>
        <message>
            <source>La&amp;unch Service</source>
            <translation>サービス起動(&amp;U)</translation>
        </message>
    </context>
    <context>
        <name>CAddEditInt</name>
        <message>
            <source>The value %1 cannot be stored exactly: the database keeps the 53 leading bits of a value and zeros below them.</source>
            <translation>値 %1 は正確に保存できません: データベースは値の上位 53 ビットを保持し、それより下位はゼロになります。</translation>
        </message>
        <message>
            <source>&amp;Delete</source>
            <translation>削除(&amp;D)</translation>
        </message>
        <message>
            <source>&amp;Edit</source>
            <translation>編集(&amp;E)</translation>
        </message>
        <message>
            <source>&amp;Insert</source>
            <translation>挿入(&amp;I)</translation>
        </message>
        <message>
            <source>&amp;Save</source>
            <translation>保存(&amp;S)</translation>
        </message>
        <message>
            <source>Value</source>
            <translation>値</translation>
        </message>
        <message>
            <source>Interpretation</source>
            <translation>解釈</translation>
        </message>
        <message>
            <source>Add/Edit Interpretations</source>
            <translation>解釈の追加/編集</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
    </context>
    <context>
        <name>MergeDatabaseThreadProc</name>
        <message>
            <source>No frame of the selected databases could be merged. The target database is not changed.</source>
            <translation>選択したデータベースのフレームを結合できませんでした。対象データベースは変更されていません。</translation>
        </message>
    </context>
    <context>
        <name>CDbMergeEngine</name>
        <message>
            <source>These signals of %1 are not merged: %2</source>
            <translation>%1 の次の信号は結合されません: %2</translation>
        </message>
        <message>
            <source>an earlier frame of its protocol has its identifier or name</source>
            <translation>同じプロトコルの前のフレームが同じ識別子または名前を持っています</translation>
        </message>
        <message>
            <source>its identifier is not a number</source>
            <translation>識別子が数値ではありません</translation>
        </message>
        <message>
            <source>its stored %1 is no whole number of its field</source>
            <translation>格納された %1 がフィールドの範囲内の整数ではありません</translation>
        </message>
        <message>
            <source>without a name</source>
            <translation>名前なし</translation>
        </message>
        <message>
            <source>its protocol has no frame list</source>
            <translation>そのプロトコルにはフレームリストがありません</translation>
        </message>
        <message>
            <source>a frame needs a name</source>
            <translation>フレームには名前が必要です</translation>
        </message>
        <message>
            <source>These frames are not merged:</source>
            <translation>次のフレームは結合されません:</translation>
        </message>
        <message>
            <source>Frame Id %1 %2 of protocol %3 in %4: %5</source>
            <translation>フレームID %1 %2 (プロトコル %3、%4): %5</translation>
        </message>
    </context>
    <context>
        <name>CloneTree</name>
        <message>
            <source>The entries of frame %1 lead back to themselves.</source>
            <translation>フレーム %1 のエントリは自分自身に戻ります。</translation>
        </message>
    </context>
    <context>
        <name>LogOpenFailure</name>
        <message>
            <source>Could not open the selected log file %1: the file is read-only.</source>
            <translation>選択したログファイル %1 を開けませんでした: ファイルは読み取り専用です。</translation>
        </message>
        <message>
            <source>Could not open the selected log file %1: its folder %2 is read-only.</source>
            <translation>選択したログファイル %1 を開けませんでした: フォルダ %2 は読み取り専用です。</translation>
        </message>
    </context>
    <context>
        <name>CAddEditEId</name>
        <message>
            <source>&amp;Add</source>
            <translation>追加(&amp;A)</translation>
        </message>
        <message>
            <source>&amp;Delete</source>
            <translation>削除(&amp;D)</translation>
        </message>
        <message>
            <source>&amp;Edit</source>
            <translation>編集(&amp;E)</translation>
        </message>
        <message>
            <source>&amp;Save</source>
            <translation>保存(&amp;S)</translation>
        </message>
        <message>
            <source>Description</source>
            <translation>説明</translation>
        </message>
        <message>
            <source>Frame Id</source>
            <translation>フレーム ID</translation>
        </message>
        <message>
            <source>Protocol</source>
            <translation>プロトコル</translation>
        </message>
        <message>
            <source>Add/Edit Embedded Id</source>
            <translation>埋め込みIDの追加/編集</translation>
        </message>
        <message>
            <source>Hex</source>
            <translation>16進</translation>
        </message>
    </context>
    <context>
        <name>CAddEditFrmAcrnDiagSetup</name>
        <message>
            <source>Description</source>
            <translation>説明</translation>
        </message>
        <message>
            <source>Frame Id</source>
            <translation>フレーム ID</translation>
        </message>
        <message>
            <source>Add / Edit Functional Id</source>
            <translation>ファンクショナルIDの追加 / 編集</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>Add / Edit Functional Frame</source>
            <translation>ファンクショナルフレームの追加 / 編集</translation>
        </message>
        <message>
            <source>Add / Edit Physical Id</source>
            <translation>物理IDの追加 / 編集</translation>
        </message>
        <message>
            <source>Add USDT Frame</source>
            <translation>USDTフレームの追加</translation>
        </message>
        <message>
            <source>Add UUDT Frame</source>
            <translation>UUDTフレームの追加</translation>
        </message>
        <message>
            <source>Edit USDT Frame</source>
            <translation>USDTフレームの編集</translation>
        </message>
        <message>
            <source>Edit UUDT Frame</source>
            <translation>UUDTフレームの編集</translation>
        </message>
        <message>
            <source>Frame Description already exists</source>
            <translation>フレームの説明は既に存在します</translation>
        </message>
        <message>
            <source>Frame Description cannot be blank</source>
            <translation>フレームの説明は空にできません</translation>
        </message>
        <message>
            <source>Frame ID cannot be blank. Enter the Frame ID</source>
            <translation>フレームIDは空にできません。フレームIDを入力してください</translation>
        </message>
        <message>
            <source>Frame Id already exists</source>
            <translation>フレームIDは既に存在します</translation>
        </message>
        <message>
            <source>Invalid Frame Description. 
Only the following valid characters are allowed such as A-Z, a-z, ' ', 0-9, '_'.</source>
            <translation>フレームの説明が無効です。 
使用できる文字は A-Z, a-z, ' ', 0-9, '_' のみです。</translation>
        </message>
    </context>
    <context>
        <name>CAddParamDlg</name>
        <message>
            <source>Comment</source>
            <translation>コメント</translation>
        </message>
        <message>
            <source>Signal Acronym</source>
            <translation>信号略称</translation>
        </message>
        <message>
            <source>Signal Name</source>
            <translation>信号名</translation>
        </message>
        <message>
            <source>Start Bit</source>
            <translation>開始ビット</translation>
        </message>
        <message>
            <source>Start Byte</source>
            <translation>開始バイト</translation>
        </message>
        <message>
            <source>Use Embedded Id</source>
            <translation>埋め込みIDを使用</translation>
        </message>
        <message>
            <source>Add Signal</source>
            <translation>信号の追加</translation>
        </message>
        <message>
            <source>Data Type Description</source>
            <translation>データ型の説明</translation>
        </message>
        <message>
            <source>Length of signal (bits)</source>
            <translation>信号の長さ (ビット)</translation>
        </message>
    </context>
    <context>
        <name>CISO29BitAdvancedConfig</name>
        <message>
            <source>Computed ID</source>
            <translation>計算された ID</translation>
        </message>
        <message>
            <source>Destination Address</source>
            <translation>宛先アドレス</translation>
        </message>
        <message>
            <source>Priority</source>
            <translation>優先度</translation>
        </message>
        <message>
            <source>Source Address</source>
            <translation>送信元アドレス</translation>
        </message>
        <message>
            <source>Advanced Configuration 29 Bit Identifier Viewer</source>
            <translation>詳細構成 29ビット識別子ビューア</translation>
        </message>
        <message>
            <source>Diagnostic Type</source>
            <translation>診断の種類</translation>
        </message>
        <message>
            <source>Enhanced</source>
            <translation>拡張</translation>
        </message>
        <message>
            <source>ID Settings</source>
            <translation>ID設定</translation>
        </message>
        <message>
            <source>Legislated</source>
            <translation>法規</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>Advanced Configuration J1850 Identifier Viewer</source>
            <translation>詳細設定 J1850識別子ビューア</translation>
        </message>
        <message>
            <source>Destination Address cannot be empty</source>
            <translation>宛先アドレスは空にできません</translation>
        </message>
        <message>
            <source>Destination Address cannot be less than 0 and greater that 7FF</source>
            <translation>宛先アドレスは0から7FFの間にしてください</translation>
        </message>
        <message>
            <source>Priority cannot be empty</source>
            <translation>優先度は空にできません</translation>
        </message>
        <message>
            <source>Priority cannot be less than 0 and greater that 7</source>
            <translation>優先度は0から7の間にしてください</translation>
        </message>
        <message>
            <source>Source Address cannot be empty</source>
            <translation>送信元アドレスは空にできません</translation>
        </message>
        <message>
            <source>Source Address cannot be less than 0 and greater that 7FF</source>
            <translation>送信元アドレスは0から7FFの間にしてください</translation>
        </message>
    </context>
    <context>
        <name>CLinEmulationConf</name>
        <message>
            <source>Cancel</source>
            <translation>キャンセル</translation>
        </message>
        <message>
            <source>Channel</source>
            <translation>チャネル</translation>
        </message>
        <message>
            <source>IP Address</source>
            <translation>IP アドレス</translation>
        </message>
        <message>
            <source>Yes</source>
            <translation>はい</translation>
        </message>
        <message>
            <source>Channel  Scan</source>
            <translation>チャネルスキャン</translation>
        </message>
        <message>
            <source>Emulate On Korvane</source>
            <translation>Korvaneでエミュレート</translation>
        </message>
        <message>
            <source>LIN Emulation Configuration</source>
            <translation>LINエミュレーション構成</translation>
        </message>
        <message>
            <source>Node         Name</source>
            <translation>ノード名</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>Scan</source>
            <translation>スキャン</translation>
        </message>
        <message>
            <source>NODE %1</source>
            <translation>ノード %1</translation>
        </message>
    </context>
    <context>
        <name>CSEDBit</name>
        <message>
            <source>&amp;Delete</source>
            <translation>削除(&amp;D)</translation>
        </message>
        <message>
            <source>&amp;Edit</source>
            <translation>編集(&amp;E)</translation>
        </message>
        <message>
            <source>&amp;Insert</source>
            <translation>挿入(&amp;I)</translation>
        </message>
        <message>
            <source>Edit: BMP</source>
            <translation>編集: BMP</translation>
        </message>
        <message>
            <source>Enumerated Signal List</source>
            <translation>列挙信号のリスト</translation>
        </message>
    </context>
    <context>
        <name>CScaledEditor</name>
        <message>
            <source>Default Value</source>
            <translation>既定値</translation>
        </message>
        <message>
            <source>Lower Limit</source>
            <translation>下限</translation>
        </message>
        <message>
            <source>Resolution</source>
            <translation>分解能</translation>
        </message>
        <message>
            <source>Signed Flag</source>
            <translation>符号フラグ</translation>
        </message>
        <message>
            <source>Unit Description</source>
            <translation>単位の説明</translation>
        </message>
        <message>
            <source>Upper Limit</source>
            <translation>上限</translation>
        </message>
        <message>
            <source>Offset</source>
            <translation>オフセット</translation>
        </message>
        <message>
            <source>Scaled Data Type Signal</source>
            <translation>スケーリングデータ型の信号</translation>
        </message>
    </context>
    <context>
        <name>CSinglePec</name>
        <message>
            <source>Unit Description</source>
            <translation>単位の説明</translation>
        </message>
        <message>
            <source>Edit: SFP</source>
            <translation>編集: SFP</translation>
        </message>
        <message>
            <source>Single Precision Floating Point</source>
            <translation>単精度浮動小数点</translation>
        </message>
    </context>
    <context>
        <name>CStateEncodedEditor</name>
        <message>
            <source>&amp;Add/Edit Interpretations</source>
            <translation>解釈の追加/編集(&amp;A)</translation>
        </message>
    </context>
    <context>
        <name>CTypeEditorFrame</name>
        <message>
            <source>&amp;Save</source>
            <translation>保存(&amp;S)</translation>
        </message>
        <message>
            <source>Comment</source>
            <translation>コメント</translation>
        </message>
        <message>
            <source>Signal Acronym</source>
            <translation>信号略称</translation>
        </message>
        <message>
            <source>Signal Name</source>
            <translation>信号名</translation>
        </message>
        <message>
            <source>Start Bit</source>
            <translation>開始ビット</translation>
        </message>
        <message>
            <source>Start Byte</source>
            <translation>開始バイト</translation>
        </message>
        <message>
            <source>Length of signal (bits)</source>
            <translation>信号の長さ (ビット)</translation>
        </message>
        <message>
            <source>Data Type Description</source>
            <translation>データ型の説明</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
    </context>
    <context>
        <name>CinsMsg</name>
        <message>
            <source>&amp;Save</source>
            <translation>保存(&amp;S)</translation>
        </message>
        <message>
            <source>Acronym</source>
            <translation>略称</translation>
        </message>
        <message>
            <source>Comment</source>
            <translation>コメント</translation>
        </message>
        <message>
            <source>Data Count</source>
            <translation>データ数</translation>
        </message>
        <message>
            <source>Frame Name</source>
            <translation>フレーム名</translation>
        </message>
        <message>
            <source>ID - Field</source>
            <translation>ID - フィールド</translation>
        </message>
        <message>
            <source>Protocol</source>
            <translation>プロトコル</translation>
        </message>
        <message>
            <source>&amp;Add/Edit Embedded Id</source>
            <translation>埋め込みIDの追加/編集(&amp;A)</translation>
        </message>
        <message>
            <source>&amp;Remote Frame</source>
            <translation>リモートフレーム(&amp;R)</translation>
        </message>
        <message>
            <source>&amp;Uses Embedded Id</source>
            <translation>埋め込みIDを使用(&amp;U)</translation>
        </message>
        <message>
            <source>Ad&amp;vanced</source>
            <translation>詳細(&amp;V)</translation>
        </message>
        <message>
            <source>Add/&amp;Edit Signals</source>
            <translation>信号の追加/編集(&amp;E)</translation>
        </message>
        <message>
            <source>Bytes</source>
            <translation>バイト</translation>
        </message>
        <message>
            <source>Frame ID ( in Hex )</source>
            <translation>フレームID (16進)</translation>
        </message>
        <message>
            <source>If transmit periodically default Transmission Rate ( 0 - 30 sec)</source>
            <translation>周期送信時の既定の送信レート (0 - 30 秒)</translation>
        </message>
        <message>
            <source>Insert Frame</source>
            <translation>フレームの挿入</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>mSecs</source>
            <translation>ミリ秒</translation>
        </message>
        <message>
            <source>Add/Edit DPIDs</source>
            <translation>DPIDの追加/編集</translation>
        </message>
        <message>
            <source>Please enter no more than 44 characters.</source>
            <translation>44文字以内で入力してください。</translation>
        </message>
    </context>
    <context>
        <name>QPlatformTheme</name>
        <message>
            <source>Cancel</source>
            <translation>キャンセル</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>&amp;Yes</source>
            <translation>はい(&amp;Y)</translation>
        </message>
        <message>
            <source>&amp;No</source>
            <translation>いいえ(&amp;N)</translation>
        </message>
        <message>
            <source>Apply</source>
            <translation>適用</translation>
        </message>
        <message>
            <source>Close</source>
            <translation>閉じる</translation>
        </message>
        <message>
            <source>Save</source>
            <translation>保存</translation>
        </message>
        <message>
            <source>Help</source>
            <translation>ヘルプ</translation>
        </message>
    </context>
    <context>
        <name>CDataViewConfigDlg</name>
        <message>
            <source>Color</source>
            <translation>色</translation>
        </message>
        <message>
            <source>Configure Data View</source>
            <translation>データビューの構成</translation>
        </message>
        <message>
            <source>Data Type</source>
            <translation>データ型</translation>
        </message>
        <message>
            <source>Hex</source>
            <translation>16進</translation>
        </message>
        <message>
            <source>Time</source>
            <translation>時間</translation>
        </message>
        <message>
            <source>Byte</source>
            <translation>バイト</translation>
        </message>
        <message>
            <source>Data Byte Value Change with respect to Control Limits</source>
            <translation>管理限界に対するデータバイト値の変化</translation>
        </message>
        <message>
            <source>Data Byte Value Change with respect to Time</source>
            <translation>時間に対するデータバイト値の変化</translation>
        </message>
        <message>
            <source>Dec</source>
            <translation>10進</translation>
        </message>
        <message>
            <source>ms</source>
            <translation>ms</translation>
        </message>
        <message>
            <source>sec</source>
            <translation>秒</translation>
        </message>
        <message>
            <source>Fast</source>
            <translation>高速</translation>
        </message>
        <message>
            <source>Lower Range</source>
            <translation>下位範囲</translation>
        </message>
        <message>
            <source>Medium</source>
            <translation>中速</translation>
        </message>
        <message>
            <source>Middle-Lower Range</source>
            <translation>中下位範囲</translation>
        </message>
        <message>
            <source>Middle-Upper Range</source>
            <translation>中上位範囲</translation>
        </message>
        <message>
            <source>Slow</source>
            <translation>低速</translation>
        </message>
        <message>
            <source>Upper Range</source>
            <translation>上位範囲</translation>
        </message>
    </context>
    <context>
        <name>CFindFrame</name>
        <message>
            <source>&amp;Advanced</source>
            <translation>詳細(&amp;A)</translation>
        </message>
        <message>
            <source>&amp;Bit Level</source>
            <translation>ビット単位(&amp;B)</translation>
        </message>
        <message>
            <source>&amp;Dec</source>
            <translation>10 進(&amp;D)</translation>
        </message>
        <message>
            <source>&amp;Hex</source>
            <translation>16 進(&amp;H)</translation>
        </message>
        <message>
            <source>&amp;Nibble Level</source>
            <translation>ニブル単位(&amp;N)</translation>
        </message>
        <message>
            <source>Base Type</source>
            <translation>基数</translation>
        </message>
        <message>
            <source>C&amp;lear Fields</source>
            <translation>フィールドのクリア(&amp;L)</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>キャンセル</translation>
        </message>
        <message>
            <source>Channel</source>
            <translation>チャネル</translation>
        </message>
        <message>
            <source>Color Reference</source>
            <translation>色の凡例</translation>
        </message>
        <message>
            <source>Don&apos;t Care</source>
            <translation>不問</translation>
        </message>
        <message>
            <source>Find Frame</source>
            <translation>フレームの検索</translation>
        </message>
        <message>
            <source>Frame ID</source>
            <translation>フレーム ID</translation>
        </message>
        <message>
            <source>Protocol</source>
            <translation>プロトコル</translation>
        </message>
        <message>
            <source>&amp;Find Next</source>
            <translation>次を検索(&amp;F)</translation>
        </message>
        <message>
            <source>Byte %1</source>
            <translation>バイト %1</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>Selection </source>
            <translation>選択</translation>
        </message>
        <message>
            <source>Any</source>
            <translation>任意</translation>
        </message>
    </context>
    <context>
        <name>CIsoSetupPage</name>
        <message>
            <source>&amp;ASCII</source>
            <translation>ASCII(&amp;A)</translation>
        </message>
        <message>
            <source>&amp;BCD</source>
            <translation>BCD(&amp;B)</translation>
        </message>
        <message>
            <source>&amp;HEX</source>
            <translation>16進(&amp;H)</translation>
        </message>
        <message>
            <source>&amp;Send Tester Present</source>
            <translation>テスタープレゼントを送信する(&amp;S)</translation>
        </message>
        <message>
            <source>BINAR&amp;Y</source>
            <translation>2進(&amp;Y)</translation>
        </message>
        <message>
            <source>Data Record</source>
            <translation>データレコード</translation>
        </message>
        <message>
            <source>Memory Size</source>
            <translation>メモリサイズ</translation>
        </message>
        <message>
            <source>Description</source>
            <translation>説明</translation>
        </message>
        <message>
            <source>Value</source>
            <translation>値</translation>
        </message>
        <message>
            <source>&amp;Add</source>
            <translation>追加(&amp;A)</translation>
        </message>
        <message>
            <source>&amp;Delete</source>
            <translation>削除(&amp;D)</translation>
        </message>
        <message>
            <source>&amp;Response Required</source>
            <translation>応答が必要(&amp;R)</translation>
        </message>
        <message>
            <source>Response Required</source>
            <translation>応答が必要</translation>
        </message>
        <message>
            <source>&amp;Control Option Record</source>
            <translation>制御オプションレコード(&amp;C)</translation>
        </message>
        <message>
            <source>&amp;DTC Setting Control Option Record in Hex</source>
            <translation>DTC設定制御オプションレコード (16進)(&amp;D)</translation>
        </message>
        <message>
            <source>&amp;DTC Setting Type</source>
            <translation>DTC設定タイプ(&amp;D)</translation>
        </message>
        <message>
            <source>&amp;Data</source>
            <translation>データ(&amp;D)</translation>
        </message>
        <message>
            <source>&amp;Diagnostic Session Type</source>
            <translation>診断セッションタイプ(&amp;D)</translation>
        </message>
        <message>
            <source>&amp;Dynamically Defined Data Identifier</source>
            <translation>動的定義データ識別子(&amp;D)</translation>
        </message>
        <message>
            <source>&amp;High Byte</source>
            <translation>上位バイト(&amp;H)</translation>
        </message>
        <message>
            <source>&amp;Input Output Identifier</source>
            <translation>入出力識別子(&amp;I)</translation>
        </message>
        <message>
            <source>&amp;Length of Memory Size</source>
            <translation>メモリサイズの長さ(&amp;L)</translation>
        </message>
        <message>
            <source>&amp;Low Byte</source>
            <translation>下位バイト(&amp;L)</translation>
        </message>
        <message>
            <source>&amp;Memory Address</source>
            <translation>メモリアドレス(&amp;M)</translation>
        </message>
        <message>
            <source>&amp;Middle Byte</source>
            <translation>中位バイト(&amp;M)</translation>
        </message>
        <message>
            <source>&amp;Record Data Identifier</source>
            <translation>レコードデータ識別子(&amp;R)</translation>
        </message>
        <message>
            <source>&amp;Routine Control Type</source>
            <translation>ルーチン制御タイプ(&amp;R)</translation>
        </message>
        <message>
            <source>&amp;Sub-Function</source>
            <translation>サブファンクション(&amp;S)</translation>
        </message>
        <message>
            <source>&amp;Transfer Request Parameter Record</source>
            <translation>転送要求パラメータレコード(&amp;T)</translation>
        </message>
        <message>
            <source>Access Mode</source>
            <translation>アクセスモード</translation>
        </message>
        <message>
            <source>Address And Length Format Identifier</source>
            <translation>アドレスと長さの形式識別子</translation>
        </message>
        <message>
            <source>Baudrate Identifer</source>
            <translation>ボーレート識別子</translation>
        </message>
        <message>
            <source>Block Sequence Counter</source>
            <translation>ブロックシーケンスカウンタ</translation>
        </message>
        <message>
            <source>Co&amp;mmunication Type</source>
            <translation>通信タイプ(&amp;M)</translation>
        </message>
        <message>
            <source>Control Enable &amp;Mask Record</source>
            <translation>制御有効マスクレコード(&amp;M)</translation>
        </message>
        <message>
            <source>Control Enable Mask</source>
            <translation>制御有効マスク</translation>
        </message>
        <message>
            <source>Control Option</source>
            <translation>制御オプション</translation>
        </message>
        <message>
            <source>Control Type</source>
            <translation>制御タイプ</translation>
        </message>
        <message>
            <source>Event Type</source>
            <translation>イベントタイプ</translation>
        </message>
        <message>
            <source>Event Type Record</source>
            <translation>イベントタイプレコード</translation>
        </message>
        <message>
            <source>Event Window Time</source>
            <translation>イベントウィンドウ時間</translation>
        </message>
        <message>
            <source>Group of DTC in Hex</source>
            <translation>DTCグループ (16進)</translation>
        </message>
        <message>
            <source>High Byte</source>
            <translation>上位バイト</translation>
        </message>
        <message>
            <source>Input Output ID</source>
            <translation>入出力ID</translation>
        </message>
        <message>
            <source>Length of &amp;Memory Address</source>
            <translation>メモリアドレスの長さ(&amp;M)</translation>
        </message>
        <message>
            <source>Length of Memory Address</source>
            <translation>メモリアドレスの長さ</translation>
        </message>
        <message>
            <source>Length of Memory Size</source>
            <translation>メモリサイズの長さ</translation>
        </message>
        <message>
            <source>Link Baudrate Record</source>
            <translation>リンクボーレートレコード</translation>
        </message>
        <message>
            <source>Link Control Type</source>
            <translation>リンク制御タイプ</translation>
        </message>
        <message>
            <source>Low Byte</source>
            <translation>下位バイト</translation>
        </message>
        <message>
            <source>Memory Address</source>
            <translation>メモリアドレス</translation>
        </message>
        <message>
            <source>Memory Si&amp;ze</source>
            <translation>メモリサイズ(&amp;Z)</translation>
        </message>
        <message>
            <source>Middle Byte</source>
            <translation>中位バイト</translation>
        </message>
        <message>
            <source>Node Identification Number</source>
            <translation>ノード識別番号</translation>
        </message>
        <message>
            <source>Option Record</source>
            <translation>オプションレコード</translation>
        </message>
        <message>
            <source>Parameter (Bit 5 - 0 Definition)</source>
            <translation>パラメータ (ビット 5 - 0 の定義)</translation>
        </message>
        <message>
            <source>Parameter%1</source>
            <translation>パラメータ%1</translation>
        </message>
        <message>
            <source>Periodic Record Data Identifier</source>
            <translation>周期レコードデータ識別子</translation>
        </message>
        <message>
            <source>Position</source>
            <translation>位置</translation>
        </message>
        <message>
            <source>Record Common Identifier Value in Hex</source>
            <translation>レコード共通識別子の値 (16進)</translation>
        </message>
        <message>
            <source>Responce Type</source>
            <translation>応答タイプ</translation>
        </message>
        <message>
            <source>Routine Identifier</source>
            <translation>ルーチン識別子</translation>
        </message>
        <message>
            <source>Security &amp;Data Request Record in Hex</source>
            <translation>セキュリティデータ要求レコード (16進)(&amp;D)</translation>
        </message>
        <message>
            <source>Service To Respond To Record</source>
            <translation>応答するサービスのレコード</translation>
        </message>
        <message>
            <source>Source Data</source>
            <translation>ソースデータ</translation>
        </message>
        <message>
            <source>Source Data Id</source>
            <translation>ソースデータID</translation>
        </message>
        <message>
            <source>Storage Type (Bit 6 Definition)</source>
            <translation>格納タイプ (ビット 6 の定義)</translation>
        </message>
        <message>
            <source>Sub &amp;Function</source>
            <translation>サブ ファンクション(&amp;F)</translation>
        </message>
        <message>
            <source>Sub-&amp;Function</source>
            <translation>サブ機能(&amp;F)</translation>
        </message>
        <message>
            <source>Timing Parameter Access Type</source>
            <translation>タイミングパラメータアクセスタイプ</translation>
        </message>
        <message>
            <source>Timing Parameter Request Record</source>
            <translation>タイミングパラメータ要求レコード</translation>
        </message>
        <message>
            <source>Transfer Request Parameter Record</source>
            <translation>転送要求パラメータレコード</translation>
        </message>
        <message>
            <source>Transmission Mode</source>
            <translation>送信モード</translation>
        </message>
        <message>
            <source>Type&amp;1</source>
            <translation>タイプ1(&amp;1)</translation>
        </message>
        <message>
            <source>Type&amp;2</source>
            <translation>タイプ2(&amp;2)</translation>
        </message>
        <message>
            <source>&amp;Data Format Identifier</source>
            <translation>データ形式識別子(&amp;D)</translation>
        </message>
    </context>
    <context>
        <name>CVXKorvane</name>
        <message>
            <source>Frame Responder: %1 delayed answers are pending; further answers are dropped until one is sent.</source>
            <translation>フレームレスポンダー: 遅延応答が %1 件保留中です。いずれかが送信されるまで、以降の応答は破棄されます。</translation>
        </message>
    </context>
    <context>
        <name>StoredRowsLeftOut</name>
        <message>
            <source>These rows of %1 are not read: a stored number is no whole number of its field: %2</source>
            <translation>%1 のこれらの行は読み込まれません。格納された数値がフィールドの範囲内の整数ではありません: %2</translation>
        </message>
    </context>
    <context>
        <name>MultiplexorPlaces</name>
        <message>
            <source>The pages of these frames of %1 are shown as not placed: where the frame carries its page cannot be told: %2</source>
            <translation>%1 のこれらのフレームのページは未配置として表示されます。フレームがページを持つ位置を特定できません: %2</translation>
        </message>
    </context>
    <context>
        <name>CUcsCommandDialog</name>
        <message>
            <source>The label cannot hold a line end: the saved script could not read it back.</source>
            <translation>ラベルに改行を含めることはできません。保存したスクリプトが読み戻せません。</translation>
        </message>
        <message>
            <source>Count</source>
            <translation>回数</translation>
        </message>
        <message>
            <source>Define symbolic JUMP 
name for current line</source>
            <translation>現在の行のシンボリック
JUMP名を定義</translation>
        </message>
        <message>
            <source>Enter comments upto 50 maximum characters</source>
            <translation>コメントを入力 (最大50文字)</translation>
        </message>
        <message>
            <source>Enter symbolic JUMP 
name for JUMP statement</source>
            <translation>JUMP文のシンボリック
JUMP名を入力</translation>
        </message>
        <message>
            <source>Interval (1ms to 30000ms)</source>
            <translation>間隔 (1ms～30000ms)</translation>
        </message>
        <message>
            <source>Interval in 1ms to 30000ms</source>
            <translation>間隔 1ms～30000ms</translation>
        </message>
        <message>
            <source>Jump to</source>
            <translation>ジャンプ先</translation>
        </message>
        <message>
            <source>Name of current line</source>
            <translation>現在の行の名前</translation>
        </message>
        <message>
            <source>Symbolic current line label for End Command</source>
            <translation>End コマンドの行のシンボリックラベル</translation>
        </message>
        <message>
            <source>TFT Line #, Frame Name (ID) </source>
            <translation>TFT行番号、フレーム名 (ID)</translation>
        </message>
        <message>
            <source>UCS: Comment/Insert a Blank Line</source>
            <translation>UCS: コメント/空行の挿入</translation>
        </message>
        <message>
            <source>UCS: End Command</source>
            <translation>UCS: End コマンド</translation>
        </message>
        <message>
            <source>UCS: Jump</source>
            <translation>UCS: ジャンプ</translation>
        </message>
        <message>
            <source>UCS: Output</source>
            <translation>UCS: 出力</translation>
        </message>
        <message>
            <source>UCS: Wait</source>
            <translation>UCS: 待機</translation>
        </message>
        <message>
            <source>Enter symbolic JUMP 
name for JUMP statement  Jump to</source>
            <translation>JUMP文のシンボリック
JUMP名を入力  ジャンプ先</translation>
        </message>
    </context>
    <context>
        <name>CUcsCommandDialog</name>
        <message>
            <source>The label &quot;%1&quot; cannot hold &quot;%2&quot;: the saved script could not read it back.</source>
            <translation>ラベル &quot;%1&quot; に &quot;%2&quot; を含めることはできません。保存したスクリプトが読み戻せません。</translation>
        </message>
    </context>
    <context>
        <name>CUcsCommandDialog</name>
        <message>
            <source>The comment cannot hold &quot;%1&quot;: the saved script could not read it back.</source>
            <translation>コメントに &quot;%1&quot; を含めることはできません。保存したスクリプトが読み戻せません。</translation>
        </message>
    </context>
    <context>
        <name>CXMLSaveLoad</name>
        <message>
            <source>The element %1 has the %2 &quot;%3&quot;: it must be a whole number from 0 to %4.</source>
            <translation>要素 %1 の %2 &quot;%3&quot; は 0 から %4 までの整数でなければなりません。</translation>
        </message>
    </context>
    <context>
        <name>CASCII</name>
        <message>
            <source>Edit: ASC</source>
            <translation>編集: ASC</translation>
        </message>
    </context>
    <context>
        <name>CBCD</name>
        <message>
            <source>Edit: BCD</source>
            <translation>編集: BCD</translation>
        </message>
    </context>
    <context>
        <name>CBOOLEAN</name>
        <message>
            <source>Edit: BLN</source>
            <translation>編集: BLN</translation>
        </message>
    </context>
    <context>
        <name>CSED</name>
        <message>
            <source>Edit: ENM</source>
            <translation>編集: ENM</translation>
        </message>
    </context>
    <context>
        <name>CScaleDlg</name>
        <message>
            <source>Edit: SNM</source>
            <translation>編集: SNM</translation>
        </message>
    </context>
    <context>
        <name>CUnmDlg</name>
        <message>
            <source>Edit: UNM</source>
            <translation>編集: UNM</translation>
        </message>
    </context>
    <context>
        <name>LDFErrorLog</name>
        <message>
            <source>Enable Log File</source>
            <translation>ログファイルを有効にする</translation>
        </message>
        <message>
            <source>LDF Error Log</source>
            <translation>LDFエラーログ</translation>
        </message>
        <message>
            <source>LDF Error Log Path is not selected</source>
            <translation>LDFエラーログのパスが選択されていません</translation>
        </message>
    </context>
    <context>
        <name>CChnlMapper</name>
        <message>
            <source>Map Channels</source>
            <translation>チャネルの割り当て</translation>
        </message>
    </context>
    <context>
        <name>CColorConfigDialog</name>
        <message>
            <source>Normal Frame</source>
            <translation>通常フレーム</translation>
        </message>
        <message>
            <source>Normal Receive</source>
            <translation>通常受信</translation>
        </message>
        <message>
            <source>Normal Transmit</source>
            <translation>通常送信</translation>
        </message>
        <message>
            <source>Remote Frame</source>
            <translation>リモートフレーム</translation>
        </message>
        <message>
            <source>Remote Receive</source>
            <translation>リモート受信</translation>
        </message>
        <message>
            <source>Remote Transmit</source>
            <translation>リモート送信</translation>
        </message>
        <message>
            <source>Trigger Frame</source>
            <translation>トリガフレーム</translation>
        </message>
        <message>
            <source>Trigger Receive</source>
            <translation>トリガ受信</translation>
        </message>
        <message>
            <source>TriggerTransmit</source>
            <translation>トリガ送信</translation>
        </message>
        <message>
            <source>Wakeup Frame</source>
            <translation>ウェイクアップフレーム</translation>
        </message>
        <message>
            <source>Wakeup Receive</source>
            <translation>ウェイクアップ受信</translation>
        </message>
        <message>
            <source>Wakeup Transmit</source>
            <translation>ウェイクアップ送信</translation>
        </message>
    </context>
    <context>
        <name>CCANConfig</name>
        <message>
            <source>&amp;TCP/IP Configuration</source>
            <translation>TCP/IP設定(&amp;T)</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>キャンセル</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>&amp;Advanced Configuration</source>
            <translation>詳細設定(&amp;A)</translation>
        </message>
        <message>
            <source>A&amp;dvanced Configuration</source>
            <translation>詳細設定(&amp;D)</translation>
        </message>
        <message>
            <source>Ad&amp;vanced Configuration</source>
            <translation>詳細設定(&amp;V)</translation>
        </message>
        <message>
            <source>Adva&amp;nced Configuration</source>
            <translation>詳細設定(&amp;N)</translation>
        </message>
        <message>
            <source>Advanc&amp;ed Configuration</source>
            <translation>詳細設定(&amp;E)</translation>
        </message>
        <message>
            <source>Advanced C&amp;onfiguration</source>
            <translation>詳細設定(&amp;O)</translation>
        </message>
    </context>
    <context>
        <name>CGraphFrame</name>
        <message>
            <source>&amp;View</source>
            <translation>表示(&amp;V)</translation>
        </message>
        <message>
            <source>Graph List</source>
            <translation>グラフ一覧</translation>
        </message>
    </context>
    <context>
        <name>CGraphPanel</name>
        <message>
            <source>&amp;Configure Graph</source>
            <translation>グラフの設定(&amp;C)</translation>
        </message>
        <message>
            <source>&amp;Grid</source>
            <translation>グリッド(&amp;G)</translation>
        </message>
        <message>
            <source>&amp;Point marks</source>
            <translation>点マーク(&amp;P)</translation>
        </message>
        <message>
            <source>&amp;Scatter graph</source>
            <translation>散布図(&amp;S)</translation>
        </message>
        <message>
            <source>&amp;Trace mouse coordinates</source>
            <translation>マウス座標の追跡(&amp;T)</translation>
        </message>
        <message>
            <source>Configure Graph</source>
            <translation>グラフの設定</translation>
        </message>
        <message>
            <source>Fit</source>
            <translation>合わせる</translation>
        </message>
        <message>
            <source>General</source>
            <translation>全般</translation>
        </message>
        <message>
            <source>Height</source>
            <translation>高さ</translation>
        </message>
        <message>
            <source>Page</source>
            <translation>ページ</translation>
        </message>
        <message>
            <source>Width</source>
            <translation>幅</translation>
        </message>
    </context>
    <context>
        <name>CGraphPropertyPage</name>
        <message>
            <source>Coordinates range</source>
            <translation>座標範囲</translation>
        </message>
        <message>
            <source>Grid</source>
            <translation>グリッド</translation>
        </message>
        <message>
            <source>Please enter a number.</source>
            <translation>数値を入力してください。</translation>
        </message>
        <message>
            <source>Point marks</source>
            <translation>点マーク</translation>
        </message>
        <message>
            <source>Trace Mouse coordinates</source>
            <translation>マウス座標の追跡</translation>
        </message>
        <message>
            <source>X max </source>
            <translation>X 最大 </translation>
        </message>
        <message>
            <source>X min</source>
            <translation>X 最小</translation>
        </message>
        <message>
            <source>Y max</source>
            <translation>Y 最大</translation>
        </message>
        <message>
            <source>Y min</source>
            <translation>Y 最小</translation>
        </message>
    </context>
    <context>
        <name>CGraphWnd</name>
        <message>
            <source>Graphs</source>
            <translation>グラフ</translation>
        </message>
    </context>
    <context>
        <name>CGraphicsPropertyPage</name>
        <message>
            <source>Color</source>
            <translation>色</translation>
        </message>
        <message>
            <source>Hide</source>
            <translation>非表示</translation>
        </message>
        <message>
            <source>Show</source>
            <translation>表示</translation>
        </message>
        <message>
            <source>Show all</source>
            <translation>すべて表示</translation>
        </message>
    </context>
    <context>
        <name>CPointListModel</name>
        <message>
            <source>X</source>
            <translation>X</translation>
        </message>
        <message>
            <source>Y</source>
            <translation>Y</translation>
        </message>
    </context>
    <context>
        <name>CPointViewBar</name>
        <message>
            <source>Properties</source>
            <translation>プロパティ</translation>
        </message>
    </context>
    <context>
        <name>CStatistics_Graph</name>
        <message>
            <source>&amp;Auto Scale</source>
            <translation>自動スケール(&amp;A)</translation>
        </message>
        <message>
            <source>&amp;Back</source>
            <translation>戻る(&amp;B)</translation>
        </message>
        <message>
            <source>&amp;Down</source>
            <translation>下へ(&amp;D)</translation>
        </message>
        <message>
            <source>&amp;Up</source>
            <translation>上へ(&amp;U)</translation>
        </message>
        <message>
            <source>&lt;==</source>
            <translation>&lt;==</translation>
        </message>
        <message>
            <source>==&gt;</source>
            <translation>==&gt;</translation>
        </message>
        <message>
            <source>ABL (%)</source>
            <translation>平均バス負荷 (%)</translation>
        </message>
        <message>
            <source>Average Bus Load</source>
            <translation>平均バス負荷</translation>
        </message>
        <message>
            <source>Sec</source>
            <translation>秒</translation>
        </message>
        <message>
            <source>Time</source>
            <translation>時間</translation>
        </message>
        <message>
            <source>Z--&amp;In</source>
            <translation>拡大(&amp;I)</translation>
        </message>
        <message>
            <source>Z--&amp;Out</source>
            <translation>縮小(&amp;O)</translation>
        </message>
    </context>
    <context>
        <name>CObdSetupPage</name>
        <message>
            <source>ALL</source>
            <translation>すべて</translation>
        </message>
    </context>
    <context>
        <name>ItemsLeftOutText</name>
        <message>
            <source>%1 frames, %2 signals and %3 value texts of the database were not converted; the messages before name each with why.</source>
            <translation>データベースの %1 個のフレーム、%2 個の信号、%3 個の値テキストは変換されませんでした。前のメッセージがそれぞれを理由とともに示しています。</translation>
        </message>
        <message>
            <source>%1 frames, %2 signals and %3 value texts of the sources were not merged; the messages before name each with why.</source>
            <translation>ソースの %1 個のフレーム、%2 個の信号、%3 個の値テキストは結合されませんでした。前のメッセージがそれぞれを理由とともに示しています。</translation>
        </message>
    </context>
</TS>
