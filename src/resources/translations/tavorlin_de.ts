<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
    <context>
        <name>CBuffComment</name>
        <message>
            <location filename="../../monitor/BuffComment.cpp" line="20" />
            <source>Add Comment</source>
            <translation>Kommentar hinzufügen</translation>
        </message>
    </context>
    <context>
        <name>CGlobalOptions</name>
        <message>
            <location filename="../../mainframe/GlobalOptions.cpp" line="216" />
            <source>Global Options</source>
            <translation>Globale Optionen</translation>
        </message>
        <message>
            <location filename="../../mainframe/GlobalOptions.cpp" line="217" />
            <source>Enable &amp;Filtering</source>
            <translation>&amp;Filter aktivieren</translation>
        </message>
        <message>
            <location filename="../../mainframe/GlobalOptions.cpp" line="218" />
            <source>Enable Frame &amp;Responder</source>
            <translation>Frame-&amp;Responder aktivieren</translation>
        </message>
        <message>
            <location filename="../../mainframe/GlobalOptions.cpp" line="219" />
            <source>Enable &amp;UCS</source>
            <translation>&amp;UCS aktivieren</translation>
        </message>
        <message>
            <location filename="../../mainframe/GlobalOptions.cpp" line="220" />
            <source>Enable &amp;Programming Block</source>
            <translation>&amp;Programmblock aktivieren</translation>
        </message>
        <message>
            <location filename="../../mainframe/GlobalOptions.cpp" line="221" />
            <source>Err&amp;or Reporting</source>
            <translation>&amp;Fehlermeldungen</translation>
        </message>
        <message>
            <location filename="../../mainframe/GlobalOptions.cpp" line="222" />
            <source>&amp;Header Detail</source>
            <translation>&amp;Header-Details</translation>
        </message>
        <message>
            <location filename="../../mainframe/GlobalOptions.cpp" line="223" />
            <source>Enable Warning Message</source>
            <translation>Warnmeldung aktivieren</translation>
        </message>
        <message>
            <location filename="../../mainframe/GlobalOptions.cpp" line="224" />
            <source>Statistics Update Interval  (Sec)</source>
            <translation>Aktualisierungsintervall der Statistik  (s)</translation>
        </message>
        <message>
            <location filename="../../mainframe/GlobalOptions.cpp" line="225" />
            <source>Diagnostics </source>
            <translation>Diagnose </translation>
        </message>
        <message>
            <location filename="../../mainframe/GlobalOptions.cpp" line="226" />
            <source>GMLAN &amp;Diagnostics</source>
            <translation>GMLAN-&amp;Diagnose</translation>
        </message>
        <message>
            <location filename="../../mainframe/GlobalOptions.cpp" line="227" />
            <source>UDS/Ford Diagnostics</source>
            <translation>UDS/Ford-Diagnose</translation>
        </message>
        <message>
            <location filename="../../mainframe/GlobalOptions.cpp" line="228" />
            <source>Tester Present</source>
            <translation>Tester Present</translation>
        </message>
        <message>
            <location filename="../../mainframe/GlobalOptions.cpp" line="229" />
            <source>Enable &amp;Tester Present</source>
            <translation>&amp;Tester Present aktivieren</translation>
        </message>
        <message>
            <location filename="../../mainframe/GlobalOptions.cpp" line="230" />
            <source>Global Padding</source>
            <translation>Globales Auffüllen</translation>
        </message>
        <message>
            <location filename="../../mainframe/GlobalOptions.cpp" />
            <source>None</source>
            <translation>Keine</translation>
        </message>
        <message>
            <location filename="../../mainframe/GlobalOptions.cpp" line="231" />
            <source>Default path for configuration files</source>
            <translation>Standardpfad für Konfigurationsdateien</translation>
        </message>
        <message>
            <location filename="../../mainframe/GlobalOptions.cpp" line="232" />
            <source>&amp;Configure Frame Color</source>
            <translation>Frame-Farben &amp;konfigurieren</translation>
        </message>
        <message>
            <location filename="../../mainframe/GlobalOptions.cpp" line="233" />
            <source>Database</source>
            <translation>Datenbank</translation>
        </message>
        <message>
            <location filename="../../mainframe/GlobalOptions.cpp" line="234" />
            <source>Auto jump to High Speed Mode</source>
            <translation>Automatisch in den High-Speed-Modus</translation>
        </message>
        <message>
            <location filename="../../mainframe/GlobalOptions.cpp" line="235" />
            <source>Auto 4 X Mode </source>
            <translation>Automatischer 4X-Modus </translation>
        </message>
        <message>
            <source>ms</source>
            <translation>ms</translation>
        </message>
        <message>
            <source>Motorola (forward)</source>
            <translation>Motorola (vorwärts)</translation>
        </message>
        <message>
            <source>Intel</source>
            <translation>Intel</translation>
        </message>
        <message>
            <source>Motorola (backward)</source>
            <translation>Motorola (rückwärts)</translation>
        </message>
    </context>
    <context>
        <name>CMainFrame</name>
        <message>
            <source>From Vector Database File (DBC)</source>
            <translation>Aus Vector-Datenbankdatei (DBC)</translation>
        </message>
        <message>
            <source>Statistics Graph</source>
            <translation>Statistikgrafik</translation>
        </message>
        <message>
            <source>&amp;Signal Monitor</source>
            <translation>Signal&amp;monitor</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="33" />
            <source>Start</source>
            <translation>Start</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="33" />
            <source>Switches to Online mode</source>
            <translation>Schaltet in den Online-Modus</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="34" />
            <source>Stop</source>
            <translation>Stopp</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="34" />
            <source>Switches to Offline mode</source>
            <translation>Schaltet in den Offline-Modus</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="36" />
            <location filename="../../mainframe/MainFrameMenus.cpp" line="106" />
            <location filename="../../mainframe/MainFrameMenus.cpp" line="213" />
            <source>Scrolling Monitor</source>
            <translation>Laufender Monitor</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="37" />
            <source>Display the Scrolling Monitor to view the incomming Frame in online mode</source>
            <translation>Zeigt den laufenden Monitor mit den eingehenden Frames im Online-Modus</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="38" />
            <source> Enable Lines in Scrolling Monitor</source>
            <translation> Linien im laufenden Monitor ein/aus</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="39" />
            <source>To enable or disable lines in scrolling monitor</source>
            <translation>Schaltet die Linien im laufenden Monitor ein oder aus</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="40" />
            <source> InPlace Monitor</source>
            <translation> Stehender Monitor</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="41" />
            <source>Display the InPlace Monitor to view the incomming Frame in online mode</source>
            <translation>Zeigt den stehenden Monitor mit den eingehenden Frames im Online-Modus</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="42" />
            <location filename="../../mainframe/MainFrameMenus.cpp" line="113" />
            <source>Signal Monitor</source>
            <translation>Signalmonitor</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="43" />
            <source>Displays the Signal Monitor to view the incomming Frames in online mode with corresponding Display Format</source>
            <translation>Zeigt den Signalmonitor mit den eingehenden Frames im Online-Modus im gewählten Anzeigeformat</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="44" />
            <location filename="../../mainframe/MainFrameMenus.cpp" line="114" />
            <source>Information View</source>
            <translation>Informationsansicht</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="44" />
            <source>Displays the current status</source>
            <translation>Zeigt den aktuellen Status</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="46" />
            <source> Filter Table</source>
            <translation> Filtertabelle</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="46" />
            <source>Sets the Filter Depending on the Frame ID or Frame Data</source>
            <translation>Setzt den Filter nach Frame-ID oder Frame-Daten</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="47" />
            <location filename="../../mainframe/MainFrameMenus.cpp" line="215" />
            <source>Enable/Disable Filter</source>
            <translation>Filter ein/aus</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="47" />
            <source>Enables or Disables Filter</source>
            <translation>Schaltet den Filter ein oder aus</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="49" />
            <source> Save Configuration</source>
            <translation> Konfiguration speichern</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="49" />
            <source>Save the Current Configuration into a file</source>
            <translation>Speichert die aktuelle Konfiguration in eine Datei</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="50" />
            <source>Load Configuration</source>
            <translation>Konfiguration laden</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="50" />
            <source>Loads the previously saved configuration</source>
            <translation>Lädt eine gespeicherte Konfiguration</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="52" />
            <source>Playback</source>
            <translation>Wiedergabe</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="52" />
            <source>Open playback window</source>
            <translation>Öffnet das Wiedergabefenster</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="53" />
            <location filename="../../mainframe/MainFrameMenus.cpp" line="117" />
            <source>Diagnostic View</source>
            <translation>Diagnoseansicht</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="53" />
            <source>Displays diagnostic View</source>
            <translation>Zeigt die Diagnoseansicht</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="54" />
            <source> Check Communication</source>
            <translation> Verbindung prüfen</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="54" />
            <source>Test Communication</source>
            <translation>Prüft die Verbindung</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="55" />
            <source> Clear Buffer</source>
            <translation> Puffer löschen</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="55" />
            <source>Clears the buffer </source>
            <translation>Löscht den Puffer</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="57" />
            <source>Frame Responder</source>
            <translation>Frame-Responder</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="57" />
            <source>Displays Frame Responder dialog</source>
            <translation>Zeigt den Dialog Frame-Responder</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="58" />
            <location filename="../../mainframe/MainFrameMenus.cpp" line="217" />
            <source>Enable/Disable Frame Responder</source>
            <translation>Frame-Responder ein/aus</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="58" />
            <source>Enables or disables frame responder</source>
            <translation>Schaltet den Frame-Responder ein oder aus</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="60" />
            <location filename="../../mainframe/MainFrameMenus.cpp" line="219" />
            <source>Enable/Disable UCS</source>
            <translation>UCS ein/aus</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="60" />
            <source>Enables or disables UCS</source>
            <translation>Schaltet den UCS ein oder aus</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="61" />
            <source>Enable/Disable Program Blocks     </source>
            <translation>Programmblöcke ein/aus</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="61" />
            <source>Enables or Disables Program Block</source>
            <translation>Schaltet die Programmblöcke ein oder aus</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="65" />
            <source> Help Topics</source>
            <translation> Hilfethemen</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="65" />
            <source>Lists Help Topics</source>
            <translation>Zeigt die Hilfethemen</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="98" />
            <source>&amp;File</source>
            <translation>&amp;Datei</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="99" />
            <source>&amp;Save Configuration</source>
            <translation>Konfiguration &amp;speichern</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="101" />
            <source>&amp;Load tvl Configuration</source>
            <translation>tvl-Konfiguration &amp;laden</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameTimers.cpp" />
            <source>Program Blocks Trigger has occurred</source>
            <translation>Programmblock-Trigger ist aufgetreten</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" />
            <source>&amp;New Configuration</source>
            <translation>&amp;Neue Konfiguration</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" />
            <source>Load x&amp;ml Configuration</source>
            <translation>x&amp;ml-Konfiguration laden</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="103" />
            <source>E&amp;xit</source>
            <translation>&amp;Beenden</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="105" />
            <source>&amp;Display</source>
            <translation>&amp;Anzeige</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="107" />
            <source>With Grid</source>
            <translation>Mit Gitter</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="109" />
            <source>No Grid</source>
            <translation>Ohne Gitter</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="111" />
            <source>InPlace Monitor</source>
            <translation>Stehender Monitor</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="112" />
            <source>Offline Buffer View</source>
            <translation>Offline-Pufferansicht</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="115" />
            <source>Statistics &amp;View</source>
            <translation>&amp;Statistikansicht</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="118" />
            <source>LIN Emulation View</source>
            <translation>LIN-Emulationsansicht</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="120" />
            <source>&amp;Configuration</source>
            <translation>&amp;Konfiguration</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="121" />
            <source>&amp;Transmit Frame Table</source>
            <translation>Sende&amp;tabelle</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="122" />
            <source>F&amp;ilter Table</source>
            <translation>F&amp;iltertabelle</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="124" />
            <source>&amp;Buffer Configuration</source>
            <translation>&amp;Pufferkonfiguration</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="126" />
            <source>&amp;Hardware Configuration</source>
            <translation>&amp;Hardwarekonfiguration</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="128" />
            <source>T&amp;rigger Configuration</source>
            <translation>Trigg&amp;erkonfiguration</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="130" />
            <source>&amp;Frame Responder</source>
            <translation>&amp;Frame-Responder</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="132" />
            <source>User Configured Scheduler</source>
            <translation>Benutzerdefinierter Scheduler</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="134" />
            <source>Program Blocks</source>
            <translation>Programmblöcke</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="136" />
            <source>Serial Port Configuration</source>
            <translation>Konfiguration der seriellen Schnittstelle</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="139" />
            <source>Global Options</source>
            <translation>Globale Optionen</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="140" />
            <source>Fi&amp;lterMode</source>
            <translation>Fi&amp;ltermodus</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="141" />
            <source>Filter &amp;ON</source>
            <translation>Filter &amp;EIN</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="143" />
            <source>Filter O&amp;FF</source>
            <translation>Filter &amp;AUS</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="146" />
            <source>&amp;Monitoring</source>
            <translation>&amp;Überwachung</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="147" />
            <source>&amp;Start</source>
            <translation>&amp;Start</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="150" />
            <source>S&amp;top</source>
            <translation>S&amp;topp</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="154" />
            <source>&amp;Check Communication</source>
            <translation>Verbindung &amp;prüfen</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="155" />
            <source>C&amp;lear Buffer</source>
            <translation>Puffer &amp;löschen</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="158" />
            <source>&amp;Playback</source>
            <translation>&amp;Wiedergabe</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="159" />
            <source>Start Playback</source>
            <translation>Wiedergabe starten</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="163" />
            <source>Dia&amp;gnostics</source>
            <translation>Dia&amp;gnose</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="164" />
            <source>Setup &amp;Diagnostic Configuration</source>
            <translation>&amp;Diagnosekonfiguration einrichten</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="167" />
            <source>Load Diagnostic Configuration</source>
            <translation>Diagnosekonfiguration laden</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="169" />
            <source>Save Diagnostic Configuration</source>
            <translation>Diagnosekonfiguration speichern</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="172" />
            <source>Data&amp;base</source>
            <translation>Daten&amp;bank</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="173" />
            <source>Associate Database(s)</source>
            <translation>Datenbank(en) zuordnen</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="174" />
            <source>Non-Diag. Frame Data</source>
            <translation>Nicht-Diagnose-Framedaten</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="175" />
            <source>Non-Diag. Signal Data</source>
            <translation>Nicht-Diagnose-Signaldaten</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="176" />
            <source>Unit Description</source>
            <translation>Einheitenbeschreibung</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="177" />
            <source>Diag. Frame</source>
            <translation>Diagnose-Frame</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="178" />
            <source>Diag. Frame Physical Address</source>
            <translation>Diagnose-Frame physische Adresse</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="179" />
            <source>Diag. Frame Functional Address</source>
            <translation>Diagnose-Frame funktionale Adresse</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="180" />
            <source>Diag. Signal Data</source>
            <translation>Diagnose-Signaldaten</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="182" />
            <source>&amp;View</source>
            <translation>A&amp;nsicht</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="183" />
            <source>&amp;Toolbar</source>
            <translation>&amp;Symbolleiste</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="185" />
            <source>&amp;Status Bar</source>
            <translation>Status&amp;leiste</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="188" />
            <source>&amp;Language</source>
            <translation>&amp;Sprache</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="196" />
            <source>&amp;English</source>
            <translation>&amp;Englisch</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="197" />
            <source>&amp;German</source>
            <translation>&amp;Deutsch</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="198" />
            <source>&amp;Japanese</source>
            <translation>&amp;Japanisch</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="200" />
            <source>&amp;Window</source>
            <translation>&amp;Fenster</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="202" />
            <source>&amp;Cascade</source>
            <translation>Ü&amp;berlappend</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="203" />
            <source>&amp;Tile</source>
            <translation>&amp;Nebeneinander</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="204" />
            <source>&amp;Arrange Icons</source>
            <translation>&amp;Symbole anordnen</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="205" />
            <source>Tile &amp;Vertically</source>
            <translation>&amp;Untereinander</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="207" />
            <source>&amp;Help</source>
            <translation>&amp;Hilfe</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="208" />
            <source>&amp;Help Topics</source>
            <translation>&amp;Hilfethemen</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="210" />
            <source>&amp;About Tavorlin...</source>
            <translation>&amp;Info über Tavorlin...</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="214" />
            <source>Enable Lines in Scrolling Monitor</source>
            <translation>Linien im laufenden Monitor ein/aus</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="221" />
            <source>Enable/Disable Program Blocks</source>
            <translation>Programmblöcke ein/aus</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="223" />
            <source>Copy</source>
            <translation>Kopieren</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="225" />
            <source>Paste</source>
            <translation>Einfügen</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" line="244" />
            <location filename="../../mainframe/MainFrameMenus.cpp" line="277" />
            <source>Toolbar</source>
            <translation>Symbolleiste</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameConfigSave.cpp" line="86" />
            <source>Cannot save configuration. Reserved file name.</source>
            <translation>Die Konfiguration kann nicht gespeichert werden. Reservierter Dateiname.</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameLanguage.cpp" line="74" />
            <source>The translation file %1 could not be loaded. The program stays in English.</source>
            <translation>Die Übersetzungsdatei %1 konnte nicht geladen werden. Das Programm bleibt auf Englisch.</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameCommands.cpp" line="126" />
            <source>Select File(s)</source>
            <translation>Datei(en) auswählen</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameCommands.cpp" line="127" />
            <source>Deselect File(s)</source>
            <translation>Auswahl der Datei(en) aufheben</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameCommands.cpp" line="128" />
            <source>Merge  Save As</source>
            <translation>Zusammenführen  Speichern unter</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameCommands.cpp" line="129" />
            <source>Merge Database</source>
            <translation>Datenbank zusammenführen</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameCommands.cpp" line="130" />
            <source>Cancel</source>
            <translation>Abbrechen</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameCommands.cpp" line="131" />
            <source>Edit Frame</source>
            <translation>Frame bearbeiten</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameCommands.cpp" line="133" />
            <source>Add Frame</source>
            <translation>Frame hinzufügen</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" />
            <source>Signal Graph</source>
            <translation>Signalgrafik</translation>
        </message>
        <message>
            <location filename="../../mainframe/MainFrameMenus.cpp" />
            <source>Launch Diagnostic Services</source>
            <translation>Diagnosedienste starten</translation>
        </message>
        <message>
            <source>Create New Database</source>
            <translation>Neue Datenbank erstellen</translation>
        </message>
        <message>
            <source>Motorola (forward)</source>
            <translation>Motorola (vorwärts)</translation>
        </message>
        <message>
            <source>Intel</source>
            <translation>Intel</translation>
        </message>
        <message>
            <source>Motorola (backward)</source>
            <translation>Motorola (rückwärts)</translation>
        </message>
        <message>
            <source>Import Database</source>
            <translation>Datenbank importieren</translation>
        </message>
        <message>
            <source>From Uef File</source>
            <translation>Aus UEF-Datei</translation>
        </message>
        <message>
            <source>From Vector Database File (TXT)</source>
            <translation>Aus Vector-Datenbankdatei (TXT)</translation>
        </message>
        <message>
            <source>From LIN Definition File (LDF)</source>
            <translation>Aus LIN-Beschreibungsdatei (LDF)</translation>
        </message>
        <message>
            <source>Convert  Database</source>
            <translation>Datenbank  konvertieren</translation>
        </message>
        <message>
            <source>S&amp;elect File(s)</source>
            <translation>Datei(en) aus&amp;wählen</translation>
        </message>
        <message>
            <source>&amp;Deselect File(s)</source>
            <translation>Auswahl &amp;aufheben</translation>
        </message>
        <message>
            <source>Merge &amp;&amp; &amp;Save As</source>
            <translation>Zusammenführen &amp;&amp; &amp;Speichern unter</translation>
        </message>
        <message>
            <source>&amp;Merge Database</source>
            <translation>Datenbank &amp;zusammenführen</translation>
        </message>
        <message>
            <source>&amp;User Configured Scheduler</source>
            <translation>&amp;Benutzerdefinierter Scheduler</translation>
        </message>
        <message>
            <source>&amp;Program Blocks</source>
            <translation>P&amp;rogrammblöcke</translation>
        </message>
        <message>
            <source>&amp;Serial Port Configuration</source>
            <translation>&amp;Konfiguration der seriellen Schnittstelle</translation>
        </message>
        <message>
            <source>&amp;Global Options</source>
            <translation>&amp;Globale Optionen</translation>
        </message>
    </context>
    <context>
        <name>ResString</name>
        <message>
            <source>%1 frames were not imported; the list of what was left out names each with why.</source>
            <translation>%1 Frames wurden nicht importiert; die Liste des Ausgelassenen nennt jeden mit dem Grund.</translation>
        </message>
        <message>
            <source>%1 frames, signals and value descriptions were left out or kept once: %2</source>
            <translation>%1 Frames, Signale und Wertebeschreibungen wurden ausgelassen oder nur einmal übernommen: %2</translation>
        </message>
        <message>
            <source>These frames are not imported: %1</source>
            <translation>Diese Frames werden nicht importiert: %1</translation>
        </message>
        <message>
            <source>These value descriptions have a value that is no whole number or that the database cannot store exactly (it holds whole numbers up to 2^53) and are not imported: %1</source>
            <translation>Diese Wertbeschreibungen haben einen Wert, der keine ganze Zahl ist oder den die Datenbank nicht genau speichern kann (sie hält ganze Zahlen bis 2^53), und werden nicht importiert: %1</translation>
        </message>
        <message>
            <source>The database %1 is locked by another program and cannot be read now. Close that program (or wait until it has finished writing), then try again.</source>
            <translation>Die Datenbank %1 ist von einem anderen Programm gesperrt und kann jetzt nicht gelesen werden. Schließen Sie dieses Programm (oder warten Sie, bis es mit dem Schreiben fertig ist), und versuchen Sie es dann erneut.</translation>
        </message>
        <message>
            <source>Parsing Signal Information...</source>
            <translation>Signalinformationen werden gelesen...</translation>
        </message>
        <message>
            <source>LIN Definition File Name</source>
            <translation>Name der LIN-Beschreibungsdatei</translation>
        </message>
        <message>
            <source>Select LIN Definition File To Convert</source>
            <translation>Zu konvertierende LIN-Beschreibungsdatei auswählen</translation>
        </message>
        <message>
            <source>The file you have selected is not in LDF format.</source>
            <translation>Die ausgewählte Datei liegt nicht im LDF-Format vor.</translation>
        </message>
        <message>
            <source>Empty LDF database file.</source>
            <translation>Leere LDF-Datenbankdatei.</translation>
        </message>
        <message>
            <source>LDF File Conversion...</source>
            <translation>LDF-Dateikonvertierung...</translation>
        </message>
        <message>
            <source>The conversion stopped; these databases were written before: %1</source>
            <translation>Die Konvertierung wurde beendet; diese Datenbanken wurden vorher geschrieben: %1</translation>
        </message>
        <message>
            <source>The database %1 is in use by another program. It is not associated now; the configuration keeps its name.</source>
            <translation>Die Datenbank %1 wird von einem anderen Programm verwendet. Sie wird jetzt nicht zugeordnet; die Konfiguration behält ihren Namen.</translation>
        </message>
        <message>
            <source>The file %1 is not read: it is no regular file, or it holds more than %2 bytes.</source>
            <translation>Die Datei %1 wird nicht gelesen: Sie ist keine reguläre Datei oder enthält mehr als %2 Bytes.</translation>
        </message>
        <message>
            <source>The file would expand to more than %1 signals and value descriptions; these frames are not imported: %2</source>
            <translation>Die Datei würde auf mehr als %1 Signale und Wertebeschreibungen anwachsen; diese Frames werden nicht importiert: %2</translation>
        </message>
        <message>
            <source>These frames would expand to more than %1 signals and value descriptions each and are not imported: %2</source>
            <translation>Diese Frames würden jeweils auf mehr als %1 Signale und Wertebeschreibungen anwachsen und werden nicht importiert: %2</translation>
        </message>
        <message>
            <source>Could not open the selected log file. The file may be in use.</source>
            <translation>Die ausgewählte Protokolldatei konnte nicht geöffnet werden. Die Datei ist möglicherweise in Gebrauch.</translation>
        </message>
        <message>
            <source>Select Log File.</source>
            <translation>Protokolldatei auswählen.</translation>
        </message>
        <message>
            <source>Log File</source>
            <translation>Protokolldatei</translation>
        </message>
        <message>
            <source>Frame ID Not Found in Database.</source>
            <translation>Frame-ID nicht in der Datenbank gefunden.</translation>
        </message>
        <message>
            <source>The Data entered manually will be lost. Do you want to continue?</source>
            <translation>Die manuell eingegebenen Daten gehen verloren. Möchten Sie fortfahren?</translation>
        </message>
        <message>
            <source>Bit Mapped Signal Name</source>
            <translation>Name des Bitfeldsignals</translation>
        </message>
        <message>
            <source>Bit Mapped Signal Value </source>
            <translation>Wert des Bitfeldsignals </translation>
        </message>
        <message>
            <source>Enumerated Signal interpretations</source>
            <translation>Interpretationen des Aufzählungssignals</translation>
        </message>
        <message>
            <source>Upper Limit</source>
            <translation>Obergrenze</translation>
        </message>
        <message>
            <source>Lower Limit</source>
            <translation>Untergrenze</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Abbrechen</translation>
        </message>
        <message>
            <source>Value</source>
            <translation>Wert</translation>
        </message>
        <message>
            <source>The signal has no usable scaling (resolution missing or 0); its value cannot be stored.</source>
            <translation>Das Signal hat keine verwendbare Skalierung (Auflösung fehlt oder ist 0); sein Wert kann nicht gespeichert werden.</translation>
        </message>
        <message>
            <source>Entered value is greater than upper limit.</source>
            <translation>Der eingegebene Wert ist größer als die Obergrenze.</translation>
        </message>
        <message>
            <source>Entered value is less than lower limit.</source>
            <translation>Der eingegebene Wert ist kleiner als die Untergrenze.</translation>
        </message>
        <message>
            <source>Please fill the value of the signal.</source>
            <translation>Bitte geben Sie den Wert des Signals ein.</translation>
        </message>
        <message>
            <source>Invalid characters in value.</source>
            <translation>Ungültige Zeichen im Wert.</translation>
        </message>
        <message>
            <source>Invalid character in value.Only valid characters such as 0-9,A-Z and a- z are allowed.</source>
            <translation>Ungültiges Zeichen im Wert. Nur gültige Zeichen wie 0-9, A-Z und a-z sind erlaubt.</translation>
        </message>
        <message>
            <source>Cannot add more than 50 filters</source>
            <translation>Es können nicht mehr als 50 Filter hinzugefügt werden</translation>
        </message>
        <message>
            <source>Cannot edit more than 1 filter.</source>
            <translation>Es kann nicht mehr als 1 Filter bearbeitet werden.</translation>
        </message>
        <message>
            <source>Start bit Should be between 0 and 7.</source>
            <translation>Das Startbit muss zwischen 0 und 7 liegen.</translation>
        </message>
        <message>
            <source>Lower Limit cannot be less than</source>
            <translation>Die Untergrenze darf nicht kleiner sein als </translation>
        </message>
        <message>
            <source>Upper Limit cannot exceed</source>
            <translation>Die Obergrenze darf nicht größer sein als </translation>
        </message>
        <message>
            <source>Invalid Resolution. Resolution Cannot be 0.</source>
            <translation>Ungültige Auflösung. Die Auflösung darf nicht 0 sein.</translation>
        </message>
        <message>
            <source>Length should be a multiple of 4 bits for BCD.</source>
            <translation>Bei BCD muss die Länge ein Vielfaches von 4 Bit sein.</translation>
        </message>
        <message>
            <source>Length in Bits cannot be greater than 32 and less than 8 for BCD.</source>
            <translation>Bei BCD muss die Länge in Bit zwischen 8 und 32 liegen.</translation>
        </message>
        <message>
            <source>Length should be a multiple of 8 bits for ASC.</source>
            <translation>Bei ASC muss die Länge ein Vielfaches von 8 Bit sein.</translation>
        </message>
        <message>
            <source>Length cannot be 0.</source>
            <translation>Die Länge darf nicht 0 sein.</translation>
        </message>
        <message>
            <source>Invalid Filter Name. \nOnly the following valid Frame name characters are allowed such as A-Z, a-z, ' ', 0-9, '_'. </source>
            <translation>Ungültiger Filtername. \nNur die folgenden Zeichen für Framenamen sind erlaubt: A-Z, a-z, ' ', 0-9, '_'. </translation>
        </message>
        <message>
            <source>Filter On &amp;Range</source>
            <translation>Filtern nach &amp;Bereich</translation>
        </message>
        <message>
            <source>Filter On Single Value</source>
            <translation>Filtern nach Einzelwert</translation>
        </message>
        <message>
            <source>Filter On Engineering Value</source>
            <translation>Filter auf physikalischen Wert</translation>
        </message>
        <message>
            <source>Select a Frame Id.</source>
            <translation>Wählen Sie eine Frame-ID.</translation>
        </message>
        <message>
            <source>Trigger name cannot be blank.</source>
            <translation>Der Auslösername darf nicht leer sein.</translation>
        </message>
        <message>
            <source>Lower limit is greater than upper limit.</source>
            <translation>Die Untergrenze ist größer als die Obergrenze.</translation>
        </message>
        <message>
            <source>Signal Length exceeds frame boundry.</source>
            <translation>Die Signallänge überschreitet die Framegrenze.</translation>
        </message>
        <message>
            <source>Invalid Start Byte Enter value between 0 and 7.</source>
            <translation>Ungültiges Startbyte. Geben Sie einen Wert zwischen 0 und 7 ein.</translation>
        </message>
        <message>
            <source>Unit Description</source>
            <translation>Einheit</translation>
        </message>
        <message>
            <source>Description</source>
            <translation>Beschreibung</translation>
        </message>
        <message>
            <source>Verify the data type for all the signals.</source>
            <translation>Prüfen Sie den Datentyp aller Signale.</translation>
        </message>
        <message>
            <source>&amp;Next &gt;&gt;</source>
            <translation>&amp;Weiter &gt;&gt;</translation>
        </message>
        <message>
            <source>Enter Unit Description.</source>
            <translation>Geben Sie die Einheit ein.</translation>
        </message>
        <message>
            <source>Not a valid number.</source>
            <translation>Keine gültige Zahl.</translation>
        </message>
        <message>
            <source>Invalid Repetition Rate. Repetition Rate should be between 0 - 30000.</source>
            <translation>Ungültige Wiederholrate. Die Wiederholrate muss zwischen 0 und 30000 liegen.</translation>
        </message>
        <message>
            <source>Repetition Rate cannot be blank. Enter Repetition Rate.</source>
            <translation>Die Wiederholrate darf nicht leer sein. Geben Sie die Wiederholrate ein.</translation>
        </message>
        <message>
            <source>&amp;Finish</source>
            <translation>&amp;Fertig stellen</translation>
        </message>
        <message>
            <source>of</source>
            <translation>von</translation>
        </message>
        <message>
            <source>Frame  </source>
            <translation>Frame  </translation>
        </message>
        <message>
            <source>generated successfully.
</source>
            <translation>erfolgreich erzeugt.
</translation>
        </message>
        <message>
            <source>
 generated successfully</source>
            <translation>
 erfolgreich erzeugt</translation>
        </message>
        <message>
            <source>Tavorlin Database Files</source>
            <translation>Tavorlin-Datenbankdateien</translation>
        </message>
        <message>
            <source>Empty Vector file. Conversion process will be terminated.</source>
            <translation>Leere Vector-Datei. Die Konvertierung wird beendet.</translation>
        </message>
        <message>
            <source>Cannot Save to Default.mdb. Reserved file name.</source>
            <translation>Speichern in Default.mdb nicht möglich. Reservierter Dateiname.</translation>
        </message>
        <message>
            <source>The file you have selected is not in Vector format.</source>
            <translation>Die gewählte Datei ist nicht im Vector-Format.</translation>
        </message>
        <message>
            <source>Select Vector Database File To Convert</source>
            <translation>Zu konvertierende Vector-Datenbankdatei auswählen</translation>
        </message>
        <message>
            <source>This channel is not initialized. Please set the channel in hardware configuration.</source>
            <translation>Dieser Kanal ist nicht initialisiert. Bitte richten Sie den Kanal in der Hardwarekonfiguration ein.</translation>
        </message>
        <message>
            <source>Cannot assign the same hotkey for more than %1!d! frames.</source>
            <translation>Dieselbe Tastenkombination kann nicht mehr als %1!d! Frames zugewiesen werden.</translation>
        </message>
        <message>
            <source>Please enter timeout value from 55msec to 15000msec</source>
            <translation>Bitte geben Sie einen Timeout-Wert von 55 ms bis 15000 ms ein</translation>
        </message>
        <message>
            <source>Frame Trigger Configuration</source>
            <translation>Frame-Auslöser konfigurieren</translation>
        </message>
        <message>
            <source>Timeout Trigger Configuration</source>
            <translation>Timeout-Auslöser konfigurieren</translation>
        </message>
        <message>
            <source>Configure Associate Frame</source>
            <translation>Zugeordneten Frame konfigurieren</translation>
        </message>
        <message>
            <source>Invalid Frame Acronym 
Only the following Valid Frame Acronym Characters are allowed 
Such as A-Z, a-z, ' ', 0-9, '_','-',':', '(', ')' , '/' are allowed.</source>
            <translation>Ungültiges Frame-Kürzel 
Nur die folgenden gültigen Zeichen für Frame-Kürzel sind erlaubt 
A-Z, a-z, ' ', 0-9, '_','-',':', '(', ')' , '/' sind erlaubt.</translation>
        </message>
        <message>
            <source>Frame Name cannot be blank.</source>
            <translation>Der Frame-Name darf nicht leer sein.</translation>
        </message>
        <message>
            <source>Frame ID cannot be greater than 3F for LIN</source>
            <translation>Die Frame-ID darf für LIN nicht größer als 3F sein</translation>
        </message>
        <message>
            <source>Frame ID cannot be greater than 1FFFFFFF for J1939</source>
            <translation>Die Frame-ID darf für J1939 nicht größer als 1FFFFFFF sein</translation>
        </message>
        <message>
            <source>Frame ID cannot be greater than 7FF for CAN - STD.</source>
            <translation>Die Frame-ID darf für CAN - STD nicht größer als 7FF sein.</translation>
        </message>
        <message>
            <source>Valid Range for delay  is 0 to 30000 ms.</source>
            <translation>Gültiger Bereich für die Verzögerung ist 0 bis 30000 ms.</translation>
        </message>
        <message>
            <source>Time delay can not be blank.</source>
            <translation>Die Verzögerung darf nicht leer sein.</translation>
        </message>
        <message>
            <source>Error in Saving file.</source>
            <translation>Fehler beim Speichern der Datei.</translation>
        </message>
        <message>
            <source>This file is a template for creating Database. Create a Database and try again.</source>
            <translation>Diese Datei ist eine Vorlage zum Anlegen einer Datenbank. Legen Sie eine Datenbank an und versuchen Sie es erneut.</translation>
        </message>
        <message>
            <source>The file name selected is already open. Select a different file name.</source>
            <translation>Die gewählte Datei ist bereits geöffnet. Wählen Sie einen anderen Dateinamen.</translation>
        </message>
        <message>
            <source>Enter Tavorlin Database Name To Save As</source>
            <translation>Name der zu speichernden Tavorlin-Datenbank eingeben</translation>
        </message>
        <message>
            <source> Tavorlin Database Files.</source>
            <translation> Tavorlin-Datenbankdateien.</translation>
        </message>
        <message>
            <source>Empty Uef database file.</source>
            <translation>Leere Uef-Datenbankdatei.</translation>
        </message>
        <message>
            <source>The file you have selected is not in UEF format.</source>
            <translation>Die gewählte Datei ist nicht im UEF-Format.</translation>
        </message>
        <message>
            <source>Uef Files</source>
            <translation>Uef-Dateien</translation>
        </message>
        <message>
            <source>Select Uef File To Convert</source>
            <translation>Zu konvertierende Uef-Datei auswählen</translation>
        </message>
        <message>
            <source>Please select a trigger to copy</source>
            <translation>Bitte wählen Sie einen Auslöser zum Kopieren</translation>
        </message>
        <message>
            <source>Please select a trigger to cut</source>
            <translation>Bitte wählen Sie einen Auslöser zum Ausschneiden</translation>
        </message>
        <message>
            <source>Do you wish to view Frames / Signals information?</source>
            <translation>Möchten Sie die Frame-/Signalinformationen ansehen?</translation>
        </message>
        <message>
            <source>Text or ASCII Files (*.TXT)|*.TXT||</source>
            <translation>Text- oder ASCII-Dateien (*.TXT)|*.TXT||</translation>
        </message>
        <message>
            <source>Save Log File</source>
            <translation>Protokolldatei speichern</translation>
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
            <translation>Hex/Dez</translation>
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
            <translation>Zustand</translation>
        </message>
        <message>
            <source>Type</source>
            <translation>Typ</translation>
        </message>
        <message>
            <source>No</source>
            <translation>Nr.</translation>
        </message>
        <message>
            <source>Frame Responder will not respond if the frame id is all don't care.</source>
            <translation>Der Frame-Responder antwortet nicht, wenn alle Bits der Frame-ID beliebig sind.</translation>
        </message>
        <message>
            <source>Frame Responder - [DB = </source>
            <translation>Frame-Responder - [DB = </translation>
        </message>
        <message>
            <source>Frame Responder - [DB = None]</source>
            <translation>Frame-Responder - [DB = Keine]</translation>
        </message>
        <message>
            <source>Filter Configuration - [DB = </source>
            <translation>Filterkonfiguration - [DB = </translation>
        </message>
        <message>
            <source>Filter Configuration - [DB = None]</source>
            <translation>Filterkonfiguration - [DB = Keine]</translation>
        </message>
        <message>
            <source>Invalid Filter Name. \nOnly the following valid Frame name characters are allowed such as A-Z, a-z, ' ', 0-9, '_'.</source>
            <translation>Ungültiger Filtername. \nNur die folgenden gültigen Zeichen für Frame-Namen sind erlaubt: A-Z, a-z, ' ', 0-9, '_'.</translation>
        </message>
        <message>
            <source>Frame ID cannot be greater than 63 for LIN</source>
            <translation>Die Frame-ID darf bei LIN nicht größer als 63 sein</translation>
        </message>
        <message>
            <source>Frame ID cannot be greater than 536870911 for J1939</source>
            <translation>Die Frame-ID darf bei J1939 nicht größer als 536870911 sein</translation>
        </message>
        <message>
            <source>Frame ID cannot be greater than 1FFFFFFF for Extended CAN.</source>
            <translation>Die Frame-ID darf bei Extended-CAN nicht größer als 1FFFFFFF sein.</translation>
        </message>
        <message>
            <source>Frame ID cannot be greater than 2047 for Standard CAN.</source>
            <translation>Die Frame-ID darf bei Standard-CAN nicht größer als 2047 sein.</translation>
        </message>
        <message>
            <source>Filter Name cannot be blank.</source>
            <translation>Der Filtername darf nicht leer sein.</translation>
        </message>
        <message>
            <source>Frame ID cannot be blank. \nEnter Frame ID in the Frame ID Edit Box.</source>
            <translation>Die Frame-ID darf nicht leer sein. \nGeben Sie die Frame-ID in das Frame-ID-Feld ein.</translation>
        </message>
        <message>
            <source>Frame No</source>
            <translation>Frame-Nr.</translation>
        </message>
        <message>
            <source>Filter Name</source>
            <translation>Filtername</translation>
        </message>
        <message>
            <source>Filter No </source>
            <translation>Filter-Nr. </translation>
        </message>
        <message>
            <source>Name</source>
            <translation>Name</translation>
        </message>
        <message>
            <source>Channel and Protocol are not matching</source>
            <translation>Kanal und Protokoll passen nicht zusammen</translation>
        </message>
        <message>
            <source>Could not open the selected file</source>
            <translation>Die ausgewählte Datei konnte nicht geöffnet werden</translation>
        </message>
        <message>
            <source>Vector Database File Conversion...</source>
            <translation>Konvertierung der Vector-Datenbankdatei...</translation>
        </message>
        <message>
            <source>Could not open the selected file.</source>
            <translation>Die ausgewählte Datei konnte nicht geöffnet werden.</translation>
        </message>
        <message>
            <source>Invalid Vector Database file. Conversion process will be terminated.</source>
            <translation>Ungültige Vector-Datenbankdatei. Die Konvertierung wird abgebrochen.</translation>
        </message>
        <message>
            <source>Parsing Vector Database File...</source>
            <translation>Vector-Datenbankdatei wird gelesen...</translation>
        </message>
        <message>
            <source>Building Tavorlin database...</source>
            <translation>Tavorlin-Datenbank wird erstellt...</translation>
        </message>
        <message>
            <source>Entered value is out of Range for PGN #. Valid range is 0-03FFFF(Hex).</source>
            <translation>Der eingegebene Wert liegt außerhalb des Bereichs für PGN #. Gültiger Bereich ist 0-03FFFF(Hex).</translation>
        </message>
        <message>
            <source>Entered value is out of Range for PGN #. Valid range is 0-03FF(Hex).</source>
            <translation>Der eingegebene Wert liegt außerhalb des Bereichs für PGN #. Gültiger Bereich ist 0-03FF(Hex).</translation>
        </message>
        <message>
            <source>Id</source>
            <translation>ID</translation>
        </message>
        <message>
            <source>Select Functional Id to deleate.</source>
            <translation>Wählen Sie die zu löschende funktionale ID.</translation>
        </message>
        <message>
            <source>Select Functional Read Id to delete.</source>
            <translation>Wählen Sie die zu löschende ID des funktionalen Lesens.</translation>
        </message>
        <message>
            <source>Duplicate Functional Read Ids.</source>
            <translation>Doppelte IDs des funktionalen Lesens.</translation>
        </message>
        <message>
            <source>Functional Read Data cannot be blank.</source>
            <translation>Die Daten des funktionalen Lesens dürfen nicht leer sein.</translation>
        </message>
        <message>
            <source>Functional Read id cannot be blank.</source>
            <translation>Die ID des funktionalen Lesens darf nicht leer sein.</translation>
        </message>
        <message>
            <source>Functional Read Id &amp; Data cannot be blank.</source>
            <translation>ID und Daten des funktionalen Lesens dürfen nicht leer sein.</translation>
        </message>
        <message>
            <source>Functional Id cannot be blank.</source>
            <translation>Die funktionale ID darf nicht leer sein.</translation>
        </message>
        <message>
            <source>Duplicate Functional Ids.</source>
            <translation>Doppelte funktionale IDs.</translation>
        </message>
        <message>
            <source>Can not add more than 8 Functional Ids.</source>
            <translation>Es können nicht mehr als 8 funktionale IDs hinzugefügt werden.</translation>
        </message>
        <message>
            <source>Maximum Bus rate value is 1000 kbps.</source>
            <translation>Die höchste Busrate ist 1000 kbit/s.</translation>
        </message>
        <message>
            <source>No matching BTR values found.</source>
            <translation>Keine passenden BTR-Werte gefunden.</translation>
        </message>
        <message>
            <source>Enter Proper values .</source>
            <translation>Geben Sie gültige Werte ein.</translation>
        </message>
        <message>
            <source>Not a valid 'Error Reporting Level'</source>
            <translation>Keine gültige 'Fehlermeldestufe'</translation>
        </message>
        <message>
            <source>Please Enter The Decimal Value In The Range [0 - 255].</source>
            <translation>Bitte geben Sie einen Dezimalwert im Bereich [0 - 255] ein.</translation>
        </message>
        <message>
            <source>Please Enter The Hex Value In The Range [0x00 - 0xFF].</source>
            <translation>Bitte geben Sie einen Hexadezimalwert im Bereich [0x00 - 0xFF] ein.</translation>
        </message>
        <message>
            <source>Bus Rate</source>
            <translation>Busrate</translation>
        </message>
        <message>
            <source>Enter</source>
            <translation>Eingabe</translation>
        </message>
        <message>
            <source>Do you want to terminate?</source>
            <translation>Möchten Sie abbrechen?</translation>
        </message>
        <message>
            <source>Configuration</source>
            <translation>Konfiguration</translation>
        </message>
        <message>
            <source>Bus Rate (Kbps)</source>
            <translation>Busrate (Kbps)</translation>
        </message>
        <message>
            <source>Attached Database</source>
            <translation>Zugeordnete Datenbank</translation>
        </message>
        <message>
            <source>Available Channels</source>
            <translation>Verfügbare Kanäle</translation>
        </message>
        <message>
            <source>Tavorlin Hardware &amp; Protocol Configuration </source>
            <translation>Tavorlin Hardware- und Protokollkonfiguration </translation>
        </message>
        <message>
            <source>Invalid character. 
Only the following valid  characters are allowed such as A-Z, a-z, '#', 0-9, '_',and ' '.</source>
            <translation>Ungültiges Zeichen. 
Nur die folgenden gültigen Zeichen sind erlaubt: A-Z, a-z, '#', 0-9, '_' und ' '.</translation>
        </message>
        <message>
            <source>The selected database is in the current format, no conversion is required.</source>
            <translation>Die ausgewählte Datenbank ist im aktuellen Format, keine Konvertierung erforderlich.</translation>
        </message>
        <message>
            <source>Database File To Convert</source>
            <translation>Zu konvertierende Datenbankdatei</translation>
        </message>
        <message>
            <source>has been created and opened in Intel data interpretation format successfully.</source>
            <translation>wurde erfolgreich im Dateninterpretationsformat Intel erstellt und geöffnet.</translation>
        </message>
        <message>
            <source>has been created and opened in Motorola (backward) data interpretation format successfully</source>
            <translation>wurde erfolgreich im Dateninterpretationsformat Motorola (rückwärts) erstellt und geöffnet</translation>
        </message>
        <message>
            <source>Tavorlin database file generated successfully.
</source>
            <translation>Tavorlin-Datenbankdatei erfolgreich erzeugt.
</translation>
        </message>
        <message>
            <source>The database you have selected is not in Tavorlin format
click OK and select Tavorlin format database</source>
            <translation>Die ausgewählte Datenbank ist nicht im Tavorlin-Format
Klicken Sie auf OK und wählen Sie eine Datenbank im Tavorlin-Format</translation>
        </message>
        <message>
            <source>selected is not in Tavorlin Format</source>
            <translation>ist nicht im Tavorlin-Format</translation>
        </message>
        <message>
            <source>The Data Interpretation Format of the file</source>
            <translation>Das Dateninterpretationsformat der Datei</translation>
        </message>
        <message>
            <source>is different and will not be merged</source>
            <translation>ist verschieden und wird nicht zusammengeführt</translation>
        </message>
        <message>
            <source>has been created and opened in Motorola (forward) data interpretation format successfully.</source>
            <translation>wurde erfolgreich im Dateninterpretationsformat Motorola (vorwärts) erstellt und geöffnet.</translation>
        </message>
        <message>
            <source>The Database</source>
            <translation>Die Datenbank</translation>
        </message>
        <message>
            <source>The File specified is already open by another application</source>
            <translation>Die angegebene Datei ist bereits von einer anderen Anwendung geöffnet</translation>
        </message>
        <message>
            <source>This file is a template for creating database. Select a different file name</source>
            <translation>Diese Datei ist eine Vorlage zum Erstellen von Datenbanken. Wählen Sie einen anderen Dateinamen</translation>
        </message>
        <message>
            <source>Enter Database Name</source>
            <translation>Datenbanknamen eingeben</translation>
        </message>
        <message>
            <source>Error in Creating file.</source>
            <translation>Fehler beim Erstellen der Datei.</translation>
        </message>
        <message>
            <source>File  required for creating database was not found. Copy the file in the Windows directory.</source>
            <translation>Datei  zum Erstellen der Datenbank wurde nicht gefunden. Kopieren Sie die Datei in das Windows-Verzeichnis.</translation>
        </message>
        <message>
            <source>The file selected is not valid Access Database.</source>
            <translation>Die ausgewählte Datei ist keine gültige Access-Datenbank.</translation>
        </message>
        <message>
            <location filename="../strings/mainframe.inc" line="1" />
            <source> TP </source>
            <translation> TP </translation>
        </message>
        <message>
            <location filename="../strings/mainframe.inc" line="2" />
            <source>Offline</source>
            <translation>Offline</translation>
        </message>
        <message>
            <location filename="../strings/mainframe.inc" line="3" />
            <source>0 %             </source>
            <translation>0 %             </translation>
        </message>
        <message>
            <location filename="../strings/mainframe.inc" line="4" />
            <source>Save Buffer</source>
            <translation>Puffer speichern</translation>
        </message>
        <message>
            <location filename="../strings/mainframe.inc" line="5" />
            <source>Save the changes made?</source>
            <translation>Die Änderungen speichern?</translation>
        </message>
        <message>
            <location filename="../strings/controls.inc" />
            <source>Valid Range for Interval is 0 to 30000.</source>
            <translation>Gültiger Bereich für das Intervall ist 0 bis 30000.</translation>
        </message>
        <message>
            <location filename="../strings/mainframe.inc" line="6" />
            <source>Version switch will happen once you restart Tavorlin</source>
            <translation>Der Versionswechsel erfolgt beim nächsten Start von Tavorlin</translation>
        </message>
        <message>
            <location filename="../strings/mainframe.inc" line="7" />
            <source>Buffer is not saved. Do you want to save it?</source>
            <translation>Der Puffer ist nicht gespeichert. Möchten Sie ihn speichern?</translation>
        </message>
        <message>
            <location filename="../strings/mainframe.inc" line="8" />
            <source>Do you want to save these changes to configuration file?</source>
            <translation>Möchten Sie diese Änderungen in der Konfigurationsdatei speichern?</translation>
        </message>
        <message>
            <location filename="../strings/mainframe.inc" line="9" />
            <source>Buffer is empty. Playback cannot be started.</source>
            <translation>Der Puffer ist leer. Die Wiedergabe kann nicht gestartet werden.</translation>
        </message>
        <message>
            <location filename="../strings/mainframe.inc" line="10" />
            <source>Cannot Save to</source>
            <translation>Speichern nicht möglich unter </translation>
        </message>
        <message>
            <location filename="../strings/mainframe.inc" line="11" />
            <source>Reserved file name.</source>
            <translation> Reservierter Dateiname.</translation>
        </message>
        <message>
            <location filename="../strings/mainframe.inc" line="12" />
            <source>&amp;Start Playback</source>
            <translation>Wiedergabe &amp;starten</translation>
        </message>
        <message>
            <location filename="../strings/mainframe.inc" line="13" />
            <source>For Help, press F1.</source>
            <translation>Drücken Sie F1, um Hilfe zu erhalten.</translation>
        </message>
        <message>
            <location filename="../strings/mainframe.inc" line="14" />
            <source>Save As</source>
            <translation>Speichern unter</translation>
        </message>
        <message>
            <location filename="../strings/mainframe.inc" line="15" />
            <source>Tavorlin - Configuration =</source>
            <translation>Tavorlin - Konfiguration =</translation>
        </message>
        <message>
            <location filename="../strings/mainframe.inc" line="16" />
            <source>Save changes To *.xml File</source>
            <translation>Änderungen in *.xml-Datei speichern</translation>
        </message>
        <message>
            <location filename="../strings/mainframe.inc" line="17" />
            <source>The configuration could not be saved to %1.</source>
            <translation>Die Konfiguration konnte nicht unter %1 gespeichert werden.</translation>
        </message>
        <message>
            <location filename="../strings/mainframe.inc" line="18" />
            <source>Channel</source>
            <translation>Kanal</translation>
        </message>
        <message>
            <location filename="../strings/mainframe.inc" line="19" />
            <source>Database</source>
            <translation>Datenbank</translation>
        </message>
        <message>
            <location filename="../strings/mainframe.inc" line="20" />
            <source>Data Interpretation Format</source>
            <translation>Dateninterpretationsformat</translation>
        </message>
        <message>
            <location filename="../strings/app.inc" line="1" />
            <source>Unable to load Hotkey DLL</source>
            <translation>Die Tastenkürzel-Bibliothek kann nicht geladen werden</translation>
        </message>
        <message>
            <location filename="../strings/app.inc" line="2" />
            <source>Tavorlin</source>
            <translation>Tavorlin</translation>
        </message>
        <message>
            <location filename="../strings/app.inc" line="3" />
            <source>No channels are configured.</source>
            <translation>Es sind keine Kanäle konfiguriert.</translation>
        </message>
        <message>
            <location filename="../strings/app.inc" line="4" />
            <source>Connection to hardware failed. Please check connections.</source>
            <translation>Die Verbindung zur Hardware ist fehlgeschlagen. Bitte prüfen Sie die Verbindungen.</translation>
        </message>
        <message>
            <location filename="../strings/app.inc" line="5" />
            <source>Invalid Configuration File! or Configuration File Not Found!</source>
            <translation>Ungültige Konfigurationsdatei oder Konfigurationsdatei nicht gefunden!</translation>
        </message>
        <message>
            <location filename="../strings/app.inc" line="6" />
            <source>Cannot load configuration; This file created on a newer version of this product and is not compatible.</source>
            <translation>Die Konfiguration kann nicht geladen werden; die Datei wurde mit einer neueren, nicht kompatiblen Version dieses Produkts erstellt.</translation>
        </message>
        <message>
            <location filename="../strings/app.inc" line="7" />
            <source>This TFT file contains more than 400 frames hence cannot be opened.</source>
            <translation>Diese TFT-Datei enthält mehr als 400 Frames und kann daher nicht geöffnet werden.</translation>
        </message>
        <message>
            <location filename="../strings/app.inc" line="8" />
            <source>Tavorlin - Configuration</source>
            <translation>Tavorlin - Konfiguration</translation>
        </message>
        <message>
            <location filename="../strings/app.inc" line="9" />
            <source>Statistics Graph for Average Bus Load %</source>
            <translation>Statistikgrafik der mittleren Buslast %</translation>
        </message>
        <message>
            <location filename="../strings/app.inc" line="10" />
            <source>Open</source>
            <translation>Öffnen</translation>
        </message>
        <message>
            <location filename="../strings/app.inc" line="11" />
            <source>Scrolling Monitor</source>
            <translation>Laufender Monitor</translation>
        </message>
        <message>
            <location filename="../strings/app.inc" line="12" />
            <source>InPlace Monitor</source>
            <translation>Stehender Monitor</translation>
        </message>
        <message>
            <location filename="../strings/app.inc" line="13" />
            <source>OfflineBuffer View</source>
            <translation>Offline-Pufferansicht</translation>
        </message>
        <message>
            <location filename="../strings/app.inc" line="14" />
            <source>Signal Monitor</source>
            <translation>Signalmonitor</translation>
        </message>
        <message>
            <location filename="../strings/app.inc" line="15" />
            <source>Information View</source>
            <translation>Informationsansicht</translation>
        </message>
        <message>
            <location filename="../strings/app.inc" line="16" />
            <source>Statistics View</source>
            <translation>Statistikansicht</translation>
        </message>
        <message>
            <location filename="../strings/app.inc" line="17" />
            <source>Transmit Frame Table</source>
            <translation>Sendetabelle</translation>
        </message>
        <message>
            <location filename="../strings/app.inc" line="18" />
            <source>Playback Log File</source>
            <translation>Wiedergabe-Protokolldatei</translation>
        </message>
        <message>
            <location filename="../strings/app.inc" line="19" />
            <source>Diagnostic View</source>
            <translation>Diagnoseansicht</translation>
        </message>
        <message>
            <location filename="../strings/app.inc" line="20" />
            <source>Launch Diagnostic Services</source>
            <translation>Diagnosedienste starten</translation>
        </message>
        <message>
            <location filename="../strings/app.inc" line="21" />
            <source>Advanced Display</source>
            <translation>Erweiterte Anzeige</translation>
        </message>
        <message>
            <location filename="../strings/app.inc" line="22" />
            <source>Signal Graph</source>
            <translation>Signalgrafik</translation>
        </message>
        <message>
            <location filename="../strings/app.inc" line="23" />
            <source> - Configuration =</source>
            <translation> - Konfiguration =</translation>
        </message>
        <message>
            <location filename="../strings/app.inc" line="24" />
            <source>- [Data Format = DU-Vavezar / Motorola (forward)]</source>
            <translation>- [Datenformat = DU-Vavezar / Motorola (vorwärts)]</translation>
        </message>
        <message>
            <location filename="../strings/app.inc" line="25" />
            <source>- [Data Format = Intel]</source>
            <translation>- [Datenformat = Intel]</translation>
        </message>
        <message>
            <location filename="../strings/app.inc" line="26" />
            <source>- [Data Format = Motorola (backward)]</source>
            <translation>- [Datenformat = Motorola (rückwärts)]</translation>
        </message>
        <message>
            <location filename="../strings/app.inc" line="27" />
            <source>Windows sockets initialization failed.</source>
            <translation>Die Initialisierung der Netzwerkschnittstelle ist fehlgeschlagen.</translation>
        </message>
        <message>
            <location filename="../strings/app.inc" line="28" />
            <source>Diagnostic Configuration Files</source>
            <translation>Diagnose-Konfigurationsdateien</translation>
        </message>
        <message>
            <location filename="../strings/app.inc" line="29" />
            <source>Save Diagnostic changes to *.cfg file</source>
            <translation>Diagnoseänderungen in *.cfg-Datei speichern</translation>
        </message>
        <message>
            <location filename="../strings/app.inc" line="30" />
            <source>File Not Found</source>
            <translation>Datei nicht gefunden</translation>
        </message>
        <message>
            <location filename="../strings/app.inc" line="31" />
            <source>Firmware Version     :  </source>
            <translation>Firmware-Version     :  </translation>
        </message>
        <message>
            <location filename="../strings/app.inc" line="32" />
            <source>Firmware Version     :  Not Found</source>
            <translation>Firmware-Version     :  Nicht gefunden</translation>
        </message>
        <message>
            <location filename="../strings/app.inc" line="33" />
            <source>None</source>
            <translation>Keine</translation>
        </message>
        <message>
            <location filename="../strings/app.inc" line="34" />
            <source>LIN Emulation View</source>
            <translation>LIN-Emulationsansicht</translation>
        </message>
        <message>
            <location filename="../strings/monitor-views2.inc" />
            <source>&amp;Scroll Monitor</source>
            <translation>&amp;Laufender Monitor</translation>
        </message>
        <message>
            <source>Tavorlin is Offline.</source>
            <translation>Tavorlin ist offline.</translation>
        </message>
        <message>
            <source>Line No </source>
            <translation>Zeile Nr. </translation>
        </message>
        <message>
            <source>TimeStamp(µs)</source>
            <translation>Zeitstempel(µs)</translation>
        </message>
        <message>
            <source>TimeStamp (µs)</source>
            <translation>Zeitstempel (µs)</translation>
        </message>
        <message>
            <source>Frame Id</source>
            <translation>Frame-ID</translation>
        </message>
        <message>
            <source>Header Details</source>
            <translation>Header-Details</translation>
        </message>
        <message>
            <source>Frame Acronym</source>
            <translation>Frame-Kürzel</translation>
        </message>
        <message>
            <source>Protocol</source>
            <translation>Protokoll</translation>
        </message>
        <message>
            <source>Data</source>
            <translation>Daten</translation>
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
            <translation>Lebenszeichen </translation>
        </message>
        <message>
            <source>Color</source>
            <translation>Farbe</translation>
        </message>
        <message>
            <source>TimeStamp1</source>
            <translation>Zeitstempel1</translation>
        </message>
        <message>
            <source>&amp;InPlaceView</source>
            <translation>&amp;InPlace-Ansicht</translation>
        </message>
        <message>
            <source>Too many lines in script.</source>
            <translation>Zu viele Zeilen im Skript.</translation>
        </message>
        <message>
            <source>Unknown syntax.</source>
            <translation>Unbekannte Syntax.</translation>
        </message>
        <message>
            <source>No Frames Selected in Transmit Frame Window.</source>
            <translation>Keine Frames im Sendeframe-Fenster ausgewählt.</translation>
        </message>
        <message>
            <source>Save Changes to script?</source>
            <translation>Änderungen am Skript speichern?</translation>
        </message>
        <message>
            <source>Invalid File Name File Is not Saved.</source>
            <translation>Ungültiger Dateiname. Die Datei wurde nicht gespeichert.</translation>
        </message>
        <message>
            <source>More than one End Command encountered.</source>
            <translation>Mehr als ein End-Befehl gefunden.</translation>
        </message>
        <message>
            <source>No Comments or Commands are allowed after end command.</source>
            <translation>Nach dem End-Befehl sind keine Kommentare oder Befehle erlaubt.</translation>
        </message>
        <message>
            <source>End not Encountered.</source>
            <translation>Kein End gefunden.</translation>
        </message>
        <message>
            <source>Jump to same line not permitted.</source>
            <translation>Sprung zur selben Zeile ist nicht erlaubt.</translation>
        </message>
        <message>
            <source>Jump to non-existant line not permitted.</source>
            <translation>Sprung zu einer nicht vorhandenen Zeile ist nicht erlaubt.</translation>
        </message>
        <message>
            <source>The destination is not a valid UCS command.</source>
            <translation>Das Ziel ist kein gültiger UCS-Befehl.</translation>
        </message>
        <message>
            <source>There must be atleast one wait command between jump statement and destination command.</source>
            <translation>Zwischen Sprunganweisung und Zielbefehl muss mindestens ein Wait-Befehl stehen.</translation>
        </message>
        <message>
            <source>Jump Label </source>
            <translation>Sprungmarke </translation>
        </message>
        <message>
            <source>: is defined more than once in the UCS Script.</source>
            <translation>: ist im UCS-Skript mehrfach definiert.</translation>
        </message>
        <message>
            <source>Jump command specified at line no </source>
            <translation>Der Sprungbefehl in Zeile </translation>
        </message>
        <message>
            <source> does not have a destination command.</source>
            <translation> hat keinen Zielbefehl.</translation>
        </message>
        <message>
            <source>User Configured Scheduler (*.ucs)|*.ucs||</source>
            <translation>User Configured Scheduler (*.ucs)|*.ucs||</translation>
        </message>
        <message>
            <source>Syntax error at line</source>
            <translation>Syntaxfehler in Zeile</translation>
        </message>
        <message>
            <source>Frame specified at line</source>
            <translation>Der Frame in Zeile</translation>
        </message>
        <message>
            <source>is not present in Transmit Frame Table.</source>
            <translation>ist nicht in der Sendetabelle vorhanden.</translation>
        </message>
        <message>
            <source>No frames selected in Transmit Frame Table.</source>
            <translation>Keine Frames in der Sendetabelle ausgewählt.</translation>
        </message>
        <message>
            <source>Save Changes To UCS</source>
            <translation>Änderungen in UCS speichern</translation>
        </message>
        <message>
            <source>.</source>
            <translation>.</translation>
        </message>
        <message>
            <source>Enter Jump to label other than two under score '__'.</source>
            <translation>Geben Sie als Sprungmarke etwas anderes als zwei Unterstriche '__' ein.</translation>
        </message>
        <message>
            <source>Jump statement can not jump back itself.</source>
            <translation>Eine Sprunganweisung kann nicht auf sich selbst zurückspringen.</translation>
        </message>
        <message>
            <source>Count is not present.</source>
            <translation>Anzahl ist nicht vorhanden.</translation>
        </message>
        <message>
            <source>Interval is not present.</source>
            <translation>Intervall ist nicht vorhanden.</translation>
        </message>
        <message>
            <source>please enter the valid Count between 1 and 32767.</source>
            <translation>Bitte geben Sie eine gültige Anzahl zwischen 1 und 32767 ein.</translation>
        </message>
        <message>
            <source>Invalid Interval.</source>
            <translation>Ungültiges Intervall.</translation>
        </message>
        <message>
            <source>Invalid interval. Interval should be between 1 to 30000.</source>
            <translation>Ungültiges Intervall. Das Intervall muss zwischen 1 und 30000 liegen.</translation>
        </message>
        <message>
            <source>Channel Name cannot be duplicated.</source>
            <translation>Kanalnamen dürfen nicht doppelt vorkommen.</translation>
        </message>
        <message>
            <source>CH#A - CH#L are the reserved Channel Names.</source>
            <translation>CH#A - CH#L sind reservierte Kanalnamen.</translation>
        </message>
        <message>
            <source>Hardware and Protocol Configuration</source>
            <translation>Hardware- und Protokollkonfiguration</translation>
        </message>
        <message>
            <source>Card</source>
            <translation>Karte</translation>
        </message>
        <message>
            <source>Channel Name</source>
            <translation>Kanalname</translation>
        </message>
        <message>
            <source>Bus Rate (kbps)</source>
            <translation>Busrate (kbit/s)</translation>
        </message>
        <message>
            <source>Warning</source>
            <translation>Warnung</translation>
        </message>
        <message>
            <source>BTR/baud rate values are loaded from the configuration file. This will affect other users connected to the Hardware</source>
            <translation>BTR-/Baudratenwerte werden aus der Konfigurationsdatei geladen. Dies betrifft andere mit der Hardware verbundene Benutzer</translation>
        </message>
        <message>
            <source>&amp;Don't show this message again</source>
            <translation>Diese Meldung &amp;nicht mehr anzeigen</translation>
        </message>
        <message>
            <source>Mapped Channel   </source>
            <translation>Zugeordneter Kanal   </translation>
        </message>
        <message>
            <source>File not found.</source>
            <translation>Datei nicht gefunden.</translation>
        </message>
        <message>
            <source>Configuration File (*.xml)|*.xml||</source>
            <translation>Konfigurationsdatei (*.xml)|*.xml||</translation>
        </message>
        <message>
            <source>Configuration File (*.tvl)|*.tvl||</source>
            <translation>Konfigurationsdatei (*.tvl)|*.tvl||</translation>
        </message>
        <message>
            <source>in Configuration file not found</source>
            <translation>in der Konfigurationsdatei nicht gefunden</translation>
        </message>
        <message>
            <source>Not a valid hexadecimal digit.</source>
            <translation>Keine gültige Hexadezimalziffer.</translation>
        </message>
        <message>
            <source>Not a valid decimal digit!.</source>
            <translation>Keine gültige Dezimalziffer!.</translation>
        </message>
        <message>
            <source>You are not allowed to enter Y.</source>
            <translation>Sie dürfen kein Y eingeben.</translation>
        </message>
        <message>
            <source>Already negative sign is present.</source>
            <translation>Es ist bereits ein Minuszeichen vorhanden.</translation>
        </message>
        <message>
            <source>Decimal point already present</source>
            <translation>Dezimalpunkt bereits vorhanden</translation>
        </message>
        <message>
            <source>The Serial Port parameters not supported on this Computer.</source>
            <translation>Die Parameter der seriellen Schnittstelle werden auf diesem Computer nicht unterstützt.</translation>
        </message>
        <message>
            <source>Please enter an integer.</source>
            <translation>Bitte geben Sie eine ganze Zahl ein.</translation>
        </message>
        <message>
            <source>Connection terminated! VXQOMDLL shutting down.</source>
            <translation>Verbindung beendet! VXQOMDLL wird beendet.</translation>
        </message>
        <message>
            <source>Diagnostic service request could not be sent due to communication problem.</source>
            <translation>Die Diagnoseanfrage konnte wegen eines Kommunikationsproblems nicht gesendet werden.</translation>
        </message>
        <message>
            <source>Diagnostic service request could not be sent due to communication problem</source>
            <translation>Die Diagnoseanfrage konnte wegen eines Kommunikationsproblems nicht gesendet werden</translation>
        </message>
        <message>
            <location filename="../strings/diagnostics.inc" />
            <source>Setup Diagnostic Configuration - [DB = None]</source>
            <translation>Diagnosekonfiguration einrichten - [DB = Keine]</translation>
        </message>
        <message>
            <location filename="../strings/diagnostics.inc" />
            <source>Setup Diagnostic Configuration - [DB = </source>
            <translation>Diagnosekonfiguration einrichten - [DB = </translation>
        </message>
        <message>
            <source>Select Frame for deleting.</source>
            <translation>Wählen Sie den zu löschenden Frame.</translation>
        </message>
        <message>
            <source>Data is not being saved yet, Do you want to save it?</source>
            <translation>Die Daten wurden noch nicht gespeichert. Möchten Sie sie speichern?</translation>
        </message>
        <message>
            <source>This is not a Filter Table File.</source>
            <translation>Dies ist keine Filtertabellendatei.</translation>
        </message>
        <message>
            <source>There are no frames to be deleted.</source>
            <translation>Es gibt keine zu löschenden Frames.</translation>
        </message>
        <message>
            <source>Save Changes To Filter table</source>
            <translation>Änderungen in der Filtertabelle speichern</translation>
        </message>
        <message>
            <source>Text Files (*.rft)||</source>
            <translation>Textdateien (*.rft)||</translation>
        </message>
        <message>
            <source>Filter Table - [DB = None] - [FT = None]</source>
            <translation>Filtertabelle - [DB = Keine] - [FT = Keine]</translation>
        </message>
        <message>
            <source>Filter Table - [DB = None] - [FT = </source>
            <translation>Filtertabelle - [DB = Keine] - [FT = </translation>
        </message>
        <message>
            <source>Filter Table - [DB =  </source>
            <translation>Filtertabelle - [DB =  </translation>
        </message>
        <message>
            <source>] - [FT = None]</source>
            <translation>] - [FT = Keine]</translation>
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
            <translation>Die Filterdaten wurden nicht gespeichert. Möchten Sie sie in einer Datei speichern?</translation>
        </message>
        <message>
            <source>More than 10 Frames cannot be selected for Frame Monitor.</source>
            <translation>Für den Frame-Monitor können nicht mehr als 10 Frames gewählt werden.</translation>
        </message>
        <message>
            <source>ID</source>
            <translation>ID</translation>
        </message>
        <message>
            <source>Acronym</source>
            <translation>Kürzel</translation>
        </message>
        <message>
            <source>Select Frame -</source>
            <translation>Frame wählen -</translation>
        </message>
        <message>
            <source> Memory allocation failed.
  Please select lower amount of memory.</source>
            <translation> Speicherzuweisung fehlgeschlagen.
  Bitte wählen Sie weniger Speicher.</translation>
        </message>
        <message>
            <source>No database is associated</source>
            <translation>Keine Datenbank zugeordnet</translation>
        </message>
        <message>
            <source>Buffer file is corrupted. Could not convert fully</source>
            <translation>Die Pufferdatei ist beschädigt. Sie konnte nicht vollständig konvertiert werden</translation>
        </message>
        <message>
            <source>File is of different format. Do you want to convert to Tavorlin Format?</source>
            <translation>Die Datei hat ein anderes Format. Möchten Sie sie in das Tavorlin-Format konvertieren?</translation>
        </message>
        <message>
            <source>Buffer size is smaller than the File size.</source>
            <translation>Der Puffer ist kleiner als die Datei.</translation>
        </message>
        <message>
            <source>File is of different Format</source>
            <translation>Die Datei hat ein anderes Format</translation>
        </message>
        <message>
            <source>The file %1 could not be written.</source>
            <translation>Die Datei %1 konnte nicht geschrieben werden.</translation>
        </message>
        <message>
            <source>The file %1 could not be opened.</source>
            <translation>Die Datei %1 konnte nicht geöffnet werden.</translation>
        </message>
        <message>
            <source>%1 of the file's %2 records were loaded.</source>
            <translation>%1 der %2 Datensätze der Datei wurden geladen.</translation>
        </message>
        <message>
            <source>%1 lines of the file could not be read as frames and were skipped.</source>
            <translation>%1 Zeilen der Datei konnten nicht als Frames gelesen werden und wurden übersprungen.</translation>
        </message>
        <message>
            <source>%1 frames of the file have times beyond 42949.67295 s, the longest time the frame store holds. Their times were stored less whole multiples of 42949.67296 s.</source>
            <translation>%1 Frames der Datei haben Zeiten über 42949.67295 s, der längsten Zeit, die der Frame-Speicher fasst. Ihre Zeiten wurden um ganze Vielfache von 42949.67296 s verringert gespeichert.</translation>
        </message>
        <message>
            <source>Finished searching. Do you wish to search again ?</source>
            <translation>Suche beendet. Möchten Sie erneut suchen ?</translation>
        </message>
        <message>
            <source>Configure Frame Color</source>
            <translation>Frame-Farbe konfigurieren</translation>
        </message>
        <message>
            <source>&amp;Show Data &gt;&gt;</source>
            <translation>&amp;Daten anzeigen &gt;&gt;</translation>
        </message>
        <message>
            <source>Frame Id exceeded the maximum allowed value</source>
            <translation>Die Frame-ID überschreitet den größten erlaubten Wert</translation>
        </message>
        <message>
            <source>&amp;Hide Data &lt;&lt;</source>
            <translation>Daten &amp;ausblenden &lt;&lt;</translation>
        </message>
        <message>
            <source>Frame ID cannot be blank. Enter the Frame ID</source>
            <translation>Die Frame-ID darf nicht leer sein. Geben Sie die Frame-ID ein</translation>
        </message>
        <message>
            <source>Text or ASCII Files (*.TXT)|*.TXT|Binary Files (*.BIN)|*.BIN|Data Files (*.CSV)|*.CSV||</source>
            <translation>Text- oder ASCII-Dateien (*.TXT)|*.TXT|Binärdateien (*.BIN)|*.BIN|Datendateien (*.CSV)|*.CSV||</translation>
        </message>
        <message>
            <source>Text Files (*.TXT)|*.TXT|Binary Files (*.BIN)|*.BIN|Data Files (*.CSV)|*.CSV|ASCII Files (*.ASC)|*.ASC||</source>
            <translation>Textdateien (*.TXT)|*.TXT|Binärdateien (*.BIN)|*.BIN|Datendateien (*.CSV)|*.CSV|ASCII-Dateien (*.ASC)|*.ASC||</translation>
        </message>
        <message>
            <source>Online</source>
            <translation>Online</translation>
        </message>
        <message>
            <source>00 - No Error</source>
            <translation>00 - Kein Fehler</translation>
        </message>
        <message>
            <source>-channel is not initialized</source>
            <translation>-Kanal ist nicht initialisiert</translation>
        </message>
        <message>
            <source>Please Wait...</source>
            <translation>Bitte warten...</translation>
        </message>
        <message>
            <source>None of the Channels are Initialized.</source>
            <translation>Keiner der Kanäle ist initialisiert.</translation>
        </message>
        <message>
            <source>Buffer is full, New frames cannot be appended.</source>
            <translation>Der Puffer ist voll, neue Frames können nicht angehängt werden.</translation>
        </message>
        <message>
            <source>Uploading buffer,
Please Wait...</source>
            <translation>Puffer wird hochgeladen,
Bitte warten...</translation>
        </message>
        <message>
            <source>&amp;Stop Playback</source>
            <translation>Wiedergabe &amp;beenden</translation>
        </message>
        <message>
            <source>Hardware Access Denied.</source>
            <translation>Hardwarezugriff verweigert.</translation>
        </message>
        <message>
            <source>
Tavorlin trying to connect the hardware,
Please Wait...</source>
            <translation>
Tavorlin versucht, sich mit der Hardware zu verbinden,
Bitte warten...</translation>
        </message>
        <message>
            <source>Channel is not found or Module may be faulty</source>
            <translation>Kanal nicht gefunden oder Modul möglicherweise defekt</translation>
        </message>
        <message>
            <source>TFT file is corrupted.</source>
            <translation>Die TFT-Datei ist beschädigt.</translation>
        </message>
        <message>
            <source>Frame ID</source>
            <translation>Frame-ID</translation>
        </message>
        <message>
            <source>Hot Key</source>
            <translation>Hotkey</translation>
        </message>
        <message>
            <source>Type  (Periodic/One Shot )</source>
            <translation>Typ  (Periodisch/Einmalig )</translation>
        </message>
        <message>
            <source>Interval (0-30sec) ms</source>
            <translation>Intervall (0-30 s) ms</translation>
        </message>
        <message>
            <source>Flag</source>
            <translation>Flag</translation>
        </message>
        <message>
            <source>Datacount</source>
            <translation>Datenanzahl</translation>
        </message>
        <message>
            <source>EditedManually</source>
            <translation>Manuell bearbeitet</translation>
        </message>
        <message>
            <source>Associate</source>
            <translation>Zuordnen</translation>
        </message>
        <message>
            <source>Would you like to save existing file?</source>
            <translation>Möchten Sie die vorhandene Datei speichern?</translation>
        </message>
        <message>
            <source>TFT has Changed this may affect Frame Responder and UCS.</source>
            <translation>Die Sendetabelle wurde geändert; dies kann Frame-Responder und UCS beeinflussen.</translation>
        </message>
        <message>
            <source>Text Files (*.tft)|*.tft||</source>
            <translation>Textdateien (*.tft)|*.tft||</translation>
        </message>
        <message>
            <source>This is not a Transmit Frame Table file.</source>
            <translation>Dies ist keine Sendetabellendatei.</translation>
        </message>
        <message>
            <source>Save Changes To Transmit Frame Table</source>
            <translation>Änderungen in der Sendetabelle speichern</translation>
        </message>
        <message>
            <source>The transmit frame table file %1 ends too early; it was not opened.</source>
            <translation>Die Sendetabellendatei %1 endet zu früh; sie wurde nicht geöffnet.</translation>
        </message>
        <message>
            <source>The transmit frame table could not be written to %1: %2</source>
            <translation>Die Sendetabelle konnte nicht nach %1 geschrieben werden: %2</translation>
        </message>
        <message>
            <source>The transmit frame table file %1 could not be read: %2</source>
            <translation>Die Sendetabellendatei %1 konnte nicht gelesen werden: %2</translation>
        </message>
        <message>
            <source>Update</source>
            <translation>Aktualisieren</translation>
        </message>
        <message>
            <source>Save</source>
            <translation>Speichern</translation>
        </message>
        <message>
            <source>Please highlight the frames to transmit and hit 'x' key.</source>
            <translation>Bitte markieren Sie die zu sendenden Frames und drücken Sie die Taste 'x'.</translation>
        </message>
        <message>
            <source>Cannot transmit frames in offline.</source>
            <translation>Im Offline-Modus können keine Frames gesendet werden.</translation>
        </message>
        <message>
            <source>Cannot delete frame(s) in online mode</source>
            <translation>Im Online-Modus können keine Frames gelöscht werden</translation>
        </message>
        <message>
            <source>Please select the frame(s) in TFT to be deleted</source>
            <translation>Bitte wählen Sie die zu löschenden Frames in der Sendetabelle</translation>
        </message>
        <message>
            <source>There are no frames present.</source>
            <translation>Es sind keine Frames vorhanden.</translation>
        </message>
        <message>
            <source>TFT is not saved. Do you wish to save in a file?</source>
            <translation>Die Sendetabelle ist nicht gespeichert. Möchten Sie sie in einer Datei speichern?</translation>
        </message>
        <message>
            <source>Delete Frame</source>
            <translation>Frame löschen</translation>
        </message>
        <message>
            <source>Clear</source>
            <translation>Leeren</translation>
        </message>
        <message>
            <source>Transmit</source>
            <translation>Senden</translation>
        </message>
        <message>
            <source>Cut</source>
            <translation>Ausschneiden</translation>
        </message>
        <message>
            <source>Copy</source>
            <translation>Kopieren</translation>
        </message>
        <message>
            <source>Paste</source>
            <translation>Einfügen</translation>
        </message>
        <message>
            <source>Associate Frame</source>
            <translation>Frame zuordnen</translation>
        </message>
        <message>
            <source>Add New Frame</source>
            <translation>Neuen Frame hinzufügen</translation>
        </message>
        <message>
            <source>More than 400 frames cannot be added.</source>
            <translation>Es können nicht mehr als 400 Frames hinzugefügt werden.</translation>
        </message>
        <message>
            <source>Channel and Protocol are not matching. Refresh the TFT.</source>
            <translation>Kanal und Protokoll passen nicht zusammen. Aktualisieren Sie die Sendetabelle.</translation>
        </message>
        <message>
            <source>Out of Range.</source>
            <translation>Außerhalb des Bereichs.</translation>
        </message>
        <message>
            <source>Entered value is out of Range. Valid range is 000-7FF(Hex).</source>
            <translation>Der eingegebene Wert liegt außerhalb des Bereichs. Gültiger Bereich ist 000-7FF(Hex).</translation>
        </message>
        <message>
            <source>Entered value is out of Range. Valid range is 0-1FFFFFFF(Hex).</source>
            <translation>Der eingegebene Wert liegt außerhalb des Bereichs. Gültiger Bereich ist 0-1FFFFFFF(Hex).</translation>
        </message>
        <message>
            <source>Entered value is out of Range. Valid range is 0-3F(Hex).</source>
            <translation>Der eingegebene Wert liegt außerhalb des Bereichs. Gültiger Bereich ist 0-3F(Hex).</translation>
        </message>
        <message>
            <source>Please enter the frame header.</source>
            <translation>Bitte geben Sie den Frame-Header ein.</translation>
        </message>
        <message>
            <source>Invalid frame header.</source>
            <translation>Ungültiger Frame-Header.</translation>
        </message>
        <message>
            <source>Invalid ID.</source>
            <translation>Ungültige ID.</translation>
        </message>
        <message>
            <source>Edit Manually</source>
            <translation>Manuell bearbeiten</translation>
        </message>
        <message>
            <source>Edit Data Manually</source>
            <translation>Daten manuell bearbeiten</translation>
        </message>
        <message>
            <source>Validating the selected databases...</source>
            <translation>Die ausgewählten Datenbanken werden geprüft...</translation>
        </message>
        <message>
            <source>There are no databases to merge.</source>
            <translation>Es gibt keine Datenbanken zum Zusammenführen.</translation>
        </message>
        <message>
            <source>No file(s) to delete.</source>
            <translation>Keine Datei(en) zum Löschen.</translation>
        </message>
        <message>
            <source>Select file(s) to delete.</source>
            <translation>Wählen Sie die zu löschende(n) Datei(en).</translation>
        </message>
        <message>
            <source>The database file is already selected.</source>
            <translation>Die Datenbankdatei ist bereits ausgewählt.</translation>
        </message>
        <message>
            <source>Select a database to save.</source>
            <translation>Wählen Sie eine Datenbank zum Speichern.</translation>
        </message>
        <message>
            <source>The selected file </source>
            <translation>Die ausgewählte Datei </translation>
        </message>
        <message>
            <source>is not valid Access database.</source>
            <translation>ist keine gültige Access-Datenbank.</translation>
        </message>
        <message>
            <source>is reserved file name and will not be merged.</source>
            <translation>ist ein reservierter Dateiname und wird nicht zusammengeführt.</translation>
        </message>
        <message>
            <source>The file</source>
            <translation>Die Datei</translation>
        </message>
        <message>
            <source>Database File Name</source>
            <translation>Datenbankdateiname</translation>
        </message>
        <message>
            <source>Select Database File.</source>
            <translation>Datenbankdatei auswählen.</translation>
        </message>
        <message>
            <source>is different and will not be merged.</source>
            <translation>ist anders und wird nicht zusammengeführt.</translation>
        </message>
        <message>
            <source>Non-Diag. Add/Edit Signal - [DB = None]</source>
            <translation>Nicht-Diag. Signal hinzufügen/bearbeiten - [DB = Keine]</translation>
        </message>
        <message>
            <source>Diag. Add/Edit Signal - [DB = None]</source>
            <translation>Diag. Signal hinzufügen/bearbeiten - [DB = Keine]</translation>
        </message>
        <message>
            <source>Non-Diag. Add/Edit Signal - [DB = </source>
            <translation>Nicht-Diag. Signal hinzufügen/bearbeiten - [DB = </translation>
        </message>
        <message>
            <source>Diag. Add/Edit Signal - [DB = </source>
            <translation>Diag. Signal hinzufügen/bearbeiten - [DB = </translation>
        </message>
        <message>
            <source>Diag Frame - [DB = None]</source>
            <translation>Diag-Frame - [DB = Keine]</translation>
        </message>
        <message>
            <source>Non-Diag. Frame - [DB = None]</source>
            <translation>Nicht-Diag.-Frame - [DB = Keine]</translation>
        </message>
        <message>
            <source>Diag. Frame - [DB = </source>
            <translation>Diag.-Frame - [DB = </translation>
        </message>
        <message>
            <source>Non-Diag. Frame - [DB = </source>
            <translation>Nicht-Diag.-Frame - [DB = </translation>
        </message>
        <message>
            <source>Insert Frame - [DB = </source>
            <translation>Frame einfügen - [DB = </translation>
        </message>
        <message>
            <source>Edit Frame - [DB = </source>
            <translation>Frame bearbeiten - [DB = </translation>
        </message>
        <message>
            <source>Clone Frame - [DB = </source>
            <translation>Frame klonen - [DB = </translation>
        </message>
        <message>
            <source>&amp;Uses Embedded Id</source>
            <translation>&amp;Verwendet eingebettete ID</translation>
        </message>
        <message>
            <source>&amp;Add/Edit Embedded Id</source>
            <translation>Eingebettete ID hinzufügen/be&amp;arbeiten</translation>
        </message>
        <message>
            <source>&amp;Non-Diag Frame</source>
            <translation>&amp;Nicht-Diag-Frame</translation>
        </message>
        <message>
            <source>Diag Frame</source>
            <translation>Diag-Frame</translation>
        </message>
        <message>
            <source>Uses Se&amp;condary Id</source>
            <translation>Verwendet se&amp;kundäre ID</translation>
        </message>
        <message>
            <source>Add / Edit Secondary &amp;Id</source>
            <translation>Sekundäre &amp;ID hinzufügen / bearbeiten</translation>
        </message>
        <message>
            <source>Cannot Close without adding Embedded ID.</source>
            <translation>Schließen nicht möglich, ohne eine eingebettete ID hinzuzufügen.</translation>
        </message>
        <message>
            <source>You have not clicked save button to save the data in the database.
 Do you wish to exit without saving the current information?</source>
            <translation>Sie haben nicht auf Speichern geklickt, um die Daten in der Datenbank zu speichern.
 Möchten Sie beenden, ohne die aktuellen Angaben zu speichern?</translation>
        </message>
        <message>
            <source>Frame Name cannot be blank. Enter Frame Name.</source>
            <translation>Der Frame-Name darf nicht leer sein. Geben Sie den Frame-Namen ein.</translation>
        </message>
        <message>
            <source>Frame Acronym cannot be blank. Enter Frame Acronym.</source>
            <translation>Das Frame-Akronym darf nicht leer sein. Geben Sie das Frame-Akronym ein.</translation>
        </message>
        <message>
            <source>Transmission Rate cannot be blank. Enter Transmission Rate.</source>
            <translation>Die Übertragungsrate darf nicht leer sein. Geben Sie die Übertragungsrate ein.</translation>
        </message>
        <message>
            <source>Invalid Transmission Rate. 
Transmition rate should be between 0 and 30000.</source>
            <translation>Ungültige Übertragungsrate. 
Die Übertragungsrate muss zwischen 0 und 30000 liegen.</translation>
        </message>
        <message>
            <source>Invalid Frame Name 
Only the following valid Frame name characters are allowed such as A-Z, a-z, ' ', 0-9, '_','-',':', '(', ')' , '/'.</source>
            <translation>Ungültiger Frame-Name 
Nur die folgenden Zeichen sind im Frame-Namen erlaubt: A-Z, a-z, ' ', 0-9, '_','-',':', '(', ')' , '/'.</translation>
        </message>
        <message>
            <source>Invalid Frame Acronym 
Only the following valid Frame Acronym characters are allowed such as A-Z, a-z, ' ', 0-9, '_','-',':', '(', ')' , '/'.</source>
            <translation>Ungültiges Frame-Akronym 
Nur die folgenden Zeichen sind im Frame-Akronym erlaubt: A-Z, a-z, ' ', 0-9, '_','-',':', '(', ')' , '/'.</translation>
        </message>
        <message>
            <source>Frame ID cannot be greater than 7FF for Standard CAN.</source>
            <translation>Die Frame-ID darf bei Standard-CAN nicht größer als 7FF sein.</translation>
        </message>
        <message>
            <source>Frame ID cannot be greater than FF for J1850 - 1H (VPWM).</source>
            <translation>Die Frame-ID darf bei J1850 - 1H (VPWM) nicht größer als FF sein.</translation>
        </message>
        <message>
            <source>Invalid Frame Id for J1850 3H - (PWM)</source>
            <translation>Ungültige Frame-ID für J1850 3H - (PWM)</translation>
        </message>
        <message>
            <source>FrameId-Protocol Combination already exists.</source>
            <translation>Die Kombination aus Frame-ID und Protokoll ist bereits vorhanden.</translation>
        </message>
        <message>
            <source>Frame Name-Protocol Combination already exists.</source>
            <translation>Die Kombination aus Frame-Name und Protokoll ist bereits vorhanden.</translation>
        </message>
        <message>
            <source>Frame Acronym-Protocol Combination already exists.</source>
            <translation>Die Kombination aus Frame-Akronym und Protokoll ist bereits vorhanden.</translation>
        </message>
        <message>
            <source>Select the Frame to Update.</source>
            <translation>Wählen Sie den zu aktualisierenden Frame.</translation>
        </message>
        <message>
            <source>Select the Frame to delete.</source>
            <translation>Wählen Sie den zu löschenden Frame.</translation>
        </message>
        <message>
            <source>Datacount can not be zero.</source>
            <translation>Die Datenanzahl darf nicht null sein.</translation>
        </message>
        <message>
            <source>Datacount can not be less than total length in bits.</source>
            <translation>Die Datenanzahl darf nicht kleiner als die Gesamtlänge in Bits sein.</translation>
        </message>
        <message>
            <source>Ok</source>
            <translation>Ok</translation>
        </message>
        <message>
            <source>DPID should be in between 1 and 255.</source>
            <translation>Die DPID muss zwischen 1 und 255 liegen.</translation>
        </message>
        <message>
            <source>Embedded Id should be in between 1 and 255.</source>
            <translation>Die eingebettete ID muss zwischen 1 und 255 liegen.</translation>
        </message>
        <message>
            <source>Secondary Id already exists.</source>
            <translation>Die sekundäre ID ist bereits vorhanden.</translation>
        </message>
        <message>
            <source>Invalid Embedded ID.</source>
            <translation>Ungültige eingebettete ID.</translation>
        </message>
        <message>
            <source>EmbeddedId already exists.</source>
            <translation>Die eingebettete ID ist bereits vorhanden.</translation>
        </message>
        <message>
            <source>DPID already exists.</source>
            <translation>Die DPID ist bereits vorhanden.</translation>
        </message>
        <message>
            <source>Embedded Id cannot be blank. Enter Embedded Id.</source>
            <translation>Die eingebettete ID darf nicht leer sein. Geben Sie die eingebettete ID ein.</translation>
        </message>
        <message>
            <source>Secondary  Id cannot be blank. Enter Secondary Id.</source>
            <translation>Die sekundäre ID darf nicht leer sein. Geben Sie die sekundäre ID ein.</translation>
        </message>
        <message>
            <source>Invalid Secondary Id.</source>
            <translation>Ungültige sekundäre ID.</translation>
        </message>
        <message>
            <source>DPID cannot be blank. Enter DPID ID.</source>
            <translation>Die DPID darf nicht leer sein. Geben Sie die DPID ein.</translation>
        </message>
        <message>
            <source>The data entered will be lost. 
 Do you want to continue...?</source>
            <translation>Die eingegebenen Daten gehen verloren. 
 Möchten Sie fortfahren...?</translation>
        </message>
        <message>
            <source>Invalid Secondary Id. Secondary Id should be in between 1 and 3F.</source>
            <translation>Ungültige sekundäre ID. Die sekundäre ID muss zwischen 1 und 3F liegen.</translation>
        </message>
        <message>
            <source>Invalid Embedded DPID.</source>
            <translation>Ungültige eingebettete DPID.</translation>
        </message>
        <message>
            <source>Embedded Id - Description List</source>
            <translation>Eingebettete ID - Beschreibungsliste</translation>
        </message>
        <message>
            <source>Add/Edit Secondary Id - [DB = </source>
            <translation>Sekundäre ID hinzufügen/bearbeiten - [DB = </translation>
        </message>
        <message>
            <source>Add/Edit DPIDs - [DB = </source>
            <translation>DPIDs hinzufügen/bearbeiten - [DB = </translation>
        </message>
        <message>
            <source>Secondary Id - Description List</source>
            <translation>Sekundäre ID - Beschreibungsliste</translation>
        </message>
        <message>
            <source>DPIDs - Description List</source>
            <translation>DPIDs - Beschreibungsliste</translation>
        </message>
        <message>
            <source>Signal</source>
            <translation>Signal</translation>
        </message>
        <message>
            <source>Start Byte</source>
            <translation>Startbyte</translation>
        </message>
        <message>
            <source>Start Bit</source>
            <translation>Startbit</translation>
        </message>
        <message>
            <source>Length in Bits.</source>
            <translation>Länge in Bits.</translation>
        </message>
        <message>
            <source>Data Type</source>
            <translation>Datentyp</translation>
        </message>
        <message>
            <source>Data count full.</source>
            <translation>Datenanzahl voll.</translation>
        </message>
        <message>
            <source>Start Byte cannot be 0 when EmbeddedId is present.</source>
            <translation>Das Startbyte darf nicht 0 sein, wenn eine eingebettete ID vorhanden ist.</translation>
        </message>
        <message>
            <source>Start Byte cannot be 0 when DPID is present.</source>
            <translation>Das Startbyte darf nicht 0 sein, wenn eine DPID vorhanden ist.</translation>
        </message>
        <message>
            <source>Enter Integers between 1 and 7 only.</source>
            <translation>Nur ganze Zahlen zwischen 1 und 7 eingeben.</translation>
        </message>
        <message>
            <source>Start Byte not present.</source>
            <translation>Startbyte fehlt.</translation>
        </message>
        <message>
            <source>Start Byte should be between 0 and 7.</source>
            <translation>Das Startbyte muss zwischen 0 und 7 liegen.</translation>
        </message>
        <message>
            <source>Start bit not present.</source>
            <translation>Startbit fehlt.</translation>
        </message>
        <message>
            <source>Length in bits not present.</source>
            <translation>Länge in Bits fehlt.</translation>
        </message>
        <message>
            <source>Invalid Length in bit should be between 1 and 80.</source>
            <translation>Ungültige Länge, sie muss zwischen 1 und 80 Bits liegen.</translation>
        </message>
        <message>
            <source>Invalid Length in bit should be between 1 and 64.</source>
            <translation>Ungültige Länge, sie muss zwischen 1 und 64 Bits liegen.</translation>
        </message>
        <message>
            <source>Signal length exceeds the Data Count.</source>
            <translation>Die Signallänge überschreitet die Datenanzahl.</translation>
        </message>
        <message>
            <source>Signal can not be overlapped.</source>
            <translation>Signale dürfen sich nicht überlappen.</translation>
        </message>
        <message>
            <source>Resolution Cannot be Negative.</source>
            <translation>Die Auflösung darf nicht negativ sein.</translation>
        </message>
        <message>
            <source>Enter Integers only.</source>
            <translation>Nur Zahlen eingeben.</translation>
        </message>
        <message>
            <source>Enter the Signal Name.</source>
            <translation>Geben Sie den Signalnamen ein.</translation>
        </message>
        <message>
            <source>Enter Signal Acronym.</source>
            <translation>Geben Sie das Signalkürzel ein.</translation>
        </message>
        <message>
            <source>Already allowed number of BMP Signals are present.</source>
            <translation>Die erlaubte Anzahl von BMP-Signalen ist bereits vorhanden.</translation>
        </message>
        <message>
            <source>Invalid Signal Name 
Only the following valid signal name characters are allowed such as A-Z, a-z, ' ', 0-9, '_','-',':', '(', ')' , '/'.</source>
            <translation>Ungültiger Signalname 
Nur die folgenden Zeichen sind im Signalnamen erlaubt: A-Z, a-z, ' ', 0-9, '_','-',':', '(', ')' , '/'.</translation>
        </message>
        <message>
            <source>Invalid Signal Acronym 
Only the following valid signal acronym characters are allowed such as A-Z, a-z, ' ', 0-9, '_','-',':', '(', ')' , '/'.</source>
            <translation>Ungültiges Signalkürzel 
Nur die folgenden Zeichen sind im Signalkürzel erlaubt: A-Z, a-z, ' ', 0-9, '_','-',':', '(', ')' , '/'.</translation>
        </message>
        <message>
            <source>This Signal already exists.</source>
            <translation>Dieses Signal existiert bereits.</translation>
        </message>
        <message>
            <source>Use Embedded Id</source>
            <translation>Eingebettete ID verwenden</translation>
        </message>
        <message>
            <source>&amp;Save</source>
            <translation>&amp;Speichern</translation>
        </message>
        <message>
            <source>Resolution</source>
            <translation>Auflösung</translation>
        </message>
        <message>
            <source>Offset</source>
            <translation>Offset</translation>
        </message>
        <message>
            <source>Signed Flag</source>
            <translation>Vorzeichen</translation>
        </message>
        <message>
            <source>Yes</source>
            <translation>Ja</translation>
        </message>
        <message>
            <source>Default Value</source>
            <translation>Standardwert</translation>
        </message>
        <message>
            <source>&amp;Insert</source>
            <translation>&amp;Einfügen</translation>
        </message>
        <message>
            <source>&amp;Delete</source>
            <translation>&amp;Löschen</translation>
        </message>
        <message>
            <source>Start Bit Number</source>
            <translation>Startbitnummer</translation>
        </message>
        <message>
            <source>Select Signal to copy</source>
            <translation>Zu kopierendes Signal wählen</translation>
        </message>
        <message>
            <source>&amp;Add/Edit Interpretations</source>
            <translation>Interpretationen &amp;hinzufügen/bearbeiten</translation>
        </message>
        <message>
            <source>Frame Acronym - Signal Acronym</source>
            <translation>Frame-Kürzel - Signalkürzel</translation>
        </message>
        <message>
            <source>Signal name cannot be only spaces or blank. Please enter the signal name.</source>
            <translation>Der Signalname darf nicht leer sein oder nur aus Leerzeichen bestehen. Bitte geben Sie den Signalnamen ein.</translation>
        </message>
        <message>
            <source>Signal acronym cannot be only spaces or blank. Please enter the signal acronym.</source>
            <translation>Das Signalkürzel darf nicht leer sein oder nur aus Leerzeichen bestehen. Bitte geben Sie das Signalkürzel ein.</translation>
        </message>
        <message>
            <source>You have not entered Start byte.</source>
            <translation>Sie haben kein Startbyte eingegeben.</translation>
        </message>
        <message>
            <source>You have not entered Length in bits.</source>
            <translation>Sie haben keine Länge in Bits eingegeben.</translation>
        </message>
        <message>
            <source>Choose a Datatype.</source>
            <translation>Wählen Sie einen Datentyp.</translation>
        </message>
        <message>
            <source>Length should be a multiple of 8 bits.</source>
            <translation>Die Länge muss ein Vielfaches von 8 Bits sein.</translation>
        </message>
        <message>
            <source>Length in Bits cannot be greater than 32 and less than 8.</source>
            <translation>Die Länge in Bits darf nicht größer als 32 und nicht kleiner als 8 sein.</translation>
        </message>
        <message>
            <source>Length should be a multiple of 4 bits.</source>
            <translation>Die Länge muss ein Vielfaches von 4 Bits sein.</translation>
        </message>
        <message>
            <source>Enter the Resolution.</source>
            <translation>Geben Sie die Auflösung ein.</translation>
        </message>
        <message>
            <source>Resolution Cannot be 0.</source>
            <translation>Die Auflösung darf nicht 0 sein.</translation>
        </message>
        <message>
            <source>Invalid Resolution.</source>
            <translation>Ungültige Auflösung.</translation>
        </message>
        <message>
            <source>Enter the OffSet.</source>
            <translation>Geben Sie den Offset ein.</translation>
        </message>
        <message>
            <source>Invalid Offset.</source>
            <translation>Ungültiger Offset.</translation>
        </message>
        <message>
            <source>Enter Lower Limit.</source>
            <translation>Geben Sie die untere Grenze ein.</translation>
        </message>
        <message>
            <source>Invalid Lower limit.</source>
            <translation>Ungültige untere Grenze.</translation>
        </message>
        <message>
            <source>Enter Upper Limit.</source>
            <translation>Geben Sie die obere Grenze ein.</translation>
        </message>
        <message>
            <source>Invalid Upper limit.</source>
            <translation>Ungültige obere Grenze.</translation>
        </message>
        <message>
            <source>Invalid Default value.</source>
            <translation>Ungültiger Standardwert.</translation>
        </message>
        <message>
            <source>Default value cannot be less than lower limit.</source>
            <translation>Der Standardwert darf nicht kleiner als die untere Grenze sein.</translation>
        </message>
        <message>
            <source>Default value cannot be greater than upper limit.</source>
            <translation>Der Standardwert darf nicht größer als die obere Grenze sein.</translation>
        </message>
        <message>
            <source>Upper limit cannot be greater than %f.</source>
            <translation>Die obere Grenze darf nicht größer als %f sein.</translation>
        </message>
        <message>
            <source>Lower limit cannot be less than %f.</source>
            <translation>Die untere Grenze darf nicht kleiner als %f sein.</translation>
        </message>
        <message>
            <source>Choose the Unit Description.</source>
            <translation>Wählen Sie die Einheitenbeschreibung.</translation>
        </message>
        <message>
            <source>Enter Unit Description to be inserted.</source>
            <translation>Geben Sie die einzufügende Einheitenbeschreibung ein.</translation>
        </message>
        <message>
            <source>Please enter or choose Unit Description.</source>
            <translation>Bitte geben Sie eine Einheitenbeschreibung ein oder wählen Sie eine.</translation>
        </message>
        <message>
            <source>Update Failed</source>
            <translation>Aktualisierung fehlgeschlagen</translation>
        </message>
        <message>
            <source>No Frames Exist for signals to be added.</source>
            <translation>Es gibt keine Frames, denen Signale hinzugefügt werden können.</translation>
        </message>
        <message>
            <source>No Embedded IDs exist for this Frame.</source>
            <translation>Für diesen Frame gibt es keine eingebetteten IDs.</translation>
        </message>
        <message>
            <source>More than one item cannot be selected for editing.</source>
            <translation>Zum Bearbeiten kann nicht mehr als ein Eintrag gewählt werden.</translation>
        </message>
        <message>
            <source>Select the type of CAN Frame.</source>
            <translation>Wählen Sie den Typ des CAN-Frames.</translation>
        </message>
        <message>
            <source>Select a Signal to delete.</source>
            <translation>Wählen Sie ein zu löschendes Signal.</translation>
        </message>
        <message>
            <source>Embedded Id</source>
            <translation>Eingebettete ID</translation>
        </message>
        <message>
            <source>Secondary Id</source>
            <translation>Sekundäre ID</translation>
        </message>
        <message>
            <source>DPID</source>
            <translation>DPID</translation>
        </message>
        <message>
            <source>Add/Edit Embedded Id - [DB = </source>
            <translation>Eingebettete ID hinzufügen/bearbeiten - [DB = </translation>
        </message>
        <message>
            <source>DataByte value can not be more than 255</source>
            <translation>Der Datenbyte-Wert darf nicht größer als 255 sein</translation>
        </message>
        <message>
            <source>DataByte value can not be more than FF</source>
            <translation>Der Datenbyte-Wert darf nicht größer als FF sein</translation>
        </message>
        <message>
            <source>Invalid Entry</source>
            <translation>Ungültige Eingabe</translation>
        </message>
        <message>
            <source>Supported NAD's in First Byte are </source>
            <translation>Unterstützte NADs im ersten Byte sind </translation>
        </message>
        <message>
            <source>Invalid data entry</source>
            <translation>Ungültige Dateneingabe</translation>
        </message>
        <message>
            <source>The data record holds %1 bytes, but at most %2 bytes can be written with one request.</source>
            <translation>Der Datensatz enthält %1 Bytes, mit einer Anfrage können aber höchstens %2 Bytes geschrieben werden.</translation>
        </message>
        <message>
            <source>The record makes the request %1 bytes long, but the device sends at most %2 bytes in one message.</source>
            <translation>Der Datensatz macht die Anfrage %1 Bytes lang, das Gerät sendet aber höchstens %2 Bytes in einer Nachricht.</translation>
        </message>
        <message>
            <source>Please select a binary file to transfer</source>
            <translation>Bitte wählen Sie eine Binärdatei zur Übertragung aus</translation>
        </message>
        <message>
            <source>Specified binary file does not exists</source>
            <translation>Die angegebene Binärdatei existiert nicht</translation>
        </message>
        <message>
            <source>Binary file is too large</source>
            <translation>Die Binärdatei ist zu groß</translation>
        </message>
        <message>
            <source>Binary file is empty</source>
            <translation>Die Binärdatei ist leer</translation>
        </message>
        <message>
            <source>This service does not support functional addressing</source>
            <translation>Dieser Dienst unterstützt keine funktionale Adressierung</translation>
        </message>
        <message>
            <source>Please fill</source>
            <translation>Bitte ausfüllen:</translation>
        </message>
        <message>
            <source>and</source>
            <translation>und</translation>
        </message>
        <message>
            <source>Incomplete Data</source>
            <translation>Unvollständige Daten</translation>
        </message>
        <message>
            <source>the value of the signal</source>
            <translation>den Wert des Signals</translation>
        </message>
        <message>
            <source>the interpretation description for the signal</source>
            <translation>die Beschreibung der Interpretation des Signals</translation>
        </message>
        <message>
            <source>Value out of range</source>
            <translation>Wert außerhalb des Bereichs</translation>
        </message>
        <message>
            <source>The correct range is between 0 to</source>
            <translation>Der gültige Bereich reicht von 0 bis</translation>
        </message>
        <message>
            <source>Duplicate data.</source>
            <translation>Doppelte Daten.</translation>
        </message>
        <message>
            <source>The interpretation is no longer in the list.</source>
            <translation>Die Interpretation ist nicht mehr in der Liste.</translation>
        </message>
        <message>
            <source>The database of the channel is not open.</source>
            <translation>Die Datenbank des Kanals ist nicht geöffnet.</translation>
        </message>
        <message>
            <source>Warning Message!</source>
            <translation>Warnmeldung!</translation>
        </message>
        <message>
            <source>Lenght in bits not present.</source>
            <translation>Länge in Bits fehlt.</translation>
        </message>
        <message>
            <source>Invalid Start Byte Enter value between 0 and 9.</source>
            <translation>Ungültiges Startbyte. Geben Sie einen Wert zwischen 0 und 9 ein.</translation>
        </message>
        <message>
            <source>Invalid Start Byte Enter value between 0 and 8.</source>
            <translation>Ungültiges Startbyte. Geben Sie einen Wert zwischen 0 und 8 ein.</translation>
        </message>
        <message>
            <source>Enter only one integer.</source>
            <translation>Geben Sie nur eine ganze Zahl ein.</translation>
        </message>
        <message>
            <source>Enter integers between 0 and 7 only.</source>
            <translation>Geben Sie nur ganze Zahlen zwischen 0 und 7 ein.</translation>
        </message>
        <message>
            <source>You have not entered start bit</source>
            <translation>Sie haben kein Startbit eingegeben</translation>
        </message>
        <message>
            <source>Invalid Length in bit should be between 1 and 72.</source>
            <translation>Ungültige Länge: sie muss zwischen 1 und 72 Bit liegen.</translation>
        </message>
        <message>
            <source>Acronym cannot exceed 25 characters.</source>
            <translation>Das Kürzel darf höchstens 25 Zeichen lang sein.</translation>
        </message>
        <message>
            <source>Enter the Length in Bits.</source>
            <translation>Geben Sie die Länge in Bits ein.</translation>
        </message>
        <message>
            <source>Enter the Parameter Acronym.</source>
            <translation>Geben Sie das Parameterkürzel ein.</translation>
        </message>
        <message>
            <source>Frame Acronym cannot be more than 25 characters.</source>
            <translation>Das Kürzel darf nicht länger als 25 Zeichen sein.</translation>
        </message>
        <message>
            <source>StartByte-StartBit combination already exists for this Frame.</source>
            <translation>Diese Kombination aus Startbyte und Startbit ist in diesem Frame bereits vorhanden.</translation>
        </message>
        <message>
            <source>Upper Limit Cannot be Negative for UNM signal</source>
            <translation>Die Obergrenze eines UNM-Signals darf nicht negativ sein</translation>
        </message>
        <message>
            <source>Enter an integer between %1 and %2.</source>
            <translation>Geben Sie eine ganze Zahl zwischen %1 und %2 ein.</translation>
        </message>
        <message>
            <source>Enter no more than %1 characters.</source>
            <translation>Geben Sie höchstens %1 Zeichen ein.</translation>
        </message>
        <message>
            <source>Enter a number.</source>
            <translation>Geben Sie eine Zahl ein.</translation>
        </message>
        <message>
            <source>StartByte and start Bit mentioned are already allocated.</source>
            <translation>Das angegebene Startbyte und Startbit sind bereits belegt.</translation>
        </message>
        <message>
            <source>Delete interpretations, which are defined for value greater than %1 before change the length of current Boolean signal.</source>
            <translation>Löschen Sie die Interpretationen für Werte größer als %1, bevor Sie die Länge dieses booleschen Signals ändern.</translation>
        </message>
        <message>
            <source>Exceeded Bit Mapped Signal length.</source>
            <translation>Die Länge des Bitfeld-Signals ist überschritten.</translation>
        </message>
        <message>
            <source>Length of Bit Mapped signal exceeds length of Bit Mapped signal.</source>
            <translation>Die Länge überschreitet die Länge des Bitfeld-Signals.</translation>
        </message>
        <message>
            <source>The number of interpretations on the current signal exceeds the length of signal bits being entered.
The deletion of some interpretations is required before the length can be reduced.</source>
            <translation>Die Interpretationen dieses Signals passen nicht in die eingegebene Bitlänge.
Löschen Sie einige Interpretationen, bevor Sie die Länge verringern.</translation>
        </message>
        <message>
            <source>Signals does not exist for this frame.</source>
            <translation>Für diesen Frame gibt es keine Signale.</translation>
        </message>
        <message>
            <source>More than one signal cannot be edited at once.</source>
            <translation>Es kann nicht mehr als ein Signal gleichzeitig bearbeitet werden.</translation>
        </message>
        <message>
            <source>Enumerated Parameters exist for this Parameter. Delete Enumerated Parameters and then change Length in Bits.</source>
            <translation>Für diesen Parameter gibt es Aufzählungsparameter. Löschen Sie sie und ändern Sie dann die Länge in Bits.</translation>
        </message>
        <message>
            <source>Add: ENM</source>
            <translation>Hinzufügen: ENM</translation>
        </message>
        <message>
            <source>Invalid character in Signal acronym. Only valid characters such as A-Z, a-z, ' ', 0-9, '_','-',':', '(', ')' , '/' are allowed.</source>
            <translation>Ungültiges Zeichen im Signalkürzel. Nur A-Z, a-z, ' ', 0-9, '_','-',':', '(', ')' , '/' sind erlaubt.</translation>
        </message>
        <message>
            <source>Enter the Parameter Name.</source>
            <translation>Geben Sie den Parameternamen ein.</translation>
        </message>
        <message>
            <source>Signal with this Acronym already exists.</source>
            <translation>Ein Signal mit diesem Kürzel ist bereits vorhanden.</translation>
        </message>
        <message>
            <source>Enter the Signal Acronym.</source>
            <translation>Geben Sie das Signalkürzel ein.</translation>
        </message>
        <message>
            <source>Enter Start Byte.</source>
            <translation>Geben Sie das Startbyte ein.</translation>
        </message>
        <message>
            <source>Enter Start Bit.</source>
            <translation>Geben Sie das Startbit ein.</translation>
        </message>
        <message>
            <source>Enter Length in bits.</source>
            <translation>Geben Sie die Länge in Bits ein.</translation>
        </message>
        <message>
            <source>Length in bits cannot be 0.</source>
            <translation>Die Länge in Bits darf nicht 0 sein.</translation>
        </message>
        <message>
            <source>The unit is no longer in the database.</source>
            <translation>Die Einheit ist nicht mehr in der Datenbank.</translation>
        </message>
        <message>
            <source>This Description is being used by another parameter.</source>
            <translation>Diese Beschreibung wird von einem anderen Parameter verwendet.</translation>
        </message>
        <message>
            <source>This Unit Description already exists.</source>
            <translation>Diese Einheit ist bereits vorhanden.</translation>
        </message>
        <message>
            <source>Do you want to exit without saving changes?</source>
            <translation>Möchten Sie beenden, ohne die Änderungen zu speichern?</translation>
        </message>
        <message>
            <source>Do you want to exit without saving the changes made?</source>
            <translation>Möchten Sie beenden, ohne die vorgenommenen Änderungen zu speichern?</translation>
        </message>
        <message>
            <source>Parameter can not be overlapped.</source>
            <translation>Parameter dürfen sich nicht überlappen.</translation>
        </message>
        <message>
            <source>Parameter length exceeds the Data Count.</source>
            <translation>Die Parameterlänge überschreitet die Datenanzahl.</translation>
        </message>
        <message>
            <source>Enter only one Integer.</source>
            <translation>Geben Sie nur eine ganze Zahl ein.</translation>
        </message>
        <message>
            <source>Enter integers between 0 and 9 only.</source>
            <translation>Geben Sie nur ganze Zahlen zwischen 0 und 9 ein.</translation>
        </message>
        <message>
            <source>Enter integers between 0 and 8 only.</source>
            <translation>Geben Sie nur ganze Zahlen zwischen 0 und 8 ein.</translation>
        </message>
        <message>
            <location filename="../strings/launch-view.inc" line="1" />
            <source>Tool is in offline.</source>
            <translation>Das Werkzeug ist offline.</translation>
        </message>
        <message>
            <location filename="../strings/launch-view.inc" line="2" />
            <source>Physical</source>
            <translation>Physikalisch</translation>
        </message>
        <message>
            <location filename="../strings/launch-view.inc" line="3" />
            <source>Functional</source>
            <translation>Funktional</translation>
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
            <translation>Diese Signale haben eine Länge, ein Startbit oder eine Skalierung, die sich nicht speichern lässt, und werden nicht importiert: %1</translation>
        </message>
        <message>
            <source>%1 signals were not imported: %2 with the byte order the database does not take, %3 with a length, start bit or scaling that cannot be stored, %4 at a place another signal of their frame takes.</source>
            <translation>%1 Signale wurden nicht importiert: %2 mit der Byte-Reihenfolge, die die Datenbank nicht aufnimmt, %3 mit einer Länge, einem Startbit oder einer Skalierung, die sich nicht speichern lässt, %4 an einer Stelle, die ein anderes Signal ihres Frames belegt.</translation>
        </message>
        <message>
            <source>The import error log names them.</source>
            <translation>Das Importfehlerprotokoll nennt sie.</translation>
        </message>
    </context>
    <context>
        <name>CPlayback</name>
        <message>
            <source>Playback</source>
            <translation>Wiedergabe</translation>
        </message>
        <message>
            <source>FramesTransmitted</source>
            <translation>Gesendete Frames</translation>
        </message>
        <message>
            <source>Play &amp;Continuous</source>
            <translation>&amp;Kontinuierlich abspielen</translation>
        </message>
        <message>
            <source>Play &amp;Once</source>
            <translation>&amp;Einmal abspielen</translation>
        </message>
    </context>
    <context>
        <name>CStatisticsViewForm</name>
        <message>
            <source>&amp;Reset</source>
            <translation>&amp;Zurücksetzen</translation>
        </message>
        <message>
            <source>Log File</source>
            <translation>Protokolldatei</translation>
        </message>
        <message>
            <source>Statistics Menu</source>
            <translation>Statistikmenü</translation>
        </message>
        <message>
            <source>Reset</source>
            <translation>Zurücksetzen</translation>
        </message>
        <message>
            <source>Average Bus Load %</source>
            <translation>Durchschnittliche Buslast %</translation>
        </message>
        <message>
            <source>Peak Load %</source>
            <translation>Spitzenlast %</translation>
        </message>
        <message>
            <source>Transmitted Frames</source>
            <translation>Gesendete Frames</translation>
        </message>
        <message>
            <source>Received Frames</source>
            <translation>Empfangene Frames</translation>
        </message>
        <message>
            <source>Transmitted Frames Lost</source>
            <translation>Verlorene gesendete Frames</translation>
        </message>
        <message>
            <source>Received Frames Lost</source>
            <translation>Verlorene empfangene Frames</translation>
        </message>
        <message>
            <source>Transmitted Frames Error Count</source>
            <translation>Fehleranzahl gesendeter Frames</translation>
        </message>
        <message>
            <source>Received Frames Error Count</source>
            <translation>Fehleranzahl empfangener Frames</translation>
        </message>
    </context>
    <context>
        <name>CInPlaceView</name>
        <message>
            <location filename="../../monitor/InPlaceViewClipboard.cpp" />
            <source>More than 400 frames cannot be added into TFT</source>
            <translation>Mehr als 400 Frames können nicht in die Sendetabelle aufgenommen werden</translation>
        </message>
        <message>
            <location filename="../../monitor/InPlaceViewClipboard.cpp" />
            <source>More than 50 frames cannot be added into Inplace monitor</source>
            <translation>Mehr als 50 Frames können nicht in den Inplace-Monitor aufgenommen werden</translation>
        </message>
        <message>
            <source>Select Frame From Database</source>
            <translation>Frame aus Datenbank wählen</translation>
        </message>
        <message>
            <source>Delete Frame</source>
            <translation>Frame löschen</translation>
        </message>
        <message>
            <source>Refresh       (F5)</source>
            <translation>Aktualisieren       (F5)</translation>
        </message>
        <message>
            <source>Cut                      Ctrl+X</source>
            <translation>Ausschneiden                      Strg+X</translation>
        </message>
        <message>
            <source>Paste                  Ctrl+V</source>
            <translation>Einfügen                  Strg+V</translation>
        </message>
        <message>
            <source>Configure Data View</source>
            <translation>Datenansicht konfigurieren</translation>
        </message>
        <message>
            <source>Select Frame From Transmit Frame Table</source>
            <translation>Frame aus Sendetabelle wählen</translation>
        </message>
        <message>
            <source>Add New Frame to Inplace Monitor and Transmit Frame Table</source>
            <translation>Neuen Frame zu InPlace-Monitor und Sendetabelle hinzufügen</translation>
        </message>
    </context>
    <context>
        <name>CStatusView</name>
        <message>
            <source>IP Address</source>
            <translation>IP-Adresse</translation>
        </message>
        <message>
            <source>Tx count</source>
            <translation>Tx-Anzahl</translation>
        </message>
        <message>
            <source>Rx count</source>
            <translation>Rx-Anzahl</translation>
        </message>
        <message>
            <source>Error Report Level</source>
            <translation>Fehlerberichtsstufe</translation>
        </message>
        <message>
            <source>Error Report </source>
            <translation>Fehlerbericht </translation>
        </message>
        <message>
            <source>Channel</source>
            <translation>Kanal</translation>
        </message>
        <message>
            <source>Current Status</source>
            <translation>Aktueller Status</translation>
        </message>
        <message>
            <source>Frame Id's on Network</source>
            <translation>Frame-IDs im Netzwerk</translation>
        </message>
        <message>
            <source>Trigger Status</source>
            <translation>Triggerstatus</translation>
        </message>
        <message>
            <source>Transmission Status</source>
            <translation>Sendestatus</translation>
        </message>
    </context>
    <context>
        <name>CSignalView</name>
        <message>
            <source>Paste</source>
            <translation>Einfügen</translation>
        </message>
        <message>
            <source>Copy</source>
            <translation>Kopieren</translation>
        </message>
        <message>
            <source>Cut</source>
            <translation>Ausschneiden</translation>
        </message>
        <message>
            <source>Refresh     (F5)</source>
            <translation>Aktualisieren     (F5)</translation>
        </message>
        <message>
            <source>Edit Signal</source>
            <translation>Signal bearbeiten</translation>
        </message>
        <message>
            <source>Add New Signal</source>
            <translation>Neues Signal hinzufügen</translation>
        </message>
        <message>
            <source>Delete Signal</source>
            <translation>Signal löschen</translation>
        </message>
        <message>
            <source>Select Signal</source>
            <translation>Signal auswählen</translation>
        </message>
        <message>
            <source>Display Format</source>
            <translation>Anzeigeformat</translation>
        </message>
        <message>
            <source>More than 50 signals cannot be added.</source>
            <translation>Mehr als 50 Signale können nicht hinzugefügt werden.</translation>
        </message>
        <message>
            <source>None of the Channels are Initialized.</source>
            <translation>Keiner der Kanäle ist initialisiert.</translation>
        </message>
        <message>
            <source>No database is associated</source>
            <translation>Keine Datenbank zugeordnet</translation>
        </message>
        <message>
            <source>-channel is not initialized</source>
            <translation>-Kanal ist nicht initialisiert</translation>
        </message>
        <message>
            <source>More than 50 signals cannot be added for Signal Monitor.</source>
            <translation>Mehr als 50 Signale können dem Signalmonitor nicht hinzugefügt werden.</translation>
        </message>
        <message>
            <source>Signal</source>
            <translation>Signal</translation>
        </message>
        <message>
            <source>Channel</source>
            <translation>Kanal</translation>
        </message>
        <message>
            <source>Protocol</source>
            <translation>Protokoll</translation>
        </message>
        <message>
            <source>Data</source>
            <translation>Daten</translation>
        </message>
        <message>
            <source>Living Sign</source>
            <translation>Lebenszeichen</translation>
        </message>
        <message>
            <source>DF</source>
            <translation>DF</translation>
        </message>
        <message>
            <source>Valid</source>
            <translation>Gültig</translation>
        </message>
        <message>
            <source>Manual Added</source>
            <translation>Manuell hinzugefügt</translation>
        </message>
    </context>
    <context>
        <name>CScrollingMonitorRefresh</name>
        <message>
            <source>1 frame not shown</source>
            <translation>1 Frame nicht angezeigt</translation>
        </message>
        <message>
            <source>%1 frames not shown</source>
            <translation>%1 Frames nicht angezeigt</translation>
        </message>
    </context>
    <context>
        <name>CScrollist</name>
        <message>
            <source>Absolute</source>
            <translation>Absolut</translation>
        </message>
        <message>
            <source>Relative</source>
            <translation>Relativ</translation>
        </message>
        <message>
            <source>Pause         P</source>
            <translation>Pause         P</translation>
        </message>
        <message>
            <source>Save</source>
            <translation>Speichern</translation>
        </message>
        <message>
            <source>Find Frame</source>
            <translation>Frame suchen</translation>
        </message>
        <message>
            <source>Signal Info</source>
            <translation>Signalinfo</translation>
        </message>
    </context>
    <context>
        <name>CAboutDlg</name>
        <message>
            <source>About Tavorlin</source>
            <translation>Über Tavorlin</translation>
        </message>
        <message>
            <source>Vehicle network analyser and diagnostic tester.</source>
            <translation>Analysator und Diagnosetester für Fahrzeugnetzwerke.</translation>
        </message>
    </context>
    <context>
        <name>CAssociateDatabase</name>
        <message>
            <source>These frames have an identifier that is not a number: %1</source>
            <translation>Diese Frames haben eine Kennung, die keine Zahl ist: %1</translation>
        </message>
        <message>
            <source>identifier %1</source>
            <translation>Kennung %1</translation>
        </message>
        <message>
            <source>"%1" (identifier %2)</source>
            <translation>"%1" (Kennung %2)</translation>
        </message>
        <message>
            <source>File </source>
            <translation>Datei </translation>
        </message>
        <message>
            <source> authentication failed. Please check user privileges. </source>
            <translation> Authentifizierung fehlgeschlagen. Bitte Benutzerrechte prüfen. </translation>
        </message>
        <message>
            <source>Associate Database(s)</source>
            <translation>Datenbank(en) zuordnen</translation>
        </message>
        <message>
            <source>Check%1</source>
            <translation>Prüfen%1</translation>
        </message>
        <message>
            <source>Close</source>
            <translation>Schließen</translation>
        </message>
        <message>
            <source>Select a database and then check to associate to the channel.</source>
            <translation>Wählen Sie eine Datenbank und markieren Sie sie, um sie dem Kanal zuzuordnen.</translation>
        </message>
        <message>
            <source>Open Database</source>
            <translation>Datenbank öffnen</translation>
        </message>
        <message>
            <source>The file selected is not valid Access Database.</source>
            <translation>Die gewählte Datei ist keine gültige Access-Datenbank.</translation>
        </message>
        <message>
            <source>Selected file is already opened</source>
            <translation>Die gewählte Datei ist bereits geöffnet</translation>
        </message>
        <message>
            <source>This file is a template for creating database. Create a database and try again.</source>
            <translation>Diese Datei ist eine Vorlage zum Erstellen einer Datenbank. Erstellen Sie eine Datenbank und versuchen Sie es erneut.</translation>
        </message>
    </context>
    <context>
        <name>CBuffCnfg</name>
        <message>
            <source>Buffer Configuration     </source>
            <translation>Pufferkonfiguration     </translation>
        </message>
        <message>
            <source>Buffer Size</source>
            <translation>Puffergröße</translation>
        </message>
        <message>
            <source>K Frames    </source>
            <translation>K Frames    </translation>
        </message>
        <message>
            <source>Storage Mode</source>
            <translation>Speichermodus</translation>
        </message>
        <message>
            <source>&amp;Fill Once</source>
            <translation>&amp;Einmal füllen</translation>
        </message>
        <message>
            <source>Co&amp;ntinuous</source>
            <translation>&amp;Fortlaufend</translation>
        </message>
        <message>
            <source>Trigger&amp;ed</source>
            <translation>&amp;Getriggert</translation>
        </message>
        <message>
            <source>&amp;Trigger Configuration</source>
            <translation>&amp;Triggerkonfiguration</translation>
        </message>
        <message>
            <source>Captured Mode</source>
            <translation>Erfassungsmodus</translation>
        </message>
        <message>
            <source>&amp;All</source>
            <translation>&amp;Alle</translation>
        </message>
        <message>
            <source>Fi&amp;ltered</source>
            <translation>Ge&amp;filtert</translation>
        </message>
        <message>
            <source>Clea&amp;r</source>
            <translation>&amp;Löschen</translation>
        </message>
        <message>
            <source>Appen&amp;d</source>
            <translation>&amp;Anhängen</translation>
        </message>
        <message>
            <source>&amp;Prompt to save buffer when switching from Offline mode to Online mode? ( Clear mode only )</source>
            <translation>&amp;Beim Wechsel von Offline zu Online fragen, ob der Puffer gespeichert werden soll? ( nur im Löschmodus )</translation>
        </message>
    </context>
    <context>
        <name>CColorButton</name>
        <message>
            <source>Automatic</source>
            <translation>Automatisch</translation>
        </message>
        <message>
            <source>More Colors...</source>
            <translation>Weitere Farben...</translation>
        </message>
    </context>
    <context>
        <name>CConnect</name>
        <message>
            <source>
Tavorlin is trying to connect with the Korvane.
 Please wait...</source>
            <translation>
Tavorlin versucht, sich mit dem Korvane zu verbinden.
 Bitte warten...</translation>
        </message>
        <message>
            <source>Please Wait...</source>
            <translation>Bitte warten...</translation>
        </message>
    </context>
    <context>
        <name>CDiagSetupDlg</name>
        <message>
            <source>Setup Diagnostic Configuration</source>
            <translation>Diagnosekonfiguration einrichten</translation>
        </message>
        <message>
            <source>&amp;Advanced</source>
            <translation>&amp;Erweitert</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Abbrechen</translation>
        </message>
        <message>
            <source>Channel</source>
            <translation>Kanal</translation>
        </message>
        <message>
            <source>Functional</source>
            <translation>Funktional</translation>
        </message>
        <message>
            <source>List of Services</source>
            <translation>Liste der Dienste</translation>
        </message>
        <message>
            <source>Physical</source>
            <translation>Physikalisch</translation>
        </message>
        <message>
            <source>Protocol</source>
            <translation>Protokoll</translation>
        </message>
        <message>
            <source>Tester Present</source>
            <translation>Tester Present</translation>
        </message>
        <message>
            <source>Address Type / Addressing</source>
            <translation>Adresstyp / Adressierung</translation>
        </message>
        <message>
            <source>ID</source>
            <translation>ID</translation>
        </message>
        <message>
            <source>Interval (ms)</source>
            <translation>Intervall (ms)</translation>
        </message>
        <message>
            <source>Extended Address</source>
            <translation>Erweiterte Adresse</translation>
        </message>
        <message>
            <source>Use &amp;Ext. Add.</source>
            <translation>&amp;Erw. Adr.</translation>
        </message>
        <message>
            <source>UUDT Resp ID</source>
            <translation>UUDT-Antwort-ID</translation>
        </message>
        <message>
            <source>USDT Resp ID</source>
            <translation>USDT-Antwort-ID</translation>
        </message>
        <message>
            <source>A&amp;dvanced</source>
            <translation>E&amp;rweitert</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>Protocol mismatch. Select appropriate protocol in Hardware Configuration Dialog.</source>
            <translation>Protokoll passt nicht. Wählen Sie das passende Protokoll im Dialog Hardwarekonfiguration.</translation>
        </message>
        <message>
            <source>Right click to Add/Edit Physical Id</source>
            <translation>Rechtsklick zum Hinzufügen/Bearbeiten der physikalischen ID</translation>
        </message>
        <message>
            <source>Right click to Add/Edit Functional Id</source>
            <translation>Rechtsklick zum Hinzufügen/Bearbeiten der funktionalen ID</translation>
        </message>
        <message>
            <source>Right click to Add/Edit USDT Id</source>
            <translation>Rechtsklick zum Hinzufügen/Bearbeiten der USDT-ID</translation>
        </message>
        <message>
            <source>Right click to Add/Edit UUDT Id</source>
            <translation>Rechtsklick zum Hinzufügen/Bearbeiten der UUDT-ID</translation>
        </message>
        <message>
            <source>DefaultID</source>
            <translation>Standard-ID</translation>
        </message>
    </context>
    <context>
        <name>CEdtParam</name>
        <message>
            <source>Add/Edit Signal</source>
            <translation>Signal hinzufügen/bearbeiten</translation>
        </message>
        <message>
            <source>&amp;Add</source>
            <translation>&amp;Hinzufügen</translation>
        </message>
        <message>
            <source>&amp;Delete</source>
            <translation>&amp;Löschen</translation>
        </message>
        <message>
            <source>&amp;Edit</source>
            <translation>&amp;Bearbeiten</translation>
        </message>
        <message>
            <source>Channel</source>
            <translation>Kanal</translation>
        </message>
        <message>
            <source>Frame ID</source>
            <translation>Frame-ID</translation>
        </message>
        <message>
            <source>Frame Name</source>
            <translation>Frame-Name</translation>
        </message>
        <message>
            <source>Frame Type</source>
            <translation>Frame-Typ</translation>
        </message>
        <message>
            <source>Protocol</source>
            <translation>Protokoll</translation>
        </message>
        <message>
            <source>Signal Information</source>
            <translation>Signalinformationen</translation>
        </message>
        <message>
            <source>&amp;Normal</source>
            <translation>&amp;Normal</translation>
        </message>
        <message>
            <source>&amp;Remote</source>
            <translation>&amp;Remote</translation>
        </message>
        <message>
            <source>Embedded Id - Description</source>
            <translation>Eingebettete ID - Beschreibung</translation>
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
            <translation>Eine Datei mit diesem Namen existiert bereits. Möchten Sie die vorhandene Datei überschreiben?</translation>
        </message>
        <message>
            <source>Choose folder</source>
            <translation>Ordner wählen</translation>
        </message>
        <message>
            <source>Select</source>
            <translation>Auswählen</translation>
        </message>
        <message>
            <source>File Could not be found</source>
            <translation>Datei wurde nicht gefunden</translation>
        </message>
    </context>
    <context>
        <name>CFrameDetails</name>
        <message>
            <source>Signal Info</source>
            <translation>Signalinfo</translation>
        </message>
        <message>
            <source>Protocol</source>
            <translation>Protokoll</translation>
        </message>
        <message>
            <source>Frame Type</source>
            <translation>Frame-Typ</translation>
        </message>
        <message>
            <source>Frame Name</source>
            <translation>Frame-Name</translation>
        </message>
        <message>
            <source>Frame ID</source>
            <translation>Frame-ID</translation>
        </message>
        <message>
            <source>Frame Acronym</source>
            <translation>Frame-Kürzel</translation>
        </message>
        <message>
            <source>Channel</source>
            <translation>Kanal</translation>
        </message>
        <message>
            <source>Signal Information</source>
            <translation>Signalinformationen</translation>
        </message>
        <message>
            <source>Signal</source>
            <translation>Signal</translation>
        </message>
        <message>
            <source>Data</source>
            <translation>Daten</translation>
        </message>
        <message>
            <source>Embedded Id</source>
            <translation>Eingebettete ID</translation>
        </message>
        <message>
            <source>Secondary Id</source>
            <translation>Sekundäre ID</translation>
        </message>
    </context>
    <context>
        <name>CFuncAddrData</name>
        <message>
            <source>Functional Address Data</source>
            <translation>Daten der funktionalen Adresse</translation>
        </message>
        <message>
            <source>&amp;Add</source>
            <translation>&amp;Hinzufügen</translation>
        </message>
        <message>
            <source>&amp;Delete</source>
            <translation>&amp;Löschen</translation>
        </message>
        <message>
            <source>&amp;Edit</source>
            <translation>&amp;Bearbeiten</translation>
        </message>
        <message>
            <source>&amp;Save</source>
            <translation>&amp;Speichern</translation>
        </message>
        <message>
            <source>Channel</source>
            <translation>Kanal</translation>
        </message>
        <message>
            <source>Extended ID (in Hex)</source>
            <translation>Erweiterte ID (Hex)</translation>
        </message>
        <message>
            <source>Extended ID Description</source>
            <translation>Beschreibung der erweiterten ID</translation>
        </message>
        <message>
            <source>Functional ID (in Hex)</source>
            <translation>Funktionale ID (Hex)</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>Extended ID</source>
            <translation>Erweiterte ID</translation>
        </message>
        <message>
            <source>Extended_ID Desc</source>
            <translation>Beschr. erweiterte ID</translation>
        </message>
        <message>
            <source>Functional ID</source>
            <translation>Funktionale ID</translation>
        </message>
        <message>
            <source>Incomplete Data</source>
            <translation>Unvollständige Daten</translation>
        </message>
        <message>
            <source>Invalid HEX</source>
            <translation>Ungültiger Hex-Wert</translation>
        </message>
        <message>
            <source>Select a Functional Id to delete</source>
            <translation>Wählen Sie eine zu löschende funktionale ID</translation>
        </message>
        <message>
            <source>Warning message!</source>
            <translation>Warnung!</translation>
        </message>
        <message>
            <source>You have not clicked save button to save the data in the database.
 Do you wish to exit without saving the current information?</source>
            <translation>Sie haben nicht auf Speichern geklickt, um die Daten in der Datenbank zu speichern.
 Möchten Sie beenden, ohne die aktuellen Angaben zu speichern?</translation>
        </message>
    </context>
    <context>
        <name>CHardware</name>
        <message>
            <source>Korvane TCP/IP Configuration</source>
            <translation>Korvane-TCP/IP-Konfiguration</translation>
        </message>
        <message>
            <source>%1 more devices answered; only the first %2 are listed.</source>
            <translation>%1 weitere Geräte haben geantwortet; nur die ersten %2 sind aufgeführt.</translation>
        </message>
        <message>
            <source>Manual Configuration</source>
            <translation>Manuelle Konfiguration</translation>
        </message>
        <message>
            <source>Korvane IP Address</source>
            <translation>Korvane-IP-Adresse</translation>
        </message>
        <message>
            <source>Korvane Port No</source>
            <translation>Korvane-Portnummer</translation>
        </message>
        <message>
            <source>Zero Configuration</source>
            <translation>Nullkonfiguration</translation>
        </message>
        <message>
            <source>&amp;Refresh</source>
            <translation>&amp;Aktualisieren</translation>
        </message>
    </context>
    <context>
        <name>CMsgData</name>
        <message>
            <source>Non-Diag Frame</source>
            <translation>Nicht-Diagnose-Frame</translation>
        </message>
        <message>
            <source>Channel</source>
            <translation>Kanal</translation>
        </message>
        <message>
            <source>Diag Frame - [DB = None]</source>
            <translation>Diagnose-Frame - [DB = Keine]</translation>
        </message>
        <message>
            <source>Non-Diag. Frame - [DB = None]</source>
            <translation>Nicht-Diagnose-Frame - [DB = Keine]</translation>
        </message>
        <message>
            <source>Diag. Frame - [DB = </source>
            <translation>Diagnose-Frame - [DB = </translation>
        </message>
        <message>
            <source>Non-Diag. Frame - [DB = </source>
            <translation>Nicht-Diagnose-Frame - [DB = </translation>
        </message>
        <message>
            <source>&amp;Edit Frame</source>
            <translation>Frame &amp;bearbeiten</translation>
        </message>
        <message>
            <source>Frame &amp;Name</source>
            <translation>Frame&amp;name</translation>
        </message>
        <message>
            <source>Frame Type</source>
            <translation>Frame-Typ</translation>
        </message>
        <message>
            <source>Protocol</source>
            <translation>Protokoll</translation>
        </message>
        <message>
            <source>&amp;Create New Frame</source>
            <translation>Neuen Frame &amp;erstellen</translation>
        </message>
        <message>
            <source>&amp;Delete Frame</source>
            <translation>Frame &amp;löschen</translation>
        </message>
        <message>
            <source>&amp;Remote</source>
            <translation>&amp;Remote</translation>
        </message>
        <message>
            <source>Clone Frame</source>
            <translation>Frame klonen</translation>
        </message>
        <message>
            <source>Frame &amp;ID</source>
            <translation>Frame-&amp;ID</translation>
        </message>
        <message>
            <source>Frame(s)</source>
            <translation>Frame(s)</translation>
        </message>
        <message>
            <source>N&amp;ormal</source>
            <translation>N&amp;ormal</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>Sort by</source>
            <translation>Sortieren nach</translation>
        </message>
    </context>
    <context>
        <name>CMultiTrigConfig</name>
        <message>
            <source>&amp;Edit</source>
            <translation>&amp;Bearbeiten</translation>
        </message>
        <message>
            <source>&amp;Add</source>
            <translation>&amp;Hinzufügen</translation>
        </message>
        <message>
            <source>Trigger Configuration</source>
            <translation>Triggerkonfiguration</translation>
        </message>
        <message>
            <source>Trigger List</source>
            <translation>Triggerliste</translation>
        </message>
        <message>
            <source>&amp;Delete</source>
            <translation>&amp;Löschen</translation>
        </message>
        <message>
            <source>Trigger Type</source>
            <translation>Triggertyp</translation>
        </message>
        <message>
            <source>&amp;Frame Trigger</source>
            <translation>&amp;Frame-Trigger</translation>
        </message>
        <message>
            <source>T&amp;rigger On Engineering Value</source>
            <translation>T&amp;rigger auf physikalischen Wert</translation>
        </message>
        <message>
            <source>Frame Trigger On &amp;TimeOut</source>
            <translation>Frame-Trigger bei &amp;Zeitüberschreitung</translation>
        </message>
        <message>
            <source>E&amp;vent Trigger</source>
            <translation>E&amp;reignistrigger</translation>
        </message>
        <message>
            <source>Trigger Sequence</source>
            <translation>Triggerfolge</translation>
        </message>
        <message>
            <source>&amp;Strict Order</source>
            <translation>&amp;Strenge Reihenfolge</translation>
        </message>
        <message>
            <source>Any &amp;Order</source>
            <translation>Beliebige &amp;Reihenfolge</translation>
        </message>
        <message>
            <source>A&amp;ny Trigger</source>
            <translation>Belie&amp;biger Trigger</translation>
        </message>
        <message>
            <source>Buffer Storage</source>
            <translation>Pufferspeicherung</translation>
        </message>
        <message>
            <source>Pre Trigger %</source>
            <translation>Pre-Trigger %</translation>
        </message>
        <message>
            <source>Post Trigger %</source>
            <translation>Post-Trigger %</translation>
        </message>
        <message>
            <source>Trigger Action</source>
            <translation>Triggeraktion</translation>
        </message>
        <message>
            <source>Send &amp;Command</source>
            <translation>&amp;Befehl senden</translation>
        </message>
        <message>
            <source>Command</source>
            <translation>Befehl</translation>
        </message>
        <message>
            <source>Command No</source>
            <translation>Befehlsnummer</translation>
        </message>
        <message>
            <source>&amp;Initialize</source>
            <translation>&amp;Initialisieren</translation>
        </message>
        <message>
            <source>Channel</source>
            <translation>Kanal</translation>
        </message>
        <message>
            <source>Data Count</source>
            <translation>Datenanzahl</translation>
        </message>
        <message>
            <source>Data</source>
            <translation>Daten</translation>
        </message>
    </context>
    <context>
        <name>CPgmBlock</name>
        <message>
            <source>The Tavorlin Program Compiler has not been found.  Please reinstall!</source>
            <translation>Der Tavorlin-Programmcompiler wurde nicht gefunden.  Bitte neu installieren!</translation>
        </message>
        <message>
            <source>File not found.</source>
            <translation>Datei nicht gefunden.</translation>
        </message>
        <message>
            <source>Open</source>
            <translation>Öffnen</translation>
        </message>
        <message>
            <source>Tavorlin Binary(*.out)|*.out||</source>
            <translation>Tavorlin-Binärdatei(*.out)|*.out||</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>&amp;Download...</source>
            <translation>&amp;Herunterladen...</translation>
        </message>
        <message>
            <source>Open &amp;Editor</source>
            <translation>&amp;Editor öffnen</translation>
        </message>
        <message>
            <source>&amp;Select</source>
            <translation>&amp;Auswählen</translation>
        </message>
        <message>
            <source>Program Blocks</source>
            <translation>Programmblöcke</translation>
        </message>
        <message>
            <source>Enable &amp;Program         Block</source>
            <translation>&amp;Programm         blöcke aktivieren</translation>
        </message>
        <message>
            <source>Download is not successful.</source>
            <translation>Download war nicht erfolgreich.</translation>
        </message>
        <message>
            <source>Download is successful!</source>
            <translation>Download war erfolgreich!</translation>
        </message>
        <message>
            <source>The download has not ended yet. Close the dialog now? Its result is then not shown, and monitoring is stopped.</source>
            <translation>Der Download ist noch nicht beendet. Den Dialog jetzt schließen? Sein Ergebnis wird dann nicht angezeigt, und die Überwachung wird beendet.</translation>
        </message>
    </context>
    <context>
        <name>CRawEdit</name>
        <message>
            <source>&amp;Advanced</source>
            <translation>&amp;Erweitert</translation>
        </message>
        <message>
            <source>Green - One</source>
            <translation>Grün - Eins</translation>
        </message>
        <message>
            <source>Red - Zero</source>
            <translation>Rot - Null</translation>
        </message>
        <message>
            <source>Color Reference</source>
            <translation>Farbreferenz</translation>
        </message>
        <message>
            <source>Frame Name</source>
            <translation>Frame-Name</translation>
        </message>
        <message>
            <source>Frame Type</source>
            <translation>Frame-Typ</translation>
        </message>
        <message>
            <source>Protocol</source>
            <translation>Protokoll</translation>
        </message>
        <message>
            <source>&amp;Hex</source>
            <translation>&amp;Hex</translation>
        </message>
        <message>
            <source>&amp;Dec</source>
            <translation>&amp;Dez</translation>
        </message>
        <message>
            <source>Base</source>
            <translation>Basis</translation>
        </message>
        <message>
            <source>Data Count</source>
            <translation>Datenanzahl</translation>
        </message>
        <message>
            <source>Master / Slave</source>
            <translation>Master / Slave</translation>
        </message>
        <message>
            <source>&amp;Master</source>
            <translation>&amp;Master</translation>
        </message>
        <message>
            <source>M&amp;aster - Data</source>
            <translation>M&amp;aster - Daten</translation>
        </message>
        <message>
            <source>&amp;Slave</source>
            <translation>&amp;Slave</translation>
        </message>
        <message>
            <source>ID - Field</source>
            <translation>ID - Feld</translation>
        </message>
        <message>
            <source>Frame  ID</source>
            <translation>Frame-ID</translation>
        </message>
        <message>
            <source>Data Bytes</source>
            <translation>Datenbytes</translation>
        </message>
        <message>
            <source>Normal</source>
            <translation>Normal</translation>
        </message>
        <message>
            <source>Remote Request</source>
            <translation>Remote-Anforderung</translation>
        </message>
        <message>
            <source>Remote Response</source>
            <translation>Remote-Antwort</translation>
        </message>
        <message>
            <source>WakeUp</source>
            <translation>Aufwecken</translation>
        </message>
    </context>
    <context>
        <name>CRespTransmit</name>
        <message>
            <source>Select Response Frame</source>
            <translation>Antwort-Frame auswählen</translation>
        </message>
        <message>
            <source>Cannot add more than 50 frames into Inplace monitor</source>
            <translation>Es können nicht mehr als 50 Frames in den InPlace-Monitor aufgenommen werden</translation>
        </message>
        <message>
            <source>Select Frame</source>
            <translation>Frame wählen</translation>
        </message>
    </context>
    <context>
        <name>CRespView</name>
        <message>
            <source>Response: 0 / 0</source>
            <translation>Antwort: 0 / 0</translation>
        </message>
        <message>
            <source>Service Name  :</source>
            <translation>Dienstname  :</translation>
        </message>
        <message>
            <source>Service Number            :</source>
            <translation>Dienstnummer            :</translation>
        </message>
        <message>
            <source>Request Time Stamp  : </source>
            <translation>Zeitstempel Anfrage  : </translation>
        </message>
        <message>
            <source>Response Time Stamp  :</source>
            <translation>Zeitstempel Antwort  :</translation>
        </message>
        <message>
            <source>Channels  : </source>
            <translation>Kanäle  : </translation>
        </message>
        <message>
            <source>   Id      </source>
            <translation>   ID      </translation>
        </message>
        <message>
            <source>      Data      </source>
            <translation>      Daten      </translation>
        </message>
        <message>
            <source>         Description / Errors</source>
            <translation>         Beschreibung / Fehler</translation>
        </message>
        <message>
            <source>Request</source>
            <translation>Anfrage</translation>
        </message>
        <message>
            <source>Response</source>
            <translation>Antwort</translation>
        </message>
        <message>
            <source>ASCII</source>
            <translation>ASCII</translation>
        </message>
        <message>
            <source>&amp;RESP</source>
            <translation>&amp;ANTW</translation>
        </message>
        <message>
            <source>&amp;ID</source>
            <translation>&amp;ID</translation>
        </message>
        <message>
            <source>Raw Data</source>
            <translation>Rohdaten</translation>
        </message>
        <message>
            <source>HEX</source>
            <translation>HEX</translation>
        </message>
        <message>
            <source>DEC</source>
            <translation>DEZ</translation>
        </message>
        <message>
            <source>Response : %1 / %2</source>
            <translation>Antwort : %1 / %2</translation>
        </message>
        <message>
            <source>The diagnostic log could not be written to %1.</source>
            <translation>Das Diagnoseprotokoll konnte nicht nach %1 geschrieben werden.</translation>
        </message>
        <message>
            <source>Not decoded: the data file %1 was not found in %2.</source>
            <translation>Nicht dekodiert: Die Datendatei %1 wurde in %2 nicht gefunden.</translation>
        </message>
        <message>
            <source>Not decoded: %1 has no decoding data for PID %2.</source>
            <translation>Nicht dekodiert: %1 enthält keine Dekodierdaten für PID %2.</translation>
        </message>
        <message>
            <source>Pre&amp;vious</source>
            <translation>&amp;Zurück</translation>
        </message>
        <message>
            <source>&amp;Next</source>
            <translation>&amp;Weiter</translation>
        </message>
        <message>
            <source>&amp;Save</source>
            <translation>&amp;Speichern</translation>
        </message>
        <message>
            <source>Close</source>
            <translation>Schließen</translation>
        </message>
        <message>
            <source>Diagnostic View</source>
            <translation>Diagnoseansicht</translation>
        </message>
        <message>
            <source>No database associated</source>
            <translation>Keine Datenbank zugeordnet</translation>
        </message>
        <message>
            <source>&amp;Display</source>
            <translation>&amp;Anzeigen</translation>
        </message>
        <message>
            <source>No Response</source>
            <translation>Keine Antwort</translation>
        </message>
    </context>
    <context>
        <name>CSelTxFm</name>
        <message>
            <source>Frame Type</source>
            <translation>Frame-Typ</translation>
        </message>
        <message>
            <source>Channel</source>
            <translation>Kanal</translation>
        </message>
        <message>
            <source>Protocol</source>
            <translation>Protokoll</translation>
        </message>
        <message>
            <source>Frame</source>
            <translation>Frame</translation>
        </message>
        <message>
            <source>Select Frames</source>
            <translation>Frames auswählen</translation>
        </message>
        <message>
            <source>Normal</source>
            <translation>Normal</translation>
        </message>
        <message>
            <source>Remote Request</source>
            <translation>Remote-Anforderung</translation>
        </message>
        <message>
            <source>Remote Response</source>
            <translation>Remote-Antwort</translation>
        </message>
    </context>
    <context>
        <name>CSerialConfigDlg</name>
        <message>
            <source>Serial Port Configuration</source>
            <translation>Konfiguration der seriellen Schnittstelle</translation>
        </message>
        <message>
            <source>&amp;COM Port</source>
            <translation>&amp;COM-Anschluss</translation>
        </message>
        <message>
            <source>&amp;Bits per Second</source>
            <translation>&amp;Bits pro Sekunde</translation>
        </message>
        <message>
            <source>&amp;Data Bits</source>
            <translation>&amp;Datenbits</translation>
        </message>
        <message>
            <source>&amp;Parity</source>
            <translation>&amp;Parität</translation>
        </message>
        <message>
            <source>&amp;Stop Bits</source>
            <translation>&amp;Stoppbits</translation>
        </message>
        <message>
            <source>&amp;Flow Control</source>
            <translation>&amp;Flusssteuerung</translation>
        </message>
        <message>
            <source>Even</source>
            <translation>Gerade</translation>
        </message>
        <message>
            <source>Odd</source>
            <translation>Ungerade</translation>
        </message>
        <message>
            <source>None</source>
            <translation>Keine</translation>
        </message>
        <message>
            <source>Mark</source>
            <translation>Markierung</translation>
        </message>
        <message>
            <source>Space</source>
            <translation>Leerzeichen</translation>
        </message>
        <message>
            <source>Hardware</source>
            <translation>Hardware</translation>
        </message>
    </context>
    <context>
        <name>CServ3BEdit</name>
        <message>
            <source>Edit</source>
            <translation>Bearbeiten</translation>
        </message>
        <message>
            <source>Copy</source>
            <translation>Kopieren</translation>
        </message>
        <message>
            <source>Paste</source>
            <translation>Einfügen</translation>
        </message>
        <message>
            <source>String is not a hexadecimal value</source>
            <translation>Die Zeichenfolge ist kein Hexadezimalwert</translation>
        </message>
    </context>
    <context>
        <name>CTavorlinView</name>
        <message>
            <source>&amp;Find Frame</source>
            <translation>Frame &amp;suchen</translation>
        </message>
        <message>
            <source>&amp;Save</source>
            <translation>&amp;Speichern</translation>
        </message>
        <message>
            <source>&amp;Open</source>
            <translation>Ö&amp;ffnen</translation>
        </message>
        <message>
            <source>&amp;Map Channels</source>
            <translation>Kanäle &amp;zuordnen</translation>
        </message>
        <message>
            <source>&amp;Close</source>
            <translation>S&amp;chließen</translation>
        </message>
        <message>
            <source>Time Stamp</source>
            <translation>Zeitstempel</translation>
        </message>
        <message>
            <source>&amp;Absolute</source>
            <translation>&amp;Absolut</translation>
        </message>
        <message>
            <source>&amp;Relative</source>
            <translation>&amp;Relativ</translation>
        </message>
        <message>
            <source>Comment</source>
            <translation>Kommentar</translation>
        </message>
        <message>
            <source>Start Time</source>
            <translation>Startzeit</translation>
        </message>
        <message>
            <source>Stop Time</source>
            <translation>Stoppzeit</translation>
        </message>
        <message>
            <source>OffLine Buffer View</source>
            <translation>Offline-Pufferansicht</translation>
        </message>
    </context>
    <context>
        <name>CUcsMain</name>
        <message>
            <source>The scheduler script "%1" is read-only and was not written.</source>
            <translation>Das Zeitplan-Skript „%1“ ist schreibgeschützt und wurde nicht geschrieben.</translation>
        </message>
        <message>
            <source>Edit Command</source>
            <translation>Befehl bearbeiten</translation>
        </message>
        <message>
            <source>Delete Command</source>
            <translation>Befehl löschen</translation>
        </message>
        <message>
            <source>Add Command</source>
            <translation>Befehl hinzufügen</translation>
        </message>
        <message>
            <source>The jumps of the script never reach its End command.</source>
            <translation>Die Sprünge des Skripts erreichen nie seinen End-Befehl.</translation>
        </message>
        <message>
            <source>&amp;Save</source>
            <translation>&amp;Speichern</translation>
        </message>
        <message>
            <source>Enable &amp;UCS</source>
            <translation>&amp;UCS aktivieren</translation>
        </message>
        <message>
            <source>User Configured Scheduler</source>
            <translation>Benutzerdefinierter Scheduler</translation>
        </message>
        <message>
            <source>   File Name</source>
            <translation>   Dateiname</translation>
        </message>
        <message>
            <source>&amp;Edit Command</source>
            <translation>Befehl &amp;bearbeiten</translation>
        </message>
        <message>
            <source>&amp;New</source>
            <translation>&amp;Neu</translation>
        </message>
        <message>
            <source>A&amp;dd Command</source>
            <translation>Befehl &amp;hinzufügen</translation>
        </message>
        <message>
            <source>Comments</source>
            <translation>Kommentare</translation>
        </message>
        <message>
            <source>Delete Co&amp;mmand</source>
            <translation>Befehl &amp;löschen</translation>
        </message>
        <message>
            <source>O&amp;pen</source>
            <translation>Ö&amp;ffnen</translation>
        </message>
        <message>
            <source>Save &amp;As</source>
            <translation>Speichern un&amp;ter</translation>
        </message>
        <message>
            <source>UCS Command</source>
            <translation>UCS-Befehl</translation>
        </message>
        <message>
            <source>UCS Script</source>
            <translation>UCS-Skript</translation>
        </message>
    </context>
    <context>
        <name>CUnitDesc</name>
        <message>
            <source>Unit Description Data</source>
            <translation>Einheitenbeschreibungsdaten</translation>
        </message>
        <message>
            <source>Channel</source>
            <translation>Kanal</translation>
        </message>
        <message>
            <source>Unit Description Data - [DB = None]</source>
            <translation>Einheitenbeschreibungsdaten - [DB = Keine]</translation>
        </message>
        <message>
            <source>Unit Description Data - [DB = </source>
            <translation>Einheitenbeschreibungsdaten - [DB = </translation>
        </message>
        <message>
            <source>&amp;Add</source>
            <translation>&amp;Hinzufügen</translation>
        </message>
        <message>
            <source>&amp;Delete</source>
            <translation>&amp;Löschen</translation>
        </message>
        <message>
            <source>&amp;Edit</source>
            <translation>&amp;Bearbeiten</translation>
        </message>
        <message>
            <source>&amp;Save</source>
            <translation>&amp;Speichern</translation>
        </message>
        <message>
            <source>Unit Description</source>
            <translation>Einheitenbeschreibung</translation>
        </message>
        <message>
            <source>  Unit Name</source>
            <translation>  Einheitenname</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Abbrechen</translation>
        </message>
    </context>
    <context>
        <name>CWait</name>
        <message>
            <source>Tavorlin is busy. Please wait...</source>
            <translation>Tavorlin ist beschäftigt. Bitte warten...</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Abbrechen</translation>
        </message>
        <message>
            <source>Please Wait...</source>
            <translation>Bitte warten...</translation>
        </message>
    </context>
    <context>
        <name>CTavorlinApp</name>
        <message>
            <source>The file %1 is not a signal log. Do you wish to overwrite it?</source>
            <translation>Die Datei %1 ist kein Signalprotokoll. Möchten Sie sie überschreiben?</translation>
        </message>
        <message>
            <source>File %1 authentication failed. Please check user privileges. </source>
            <translation>Datei %1: Zugriff verweigert. Bitte prüfen Sie die Benutzerrechte. </translation>
        </message>
        <message>
            <source>channel %1 holds it.</source>
            <translation>Kanal %1 hält sie.</translation>
        </message>
        <message>
            <source>It was looked for in %1.</source>
            <translation>Sie wurde in %1 gesucht.</translation>
        </message>
        <message>
            <source>The import was ended: nothing was imported, and %1 is as it was.</source>
            <translation>Der Import wurde beendet: nichts wurde importiert, und %1 ist unverändert.</translation>
        </message>
        <message>
            <source>Vector Database Files</source>
            <translation>Vector-Datenbankdateien</translation>
        </message>
        <message>
            <source>Do you wish to see the error log?</source>
            <translation>Möchten Sie das Fehlerprotokoll ansehen?</translation>
        </message>
        <message>
            <source>Database not Generated Successfully.</source>
            <translation>Datenbank wurde nicht erfolgreich erzeugt.</translation>
        </message>
        <message>
            <source>Converting the database...</source>
            <translation>Datenbank wird konvertiert...</translation>
        </message>
        <message>
            <source>The error log could not be opened. It is kept in:</source>
            <translation>Das Fehlerprotokoll konnte nicht geöffnet werden. Es liegt in:</translation>
        </message>
        <message>
            <source>The error log could not be written to %1.</source>
            <translation>Das Fehlerprotokoll konnte nicht nach %1 geschrieben werden.</translation>
        </message>
        <message>
            <source>The data source "%1" cannot be set up: no database file named.</source>
            <translation>Die Datenquelle "%1" kann nicht eingerichtet werden: keine Datenbankdatei angegeben.</translation>
        </message>
    </context>
    <context>
        <name>CDbImporter</name>
        <message>
            <source>none</source>
            <translation>keine</translation>
        </message>
        <message>
            <source>An earlier import of %1 ended part way: its subnet databases (%2) are of that import, the others beside them (%3) of an import before it. This import writes its subnets anew.</source>
            <translation>Ein früherer Import von %1 wurde mittendrin beendet: seine Teilnetz-Datenbanken (%2) stammen aus diesem Import, die anderen daneben (%3) aus einem Import davor. Dieser Import schreibt seine Teilnetze neu.</translation>
        </message>
        <message>
            <source>An import of %1 ended part way: its subnet databases (%2) are of that import, the others beside them (%3) of an import before it. This database, %4, is of that import.</source>
            <translation>Ein Import von %1 wurde mittendrin beendet: seine Teilnetz-Datenbanken (%2) stammen aus diesem Import, die anderen daneben (%3) aus einem Import davor. Diese Datenbank, %4, stammt aus diesem Import.</translation>
        </message>
        <message>
            <source>An import of %1 ended part way: its subnet databases (%2) are of that import, the others beside them (%3) of an import before it. This database, %4, is of the import before it.</source>
            <translation>Ein Import von %1 wurde mittendrin beendet: seine Teilnetz-Datenbanken (%2) stammen aus diesem Import, die anderen daneben (%3) aus einem Import davor. Diese Datenbank, %4, stammt aus dem Import davor.</translation>
        </message>
        <message>
            <source>Database Conversion Unsuccessful. Please Restart Tavorlin</source>
            <translation>Datenbankkonvertierung fehlgeschlagen. Bitte Tavorlin neu starten</translation>
        </message>
        <message>
            <source>Database Conversion Unsuccessful. Please try again</source>
            <translation>Datenbankkonvertierung fehlgeschlagen. Bitte erneut versuchen</translation>
        </message>
        <message>
            <source>%1 rows could not be written to the database "%2".</source>
            <translation>%1 Zeilen konnten nicht in die Datenbank "%2" geschrieben werden.</translation>
        </message>
        <message>
            <source>%1 rows could not be written to the database "%2". The database refused rows of these frames: %3.</source>
            <translation>%1 Zeilen konnten nicht in die Datenbank "%2" geschrieben werden. Die Datenbank hat Zeilen dieser Frames abgelehnt: %3.</translation>
        </message>
        <message>
            <source>The database could not be written: %1</source>
            <translation>Die Datenbank konnte nicht geschrieben werden: %1</translation>
        </message>
    </context>
    <context>
        <name>CADCANCONFIG</name>
        <message>
            <source>Please enter a number.</source>
            <translation>Bitte geben Sie eine Zahl ein.</translation>
        </message>
        <message>
            <source>No Retry for &amp;Transmit</source>
            <translation>Keine Sende&amp;wiederholung</translation>
        </message>
        <message>
            <source>&amp;Self - Test</source>
            <translation>&amp;Selbsttest</translation>
        </message>
        <message>
            <source>&amp;Listen Only</source>
            <translation>Nur &amp;Mithören</translation>
        </message>
        <message>
            <source>&amp;Normal</source>
            <translation>&amp;Normal</translation>
        </message>
        <message>
            <source>Mode</source>
            <translation>Modus</translation>
        </message>
        <message>
            <source>SJA1000 Configuration</source>
            <translation>SJA1000-Konfiguration</translation>
        </message>
        <message>
            <source>Termination</source>
            <translation>Abschluss</translation>
        </message>
        <message>
            <source>Transceiver Selection</source>
            <translation>Transceiver-Auswahl</translation>
        </message>
        <message>
            <source>Error Reporting Level</source>
            <translation>Fehlermeldestufe</translation>
        </message>
        <message>
            <source>Output Control Register</source>
            <translation>Ausgangssteuerregister</translation>
        </message>
        <message>
            <source>Turn On Load Resistance</source>
            <translation>Lastwiderstand einschalten</translation>
        </message>
        <message>
            <source>External</source>
            <translation>Extern</translation>
        </message>
        <message>
            <source>Internal</source>
            <translation>Intern</translation>
        </message>
        <message>
            <source>On</source>
            <translation>Ein</translation>
        </message>
        <message>
            <source>Off</source>
            <translation>Aus</translation>
        </message>
        <message>
            <source>Current Settings</source>
            <translation>Aktuelle Einstellungen</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Abbrechen</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>&amp;Advanced</source>
            <translation>&amp;Erweitert</translation>
        </message>
        <message>
            <source>K Bits/sec</source>
            <translation>kBit/s</translation>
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
            <translation>&amp;J1939</translation>
        </message>
        <message>
            <source>&amp;CAN - EXT</source>
            <translation>&amp;CAN - EXT</translation>
        </message>
        <message>
            <source>Protocol</source>
            <translation>Protokoll</translation>
        </message>
        <message>
            <source>&amp;Dec</source>
            <translation>&amp;Dez</translation>
        </message>
        <message>
            <source>&amp;Hex</source>
            <translation>&amp;Hex</translation>
        </message>
        <message>
            <source>Base</source>
            <translation>Basis</translation>
        </message>
        <message>
            <source>CAN Bus Configuration</source>
            <translation>CAN-Bus-Konfiguration</translation>
        </message>
        <message>
            <source>Advanced Configuration</source>
            <translation>Erweiterte Konfiguration</translation>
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
            <translation>Toleranz</translation>
        </message>
        <message>
            <source>kbps</source>
            <translation>kbit/s</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Abbrechen</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>&amp;Search</source>
            <translation>&amp;Suchen</translation>
        </message>
        <message>
            <source>Enter Bus Rate</source>
            <translation>Busrate eingeben</translation>
        </message>
        <message>
            <source>Bit Timing Search</source>
            <translation>Bit-Timing-Suche</translation>
        </message>
    </context>
    <context>
        <name>CJ1850AdvCfgDlc</name>
        <message>
            <source>Protocol</source>
            <translation>Protokoll</translation>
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
            <translation>Busrate</translation>
        </message>
        <message>
            <source>Advanced Configuration</source>
            <translation>Erweiterte Konfiguration</translation>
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
            <translation>Wählen Sie eine Busrate.</translation>
        </message>
    </context>
    <context>
        <name>CJ1850AdvCfgHbcc</name>
        <message>
            <source>Node Id</source>
            <translation>Knoten-ID</translation>
        </message>
        <message>
            <source>Node</source>
            <translation>Knoten</translation>
        </message>
        <message>
            <source>Monitor</source>
            <translation>Überwachen</translation>
        </message>
        <message>
            <source>ID</source>
            <translation>ID</translation>
        </message>
        <message>
            <source>Functional Read </source>
            <translation>Funktionales Lesen </translation>
        </message>
        <message>
            <source>Functional ID</source>
            <translation>Funktionale ID</translation>
        </message>
        <message>
            <source>Delete</source>
            <translation>Löschen</translation>
        </message>
        <message>
            <source>Data</source>
            <translation>Daten</translation>
        </message>
        <message>
            <source>Channel Mode</source>
            <translation>Kanalmodus</translation>
        </message>
        <message>
            <source>Bus Rate</source>
            <translation>Busrate</translation>
        </message>
        <message>
            <source>Advanced Configuration</source>
            <translation>Erweiterte Konfiguration</translation>
        </message>
        <message>
            <source>Add &amp;ID</source>
            <translation>&amp;ID hinzufügen</translation>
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
            <translation>&amp;Löschen</translation>
        </message>
        <message>
            <source>&amp;Add</source>
            <translation>&amp;Hinzufügen</translation>
        </message>
        <message>
            <source>Select a Bus Rate.</source>
            <translation>Wählen Sie eine Busrate.</translation>
        </message>
    </context>
    <context>
        <name>CJ1850AdvCfgDcx</name>
        <message>
            <source>Protocol</source>
            <translation>Protokoll</translation>
        </message>
        <message>
            <source>Normalization Bit</source>
            <translation>Normalisierungsbit</translation>
        </message>
        <message>
            <source>Message Length</source>
            <translation>Nachrichtenlänge</translation>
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
            <translation>IFR-Filtermaske</translation>
        </message>
        <message>
            <source>IFR Filter Data</source>
            <translation>IFR-Filterdaten</translation>
        </message>
        <message>
            <source>IFR Data</source>
            <translation>IFR-Daten</translation>
        </message>
        <message>
            <source>IFR Configuration</source>
            <translation>IFR-Konfiguration</translation>
        </message>
        <message>
            <source>IFR</source>
            <translation>IFR</translation>
        </message>
        <message>
            <source>Configure IFR</source>
            <translation>IFR konfigurieren</translation>
        </message>
        <message>
            <source>Bus Rate</source>
            <translation>Busrate</translation>
        </message>
        <message>
            <source>Advanced Configuration</source>
            <translation>Erweiterte Konfiguration</translation>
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
            <translation>Wählen Sie eine Busrate.</translation>
        </message>
    </context>
    <context>
        <name>CIOAdvConfig</name>
        <message>
            <source>Pin</source>
            <translation>Pin</translation>
        </message>
        <message>
            <source>Interval</source>
            <translation>Intervall</translation>
        </message>
        <message>
            <source>Enter the Interval time within the range</source>
            <translation>Geben Sie die Intervallzeit innerhalb des Bereichs ein</translation>
        </message>
        <message>
            <source>Digital Inputs</source>
            <translation>Digitaleingänge</translation>
        </message>
        <message>
            <source>Digital</source>
            <translation>Digital</translation>
        </message>
        <message>
            <source>Analog Inputs</source>
            <translation>Analogeingänge</translation>
        </message>
        <message>
            <source>Analog</source>
            <translation>Analog</translation>
        </message>
        <message>
            <source>Advanced Configuration</source>
            <translation>Erweiterte Konfiguration</translation>
        </message>
        <message>
            <source>1 - 65535 msecs</source>
            <translation>1 - 65535 ms</translation>
        </message>
    </context>
    <context>
        <name>ClinNormalAdv</name>
        <message>
            <source>&amp;Slave</source>
            <translation>&amp;Slave</translation>
        </message>
        <message>
            <source>&amp;Master</source>
            <translation>&amp;Master</translation>
        </message>
        <message>
            <source>Channel Mode</source>
            <translation>Kanalmodus</translation>
        </message>
        <message>
            <source>Bus Rate (bit/s)</source>
            <translation>Busrate (bit/s)</translation>
        </message>
        <message>
            <source>&amp;Auto</source>
            <translation>&amp;Automatisch</translation>
        </message>
        <message>
            <source>Advanced Configuration</source>
            <translation>Erweiterte Konfiguration</translation>
        </message>
        <message>
            <source>Bus Rate (Kbps)</source>
            <translation>Busrate (Kbps)</translation>
        </message>
    </context>
    <context>
        <name>CLinAdvCfg</name>
        <message>
            <source>Slave</source>
            <translation>Slave</translation>
        </message>
        <message>
            <source>Master</source>
            <translation>Master</translation>
        </message>
        <message>
            <source>Enter the Bus Rate within the range 1 - 20 Kbps</source>
            <translation>Geben Sie die Busrate im Bereich 1 - 20 Kbps ein</translation>
        </message>
        <message>
            <source>Channel Mode</source>
            <translation>Kanalmodus</translation>
        </message>
        <message>
            <source>Bus Rate (Kbps)</source>
            <translation>Busrate (Kbps)</translation>
        </message>
        <message>
            <source>Auto</source>
            <translation>Automatisch</translation>
        </message>
        <message>
            <source>Advanced Configuration</source>
            <translation>Erweiterte Konfiguration</translation>
        </message>
        <message>
            <source>&amp;Auto</source>
            <translation>&amp;Automatisch</translation>
        </message>
        <message>
            <source>&amp;Emulation</source>
            <translation>&amp;Emulation</translation>
        </message>
        <message>
            <source>&amp;Master</source>
            <translation>&amp;Master</translation>
        </message>
        <message>
            <source>&amp;Normal</source>
            <translation>&amp;Normal</translation>
        </message>
        <message>
            <source>&amp;Slave</source>
            <translation>&amp;Slave</translation>
        </message>
        <message>
            <source>Bus Rate</source>
            <translation>Busrate</translation>
        </message>
        <message>
            <source>Configuration</source>
            <translation>Konfiguration</translation>
        </message>
        <message>
            <source>Emulation </source>
            <translation>Emulation </translation>
        </message>
        <message>
            <source>Kbps</source>
            <translation>kBit/s</translation>
        </message>
        <message>
            <source>Monitoring Mode</source>
            <translation>Überwachungsmodus</translation>
        </message>
        <message>
            <source>Select LDF File</source>
            <translation>LDF-Datei auswählen</translation>
        </message>
        <message>
            <source>Select Schedule</source>
            <translation>Zeitplan auswählen</translation>
        </message>
        <message>
            <source>None</source>
            <translation>Keine</translation>
        </message>
    </context>
    <context>
        <name>CFrameIdComposer</name>
        <message>
            <source>Base</source>
            <translation>Basis</translation>
        </message>
        <message>
            <source>Computed ID</source>
            <translation>Berechnete ID</translation>
        </message>
        <message>
            <source>Header</source>
            <translation>Header</translation>
        </message>
        <message>
            <source>&amp;Dec</source>
            <translation>&amp;Dez</translation>
        </message>
        <message>
            <source>&amp;Hex</source>
            <translation>&amp;Hex</translation>
        </message>
        <message>
            <source>Advanced Configuration</source>
            <translation>Erweiterte Konfiguration</translation>
        </message>
    </context>
    <context>
        <name>AdvancedConfigGMLAN</name>
        <message>
            <source>Entered value is out of Range. Valid range is </source>
            <translation>Der eingegebene Wert liegt außerhalb des Bereichs. Gültiger Bereich ist </translation>
        </message>
        <message>
            <source>Description</source>
            <translation>Beschreibung</translation>
        </message>
        <message>
            <source>Target Address</source>
            <translation>Zieladresse</translation>
        </message>
        <message>
            <source>Source Address</source>
            <translation>Quelladresse</translation>
        </message>
        <message>
            <source>Parameter ID</source>
            <translation>Parameter-ID</translation>
        </message>
        <message>
            <source>Priority</source>
            <translation>Priorität</translation>
        </message>
        <message>
            <source>Frame Details</source>
            <translation>Frame-Details</translation>
        </message>
    </context>
    <context>
        <name>CAdvancedConfigJ1850</name>
        <message>
            <source>Entered value is out of Range. Valid range is </source>
            <translation>Der eingegebene Wert liegt außerhalb des Bereichs. Gültiger Bereich ist </translation>
        </message>
        <message>
            <source>Target Address</source>
            <translation>Zieladresse</translation>
        </message>
        <message>
            <source>Source Address</source>
            <translation>Quelladresse</translation>
        </message>
        <message>
            <source>Addressing (Bit Y)</source>
            <translation>Adressierung (Bit Y)</translation>
        </message>
        <message>
            <source>Msg Type (Bit = ZZ)</source>
            <translation>Nachrichtentyp (Bit = ZZ)</translation>
        </message>
        <message>
            <source>IFR (Bit K)</source>
            <translation>IFR (Bit K)</translation>
        </message>
        <message>
            <source>Priority</source>
            <translation>Priorität</translation>
        </message>
        <message>
            <source>Description</source>
            <translation>Beschreibung</translation>
        </message>
        <message>
            <source>Frame Details</source>
            <translation>Frame-Details</translation>
        </message>
        <message>
            <source>Required</source>
            <translation>Erforderlich</translation>
        </message>
        <message>
            <source>Not Required</source>
            <translation>Nicht erforderlich</translation>
        </message>
        <message>
            <source>Functional</source>
            <translation>Funktional</translation>
        </message>
        <message>
            <source>Physical</source>
            <translation>Physikalisch</translation>
        </message>
    </context>
    <context>
        <name>AdvancedConfigJ1939</name>
        <message>
            <source>Source Address</source>
            <translation>Quelladresse</translation>
        </message>
        <message>
            <source>Destination Address</source>
            <translation>Zieladresse</translation>
        </message>
        <message>
            <source>Parameter Group Number </source>
            <translation>Parametergruppennummer </translation>
        </message>
        <message>
            <source>Priority</source>
            <translation>Priorität</translation>
        </message>
        <message>
            <source>Description</source>
            <translation>Beschreibung</translation>
        </message>
        <message>
            <source>Frame Details</source>
            <translation>Frame-Details</translation>
        </message>
    </context>
    <context>
        <name>CFliterConfig</name>
        <message>
            <source>Low Nibble</source>
            <translation>Unteres Nibble</translation>
        </message>
        <message>
            <source>High Nibble</source>
            <translation>Oberes Nibble</translation>
        </message>
        <message>
            <source>Data Byte %1</source>
            <translation>Datenbyte %1</translation>
        </message>
        <message>
            <source>&amp;Show Data</source>
            <translation>&amp;Daten anzeigen</translation>
        </message>
        <message>
            <source>C&amp;lear Fields</source>
            <translation>Felder &amp;leeren</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Abbrechen</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>ID - Field</source>
            <translation>ID - Feld</translation>
        </message>
        <message>
            <source>&amp;Advanced</source>
            <translation>&amp;Erweitert</translation>
        </message>
        <message>
            <source>Frame ID</source>
            <translation>Frame-ID</translation>
        </message>
        <message>
            <source>Don't Care</source>
            <translation>Egal</translation>
        </message>
        <message>
            <source>Color Reference</source>
            <translation>Farblegende</translation>
        </message>
        <message>
            <source>&amp;Bit </source>
            <translation>&amp;Bit </translation>
        </message>
        <message>
            <source>&amp;Nibble</source>
            <translation>&amp;Nibble</translation>
        </message>
        <message>
            <source>Selection Level</source>
            <translation>Auswahlebene</translation>
        </message>
        <message>
            <source>&amp;Dec</source>
            <translation>&amp;Dez</translation>
        </message>
        <message>
            <source>H&amp;ex</source>
            <translation>H&amp;ex</translation>
        </message>
        <message>
            <source>Base Type</source>
            <translation>Zahlenbasis</translation>
        </message>
        <message>
            <source>Frame ID/ Name</source>
            <translation>Frame-ID/ Name</translation>
        </message>
        <message>
            <source>Channel</source>
            <translation>Kanal</translation>
        </message>
        <message>
            <source>Protocol</source>
            <translation>Protokoll</translation>
        </message>
        <message>
            <source>Filter Name</source>
            <translation>Filtername</translation>
        </message>
        <message>
            <source>Filter No </source>
            <translation>Filter-Nr. </translation>
        </message>
        <message>
            <source>Filter Configuration</source>
            <translation>Filterkonfiguration</translation>
        </message>
    </context>
    <context>
        <name>CRxFrmFltTable</name>
        <message>
            <source>The filter name "%1" is the heading of a channel in the filter table file. Choose another name.</source>
            <translation>Der Filtername "%1" ist die Überschrift eines Kanals in der Filtertabellendatei. Wählen Sie einen anderen Namen.</translation>
        </message>
        <message>
            <source>&amp;Map Channels</source>
            <translation>Kanäle &amp;zuordnen</translation>
        </message>
        <message>
            <source>&amp;Edit Filter</source>
            <translation>Filter &amp;bearbeiten</translation>
        </message>
        <message>
            <source>&amp;Add Filter &gt;&gt;</source>
            <translation>&amp;Filter hinzufügen &gt;&gt;</translation>
        </message>
        <message>
            <source>&amp;Save</source>
            <translation>&amp;Speichern</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Abbrechen</translation>
        </message>
        <message>
            <source>&amp;Delete Filter</source>
            <translation>Filter &amp;löschen</translation>
        </message>
        <message>
            <source>&amp;Pass Frames</source>
            <translation>Frames &amp;durchlassen</translation>
        </message>
        <message>
            <source>Bloc&amp;k Frames</source>
            <translation>Frames s&amp;perren</translation>
        </message>
        <message>
            <source>C&amp;lear</source>
            <translation>L&amp;eeren</translation>
        </message>
        <message>
            <source>Channel Selection</source>
            <translation>Kanalauswahl</translation>
        </message>
        <message>
            <source>Ena&amp;ble Filtering</source>
            <translation>Filter a&amp;ktivieren</translation>
        </message>
        <message>
            <source>Filter Table</source>
            <translation>Filtertabelle</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>Ope&amp;n</source>
            <translation>Öff&amp;nen</translation>
        </message>
        <message>
            <source>Unfiltered Frames Action</source>
            <translation>Aktion für ungefilterte Frames</translation>
        </message>
    </context>
    <context>
        <name>CObdDiagService</name>
        <message>
            <source>No PID is selected. Select PIDs in Setup Diagnostic Configuration.</source>
            <translation>Keine PID ausgewählt. Wählen Sie PIDs unter Diagnosekonfiguration einrichten aus.</translation>
        </message>
        <message>
            <source>No InfoType is selected. Select InfoTypes in Setup Diagnostic Configuration.</source>
            <translation>Kein InfoType ausgewählt. Wählen Sie InfoTypes unter Diagnosekonfiguration einrichten aus.</translation>
        </message>
        <message>
            <source>No OBDMID or Test ID is selected. Select them in Setup Diagnostic Configuration.</source>
            <translation>Keine OBDMID oder Test-ID ausgewählt. Wählen Sie sie unter Diagnosekonfiguration einrichten aus.</translation>
        </message>
    </context>
    <context>
        <name>CTransmitView</name>
        <message>
            <source>Periodic</source>
            <translation>Periodisch</translation>
        </message>
        <message>
            <source>One Shot</source>
            <translation>Einmalig</translation>
        </message>
        <message>
            <source>Refresh.</source>
            <translation>Aktualisieren.</translation>
        </message>
        <message>
            <source>Clears the Transmit Frame Table</source>
            <translation>Leert die Sende-Frame-Tabelle</translation>
        </message>
        <message>
            <source>Saves the File.</source>
            <translation>Speichert die Datei.</translation>
        </message>
        <message>
            <source>Open a Saved .tft File.</source>
            <translation>Eine gespeicherte .tft-Datei öffnen.</translation>
        </message>
        <message>
            <source>Associates frames.</source>
            <translation>Ordnet Frames zu.</translation>
        </message>
        <message>
            <source>Configures Associate frames.</source>
            <translation>Konfiguriert zugeordnete Frames.</translation>
        </message>
        <message>
            <source>Transmit the selected frame once in Online Mode</source>
            <translation>Den ausgewählten Frame im Online-Modus einmal senden</translation>
        </message>
        <message>
            <source>Editing Frames without using Database.</source>
            <translation>Frames ohne Datenbank bearbeiten.</translation>
        </message>
        <message>
            <source>Editing Frames using Database.</source>
            <translation>Frames mithilfe der Datenbank bearbeiten.</translation>
        </message>
        <message>
            <source>Deselects frames from the Transmit Frame Table.</source>
            <translation>Entfernt Frames aus der Sende-Frame-Tabelle.</translation>
        </message>
        <message>
            <source>Select Frames from the Database.</source>
            <translation>Frames aus der Datenbank auswählen.</translation>
        </message>
        <message>
            <source>Adds a new frame</source>
            <translation>Fügt einen neuen Frame hinzu</translation>
        </message>
        <message>
            <source>Edit Data W/Database</source>
            <translation>Daten mit Datenbank bearbeiten</translation>
        </message>
        <message>
            <source>Select Frame</source>
            <translation>Frame auswählen</translation>
        </message>
        <message>
            <source>Transmit on %1 failed: the device answered status %2.</source>
            <translation>Senden auf %1 fehlgeschlagen: Das Gerät antwortete mit Status %2.</translation>
        </message>
        <message>
            <source>&amp;Refresh</source>
            <translation>&amp;Aktualisieren</translation>
        </message>
        <message>
            <source>Update: the device refused the scheduler of frame %1 on channel %2 (status %3); the frame is stopped.</source>
            <translation>Aktualisieren: Das Gerät hat den Scheduler des Frames %1 auf Kanal %2 abgelehnt (Status %3); der Frame ist gestoppt.</translation>
        </message>
        <message>
            <source>The signal database could not be read; the frames after the failure were not refreshed.
%1</source>
            <translation>Die Signaldatenbank konnte nicht gelesen werden; die Frames nach dem Fehler wurden nicht aktualisiert.
%1</translation>
        </message>
        <message>
            <source>Refresh removed %1 frame(s): no configured channel carries their protocol.</source>
            <translation>Aktualisieren hat %1 Frame(s) entfernt: Kein konfigurierter Kanal führt ihr Protokoll.</translation>
        </message>
    </context>
    <context>
        <name>CUefImport</name>
        <message>
            <source>UEF File Conversion...</source>
            <translation>UEF-Dateikonvertierung...</translation>
        </message>
        <message>
            <source>Building Tavorlin database...</source>
            <translation>Tavorlin-Datenbank wird erstellt...</translation>
        </message>
        <message>
            <source>Parsing Frame Information...</source>
            <translation>Frame-Informationen werden gelesen...</translation>
        </message>
        <message>
            <source>Parsing Signal Information...</source>
            <translation>Signalinformationen werden gelesen...</translation>
        </message>
        <message>
            <source>Invalid Uef file. Conversion process will be terminated.</source>
            <translation>Ungültige UEF-Datei. Die Konvertierung wird abgebrochen.</translation>
        </message>
        <message>
            <source>Could not open the selected file. Database will not be generated.</source>
            <translation>Die ausgewählte Datei konnte nicht geöffnet werden. Die Datenbank wird nicht erzeugt.</translation>
        </message>
    </context>
    <context>
        <name>TransmitTableFiles</name>
        <message>
            <source>The transmit frame table file %1 is read-only; it was not saved.</source>
            <translation>Die Sendeframetabellen-Datei %1 ist schreibgeschützt; sie wurde nicht gespeichert.</translation>
        </message>
    </context>
    <context>
        <name>CProgressDbDlg</name>
        <message>
            <source>Cancel</source>
            <translation>Abbrechen</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>Progress Information</source>
            <translation>Fortschritt</translation>
        </message>
        <message>
            <source>File Conversion...</source>
            <translation>Dateikonvertierung...</translation>
        </message>
    </context>
    <context>
        <name>COpenDbDlg</name>
        <message>
            <source>Select format for conversion.</source>
            <translation>Format für die Konvertierung wählen.</translation>
        </message>
        <message>
            <source>&amp;OK</source>
            <translation>&amp;OK</translation>
        </message>
        <message>
            <source>&amp;No</source>
            <translation>&amp;Nein</translation>
        </message>
        <message>
            <source>&amp;Yes</source>
            <translation>&amp;Ja</translation>
        </message>
        <message>
            <source>&amp;Enable error log </source>
            <translation>Fehlerprotokoll &amp;aktivieren </translation>
        </message>
        <message>
            <source>Error Log</source>
            <translation>Fehlerprotokoll</translation>
        </message>
        <message>
            <source>M&amp;otorola (backward)</source>
            <translation>M&amp;otorola (rückwärts)</translation>
        </message>
        <message>
            <source>&amp;Motorola (forward)</source>
            <translation>&amp;Motorola (vorwärts)</translation>
        </message>
        <message>
            <source>&amp;Intel</source>
            <translation>&amp;Intel</translation>
        </message>
        <message>
            <source>Data Format</source>
            <translation>Datenformat</translation>
        </message>
        <message>
            <source>Import Options</source>
            <translation>Importoptionen</translation>
        </message>
    </context>
    <context>
        <name>LDFParser</name>
        <message>
            <source>No Frames Listed in the LDF File, so database will not be generated</source>
            <translation>Die LDF-Datei enthält keine Frames; es wird keine Datenbank erstellt</translation>
        </message>
        <message>
            <source>Building Tavorlin database...</source>
            <translation>Tavorlin-Datenbank wird erstellt...</translation>
        </message>
        <message>
            <source>LDF File Conversion...</source>
            <translation>LDF-Dateikonvertierung...</translation>
        </message>
    </context>
    <context>
        <name>TransmitRows</name>
        <message>
            <source>The device refused the scheduler of frame %1 on channel %2 (status %3); the frame is stopped.</source>
            <translation>Das Gerät hat den Scheduler des Frames %1 auf Kanal %2 abgelehnt (Status %3); der Frame ist angehalten.</translation>
        </message>
    </context>
    <context>
        <name>CTrigOnEvent</name>
        <message>
            <source>Event No</source>
            <translation>Ereignis-Nr.</translation>
        </message>
        <message>
            <source>Channel</source>
            <translation>Kanal</translation>
        </message>
        <message>
            <source>Event Name</source>
            <translation>Ereignisname</translation>
        </message>
        <message>
            <source>Event To Trigger On</source>
            <translation>Auslösendes Ereignis</translation>
        </message>
        <message>
            <source>Name</source>
            <translation>Name</translation>
        </message>
        <message>
            <source>Trigger On Event</source>
            <translation>Auslöser bei Ereignis</translation>
        </message>
    </context>
    <context>
        <name>CTrigListBox</name>
        <message>
            <source>Paste</source>
            <translation>Einfügen</translation>
        </message>
        <message>
            <source>Copy</source>
            <translation>Kopieren</translation>
        </message>
        <message>
            <source>Cut</source>
            <translation>Ausschneiden</translation>
        </message>
        <message>
            <source>Trigger</source>
            <translation>Auslöser</translation>
        </message>
    </context>
    <context>
        <name>CConfigAssociateFrame</name>
        <message>
            <source>Cancel</source>
            <translation>Abbrechen</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>Data</source>
            <translation>Daten</translation>
        </message>
        <message>
            <source>Data Count</source>
            <translation>Datenanzahl</translation>
        </message>
        <message>
            <source>Frame Name</source>
            <translation>Frame-Name</translation>
        </message>
        <message>
            <source>&amp;Advanced</source>
            <translation>&amp;Erweitert</translation>
        </message>
        <message>
            <source>Frame Id</source>
            <translation>Frame-ID</translation>
        </message>
        <message>
            <source>ms</source>
            <translation>ms</translation>
        </message>
        <message>
            <source>Time Delay</source>
            <translation>Verzögerung</translation>
        </message>
        <message>
            <source>Protocol</source>
            <translation>Protokoll</translation>
        </message>
        <message>
            <source>Channel</source>
            <translation>Kanal</translation>
        </message>
        <message>
            <source>Configure Associate Frame</source>
            <translation>Zugeordneten Frame konfigurieren</translation>
        </message>
    </context>
    <context>
        <name>CTrigOnFrm</name>
        <message>
            <source>The frame list of the channel's database cannot be read:
%1</source>
            <translation>Die Frame-Liste der Datenbank des Kanals kann nicht gelesen werden:
%1</translation>
        </message>
        <message>
            <source>Low</source>
            <translation>Niedrig</translation>
        </message>
        <message>
            <source>High</source>
            <translation>Hoch</translation>
        </message>
        <message>
            <source>Byte %1</source>
            <translation>Byte %1</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Abbrechen</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>C&amp;lear Fields</source>
            <translation>Felder &amp;leeren</translation>
        </message>
        <message>
            <source>&amp;Advanced</source>
            <translation>&amp;Erweitert</translation>
        </message>
        <message>
            <source>Frame  ID</source>
            <translation>Frame-ID</translation>
        </message>
        <message>
            <source>B&amp;yte Level</source>
            <translation>B&amp;yte-Ebene</translation>
        </message>
        <message>
            <source>&amp;Nibble Level</source>
            <translation>&amp;Nibble-Ebene</translation>
        </message>
        <message>
            <source>&amp;Bit Level</source>
            <translation>&amp;Bitebene</translation>
        </message>
        <message>
            <source>Trigger Value Type</source>
            <translation>Art des Auslösewerts</translation>
        </message>
        <message>
            <source>&amp;Dec</source>
            <translation>&amp;Dez</translation>
        </message>
        <message>
            <source>&amp;Hex</source>
            <translation>&amp;Hex</translation>
        </message>
        <message>
            <source>Base Type</source>
            <translation>Zahlenbasis</translation>
        </message>
        <message>
            <source>TimeOut Trigger Value</source>
            <translation>Timeout-Auslösewert</translation>
        </message>
        <message>
            <source>55 - 15000 msecs</source>
            <translation>55 - 15000 ms</translation>
        </message>
        <message>
            <source>Frame ID - Name</source>
            <translation>Frame-ID - Name</translation>
        </message>
        <message>
            <source>Don't Care</source>
            <translation>Egal</translation>
        </message>
        <message>
            <source>Color Reference</source>
            <translation>Farblegende</translation>
        </message>
        <message>
            <source>Protocol</source>
            <translation>Protokoll</translation>
        </message>
        <message>
            <source>Channel</source>
            <translation>Kanal</translation>
        </message>
        <message>
            <source>Name</source>
            <translation>Name</translation>
        </message>
    </context>
    <context>
        <name>CVectorDbDlg</name>
        <message>
            <source>No</source>
            <translation>Nein</translation>
        </message>
        <message>
            <source>Yes</source>
            <translation>Ja</translation>
        </message>
        <message>
            <source>&lt;&lt;  &amp;Back</source>
            <translation>&lt;&lt;  &amp;Zurück</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Abbrechen</translation>
        </message>
        <message>
            <source>Signed</source>
            <translation>Vorzeichenbehaftet</translation>
        </message>
        <message>
            <source>Default Value</source>
            <translation>Standardwert</translation>
        </message>
        <message>
            <source>Lower Limit</source>
            <translation>Untergrenze</translation>
        </message>
        <message>
            <source>Upper Limit</source>
            <translation>Obergrenze</translation>
        </message>
        <message>
            <source>Resolution</source>
            <translation>Auflösung</translation>
        </message>
        <message>
            <source>Offset</source>
            <translation>Offset</translation>
        </message>
        <message>
            <source>Unit</source>
            <translation>Einheit</translation>
        </message>
        <message>
            <source>Data Type</source>
            <translation>Datentyp</translation>
        </message>
        <message>
            <source>Signal Length</source>
            <translation>Signallänge</translation>
        </message>
        <message>
            <source>Start Bit</source>
            <translation>Startbit</translation>
        </message>
        <message>
            <source>Signal Acronym</source>
            <translation>Signalkürzel</translation>
        </message>
        <message>
            <source>Signal Name</source>
            <translation>Signalname</translation>
        </message>
        <message>
            <source>Parameters Information</source>
            <translation>Parameterinformationen</translation>
        </message>
        <message>
            <source>Signals List</source>
            <translation>Signalliste</translation>
        </message>
        <message>
            <source>&amp;forward</source>
            <translation>&amp;vorwärts</translation>
        </message>
        <message>
            <source>back&amp;ward</source>
            <translation>rück&amp;wärts</translation>
        </message>
        <message>
            <source>Motorola Format</source>
            <translation>Motorola-Format</translation>
        </message>
        <message>
            <source>&amp;J1939</source>
            <translation>&amp;J1939</translation>
        </message>
        <message>
            <source>CAN - &amp;EXT</source>
            <translation>CAN - &amp;EXT</translation>
        </message>
        <message>
            <source>CAN - &amp;STD</source>
            <translation>CAN - &amp;STD</translation>
        </message>
        <message>
            <source>Protocol </source>
            <translation>Protokoll </translation>
        </message>
        <message>
            <source>Comment</source>
            <translation>Kommentar</translation>
        </message>
        <message>
            <source>Byte Count</source>
            <translation>Byteanzahl</translation>
        </message>
        <message>
            <source>Repetition Rate</source>
            <translation>Wiederholrate</translation>
        </message>
        <message>
            <source>ms</source>
            <translation>ms</translation>
        </message>
        <message>
            <source>Acronym</source>
            <translation>Kürzel</translation>
        </message>
        <message>
            <source>Frame Name</source>
            <translation>Frame-Name</translation>
        </message>
        <message>
            <source>Frame Id</source>
            <translation>Frame-ID</translation>
        </message>
        <message>
            <source>Frame Information</source>
            <translation>Frame-Informationen</translation>
        </message>
        <message>
            <source>Parameters Information For Vector Database</source>
            <translation>Parameterinformationen für die Vector-Datenbank</translation>
        </message>
    </context>
    <context>
        <name>CDisplayFormat</name>
        <message>
            <source>Number of fractional digits to display</source>
            <translation>Anzahl der angezeigten Nachkommastellen</translation>
        </message>
        <message>
            <source>&amp;String</source>
            <translation>&amp;Zeichenkette</translation>
        </message>
        <message>
            <source>&amp;Interpretations</source>
            <translation>&amp;Interpretationen</translation>
        </message>
        <message>
            <source>&amp;Engineering Units</source>
            <translation>&amp;Physikalische Einheiten</translation>
        </message>
        <message>
            <source>&amp;Binary</source>
            <translation>&amp;Binär</translation>
        </message>
        <message>
            <source>&amp;Decimal</source>
            <translation>&amp;Dezimal</translation>
        </message>
        <message>
            <source>&amp;Hexadecimal</source>
            <translation>&amp;Hexadezimal</translation>
        </message>
        <message>
            <source>Select the Display Format</source>
            <translation>Anzeigeformat wählen</translation>
        </message>
        <message>
            <source>Signal Display Format</source>
            <translation>Signal-Anzeigeformat</translation>
        </message>
    </context>
    <context>
        <name>CSignalDatabase</name>
        <message>
            <source>More than 50 signals cannot be selected for Signal Monitor.</source>
            <translation>Mehr als 50 Signale können für den Signalmonitor nicht ausgewählt werden.</translation>
        </message>
        <message>
            <source>Select Log File.</source>
            <translation>Protokolldatei auswählen.</translation>
        </message>
        <message>
            <source>Log File</source>
            <translation>Protokolldatei</translation>
        </message>
        <message>
            <source>No database is associated</source>
            <translation>Keine Datenbank zugeordnet</translation>
        </message>
        <message>
            <source>No channels are configured.</source>
            <translation>Es sind keine Kanäle konfiguriert.</translation>
        </message>
        <message>
            <source>Displayed Signals</source>
            <translation>Angezeigte Signale</translation>
        </message>
        <message>
            <source>Signal List</source>
            <translation>Signalliste</translation>
        </message>
        <message>
            <source>Secondary Id</source>
            <translation>Sekundäre ID</translation>
        </message>
        <message>
            <source>Embedded Id</source>
            <translation>Eingebettete ID</translation>
        </message>
        <message>
            <source>Protocol</source>
            <translation>Protokoll</translation>
        </message>
        <message>
            <source>Channel</source>
            <translation>Kanal</translation>
        </message>
        <message>
            <source>Frame ID/ Name</source>
            <translation>Frame-ID/ Name</translation>
        </message>
        <message>
            <source>Frame Type</source>
            <translation>Frame-Typ</translation>
        </message>
        <message>
            <source>Select</source>
            <translation>Auswahl</translation>
        </message>
        <message>
            <source>Select Signal from</source>
            <translation>Signal auswählen aus</translation>
        </message>
        <message>
            <source>&amp;Add \ Edit Signals</source>
            <translation>Signale hinzufügen \ be&amp;arbeiten</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Abbrechen</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>Enable Log To File</source>
            <translation>Protokoll in Datei aktivieren</translation>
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
            <translation>&amp;Diagnose-Frame</translation>
        </message>
        <message>
            <source>N&amp;on-Diag Frame</source>
            <translation>Nicht-Diagn&amp;ose-Frame</translation>
        </message>
        <message>
            <source>Frame &amp;Name</source>
            <translation>Frame&amp;name</translation>
        </message>
        <message>
            <source>&amp;Frame ID</source>
            <translation>&amp;Frame-ID</translation>
        </message>
        <message>
            <source>Virtual Device</source>
            <translation>Virtuelles Gerät</translation>
        </message>
        <message>
            <source>Frame</source>
            <translation>Frame</translation>
        </message>
        <message>
            <source>Signal Database -</source>
            <translation>Signaldatenbank -</translation>
        </message>
        <message>
            <source>Signal Database</source>
            <translation>Signaldatenbank</translation>
        </message>
    </context>
    <context>
        <name>CTrigEnggVal</name>
        <message>
            <source>The signal database of %1 cannot be read:
%2

%3</source>
            <translation>Die Signaldatenbank von %1 kann nicht gelesen werden:
%2

%3</translation>
        </message>
        <message>
            <source>Interpretations</source>
            <translation>Bedeutungen</translation>
        </message>
        <message>
            <source>Data Format</source>
            <translation>Datenformat</translation>
        </message>
        <message>
            <source>Data Type</source>
            <translation>Datentyp</translation>
        </message>
        <message>
            <source>Length</source>
            <translation>Länge</translation>
        </message>
        <message>
            <source>Start Bit</source>
            <translation>Startbit</translation>
        </message>
        <message>
            <source>Start Byte</source>
            <translation>Startbyte</translation>
        </message>
        <message>
            <source>Offset</source>
            <translation>Offset</translation>
        </message>
        <message>
            <source>Resolution</source>
            <translation>Auflösung</translation>
        </message>
        <message>
            <source>Name</source>
            <translation>Name</translation>
        </message>
        <message>
            <source>Acronym</source>
            <translation>Kürzel</translation>
        </message>
        <message>
            <source>Signal Information</source>
            <translation>Signalangaben</translation>
        </message>
        <message>
            <source>Upper Limit</source>
            <translation>Obergrenze</translation>
        </message>
        <message>
            <source>Lower Limit</source>
            <translation>Untergrenze</translation>
        </message>
        <message>
            <source>Trigger On &amp;Range</source>
            <translation>Auslösen bei &amp;Bereich</translation>
        </message>
        <message>
            <source>Trigger On &amp;Single Value</source>
            <translation>Auslösen bei &amp;Einzelwert</translation>
        </message>
        <message>
            <source>Value Type</source>
            <translation>Wertart</translation>
        </message>
        <message>
            <source>Use &amp;Database</source>
            <translation>&amp;Datenbank verwenden</translation>
        </message>
        <message>
            <source>Embedded Id</source>
            <translation>Eingebettete ID</translation>
        </message>
        <message>
            <source>Frame ID - Name</source>
            <translation>Frame-ID - Name</translation>
        </message>
        <message>
            <source>Protocol</source>
            <translation>Protokoll</translation>
        </message>
        <message>
            <source>Channel</source>
            <translation>Kanal</translation>
        </message>
        <message>
            <source>Trigger Name</source>
            <translation>Auslösername</translation>
        </message>
        <message>
            <source>Trigger On Engineering Value</source>
            <translation>Auslöser bei physikalischem Wert</translation>
        </message>
        <message>
            <source>DU-Vavezar / Motorola (forward)</source>
            <translation>DU-Vavezar / Motorola (vorwärts)</translation>
        </message>
        <message>
            <source>Intel</source>
            <translation>Intel</translation>
        </message>
        <message>
            <source>Motorola (backward)</source>
            <translation>Motorola (rückwärts)</translation>
        </message>
    </context>
    <context>
        <name>CAddNewSignal</name>
        <message>
            <source>Edit Signal</source>
            <translation>Signal bearbeiten</translation>
        </message>
        <message>
            <source>Start Byte should be between 0 and 7.</source>
            <translation>Das Startbyte muss zwischen 0 und 7 liegen.</translation>
        </message>
        <message>
            <source>Invalid StartBit.</source>
            <translation>Ungültiges Startbit.</translation>
        </message>
        <message>
            <source>Invalid Length.</source>
            <translation>Ungültige Länge.</translation>
        </message>
        <message>
            <source>Invalid Frame Id.</source>
            <translation>Ungültige Frame-ID.</translation>
        </message>
        <message>
            <source>None of the channels are configured.</source>
            <translation>Keiner der Kanäle ist konfiguriert.</translation>
        </message>
        <message>
            <source>Add Interpretations</source>
            <translation>Interpretationen hinzufügen</translation>
        </message>
        <message>
            <source>Data Format</source>
            <translation>Datenformat</translation>
        </message>
        <message>
            <source>Unit Description</source>
            <translation>Einheitenbeschreibung</translation>
        </message>
        <message>
            <source>Lower Limit</source>
            <translation>Untergrenze</translation>
        </message>
        <message>
            <source>Upper Limit</source>
            <translation>Obergrenze</translation>
        </message>
        <message>
            <source>Offset</source>
            <translation>Offset</translation>
        </message>
        <message>
            <source>Resolution</source>
            <translation>Auflösung</translation>
        </message>
        <message>
            <source>Start Bit</source>
            <translation>Startbit</translation>
        </message>
        <message>
            <source>Start Byte</source>
            <translation>Startbyte</translation>
        </message>
        <message>
            <source>Length in Bits</source>
            <translation>Länge in Bit</translation>
        </message>
        <message>
            <source>Data Type</source>
            <translation>Datentyp</translation>
        </message>
        <message>
            <source>Protocol</source>
            <translation>Protokoll</translation>
        </message>
        <message>
            <source>Channel</source>
            <translation>Kanal</translation>
        </message>
        <message>
            <source>Signal Acronym</source>
            <translation>Signalkürzel</translation>
        </message>
        <message>
            <source>Frame Acronym</source>
            <translation>Frame-Kürzel</translation>
        </message>
        <message>
            <source>Frame ID</source>
            <translation>Frame-ID</translation>
        </message>
        <message>
            <source>Advanced</source>
            <translation>Erweitert</translation>
        </message>
        <message>
            <source>Add New Signal</source>
            <translation>Neues Signal hinzufügen</translation>
        </message>
        <message>
            <source>Invalid character in Signal acronym. Only valid characters such as A-Z, a-z, ' ', 0-9, '_','-',':', '(', ')' , '/' are allowed.</source>
            <translation>Ungültiges Zeichen im Signalkürzel. Nur gültige Zeichen wie A-Z, a-z, ' ', 0-9, '_','-',':', '(', ')' , '/' sind erlaubt.</translation>
        </message>
        <message>
            <source>Invalid character in Frame acronym. Only valid characters such as A-Z, a-z, ' ', 0-9, '_','-',':', '(', ')' , '/' are allowed.</source>
            <translation>Ungültiges Zeichen im Frame-Kürzel. Nur gültige Zeichen wie A-Z, a-z, ' ', 0-9, '_','-',':', '(', ')' , '/' sind erlaubt.</translation>
        </message>
        <message>
            <source>Frame ID cannot be greater than 1FFFFFFF for J1939</source>
            <translation>Die Frame-ID darf bei J1939 nicht größer als 1FFFFFFF sein</translation>
        </message>
        <message>
            <source>Frame ID cannot be greater than 1FFFFFFF for Extended CAN.</source>
            <translation>Die Frame-ID darf bei Extended CAN nicht größer als 1FFFFFFF sein.</translation>
        </message>
        <message>
            <source>Frame ID cannot be greater than 7FF for CAN - STD.</source>
            <translation>Die Frame-ID darf bei CAN - STD nicht größer als 7FF sein.</translation>
        </message>
        <message>
            <source>Lower limit is greater than upper limit.</source>
            <translation>Die Untergrenze ist größer als die Obergrenze.</translation>
        </message>
        <message>
            <source>Lower Limit cannot be lesser than</source>
            <translation>Die Untergrenze darf nicht kleiner sein als</translation>
        </message>
        <message>
            <source>Upper Limit cannot exceed</source>
            <translation>Die Obergrenze darf nicht größer sein als</translation>
        </message>
        <message>
            <source>Invalid Offset.</source>
            <translation>Ungültiger Offset.</translation>
        </message>
        <message>
            <source>Enter Offset value.</source>
            <translation>Offsetwert eingeben.</translation>
        </message>
        <message>
            <source>Invalid Lower limit.</source>
            <translation>Ungültige Untergrenze.</translation>
        </message>
        <message>
            <source>Enter Lower Limit.</source>
            <translation>Untergrenze eingeben.</translation>
        </message>
        <message>
            <source>Invalid Upper limit.</source>
            <translation>Ungültige Obergrenze.</translation>
        </message>
        <message>
            <source>Enter Upper Limit.</source>
            <translation>Obergrenze eingeben.</translation>
        </message>
        <message>
            <source>Resolution Cannot be 0.</source>
            <translation>Die Auflösung darf nicht 0 sein.</translation>
        </message>
        <message>
            <source>Invalid Resolution.</source>
            <translation>Ungültige Auflösung.</translation>
        </message>
        <message>
            <source>Enter Resolution</source>
            <translation>Auflösung eingeben</translation>
        </message>
        <message>
            <source>Enter Unit Description.</source>
            <translation>Einheitenbeschreibung eingeben.</translation>
        </message>
        <message>
            <source>Length should be a multiple of 8 bits.</source>
            <translation>Die Länge muss ein Vielfaches von 8 Bit sein.</translation>
        </message>
        <message>
            <source>Signal Length exceeds frame boundry.</source>
            <translation>Die Signallänge überschreitet die Frame-Grenze.</translation>
        </message>
        <message>
            <source>Frame Acronym and Signal Acronym already exists in signal monitor.</source>
            <translation>Frame-Kürzel und Signalkürzel sind im Signalmonitor bereits vorhanden.</translation>
        </message>
        <message>
            <source>Frame Id out of Range ( 0 - 0x3f )</source>
            <translation>Frame-ID außerhalb des Bereichs ( 0 - 0x3f )</translation>
        </message>
        <message>
            <source>Length in bits cannot be 0 or more than 64.</source>
            <translation>Die Länge in Bit darf weder 0 noch größer als 64 sein.</translation>
        </message>
        <message>
            <source>Invalid Length in bit should be between 1 and 80.</source>
            <translation>Ungültige Länge: Die Länge in Bit muss zwischen 1 und 80 liegen.</translation>
        </message>
        <message>
            <source>Enter Length in bits.</source>
            <translation>Länge in Bit eingeben.</translation>
        </message>
        <message>
            <source>Enter Start Bit.</source>
            <translation>Startbit eingeben.</translation>
        </message>
        <message>
            <source>Enter Start Byte.</source>
            <translation>Startbyte eingeben.</translation>
        </message>
        <message>
            <source>Enter Signal Acronym.</source>
            <translation>Signalkürzel eingeben.</translation>
        </message>
        <message>
            <source>Enter Message Acronym.</source>
            <translation>Nachrichtenkürzel eingeben.</translation>
        </message>
        <message>
            <source>Enter Frame Id.</source>
            <translation>Frame-ID eingeben.</translation>
        </message>
    </context>
    <context>
        <name>CAddInterpretations</name>
        <message>
            <source>Value should not exceed</source>
            <translation>Der Wert darf nicht größer sein als</translation>
        </message>
        <message>
            <source>Value already exists.</source>
            <translation>Der Wert ist bereits vorhanden.</translation>
        </message>
        <message>
            <source>Value should be a hexadecimal number.</source>
            <translation>Der Wert muss eine Hexadezimalzahl sein.</translation>
        </message>
        <message>
            <source>&amp;Save</source>
            <translation>&amp;Speichern</translation>
        </message>
        <message>
            <source>Interpretations</source>
            <translation>Interpretationen</translation>
        </message>
        <message>
            <source>Value</source>
            <translation>Wert</translation>
        </message>
        <message>
            <source>Add Interpretations</source>
            <translation>Interpretationen hinzufügen</translation>
        </message>
    </context>
    <context>
        <name>CAddVirtualDevice</name>
        <message>
            <source> Do you wish to exit without saving the current information?</source>
            <translation> Möchten Sie ohne Speichern der aktuellen Angaben beenden?</translation>
        </message>
        <message>
            <source>You have not clicked save button to save the data in the database.</source>
            <translation>Sie haben nicht auf Speichern geklickt, um die Daten in der Datenbank zu speichern.</translation>
        </message>
        <message>
            <source>Virtual Device Name already exists.</source>
            <translation>Der Name des virtuellen Geräts ist bereits vorhanden.</translation>
        </message>
        <message>
            <source>Only the following valid characters are allowed such as A-Z, a-z, ' ', 0-9, '_'.</source>
            <translation>Nur die folgenden gültigen Zeichen sind erlaubt, etwa A-Z, a-z, ' ', 0-9, '_'.</translation>
        </message>
        <message>
            <source>Invalid Virtual Device Name. </source>
            <translation>Ungültiger Name des virtuellen Geräts. </translation>
        </message>
        <message>
            <source>Virtual Device Name cannot be blank.</source>
            <translation>Der Name des virtuellen Geräts darf nicht leer sein.</translation>
        </message>
        <message>
            <source>Edit Virtual Device</source>
            <translation>Virtuelles Gerät bearbeiten</translation>
        </message>
        <message>
            <source>&amp;Save</source>
            <translation>&amp;Speichern</translation>
        </message>
        <message>
            <source>Virtual Device Name</source>
            <translation>Name des virtuellen Geräts</translation>
        </message>
        <message>
            <source>Add Virtual Device</source>
            <translation>Virtuelles Gerät hinzufügen</translation>
        </message>
    </context>
    <context>
        <name>CVirtualDevice</name>
        <message>
            <source>Add / Edit &amp;Signal(s)</source>
            <translation>&amp;Signal(e) hinzufügen / bearbeiten</translation>
        </message>
        <message>
            <source>Select a Virtual Device to delete.</source>
            <translation>Wählen Sie ein virtuelles Gerät zum Löschen aus.</translation>
        </message>
        <message>
            <source>More than one item cannot be selected for editing.</source>
            <translation>Zum Bearbeiten kann nicht mehr als ein Eintrag ausgewählt werden.</translation>
        </message>
        <message>
            <source>Select a Virtual Device to edit.</source>
            <translation>Wählen Sie ein virtuelles Gerät zum Bearbeiten aus.</translation>
        </message>
        <message>
            <source>Virtual Device(s) - [DB =</source>
            <translation>Virtuelle(s) Gerät(e) - [DB =</translation>
        </message>
        <message>
            <source>Virtual Device(s) - [DB = None]</source>
            <translation>Virtuelle(s) Gerät(e) - [DB = Keine]</translation>
        </message>
        <message>
            <source>&amp;Delete Virtual Device</source>
            <translation>Virtuelles Gerät &amp;löschen</translation>
        </message>
        <message>
            <source>&amp;Edit Virtual Device</source>
            <translation>Virtuelles Gerät &amp;bearbeiten</translation>
        </message>
        <message>
            <source>&amp;Add Virtual Device</source>
            <translation>Virtuelles Gerät &amp;hinzufügen</translation>
        </message>
        <message>
            <source>Channel</source>
            <translation>Kanal</translation>
        </message>
        <message>
            <source>Virtual Device(s) List    </source>
            <translation>Liste der virtuellen Geräte    </translation>
        </message>
        <message>
            <source>Virtual Device</source>
            <translation>Virtuelles Gerät</translation>
        </message>
    </context>
    <context>
        <name>CFilterConfigBtn</name>
        <message>
            <source>Fil&amp;ter On Engineering Value</source>
            <translation>Fil&amp;ter auf physikalischen Wert</translation>
        </message>
        <message>
            <source>&amp;Frame Filter</source>
            <translation>&amp;Frame-Filter</translation>
        </message>
        <message>
            <source>Filter Config</source>
            <translation>Filterkonfiguration</translation>
        </message>
    </context>
    <context>
        <name>CFrResp</name>
        <message>
            <source>Frame Resp</source>
            <translation>Frame-Antwort</translation>
        </message>
        <message>
            <source>&amp;Response Frame</source>
            <translation>&amp;Antwort-Frame</translation>
        </message>
        <message>
            <source>&amp;Edit Frame</source>
            <translation>Frame &amp;bearbeiten</translation>
        </message>
        <message>
            <source>&amp;Add Frame</source>
            <translation>Frame &amp;hinzufügen</translation>
        </message>
        <message>
            <source>Response Frame</source>
            <translation>Antwort-Frame</translation>
        </message>
        <message>
            <source>Edit Frame</source>
            <translation>Frame bearbeiten</translation>
        </message>
        <message>
            <source>Delete Frame</source>
            <translation>Frame löschen</translation>
        </message>
        <message>
            <source>Add Frame</source>
            <translation>Frame hinzufügen</translation>
        </message>
        <message>
            <source>Select Line No or Hot Key as link.</source>
            <translation>Wählen Sie Zeilennummer oder Hotkey als Verknüpfung.</translation>
        </message>
        <message>
            <source>Select only one Frame for linking to TFT.</source>
            <translation>Wählen Sie nur einen Frame zum Verknüpfen mit der TFT.</translation>
        </message>
        <message>
            <source>Select Frame for linking to TFT.</source>
            <translation>Wählen Sie einen Frame zum Verknüpfen mit der TFT.</translation>
        </message>
        <message>
            <source>Select the channel.</source>
            <translation>Wählen Sie den Kanal.</translation>
        </message>
        <message>
            <source>Select only one Frame for editing.</source>
            <translation>Wählen Sie nur einen Frame zum Bearbeiten.</translation>
        </message>
        <message>
            <source>Select Frame for editing.</source>
            <translation>Wählen Sie einen Frame zum Bearbeiten.</translation>
        </message>
        <message>
            <source>Cannot add more than 32 frames</source>
            <translation>Es können nicht mehr als 32 Frames hinzugefügt werden</translation>
        </message>
        <message>
            <source>Frame IDs cannot be repeated.</source>
            <translation>Frame-IDs dürfen sich nicht wiederholen.</translation>
        </message>
        <message>
            <source>Frame responder configuration is incomplete.</source>
            <translation>Die Konfiguration des Frame-Responders ist unvollständig.</translation>
        </message>
        <message>
            <source>Binary</source>
            <translation>Binär</translation>
        </message>
        <message>
            <source>Channel</source>
            <translation>Kanal</translation>
        </message>
        <message>
            <source>Data</source>
            <translation>Daten</translation>
        </message>
        <message>
            <source>Frame Id</source>
            <translation>Frame-ID</translation>
        </message>
        <message>
            <source>Frame Name</source>
            <translation>Frame-Name</translation>
        </message>
        <message>
            <source>Frame No</source>
            <translation>Frame-Nr.</translation>
        </message>
        <message>
            <source>Frame Responder</source>
            <translation>Frame-Responder</translation>
        </message>
        <message>
            <source>Protocol</source>
            <translation>Protokoll</translation>
        </message>
        <message>
            <source>  Enable &amp;Frame      Responder</source>
            <translation>  &amp;Frame-Responder aktivieren</translation>
        </message>
        <message>
            <source>Delay (ms)</source>
            <translation>Verzögerung (ms)</translation>
        </message>
        <message>
            <source>Line/Hot Key  </source>
            <translation>Zeile/Hotkey  </translation>
        </message>
        <message>
            <source>Link to TFT</source>
            <translation>Verknüpfung zur Sendetabelle</translation>
        </message>
        <message>
            <source>MsgID</source>
            <translation>MsgID</translation>
        </message>
        <message>
            <source>NibData</source>
            <translation>NibData</translation>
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
            <translation>Zeichenketten</translation>
        </message>
        <message>
            <source>Interpretation</source>
            <translation>Interpretation</translation>
        </message>
        <message>
            <source>Engineering Units</source>
            <translation>Physikalische Einheiten</translation>
        </message>
        <message>
            <source>Decimal</source>
            <translation>Dezimal</translation>
        </message>
        <message>
            <source>Binary</source>
            <translation>Binär</translation>
        </message>
        <message>
            <source>Hex</source>
            <translation>Hex</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>                   Data                </source>
            <translation>                   Daten                </translation>
        </message>
        <message>
            <source>  Signal Name     </source>
            <translation>  Signalname     </translation>
        </message>
        <message>
            <source>Advanced Display</source>
            <translation>Erweiterte Anzeige</translation>
        </message>
    </context>
    <context>
        <name>CXMLSaveLoad</name>
        <message>
            <source>The device address is out of range.</source>
            <translation>Die Geräteadresse liegt außerhalb des gültigen Bereichs.</translation>
        </message>
    </context>
    <context>
        <name>CDbEdit</name>
        <message>
            <source>&amp;Close</source>
            <translation>&amp;Schließen</translation>
        </message>
        <message>
            <source>Frame Type</source>
            <translation>Frame-Typ</translation>
        </message>
        <message>
            <source>DPID</source>
            <translation>DPID</translation>
        </message>
        <message>
            <source>Secondary Id</source>
            <translation>Sekundäre ID</translation>
        </message>
        <message>
            <source>Embedded Id</source>
            <translation>Eingebettete ID</translation>
        </message>
        <message>
            <source>Channel</source>
            <translation>Kanal</translation>
        </message>
        <message>
            <source>Comment</source>
            <translation>Kommentar</translation>
        </message>
        <message>
            <source>Transmit 
Rate</source>
            <translation>Sende-
rate</translation>
        </message>
        <message>
            <source>Acronym</source>
            <translation>Kürzel</translation>
        </message>
        <message>
            <source>Frame 
Name</source>
            <translation>Frame-
Name</translation>
        </message>
        <message>
            <source>Frame  ID</source>
            <translation>Frame-ID</translation>
        </message>
        <message>
            <source>Edit W/Database</source>
            <translation>Bearbeiten mit Datenbank</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>Normal</source>
            <translation>Normal</translation>
        </message>
        <message>
            <source>Remote Request</source>
            <translation>Remote-Anforderung</translation>
        </message>
        <message>
            <source>Remote Response</source>
            <translation>Remote-Antwort</translation>
        </message>
        <message>
            <source>WakeUp</source>
            <translation>Aufwecken</translation>
        </message>
    </context>
    <context>
        <name>CVirtualDeviceSignals</name>
        <message>
            <source>Select attached signal(s) to deselect.</source>
            <translation>Abzuwählende zugeordnete Signal(e) auswählen.</translation>
        </message>
        <message>
            <source>Select signal(s) to attach.</source>
            <translation>Zuzuordnende Signal(e) auswählen.</translation>
        </message>
        <message>
            <source>PrmId</source>
            <translation>PrmId</translation>
        </message>
        <message>
            <source>Attached Signal(s) (Frame Acronym _ Signal Acronym)</source>
            <translation>Zugeordnete Signal(e) (Framekürzel _ Signalkürzel)</translation>
        </message>
        <message>
            <source>Start Bit</source>
            <translation>Startbit</translation>
        </message>
        <message>
            <source>Start Byte</source>
            <translation>Startbyte</translation>
        </message>
        <message>
            <source>Available Signal(s) (Signal Acronym)</source>
            <translation>Verfügbare Signal(e) (Signalkürzel)</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>&lt;&lt; &amp;Deselect</source>
            <translation>&lt;&lt; A&amp;bwählen</translation>
        </message>
        <message>
            <source>&amp;Select &gt;&gt;</source>
            <translation>&amp;Auswählen &gt;&gt;</translation>
        </message>
        <message>
            <source>Embedded ID</source>
            <translation>Eingebettete ID</translation>
        </message>
        <message>
            <source>Frame ID</source>
            <translation>Frame-ID</translation>
        </message>
        <message>
            <source>&amp;Non - Diag Frame</source>
            <translation>&amp;Nicht-Diagnoseframe</translation>
        </message>
        <message>
            <source>D&amp;iag Frame</source>
            <translation>D&amp;iagnoseframe</translation>
        </message>
        <message>
            <source>Frame Type</source>
            <translation>Frametyp</translation>
        </message>
        <message>
            <source>Protocol</source>
            <translation>Protokoll</translation>
        </message>
        <message>
            <source>Channel</source>
            <translation>Kanal</translation>
        </message>
        <message>
            <source>Virtual Device</source>
            <translation>Virtuelles Gerät</translation>
        </message>
        <message>
            <source>Add / Edit Signal(s) - [DB =</source>
            <translation>Signal(e) hinzufügen / bearbeiten - [DB =</translation>
        </message>
        <message>
            <source>Add / Edit Signal(s)</source>
            <translation>Signal(e) hinzufügen / bearbeiten</translation>
        </message>
    </context>
    <context>
        <name>CGraphPropsDlg</name>
        <message>
            <source>The graph has no curves.</source>
            <translation>Der Graph hat keine Kurven.</translation>
        </message>
        <message>
            <source>&amp;Colour...</source>
            <translation>&amp;Farbe...</translation>
        </message>
        <message>
            <source>Graph Properties</source>
            <translation>Grapheigenschaften</translation>
        </message>
    </context>
    <context>
        <name>CConfigureSignalGraph</name>
        <message>
            <source>More than 5 signals cannot be selected.</source>
            <translation>Mehr als 5 Signale können nicht ausgewählt werden.</translation>
        </message>
        <message>
            <source>None of the channels are configured.</source>
            <translation>Keiner der Kanäle ist konfiguriert.</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Abbrechen</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>&amp;Auto Scale</source>
            <translation>&amp;Automatisch skalieren</translation>
        </message>
        <message>
            <source>Deselect</source>
            <translation>Abwählen</translation>
        </message>
        <message>
            <source>Select</source>
            <translation>Auswählen</translation>
        </message>
        <message>
            <source>Selected Signals</source>
            <translation>Ausgewählte Signale</translation>
        </message>
        <message>
            <source>Signal Monitor Signals</source>
            <translation>Signale des Signalmonitors</translation>
        </message>
        <message>
            <source>Protocol</source>
            <translation>Protokoll</translation>
        </message>
        <message>
            <source>Channel</source>
            <translation>Kanal</translation>
        </message>
        <message>
            <source>Configure Signal Graphs</source>
            <translation>Signalgraphen konfigurieren</translation>
        </message>
    </context>
    <context>
        <name>CSignalGraph</name>
        <message>
            <source>Eng Units</source>
            <translation>Physikalische Einheiten</translation>
        </message>
        <message>
            <source>Signal Value</source>
            <translation>Signalwert</translation>
        </message>
        <message>
            <source>Sec</source>
            <translation>s</translation>
        </message>
        <message>
            <source>Time</source>
            <translation>Zeit</translation>
        </message>
        <message>
            <source>Signal Graph %1</source>
            <translation>Signalgraph %1</translation>
        </message>
        <message>
            <source>&amp;Select</source>
            <translation>Aus&amp;wählen</translation>
        </message>
        <message>
            <source>&amp;Down</source>
            <translation>A&amp;b</translation>
        </message>
        <message>
            <source>&lt;==</source>
            <translation>&lt;==</translation>
        </message>
        <message>
            <source>&amp;Back</source>
            <translation>&amp;Zurück</translation>
        </message>
        <message>
            <source>==&gt;</source>
            <translation>==&gt;</translation>
        </message>
        <message>
            <source>&amp;Up</source>
            <translation>A&amp;uf</translation>
        </message>
        <message>
            <source>Z-- &amp;In</source>
            <translation>Z-- &amp;Ein</translation>
        </message>
        <message>
            <source>Z--&amp;Out</source>
            <translation>Z--&amp;Aus</translation>
        </message>
    </context>
    <context>
        <name>CStatisticsView</name>
        <message>
            <source>The file %1 is not a statistics log. Do you wish to overwrite it?</source>
            <translation>Die Datei %1 ist kein Statistikprotokoll. Möchten Sie sie überschreiben?</translation>
        </message>
        <message>
            <source>Do you wish to overwrite Statistics Log file?</source>
            <translation>Möchten Sie die Statistik-Protokolldatei überschreiben?</translation>
        </message>
    </context>
    <context>
        <name>CConfigureStatistics</name>
        <message>
            <source>Configure Log File</source>
            <translation>Protokolldatei konfigurieren</translation>
        </message>
        <message>
            <source>Select Log File</source>
            <translation>Protokolldatei auswählen</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Abbrechen</translation>
        </message>
        <message>
            <source>The file selected is not valid.</source>
            <translation>Die ausgewählte Datei ist ungültig.</translation>
        </message>
    </context>
    <context>
        <name>CDbChannelConverter</name>
        <message>
            <source>These signals of %1 are not converted:</source>
            <translation>Diese Signale von %1 werden nicht konvertiert:</translation>
        </message>
        <message>
            <source>An earlier conversion ended part way beside %1: the channels' databases of that conversion may be out of step. This conversion writes each of them anew.</source>
            <translation>Eine frühere Konvertierung neben %1 wurde vorzeitig beendet: Die Kanaldatenbanken dieser Konvertierung passen womöglich nicht zueinander. Diese Konvertierung schreibt jede von ihnen neu.</translation>
        </message>
        <message>
            <source>These frames are not converted: their identifier is not a number: %1</source>
            <translation>Diese Frames werden nicht konvertiert, ihre Kennung ist keine Zahl: %1</translation>
        </message>
        <message>
            <source>These frames are not converted: a stored number of theirs is no whole number of its field: %1</source>
            <translation>Diese Frames werden nicht konvertiert, eine gespeicherte Zahl ist keine ganze Zahl ihres Feldes: %1</translation>
        </message>
        <message>
            <source>Database File Conversion...</source>
            <translation>Datenbankdatei-Konvertierung...</translation>
        </message>
        <message>
            <source>Database file conversion successful.</source>
            <translation>Datenbankdatei erfolgreich konvertiert.</translation>
        </message>
        <message>
            <source>Database file is empty.</source>
            <translation>Die Datenbankdatei ist leer.</translation>
        </message>
        <message>
            <source>No frame of the database can be converted: every one was left out, and no database was written.</source>
            <translation>Kein Frame der Datenbank kann konvertiert werden: Jeder wurde ausgelassen, und keine Datenbank wurde geschrieben.</translation>
        </message>
        <message>
            <source>These channels are not converted: no target database is given for them: %1</source>
            <translation>Diese Kanäle werden nicht konvertiert, für sie ist keine Zieldatenbank angegeben: %1</translation>
        </message>
        <message>
            <source>These frames are not converted: their channel is not 1 to 12:</source>
            <translation>Diese Frames werden nicht konvertiert, ihr Kanal liegt nicht zwischen 1 und 12:</translation>
        </message>
        <message>
            <source>These rows of %1 are not converted:</source>
            <translation>Diese Zeilen von %1 werden nicht konvertiert:</translation>
        </message>
        <message numerus="yes">
            <source>channel %1 (%n frame(s))</source>
            <translation>
                <numerusform>Kanal %1 (%n Frame)</numerusform>
                <numerusform>Kanal %1 (%n Frames)</numerusform>
            </translation>
        </message>
    </context>
    <context>
        <name>CMergeDbDlg</name>
        <message>
            <source>Merge Database</source>
            <translation>Datenbank zusammenführen</translation>
        </message>
        <message>
            <source>Database files to be merged...</source>
            <translation>Zusammenzuführende Datenbankdateien...</translation>
        </message>
        <message>
            <source>Merge and &amp;Save As...</source>
            <translation>Zusammenführen und &amp;Speichern unter...</translation>
        </message>
        <message>
            <source>Merge Status</source>
            <translation>Status der Zusammenführung</translation>
        </message>
        <message>
            <source>&amp;Merge Database</source>
            <translation>Datenbank &amp;zusammenführen</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Abbrechen</translation>
        </message>
        <message>
            <source>S&amp;elect File(s)</source>
            <translation>Datei(en) aus&amp;wählen</translation>
        </message>
        <message>
            <source>&amp;Deselect File(s)</source>
            <translation>Auswahl &amp;aufheben</translation>
        </message>
        <message>
            <source>Merge &amp;&amp; &amp;Save As</source>
            <translation>Zusammenführen &amp;&amp; &amp;Speichern unter</translation>
        </message>
    </context>
    <context>
        <name>CMergListCtrl</name>
        <message>
            <source>Database File Name</source>
            <translation>Datenbankdateiname</translation>
        </message>
    </context>
    <context>
        <name>CMergeErrorInfo</name>
        <message>
            <source>Error Information</source>
            <translation>Fehlerinformation</translation>
        </message>
        <message>
            <source>Errors occurred while validating the selected databases.</source>
            <translation>Beim Prüfen der ausgewählten Datenbanken sind Fehler aufgetreten.</translation>
        </message>
        <message>
            <source>&amp;Details &gt;&gt;</source>
            <translation>&amp;Details &gt;&gt;</translation>
        </message>
        <message>
            <source>&amp;Details &lt;&lt;</source>
            <translation>&amp;Details &lt;&lt;</translation>
        </message>
        <message>
            <source>Clip&amp;board Copy</source>
            <translation>In die Zwischen&amp;ablage</translation>
        </message>
        <message>
            <source>C&amp;ontinue Merge</source>
            <translation>Zusammenführung f&amp;ortsetzen</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Abbrechen</translation>
        </message>
        <message>
            <source>Error Details</source>
            <translation>Fehlerdetails</translation>
        </message>
    </context>
    <context>
        <name>CConvertDatabaseName</name>
        <message>
            <source>Database </source>
            <translation>Datenbank </translation>
        </message>
        <message>
            <source>&amp;Convert</source>
            <translation>&amp;Konvertieren</translation>
        </message>
        <message>
            <source>Save Converted Database</source>
            <translation>Konvertierte Datenbank speichern</translation>
        </message>
        <message>
            <source>The file selected is not valid Access Database.</source>
            <translation>Die ausgewählte Datei ist keine gültige Access-Datenbank.</translation>
        </message>
        <message>
            <source>Select databases to save information present on all the available channels.</source>
            <translation>Wählen Sie Datenbanken zum Speichern der Informationen aller verfügbaren Kanäle.</translation>
        </message>
        <message>
            <source>Database name cannot be duplicated.</source>
            <translation>Der Datenbankname darf nicht doppelt vorkommen.</translation>
        </message>
    </context>
    <context>
        <name>CISODiagSID1DLG</name>
        <message>
            <source>Launch Selected Request</source>
            <translation>Ausgewählte Anfrage starten</translation>
        </message>
        <message>
            <source>Step1 : &amp;Read Supported PIDs</source>
            <translation>Schritt1 : Unterstützte PIDs &amp;lesen</translation>
        </message>
        <message>
            <source>Step2 : Read PID &amp;Values</source>
            <translation>Schritt2 : PID-&amp;Werte lesen</translation>
        </message>
        <message>
            <source>Select &amp;PID Range</source>
            <translation>&amp;PID-Bereich wählen</translation>
        </message>
        <message>
            <source>S&amp;upported PIDs</source>
            <translation>&amp;Unterstützte PIDs</translation>
        </message>
        <message>
            <source>Se&amp;lected PIDs</source>
            <translation>Ausgewäh&amp;lte PIDs</translation>
        </message>
        <message>
            <source>&amp;Send Tester Present</source>
            <translation>Tester Present &amp;senden</translation>
        </message>
        <message>
            <source>Supported PIDs</source>
            <translation>Unterstützte PIDs</translation>
        </message>
        <message>
            <source>PID Value</source>
            <translation>PID-Wert</translation>
        </message>
    </context>
    <context>
        <name>CISODiagSID2DLG</name>
        <message>
            <source>Launch Selected Request</source>
            <translation>Ausgewählte Anfrage starten</translation>
        </message>
        <message>
            <source>Step1 : Supported PT&amp;FF PIDs</source>
            <translation>Schritt1 : Unterstützte PT&amp;FF-PIDs</translation>
        </message>
        <message>
            <source>Step2 :  &amp;DTC Caused FF</source>
            <translation>Schritt2 :  &amp;DTC-ausgelöstes FF</translation>
        </message>
        <message>
            <source>PID #&amp;1</source>
            <translation>PID Nr.&amp;1</translation>
        </message>
        <message>
            <source>PID #&amp;2</source>
            <translation>PID Nr.&amp;2</translation>
        </message>
        <message>
            <source>PID #&amp;3</source>
            <translation>PID Nr.&amp;3</translation>
        </message>
        <message>
            <source>&amp;FRAME #1</source>
            <translation>&amp;FRAME Nr.1</translation>
        </message>
        <message>
            <source>F&amp;RAME #2</source>
            <translation>F&amp;RAME Nr.2</translation>
        </message>
        <message>
            <source>FRA&amp;ME #3</source>
            <translation>FRA&amp;ME Nr.3</translation>
        </message>
        <message>
            <source>&amp;Apply</source>
            <translation>&amp;Übernehmen</translation>
        </message>
        <message>
            <source>&amp;Send Tester Present</source>
            <translation>Tester Present &amp;senden</translation>
        </message>
        <message>
            <source>Read PTFF IDs</source>
            <translation>PTFF-IDs lesen</translation>
        </message>
        <message>
            <source>DTC Caused FF</source>
            <translation>DTC-ausgelöstes FF</translation>
        </message>
        <message>
            <source>None</source>
            <translation>Keine</translation>
        </message>
    </context>
    <context>
        <name>CISODiagSID6DLG</name>
        <message>
            <source>Launch Selected Request</source>
            <translation>Ausgewählte Anfrage starten</translation>
        </message>
        <message>
            <source>Step1 : Supported &amp;OBDMIDs</source>
            <translation>Schritt1 : Unterstützte &amp;OBDMIDs</translation>
        </message>
        <message>
            <source>Step2 : OBDMID Test &amp;Values</source>
            <translation>Schritt2 : OBDMID-Test&amp;werte</translation>
        </message>
        <message>
            <source>Select OBDMID &amp;Range</source>
            <translation>OBDMID-&amp;Bereich wählen</translation>
        </message>
        <message>
            <source>Supported OBDMIDS</source>
            <translation>Unterstützte OBDMIDS</translation>
        </message>
        <message>
            <source>Selected OBDMIDS</source>
            <translation>Ausgewählte OBDMIDS</translation>
        </message>
        <message>
            <source>&amp;Send Tester Present</source>
            <translation>Tester Present &amp;senden</translation>
        </message>
        <message>
            <source>Supported Test IDs</source>
            <translation>Unterstützte Test-IDs</translation>
        </message>
        <message>
            <source>Test ID Value</source>
            <translation>Test-ID-Wert</translation>
        </message>
        <message>
            <source>Selected Test IDs</source>
            <translation>Ausgewählte Test-IDs</translation>
        </message>
        <message>
            <source>Select Test ID Range</source>
            <translation>Test-ID-Bereich wählen</translation>
        </message>
        <message>
            <source>Step1: Supported Test IDs</source>
            <translation>Schritt1: Unterstützte Test-IDs</translation>
        </message>
        <message>
            <source>Step2: Test ID Values</source>
            <translation>Schritt2: Test-ID-Werte</translation>
        </message>
        <message>
            <source>Supported OBDMIDs</source>
            <translation>Unterstützte OBDMIDs</translation>
        </message>
        <message>
            <source>OBDMID Value</source>
            <translation>OBDMID-Wert</translation>
        </message>
    </context>
    <context>
        <name>CJ1850DiagSID5DLG</name>
        <message>
            <source>Launch Selected Request</source>
            <translation>Ausgewählte Anfrage starten</translation>
        </message>
        <message>
            <source>Step1: &amp;Supported TIDs</source>
            <translation>Schritt1: Unterstützte &amp;TIDs</translation>
        </message>
        <message>
            <source>Step2: &amp;Read TID Values</source>
            <translation>Schritt2: TID-Werte &amp;lesen</translation>
        </message>
        <message>
            <source>Sensor Location</source>
            <translation>Sensorlage</translation>
        </message>
        <message>
            <source>PID 1&amp;D Supported</source>
            <translation>PID 1&amp;D unterstützt</translation>
        </message>
        <message>
            <source>PID 1&amp;3 Supported</source>
            <translation>PID 1&amp;3 unterstützt</translation>
        </message>
        <message>
            <source>Test IDs</source>
            <translation>Test-IDs</translation>
        </message>
        <message>
            <source>O2 Sensor Number</source>
            <translation>O2-Sensornummer</translation>
        </message>
        <message>
            <source>Supported TIDs</source>
            <translation>Unterstützte TIDs</translation>
        </message>
        <message>
            <source>Read TID Values</source>
            <translation>TID-Werte lesen</translation>
        </message>
    </context>
    <context>
        <name>CLinFrmInfoFormView</name>
        <message>
            <source>LIN Emulation Node Information</source>
            <translation>LIN-Emulation: Knoteninformationen</translation>
        </message>
        <message>
            <source>LIN Emulation Frame Information</source>
            <translation>LIN-Emulation: Frame-Informationen</translation>
        </message>
        <message>
            <source>Hex</source>
            <translation>Hex</translation>
        </message>
        <message>
            <source>Decimal</source>
            <translation>Dezimal</translation>
        </message>
        <message>
            <source>&amp;Update</source>
            <translation>&amp;Aktualisieren</translation>
        </message>
        <message>
            <source>&amp;Send ID</source>
            <translation>ID &amp;senden</translation>
        </message>
    </context>
    <context>
        <name>CChannelInfo</name>
        <message>
            <source>Channel Information</source>
            <translation>Kanalinformationen</translation>
        </message>
        <message>
            <source>Channel Id :</source>
            <translation>Kanal-ID :</translation>
        </message>
        <message>
            <source>LDF File :</source>
            <translation>LDF-Datei :</translation>
        </message>
        <message>
            <source>Path :</source>
            <translation>Pfad :</translation>
        </message>
        <message>
            <source>LIN Speed :</source>
            <translation>LIN-Geschwindigkeit :</translation>
        </message>
    </context>
    <context>
        <name>CMasterInfo</name>
        <message>
            <source>Master Information</source>
            <translation>Master-Informationen</translation>
        </message>
        <message>
            <source>Master Node :</source>
            <translation>Master-Knoten :</translation>
        </message>
        <message>
            <source>LIN Protocol Version :  </source>
            <translation>LIN-Protokollversion :  </translation>
        </message>
        <message>
            <source>LIN Language Version :</source>
            <translation>LIN-Sprachversion :</translation>
        </message>
        <message>
            <source>Select Schedule</source>
            <translation>Zeitplan auswählen</translation>
        </message>
    </context>
    <context>
        <name>CSlaveInfo</name>
        <message>
            <source>Slave Information</source>
            <translation>Slave-Informationen</translation>
        </message>
        <message>
            <source>Slave Node :</source>
            <translation>Slave-Knoten :</translation>
        </message>
        <message>
            <source>NAD :</source>
            <translation>NAD :</translation>
        </message>
        <message>
            <source>LIN Protocol :</source>
            <translation>LIN-Protokoll :</translation>
        </message>
    </context>
    <context>
        <name>CFrameInfo</name>
        <message>
            <source>Frame Information</source>
            <translation>Frame-Informationen</translation>
        </message>
        <message>
            <source>Frame Id :</source>
            <translation>Frame-ID :</translation>
        </message>
        <message>
            <source>Frame Name :</source>
            <translation>Frame-Name :</translation>
        </message>
        <message>
            <source>Protected Id :</source>
            <translation>Geschützte ID :</translation>
        </message>
        <message>
            <source>Frame Data Length :</source>
            <translation>Frame-Datenlänge :</translation>
        </message>
        <message>
            <source>Data Bytes:</source>
            <translation>Datenbytes:</translation>
        </message>
        <message>
            <source>Signal Information</source>
            <translation>Signalinformationen</translation>
        </message>
        <message>
            <source>Signal Name</source>
            <translation>Signalname</translation>
        </message>
        <message>
            <source>Type</source>
            <translation>Typ</translation>
        </message>
        <message>
            <source>Data</source>
            <translation>Daten</translation>
        </message>
        <message>
            <source>Lower Limit</source>
            <translation>Untergrenze</translation>
        </message>
        <message>
            <source>Upper Limit</source>
            <translation>Obergrenze</translation>
        </message>
        <message>
            <source>Resolution</source>
            <translation>Auflösung</translation>
        </message>
        <message>
            <source>Unit Descripiton</source>
            <translation>Einheitenbeschreibung</translation>
        </message>
    </context>
    <context>
        <name>CInitDiagOprnDlg</name>
        <message>
            <source>Sub Parameter</source>
            <translation>Unterparameter</translation>
        </message>
        <message>
            <source>&amp;Send Tester Present</source>
            <translation>Tester Present &amp;senden</translation>
        </message>
    </context>
    <context>
        <name>CNoDiagSetup</name>
        <message>
            <source>&amp;Send Tester Present</source>
            <translation>Tester Present &amp;senden</translation>
        </message>
        <message>
            <source>NO ADDITIONAL FRAME SETUP REQUIRED</source>
            <translation>KEINE WEITERE FRAME-EINSTELLUNG ERFORDERLICH</translation>
        </message>
    </context>
    <context>
        <name>CSecurityAccessDlg</name>
        <message>
            <source>&amp;Send Tester Present</source>
            <translation>Tester Present &amp;senden</translation>
        </message>
        <message>
            <source>Sub Parameter</source>
            <translation>Unterparameter</translation>
        </message>
        <message>
            <source>Security Key</source>
            <translation>Sicherheitsschlüssel</translation>
        </message>
    </context>
    <context>
        <name>CPrgmingModeDlg</name>
        <message>
            <source>&amp;Send Tester Present</source>
            <translation>Tester Present &amp;senden</translation>
        </message>
        <message>
            <source>Sub Parameter</source>
            <translation>Unterparameter</translation>
        </message>
        <message>
            <source>Turn On Load Resistance</source>
            <translation>Lastwiderstand einschalten</translation>
        </message>
    </context>
    <context>
        <name>CRqstDownLdDlg</name>
        <message>
            <source>&amp;Send Tester Present</source>
            <translation>Tester Present &amp;senden</translation>
        </message>
        <message>
            <source>Data Format ID</source>
            <translation>Datenformat-ID</translation>
        </message>
        <message>
            <source>Size of Memory Address [Hex]</source>
            <translation>Größe der Speicheradresse [Hex]</translation>
        </message>
        <message>
            <source>Memory Address (Hex)</source>
            <translation>Speicheradresse (Hex)</translation>
        </message>
    </context>
    <context>
        <name>CTransDtDlg</name>
        <message>
            <source>&amp;Send Tester Present</source>
            <translation>Tester Present &amp;senden</translation>
        </message>
        <message>
            <source>Sub Parameter</source>
            <translation>Unterparameter</translation>
        </message>
        <message>
            <source>Memory Address Size (Hex)</source>
            <translation>Größe der Speicheradresse (Hex)</translation>
        </message>
        <message>
            <source>Memory Address (Hex)</source>
            <translation>Speicheradresse (Hex)</translation>
        </message>
        <message>
            <source>Binary File</source>
            <translation>Binärdatei</translation>
        </message>
    </context>
    <context>
        <name>CReadDataByParameterIdentifierDlg</name>
        <message>
            <source>&amp;Send Tester Present</source>
            <translation>Tester Present &amp;senden</translation>
        </message>
        <message>
            <source>Parameter Identifiers</source>
            <translation>Parameterkennungen</translation>
        </message>
    </context>
    <context>
        <name>CReadMemByAddrDlg</name>
        <message>
            <source>&amp;Send Tester Present</source>
            <translation>Tester Present &amp;senden</translation>
        </message>
        <message>
            <source>Size of Memory Address</source>
            <translation>Größe der Speicheradresse</translation>
        </message>
        <message>
            <source>Memory Address (Hex)</source>
            <translation>Speicheradresse (Hex)</translation>
        </message>
        <message>
            <source>Memory Size (Dec)</source>
            <translation>Speichergröße (Dez)</translation>
        </message>
    </context>
    <context>
        <name>CDeviceCtrlDlg</name>
        <message>
            <source>&amp;Send Tester Present</source>
            <translation>Tester Present &amp;senden</translation>
        </message>
        <message>
            <source>CPID Number</source>
            <translation>CPID-Nummer</translation>
        </message>
        <message>
            <source>CPID Control Bytes</source>
            <translation>CPID-Steuerbytes</translation>
        </message>
        <message>
            <source>Size</source>
            <translation>Größe</translation>
        </message>
    </context>
    <context>
        <name>CReadDiagInfoDlg</name>
        <message>
            <source>&amp;Send Tester Present</source>
            <translation>Tester Present &amp;senden</translation>
        </message>
        <message>
            <source>Sub Parameter</source>
            <translation>Unterparameter</translation>
        </message>
        <message>
            <source>DTC Status Mask in Hex</source>
            <translation>DTC-Statusmaske (Hex)</translation>
        </message>
        <message>
            <source>Color Reference</source>
            <translation>Farbzuordnung</translation>
        </message>
        <message>
            <source>DTC High Byte in Hex</source>
            <translation>DTC-High-Byte (Hex)</translation>
        </message>
        <message>
            <source>DTC Low Byte in Hex</source>
            <translation>DTC-Low-Byte (Hex)</translation>
        </message>
        <message>
            <source>DTC Failure Type Byte in Hex</source>
            <translation>DTC-Fehlertyp-Byte (Hex)</translation>
        </message>
    </context>
    <context>
        <name>CISODiagSID8DLG</name>
        <message>
            <source>Launch Selected Request</source>
            <translation>Ausgewählte Anfrage starten</translation>
        </message>
        <message>
            <source>Step1 : Supported &amp;TIDS</source>
            <translation>Schritt1 : Unterstützte &amp;TIDS</translation>
        </message>
        <message>
            <source>Step2 : TID &amp;Values</source>
            <translation>Schritt2 : TID-&amp;Werte</translation>
        </message>
        <message>
            <source>S&amp;upported TIDs</source>
            <translation>&amp;Unterstützte TIDs</translation>
        </message>
        <message>
            <source>Se&amp;lected TIDs</source>
            <translation>Ausgewäh&amp;lte TIDs</translation>
        </message>
        <message>
            <source>Select Supported TID:</source>
            <translation>Unterstützte TID wählen:</translation>
        </message>
        <message>
            <source>Data Record</source>
            <translation>Datensatz</translation>
        </message>
        <message>
            <source>&amp;Send Tester Present</source>
            <translation>Tester Present &amp;senden</translation>
        </message>
    </context>
    <context>
        <name>CISODiagSID9DLG</name>
        <message>
            <source>Launch Selected Request</source>
            <translation>Ausgewählte Anfrage starten</translation>
        </message>
        <message>
            <source>Step1 : Supported &amp;InfoTypes</source>
            <translation>Schritt1 : Unterstützte &amp;InfoTypes</translation>
        </message>
        <message>
            <source>Step2 : &amp;Info Types</source>
            <translation>Schritt2 : &amp;Info Types</translation>
        </message>
        <message>
            <source>Select InfoTypes &amp;Range</source>
            <translation>InfoTypes-&amp;Bereich wählen</translation>
        </message>
        <message>
            <source>Supported InfoTypes</source>
            <translation>Unterstützte InfoTypes</translation>
        </message>
        <message>
            <source>Selected InfoTypes</source>
            <translation>Ausgewählte InfoTypes</translation>
        </message>
        <message>
            <source>&amp;Send Tester Present</source>
            <translation>Tester Present &amp;senden</translation>
        </message>
        <message>
            <source>Supported Info Types</source>
            <translation>Unterstützte Info Types</translation>
        </message>
        <message>
            <source>Info Types Value</source>
            <translation>Info-Types-Wert</translation>
        </message>
    </context>
    <context>
        <name>CReadDtByIdDlg</name>
        <message>
            <source>&amp;Send Tester Present</source>
            <translation>Tester Present &amp;senden</translation>
        </message>
        <message>
            <source>Data Identifier</source>
            <translation>Datenkennung</translation>
        </message>
        <message>
            <source>&amp;Configured</source>
            <translation>&amp;Konfiguriert</translation>
        </message>
        <message>
            <source>&amp;Experimental</source>
            <translation>&amp;Experimentell</translation>
        </message>
        <message>
            <source>ID - Description</source>
            <translation>ID - Beschreibung</translation>
        </message>
        <message>
            <source>ID</source>
            <translation>ID</translation>
        </message>
        <message>
            <source>Description</source>
            <translation>Beschreibung</translation>
        </message>
        <message>
            <source>Sa&amp;ve</source>
            <translation>Spei&amp;chern</translation>
        </message>
    </context>
    <context>
        <name>CReadFailRecDtDlg</name>
        <message>
            <source>&amp;Send Tester Present</source>
            <translation>Tester Present &amp;senden</translation>
        </message>
        <message>
            <source>Sub Parameter</source>
            <translation>Unterparameter</translation>
        </message>
        <message>
            <source>Failure Record Number</source>
            <translation>Fehlerdatensatznummer</translation>
        </message>
        <message>
            <source>DTC High Byte</source>
            <translation>DTC-High-Byte</translation>
        </message>
        <message>
            <source>DTC Low Byte</source>
            <translation>DTC-Low-Byte</translation>
        </message>
        <message>
            <source>DTC Failure Type Byte</source>
            <translation>DTC-Fehlertyp-Byte</translation>
        </message>
    </context>
    <context>
        <name>CWrtDtByIdDlg</name>
        <message>
            <source>&amp;Send Tester Present</source>
            <translation>Tester Present &amp;senden</translation>
        </message>
        <message>
            <source>Data Identifier</source>
            <translation>Datenkennung</translation>
        </message>
        <message>
            <source>&amp;Configured</source>
            <translation>&amp;Konfiguriert</translation>
        </message>
        <message>
            <source>&amp;Experimental</source>
            <translation>&amp;Experimentell</translation>
        </message>
        <message>
            <source>ID - Description</source>
            <translation>ID - Beschreibung</translation>
        </message>
        <message>
            <source>ID</source>
            <translation>ID</translation>
        </message>
        <message>
            <source>Description</source>
            <translation>Beschreibung</translation>
        </message>
        <message>
            <source>&amp;Save</source>
            <translation>&amp;Speichern</translation>
        </message>
        <message>
            <source>Data</source>
            <translation>Daten</translation>
        </message>
        <message>
            <source>&amp;ASCII</source>
            <translation>&amp;ASCII</translation>
        </message>
        <message>
            <source>&amp;HEX</source>
            <translation>&amp;HEX</translation>
        </message>
        <message>
            <source>&amp;BCD</source>
            <translation>&amp;BCD</translation>
        </message>
        <message>
            <source>BINAR&amp;Y</source>
            <translation>BINÄ&amp;R</translation>
        </message>
    </context>
    <context>
        <name>CDynDefineMsgDlg</name>
        <message>
            <source>DPID ID</source>
            <translation>DPID-ID</translation>
        </message>
        <message>
            <source>Size of PID Data</source>
            <translation>Größe der PID-Daten</translation>
        </message>
        <message>
            <source>PID Data</source>
            <translation>PID-Daten</translation>
        </message>
        <message>
            <source>&amp;Send Tester Present</source>
            <translation>Tester Present &amp;senden</translation>
        </message>
    </context>
    <context>
        <name>CDefinePIDByAddressDlg</name>
        <message>
            <source>Parameter Identifier</source>
            <translation>Parameterkennung</translation>
        </message>
        <message>
            <source>Memory address byte count</source>
            <translation>Anzahl der Speicheradressbytes</translation>
        </message>
        <message>
            <source>Memory Address (Hex)</source>
            <translation>Speicheradresse (Hex)</translation>
        </message>
        <message>
            <source>Memory Size</source>
            <translation>Speichergröße</translation>
        </message>
        <message>
            <source>&amp;Send Tester Present</source>
            <translation>Tester Present &amp;senden</translation>
        </message>
    </context>
    <context>
        <name>CReadDtByPktIdDlg</name>
        <message>
            <source>DPIDs</source>
            <translation>DPIDs</translation>
        </message>
        <message>
            <source>Frame Acronym</source>
            <translation>Frame-Kürzel</translation>
        </message>
        <message>
            <source>DPID</source>
            <translation>DPID</translation>
        </message>
        <message>
            <source>Selected</source>
            <translation>Ausgewählt</translation>
        </message>
        <message>
            <source>Add/Edit &amp;DPIDs</source>
            <translation>&amp;DPIDs hinzufügen/bearbeiten</translation>
        </message>
        <message>
            <source>&amp;Add/Edit Signals</source>
            <translation>Signale hinzufügen/be&amp;arbeiten</translation>
        </message>
        <message>
            <source>Update Rate</source>
            <translation>Aktualisierungsrate</translation>
        </message>
        <message>
            <source>&amp;Send Tester Present</source>
            <translation>Tester Present &amp;senden</translation>
        </message>
    </context>
    <context>
        <name>CLaunchServicesView</name>
        <message>
            <source>List of Services</source>
            <translation>Liste der Dienste</translation>
        </message>
        <message>
            <source>La&amp;unch Service</source>
            <translation>Dienst &amp;starten</translation>
        </message>
    </context>
    <context>
        <name>CAddEditInt</name>
        <message>
            <source>The value %1 cannot be stored exactly: the database keeps the 53 leading bits of a value and zeros below them.</source>
            <translation>Der Wert %1 lässt sich nicht genau speichern: die Datenbank behält die 53 führenden Bits eines Werts und darunter Nullen.</translation>
        </message>
        <message>
            <source>&amp;Delete</source>
            <translation>&amp;Löschen</translation>
        </message>
        <message>
            <source>&amp;Edit</source>
            <translation>&amp;Bearbeiten</translation>
        </message>
        <message>
            <source>&amp;Insert</source>
            <translation>&amp;Einfügen</translation>
        </message>
        <message>
            <source>&amp;Save</source>
            <translation>&amp;Speichern</translation>
        </message>
        <message>
            <source>Value</source>
            <translation>Wert</translation>
        </message>
        <message>
            <source>Interpretation</source>
            <translation>Interpretation</translation>
        </message>
        <message>
            <source>Add/Edit Interpretations</source>
            <translation>Interpretationen hinzufügen/bearbeiten</translation>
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
            <translation>Kein Frame der gewählten Datenbanken konnte zusammengeführt werden. Die Zieldatenbank bleibt unverändert.</translation>
        </message>
    </context>
    <context>
        <name>CDbMergeEngine</name>
        <message>
            <source>These signals of %1 are not merged: %2</source>
            <translation>Diese Signale von %1 werden nicht zusammengeführt: %2</translation>
        </message>
        <message>
            <source>an earlier frame of its protocol has its identifier or name</source>
            <translation>ein früherer Frame seines Protokolls hat denselben Identifier oder Namen</translation>
        </message>
        <message>
            <source>its identifier is not a number</source>
            <translation>seine Kennung ist keine Zahl</translation>
        </message>
        <message>
            <source>its stored %1 is no whole number of its field</source>
            <translation>sein gespeichertes %1 ist keine ganze Zahl seines Feldes</translation>
        </message>
        <message>
            <source>without a name</source>
            <translation>ohne Namen</translation>
        </message>
        <message>
            <source>its protocol has no frame list</source>
            <translation>sein Protokoll hat keine Frame-Liste</translation>
        </message>
        <message>
            <source>a frame needs a name</source>
            <translation>ein Frame braucht einen Namen</translation>
        </message>
        <message>
            <source>These frames are not merged:</source>
            <translation>Diese Frames werden nicht zusammengeführt:</translation>
        </message>
        <message>
            <source>Frame Id %1 %2 of protocol %3 in %4: %5</source>
            <translation>Frame-Id %1 %2 des Protokolls %3 in %4: %5</translation>
        </message>
    </context>
    <context>
        <name>CloneTree</name>
        <message>
            <source>The entries of frame %1 lead back to themselves.</source>
            <translation>Die Einträge des Frames %1 führen auf sich selbst zurück.</translation>
        </message>
    </context>
    <context>
        <name>LogOpenFailure</name>
        <message>
            <source>Could not open the selected log file %1: the file is read-only.</source>
            <translation>Die gewählte Protokolldatei %1 konnte nicht geöffnet werden: Die Datei ist schreibgeschützt.</translation>
        </message>
        <message>
            <source>Could not open the selected log file %1: its folder %2 is read-only.</source>
            <translation>Die gewählte Protokolldatei %1 konnte nicht geöffnet werden: Ihr Ordner %2 ist schreibgeschützt.</translation>
        </message>
    </context>
    <context>
        <name>CAddEditEId</name>
        <message>
            <source>&amp;Add</source>
            <translation>&amp;Hinzufügen</translation>
        </message>
        <message>
            <source>&amp;Delete</source>
            <translation>&amp;Löschen</translation>
        </message>
        <message>
            <source>&amp;Edit</source>
            <translation>&amp;Bearbeiten</translation>
        </message>
        <message>
            <source>&amp;Save</source>
            <translation>&amp;Speichern</translation>
        </message>
        <message>
            <source>Description</source>
            <translation>Beschreibung</translation>
        </message>
        <message>
            <source>Frame Id</source>
            <translation>Frame-ID</translation>
        </message>
        <message>
            <source>Protocol</source>
            <translation>Protokoll</translation>
        </message>
        <message>
            <source>Add/Edit Embedded Id</source>
            <translation>Eingebettete ID hinzufügen/bearbeiten</translation>
        </message>
        <message>
            <source>Hex</source>
            <translation>Hex</translation>
        </message>
    </context>
    <context>
        <name>CAddEditFrmAcrnDiagSetup</name>
        <message>
            <source>Description</source>
            <translation>Beschreibung</translation>
        </message>
        <message>
            <source>Frame Id</source>
            <translation>Frame-ID</translation>
        </message>
        <message>
            <source>Add / Edit Functional Id</source>
            <translation>Funktionale ID hinzufügen / bearbeiten</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>Add / Edit Functional Frame</source>
            <translation>Funktionalen Frame hinzufügen / bearbeiten</translation>
        </message>
        <message>
            <source>Add / Edit Physical Id</source>
            <translation>Physikalische ID hinzufügen / bearbeiten</translation>
        </message>
        <message>
            <source>Add USDT Frame</source>
            <translation>USDT-Frame hinzufügen</translation>
        </message>
        <message>
            <source>Add UUDT Frame</source>
            <translation>UUDT-Frame hinzufügen</translation>
        </message>
        <message>
            <source>Edit USDT Frame</source>
            <translation>USDT-Frame bearbeiten</translation>
        </message>
        <message>
            <source>Edit UUDT Frame</source>
            <translation>UUDT-Frame bearbeiten</translation>
        </message>
        <message>
            <source>Frame Description already exists</source>
            <translation>Die Frame-Beschreibung ist bereits vorhanden</translation>
        </message>
        <message>
            <source>Frame Description cannot be blank</source>
            <translation>Die Frame-Beschreibung darf nicht leer sein</translation>
        </message>
        <message>
            <source>Frame ID cannot be blank. Enter the Frame ID</source>
            <translation>Die Frame-ID darf nicht leer sein. Geben Sie die Frame-ID ein</translation>
        </message>
        <message>
            <source>Frame Id already exists</source>
            <translation>Die Frame-ID ist bereits vorhanden</translation>
        </message>
        <message>
            <source>Invalid Frame Description. 
Only the following valid characters are allowed such as A-Z, a-z, ' ', 0-9, '_'.</source>
            <translation>Ungültige Frame-Beschreibung. 
Nur die folgenden Zeichen sind erlaubt: A-Z, a-z, ' ', 0-9, '_'.</translation>
        </message>
    </context>
    <context>
        <name>CAddParamDlg</name>
        <message>
            <source>Comment</source>
            <translation>Kommentar</translation>
        </message>
        <message>
            <source>Signal Acronym</source>
            <translation>Signalkürzel</translation>
        </message>
        <message>
            <source>Signal Name</source>
            <translation>Signalname</translation>
        </message>
        <message>
            <source>Start Bit</source>
            <translation>Startbit</translation>
        </message>
        <message>
            <source>Start Byte</source>
            <translation>Startbyte</translation>
        </message>
        <message>
            <source>Use Embedded Id</source>
            <translation>Eingebettete ID verwenden</translation>
        </message>
        <message>
            <source>Add Signal</source>
            <translation>Signal hinzufügen</translation>
        </message>
        <message>
            <source>Data Type Description</source>
            <translation>Datentypbeschreibung</translation>
        </message>
        <message>
            <source>Length of signal (bits)</source>
            <translation>Signallänge (Bits)</translation>
        </message>
    </context>
    <context>
        <name>CISO29BitAdvancedConfig</name>
        <message>
            <source>Computed ID</source>
            <translation>Berechnete ID</translation>
        </message>
        <message>
            <source>Destination Address</source>
            <translation>Zieladresse</translation>
        </message>
        <message>
            <source>Priority</source>
            <translation>Priorität</translation>
        </message>
        <message>
            <source>Source Address</source>
            <translation>Quelladresse</translation>
        </message>
        <message>
            <source>Advanced Configuration 29 Bit Identifier Viewer</source>
            <translation>Erweiterte Konfiguration: Anzeige der 29-Bit-Kennungen</translation>
        </message>
        <message>
            <source>Diagnostic Type</source>
            <translation>Diagnosetyp</translation>
        </message>
        <message>
            <source>Enhanced</source>
            <translation>Erweitert</translation>
        </message>
        <message>
            <source>ID Settings</source>
            <translation>ID-Einstellungen</translation>
        </message>
        <message>
            <source>Legislated</source>
            <translation>Gesetzlich</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>Advanced Configuration J1850 Identifier Viewer</source>
            <translation>Erweiterte Konfiguration - J1850-Identifier-Anzeige</translation>
        </message>
        <message>
            <source>Destination Address cannot be empty</source>
            <translation>Die Zieladresse darf nicht leer sein</translation>
        </message>
        <message>
            <source>Destination Address cannot be less than 0 and greater that 7FF</source>
            <translation>Die Zieladresse muss zwischen 0 und 7FF liegen</translation>
        </message>
        <message>
            <source>Priority cannot be empty</source>
            <translation>Die Priorität darf nicht leer sein</translation>
        </message>
        <message>
            <source>Priority cannot be less than 0 and greater that 7</source>
            <translation>Die Priorität muss zwischen 0 und 7 liegen</translation>
        </message>
        <message>
            <source>Source Address cannot be empty</source>
            <translation>Die Quelladresse darf nicht leer sein</translation>
        </message>
        <message>
            <source>Source Address cannot be less than 0 and greater that 7FF</source>
            <translation>Die Quelladresse muss zwischen 0 und 7FF liegen</translation>
        </message>
    </context>
    <context>
        <name>CLinEmulationConf</name>
        <message>
            <source>Cancel</source>
            <translation>Abbrechen</translation>
        </message>
        <message>
            <source>Channel</source>
            <translation>Kanal</translation>
        </message>
        <message>
            <source>IP Address</source>
            <translation>IP-Adresse</translation>
        </message>
        <message>
            <source>Yes</source>
            <translation>Ja</translation>
        </message>
        <message>
            <source>Channel  Scan</source>
            <translation>Kanalsuche</translation>
        </message>
        <message>
            <source>Emulate On Korvane</source>
            <translation>Auf Korvane emulieren</translation>
        </message>
        <message>
            <source>LIN Emulation Configuration</source>
            <translation>LIN-Emulationskonfiguration</translation>
        </message>
        <message>
            <source>NODE %1</source>
            <translation>KNOTEN %1</translation>
        </message>
        <message>
            <source>Node         Name</source>
            <translation>Knotenname</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>Scan</source>
            <translation>Suchen</translation>
        </message>
    </context>
    <context>
        <name>CSEDBit</name>
        <message>
            <source>&amp;Delete</source>
            <translation>&amp;Löschen</translation>
        </message>
        <message>
            <source>&amp;Edit</source>
            <translation>&amp;Bearbeiten</translation>
        </message>
        <message>
            <source>&amp;Insert</source>
            <translation>&amp;Einfügen</translation>
        </message>
        <message>
            <source>Edit: BMP</source>
            <translation>Bearbeiten: BMP</translation>
        </message>
        <message>
            <source>Enumerated Signal List</source>
            <translation>Liste der Aufzählungssignale</translation>
        </message>
    </context>
    <context>
        <name>CScaledEditor</name>
        <message>
            <source>Default Value</source>
            <translation>Standardwert</translation>
        </message>
        <message>
            <source>Lower Limit</source>
            <translation>Untergrenze</translation>
        </message>
        <message>
            <source>Resolution</source>
            <translation>Auflösung</translation>
        </message>
        <message>
            <source>Signed Flag</source>
            <translation>Vorzeichen</translation>
        </message>
        <message>
            <source>Unit Description</source>
            <translation>Einheitenbeschreibung</translation>
        </message>
        <message>
            <source>Upper Limit</source>
            <translation>Obergrenze</translation>
        </message>
        <message>
            <source>Offset</source>
            <translation>Offset</translation>
        </message>
        <message>
            <source>Scaled Data Type Signal</source>
            <translation>Signal mit skaliertem Datentyp</translation>
        </message>
    </context>
    <context>
        <name>CSinglePec</name>
        <message>
            <source>Unit Description</source>
            <translation>Einheitenbeschreibung</translation>
        </message>
        <message>
            <source>Edit: SFP</source>
            <translation>Bearbeiten: SFP</translation>
        </message>
        <message>
            <source>Single Precision Floating Point</source>
            <translation>Gleitkommazahl einfacher Genauigkeit</translation>
        </message>
    </context>
    <context>
        <name>CStateEncodedEditor</name>
        <message>
            <source>&amp;Add/Edit Interpretations</source>
            <translation>Interpretationen &amp;hinzufügen/bearbeiten</translation>
        </message>
    </context>
    <context>
        <name>CTypeEditorFrame</name>
        <message>
            <source>&amp;Save</source>
            <translation>&amp;Speichern</translation>
        </message>
        <message>
            <source>Comment</source>
            <translation>Kommentar</translation>
        </message>
        <message>
            <source>Signal Acronym</source>
            <translation>Signalkürzel</translation>
        </message>
        <message>
            <source>Signal Name</source>
            <translation>Signalname</translation>
        </message>
        <message>
            <source>Start Bit</source>
            <translation>Startbit</translation>
        </message>
        <message>
            <source>Start Byte</source>
            <translation>Startbyte</translation>
        </message>
        <message>
            <source>Data Type Description</source>
            <translation>Datentypbeschreibung</translation>
        </message>
        <message>
            <source>Length of signal (bits)</source>
            <translation>Signallänge (Bits)</translation>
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
            <translation>&amp;Speichern</translation>
        </message>
        <message>
            <source>Acronym</source>
            <translation>Kürzel</translation>
        </message>
        <message>
            <source>Comment</source>
            <translation>Kommentar</translation>
        </message>
        <message>
            <source>Data Count</source>
            <translation>Datenanzahl</translation>
        </message>
        <message>
            <source>Frame Name</source>
            <translation>Frame-Name</translation>
        </message>
        <message>
            <source>ID - Field</source>
            <translation>ID - Feld</translation>
        </message>
        <message>
            <source>Protocol</source>
            <translation>Protokoll</translation>
        </message>
        <message>
            <source>&amp;Remote Frame</source>
            <translation>&amp;Remote-Frame</translation>
        </message>
        <message>
            <source>Ad&amp;vanced</source>
            <translation>Er&amp;weitert</translation>
        </message>
        <message>
            <source>Add/&amp;Edit Signals</source>
            <translation>Si&amp;gnale hinzufügen/bearbeiten</translation>
        </message>
        <message>
            <source>Bytes</source>
            <translation>Bytes</translation>
        </message>
        <message>
            <source>Frame ID ( in Hex )</source>
            <translation>Frame-ID ( Hex )</translation>
        </message>
        <message>
            <source>If transmit periodically default Transmission Rate ( 0 - 30 sec)</source>
            <translation>Standard-Senderate bei periodischem Senden ( 0 - 30 s)</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>mSecs</source>
            <translation>ms</translation>
        </message>
        <message>
            <source>&amp;Add/Edit Embedded Id</source>
            <translation>Eingebettete ID hinzufügen/be&amp;arbeiten</translation>
        </message>
        <message>
            <source>&amp;Uses Embedded Id</source>
            <translation>&amp;Verwendet eingebettete ID</translation>
        </message>
        <message>
            <source>Add/Edit DPIDs</source>
            <translation>DPIDs hinzufügen/bearbeiten</translation>
        </message>
        <message>
            <source>Insert Frame</source>
            <translation>Frame einfügen</translation>
        </message>
        <message>
            <source>Please enter no more than 44 characters.</source>
            <translation>Bitte geben Sie höchstens 44 Zeichen ein.</translation>
        </message>
    </context>
    <context>
        <name>QPlatformTheme</name>
        <message>
            <source>Cancel</source>
            <translation>Abbrechen</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>&amp;Yes</source>
            <translation>&amp;Ja</translation>
        </message>
        <message>
            <source>&amp;No</source>
            <translation>&amp;Nein</translation>
        </message>
        <message>
            <source>Apply</source>
            <translation>Übernehmen</translation>
        </message>
        <message>
            <source>Close</source>
            <translation>Schließen</translation>
        </message>
        <message>
            <source>Save</source>
            <translation>Speichern</translation>
        </message>
        <message>
            <source>Help</source>
            <translation>Hilfe</translation>
        </message>
    </context>
    <context>
        <name>CDataViewConfigDlg</name>
        <message>
            <source>Color</source>
            <translation>Farbe</translation>
        </message>
        <message>
            <source>Configure Data View</source>
            <translation>Datenansicht konfigurieren</translation>
        </message>
        <message>
            <source>Data Type</source>
            <translation>Datentyp</translation>
        </message>
        <message>
            <source>Hex</source>
            <translation>Hex</translation>
        </message>
        <message>
            <source>Time</source>
            <translation>Zeit</translation>
        </message>
        <message>
            <source>Byte</source>
            <translation>Byte</translation>
        </message>
        <message>
            <source>Data Byte Value Change with respect to Control Limits</source>
            <translation>Änderung des Datenbytewerts bezogen auf die Kontrollgrenzen</translation>
        </message>
        <message>
            <source>Data Byte Value Change with respect to Time</source>
            <translation>Änderung des Datenbytewerts bezogen auf die Zeit</translation>
        </message>
        <message>
            <source>Dec</source>
            <translation>Dez</translation>
        </message>
        <message>
            <source>Fast</source>
            <translation>Schnell</translation>
        </message>
        <message>
            <source>Medium</source>
            <translation>Mittel</translation>
        </message>
        <message>
            <source>Slow</source>
            <translation>Langsam</translation>
        </message>
        <message>
            <source>Upper Range</source>
            <translation>Oberer Bereich</translation>
        </message>
        <message>
            <source>Middle-Upper Range</source>
            <translation>Mittlerer oberer Bereich</translation>
        </message>
        <message>
            <source>Middle-Lower Range</source>
            <translation>Mittlerer unterer Bereich</translation>
        </message>
        <message>
            <source>Lower Range</source>
            <translation>Unterer Bereich</translation>
        </message>
        <message>
            <source>ms</source>
            <translation>ms</translation>
        </message>
        <message>
            <source>sec</source>
            <translation>s</translation>
        </message>
    </context>
    <context>
        <name>CFindFrame</name>
        <message>
            <source>&amp;Advanced</source>
            <translation>&amp;Erweitert</translation>
        </message>
        <message>
            <source>&amp;Bit Level</source>
            <translation>&amp;Bitebene</translation>
        </message>
        <message>
            <source>&amp;Dec</source>
            <translation>&amp;Dez</translation>
        </message>
        <message>
            <source>&amp;Hex</source>
            <translation>&amp;Hex</translation>
        </message>
        <message>
            <source>&amp;Nibble Level</source>
            <translation>&amp;Nibble-Ebene</translation>
        </message>
        <message>
            <source>Base Type</source>
            <translation>Zahlenbasis</translation>
        </message>
        <message>
            <source>C&amp;lear Fields</source>
            <translation>Felder &amp;leeren</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Abbrechen</translation>
        </message>
        <message>
            <source>Channel</source>
            <translation>Kanal</translation>
        </message>
        <message>
            <source>Color Reference</source>
            <translation>Farblegende</translation>
        </message>
        <message>
            <source>Don&apos;t Care</source>
            <translation>Egal</translation>
        </message>
        <message>
            <source>Find Frame</source>
            <translation>Frame suchen</translation>
        </message>
        <message>
            <source>Frame ID</source>
            <translation>Frame-ID</translation>
        </message>
        <message>
            <source>Protocol</source>
            <translation>Protokoll</translation>
        </message>
        <message>
            <source>&amp;Find Next</source>
            <translation>&amp;Weitersuchen</translation>
        </message>
        <message>
            <source>Byte %1</source>
            <translation>Byte %1</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>Selection </source>
            <translation>Auswahl </translation>
        </message>
        <message>
            <source>Any</source>
            <translation>Beliebig</translation>
        </message>
    </context>
    <context>
        <name>CIsoSetupPage</name>
        <message>
            <source>&amp;ASCII</source>
            <translation>&amp;ASCII</translation>
        </message>
        <message>
            <source>&amp;BCD</source>
            <translation>&amp;BCD</translation>
        </message>
        <message>
            <source>&amp;HEX</source>
            <translation>&amp;HEX</translation>
        </message>
        <message>
            <source>&amp;Send Tester Present</source>
            <translation>Tester Present &amp;senden</translation>
        </message>
        <message>
            <source>BINAR&amp;Y</source>
            <translation>BINÄ&amp;R</translation>
        </message>
        <message>
            <source>Data Record</source>
            <translation>Datensatz</translation>
        </message>
        <message>
            <source>Memory Size</source>
            <translation>Speichergröße</translation>
        </message>
        <message>
            <source>Description</source>
            <translation>Beschreibung</translation>
        </message>
        <message>
            <source>Value</source>
            <translation>Wert</translation>
        </message>
        <message>
            <source>&amp;Add</source>
            <translation>&amp;Neu</translation>
        </message>
        <message>
            <source>&amp;Delete</source>
            <translation>&amp;Löschen</translation>
        </message>
        <message>
            <source>&amp;Response Required</source>
            <translation>&amp;Antwort erforderlich</translation>
        </message>
        <message>
            <source>Response Required</source>
            <translation>Antwort erforderlich</translation>
        </message>
        <message>
            <source>&amp;Diagnostic Session Type</source>
            <translation>&amp;Diagnosesitzungstyp</translation>
        </message>
        <message>
            <source>Sub &amp;Function</source>
            <translation>&amp;Unterfunktion</translation>
        </message>
        <message>
            <source>Sub-&amp;Function</source>
            <translation>Unter&amp;funktion</translation>
        </message>
        <message>
            <source>&amp;Sub-Function</source>
            <translation>&amp;Subfunktion</translation>
        </message>
        <message>
            <source>&amp;High Byte</source>
            <translation>H&amp;igh-Byte</translation>
        </message>
        <message>
            <source>&amp;Middle Byte</source>
            <translation>&amp;Mittleres Byte</translation>
        </message>
        <message>
            <source>&amp;Low Byte</source>
            <translation>&amp;Low-Byte</translation>
        </message>
        <message>
            <source>High Byte</source>
            <translation>High-Byte</translation>
        </message>
        <message>
            <source>Middle Byte</source>
            <translation>Mittleres Byte</translation>
        </message>
        <message>
            <source>Low Byte</source>
            <translation>Low-Byte</translation>
        </message>
        <message>
            <source>Group of DTC in Hex</source>
            <translation>DTC-Gruppe (Hex)</translation>
        </message>
        <message>
            <source>Parameter%1</source>
            <translation>Parameter%1</translation>
        </message>
        <message>
            <source>&amp;Record Data Identifier</source>
            <translation>&amp;Datensatzkennung</translation>
        </message>
        <message>
            <source>&amp;Length of Memory Size</source>
            <translation>&amp;Länge der Speichergröße</translation>
        </message>
        <message>
            <source>Length of &amp;Memory Address</source>
            <translation>Länge der Speicher&amp;adresse</translation>
        </message>
        <message>
            <source>&amp;Memory Address</source>
            <translation>Spe&amp;icheradresse</translation>
        </message>
        <message>
            <source>Memory Si&amp;ze</source>
            <translation>Speicher&amp;größe</translation>
        </message>
        <message>
            <source>Address And Length Format Identifier</source>
            <translation>Kennung des Adress- und Längenformats</translation>
        </message>
        <message>
            <source>Access Mode</source>
            <translation>Zugriffsmodus</translation>
        </message>
        <message>
            <source>Co&amp;mmunication Type</source>
            <translation>Ko&amp;mmunikationstyp</translation>
        </message>
        <message>
            <source>Control Type</source>
            <translation>Steuerungstyp</translation>
        </message>
        <message>
            <source>Node Identification Number</source>
            <translation>Knotenkennnummer</translation>
        </message>
        <message>
            <source>Periodic Record Data Identifier</source>
            <translation>Periodische Datensatzkennung</translation>
        </message>
        <message>
            <source>Responce Type</source>
            <translation>Antworttyp</translation>
        </message>
        <message>
            <source>Transmission Mode</source>
            <translation>Übertragungsmodus</translation>
        </message>
        <message>
            <source>Type&amp;1</source>
            <translation>Typ&amp;1</translation>
        </message>
        <message>
            <source>Type&amp;2</source>
            <translation>Typ&amp;2</translation>
        </message>
        <message>
            <source>&amp;Dynamically Defined Data Identifier</source>
            <translation>&amp;Dynamisch definierte Datenkennung</translation>
        </message>
        <message>
            <source>Length of Memory Address</source>
            <translation>Länge der Speicheradresse</translation>
        </message>
        <message>
            <source>Length of Memory Size</source>
            <translation>Länge der Speichergröße</translation>
        </message>
        <message>
            <source>Memory Address</source>
            <translation>Speicheradresse</translation>
        </message>
        <message>
            <source>Position</source>
            <translation>Position</translation>
        </message>
        <message>
            <source>Source Data</source>
            <translation>Quelldaten</translation>
        </message>
        <message>
            <source>Source Data Id</source>
            <translation>Quelldaten-ID</translation>
        </message>
        <message>
            <source>&amp;Data</source>
            <translation>&amp;Daten</translation>
        </message>
        <message>
            <source>Record Common Identifier Value in Hex</source>
            <translation>Wert der gemeinsamen Datensatzkennung (Hex)</translation>
        </message>
        <message>
            <source>&amp;Control Option Record</source>
            <translation>Steuer&amp;optionsdatensatz</translation>
        </message>
        <message>
            <source>&amp;Input Output Identifier</source>
            <translation>&amp;Ein-/Ausgabekennung</translation>
        </message>
        <message>
            <source>Control Enable &amp;Mask Record</source>
            <translation>Datensatz der Freigabe&amp;maske</translation>
        </message>
        <message>
            <source>Control Enable Mask</source>
            <translation>Freigabemaske</translation>
        </message>
        <message>
            <source>Control Option</source>
            <translation>Steueroption</translation>
        </message>
        <message>
            <source>Input Output ID</source>
            <translation>Ein-/Ausgabe-ID</translation>
        </message>
        <message>
            <source>&amp;Routine Control Type</source>
            <translation>&amp;Routinensteuerungstyp</translation>
        </message>
        <message>
            <source>Option Record</source>
            <translation>Optionsdatensatz</translation>
        </message>
        <message>
            <source>Routine Identifier</source>
            <translation>Routinenkennung</translation>
        </message>
        <message>
            <source>Block Sequence Counter</source>
            <translation>Blockfolgezähler</translation>
        </message>
        <message>
            <source>Transfer Request Parameter Record</source>
            <translation>Parameterdatensatz der Übertragungsanfrage</translation>
        </message>
        <message>
            <source>&amp;Transfer Request Parameter Record</source>
            <translation>&amp;Parameterdatensatz der Übertragungsanfrage</translation>
        </message>
        <message>
            <source>Timing Parameter Access Type</source>
            <translation>Zugriffstyp der Timing-Parameter</translation>
        </message>
        <message>
            <source>Timing Parameter Request Record</source>
            <translation>Anfragedatensatz der Timing-Parameter</translation>
        </message>
        <message>
            <source>Security &amp;Data Request Record in Hex</source>
            <translation>&amp;Datensatz der Sicherheitsanfrage (Hex)</translation>
        </message>
        <message>
            <source>&amp;DTC Setting Control Option Record in Hex</source>
            <translation>&amp;Optionsdatensatz der DTC-Einstellungssteuerung (Hex)</translation>
        </message>
        <message>
            <source>&amp;DTC Setting Type</source>
            <translation>&amp;DTC-Einstellungstyp</translation>
        </message>
        <message>
            <source>Event Type</source>
            <translation>Ereignistyp</translation>
        </message>
        <message>
            <source>Event Type Record</source>
            <translation>Ereignistyp-Datensatz</translation>
        </message>
        <message>
            <source>Event Window Time</source>
            <translation>Ereignisfensterzeit</translation>
        </message>
        <message>
            <source>Parameter (Bit 5 - 0 Definition)</source>
            <translation>Parameter (Definition Bit 5 - 0)</translation>
        </message>
        <message>
            <source>Service To Respond To Record</source>
            <translation>Datensatz des zu beantwortenden Dienstes</translation>
        </message>
        <message>
            <source>Storage Type (Bit 6 Definition)</source>
            <translation>Speicherart (Definition Bit 6)</translation>
        </message>
        <message>
            <source>Baudrate Identifer</source>
            <translation>Baudratenkennung</translation>
        </message>
        <message>
            <source>Link Baudrate Record</source>
            <translation>Datensatz der Verbindungsbaudrate</translation>
        </message>
        <message>
            <source>Link Control Type</source>
            <translation>Verbindungssteuerungstyp</translation>
        </message>
        <message>
            <source>&amp;Data Format Identifier</source>
            <translation>&amp;Datenformatkennung</translation>
        </message>
    </context>
    <context>
        <name>CVXKorvane</name>
        <message>
            <source>Frame Responder: %1 delayed answers are pending; further answers are dropped until one is sent.</source>
            <translation>Frame-Responder: %1 verzögerte Antworten stehen aus; weitere Antworten werden verworfen, bis eine gesendet ist.</translation>
        </message>
    </context>
    <context>
        <name>StoredRowsLeftOut</name>
        <message>
            <source>These rows of %1 are not read: a stored number is no whole number of its field: %2</source>
            <translation>Diese Zeilen von %1 werden nicht gelesen, eine gespeicherte Zahl ist keine ganze Zahl ihres Feldes: %2</translation>
        </message>
    </context>
    <context>
        <name>MultiplexorPlaces</name>
        <message>
            <source>The pages of these frames of %1 are shown as not placed: where the frame carries its page cannot be told: %2</source>
            <translation>Die Seiten dieser Botschaften von %1 werden als nicht platziert angezeigt, da nicht bestimmt werden kann, wo die Botschaft ihre Seite trägt: %2</translation>
        </message>
    </context>
    <context>
        <name>CUcsCommandDialog</name>
        <message>
            <source>The label cannot hold a line end: the saved script could not read it back.</source>
            <translation>Die Marke darf kein Zeilenende enthalten: das gespeicherte Skript könnte sie nicht wieder lesen.</translation>
        </message>
        <message>
            <source>Count</source>
            <translation>Anzahl</translation>
        </message>
        <message>
            <source>Define symbolic JUMP 
name for current line</source>
            <translation>Symbolischen JUMP-
Namen für die aktuelle Zeile festlegen</translation>
        </message>
        <message>
            <source>Enter symbolic JUMP 
name for JUMP statement</source>
            <translation>Symbolischen JUMP-
Namen für die JUMP-Anweisung eingeben</translation>
        </message>
        <message>
            <source>Jump to</source>
            <translation>Springen zu</translation>
        </message>
        <message>
            <source>Enter comments upto 50 maximum characters</source>
            <translation>Kommentar eingeben (höchstens 50 Zeichen)</translation>
        </message>
        <message>
            <source>Interval (1ms to 30000ms)</source>
            <translation>Intervall (1 ms bis 30000 ms)</translation>
        </message>
        <message>
            <source>Interval in 1ms to 30000ms</source>
            <translation>Intervall von 1 ms bis 30000 ms</translation>
        </message>
        <message>
            <source>Name of current line</source>
            <translation>Name der aktuellen Zeile</translation>
        </message>
        <message>
            <source>Symbolic current line label for End Command</source>
            <translation>Symbolische Marke der aktuellen Zeile für den End-Befehl</translation>
        </message>
        <message>
            <source>TFT Line #, Frame Name (ID) </source>
            <translation>Sendetabellenzeile #, Frame-Name (ID) </translation>
        </message>
        <message>
            <source>UCS: Comment/Insert a Blank Line</source>
            <translation>UCS: Kommentar/Leerzeile einfügen</translation>
        </message>
        <message>
            <source>UCS: End Command</source>
            <translation>UCS: End-Befehl</translation>
        </message>
        <message>
            <source>UCS: Jump</source>
            <translation>UCS: Sprung</translation>
        </message>
        <message>
            <source>UCS: Output</source>
            <translation>UCS: Ausgabe</translation>
        </message>
        <message>
            <source>UCS: Wait</source>
            <translation>UCS: Warten</translation>
        </message>
        <message>
            <source>Enter symbolic JUMP 
name for JUMP statement  Jump to</source>
            <translation>Symbolischen JUMP-
Namen für die JUMP-Anweisung eingeben  Springen zu</translation>
        </message>
    </context>
    <context>
        <name>CUcsCommandDialog</name>
        <message>
            <source>The label &quot;%1&quot; cannot hold &quot;%2&quot;: the saved script could not read it back.</source>
            <translation>Die Marke „%1“ darf „%2“ nicht enthalten: das gespeicherte Skript könnte sie nicht wieder lesen.</translation>
        </message>
    </context>
    <context>
        <name>CUcsCommandDialog</name>
        <message>
            <source>The comment cannot hold &quot;%1&quot;: the saved script could not read it back.</source>
            <translation>Der Kommentar darf „%1“ nicht enthalten: das gespeicherte Skript könnte ihn nicht wieder lesen.</translation>
        </message>
    </context>
    <context>
        <name>CXMLSaveLoad</name>
        <message>
            <source>The element %1 has the %2 &quot;%3&quot;: it must be a whole number from 0 to %4.</source>
            <translation>Das Element %1 hat den %2 „%3“: er muss eine ganze Zahl von 0 bis %4 sein.</translation>
        </message>
    </context>
    <context>
        <name>CASCII</name>
        <message>
            <source>Edit: ASC</source>
            <translation>Bearbeiten: ASC</translation>
        </message>
    </context>
    <context>
        <name>CBCD</name>
        <message>
            <source>Edit: BCD</source>
            <translation>Bearbeiten: BCD</translation>
        </message>
    </context>
    <context>
        <name>CBOOLEAN</name>
        <message>
            <source>Edit: BLN</source>
            <translation>Bearbeiten: BLN</translation>
        </message>
    </context>
    <context>
        <name>CSED</name>
        <message>
            <source>Edit: ENM</source>
            <translation>Bearbeiten: ENM</translation>
        </message>
    </context>
    <context>
        <name>CScaleDlg</name>
        <message>
            <source>Edit: SNM</source>
            <translation>Bearbeiten: SNM</translation>
        </message>
    </context>
    <context>
        <name>CUnmDlg</name>
        <message>
            <source>Edit: UNM</source>
            <translation>Bearbeiten: UNM</translation>
        </message>
    </context>
    <context>
        <name>CChnlMapper</name>
        <message>
            <source>Map Channels</source>
            <translation>Kanäle zuordnen</translation>
        </message>
    </context>
    <context>
        <name>CColorConfigDialog</name>
        <message>
            <source>Normal Frame</source>
            <translation>Normaler Frame</translation>
        </message>
        <message>
            <source>Normal Transmit</source>
            <translation>Normal gesendet</translation>
        </message>
        <message>
            <source>Normal Receive</source>
            <translation>Normal empfangen</translation>
        </message>
        <message>
            <source>Trigger Frame</source>
            <translation>Trigger-Frame</translation>
        </message>
        <message>
            <source>TriggerTransmit</source>
            <translation>Trigger gesendet</translation>
        </message>
        <message>
            <source>Trigger Receive</source>
            <translation>Trigger empfangen</translation>
        </message>
        <message>
            <source>Wakeup Frame</source>
            <translation>Wakeup-Frame</translation>
        </message>
        <message>
            <source>Wakeup Transmit</source>
            <translation>Wakeup gesendet</translation>
        </message>
        <message>
            <source>Wakeup Receive</source>
            <translation>Wakeup empfangen</translation>
        </message>
        <message>
            <source>Remote Frame</source>
            <translation>Remote-Frame</translation>
        </message>
        <message>
            <source>Remote Transmit</source>
            <translation>Remote gesendet</translation>
        </message>
        <message>
            <source>Remote Receive</source>
            <translation>Remote empfangen</translation>
        </message>
    </context>
    <context>
        <name>LDFErrorLog</name>
        <message>
            <source>Enable Log File</source>
            <translation>Protokolldatei aktivieren</translation>
        </message>
        <message>
            <source>LDF Error Log</source>
            <translation>LDF-Fehlerprotokoll</translation>
        </message>
        <message>
            <source>LDF Error Log Path is not selected</source>
            <translation>Der Pfad des LDF-Fehlerprotokolls ist nicht ausgewählt</translation>
        </message>
    </context>
    <context>
        <name>CCANConfig</name>
        <message>
            <source>&amp;TCP/IP Configuration</source>
            <translation>&amp;TCP/IP-Konfiguration</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Abbrechen</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>&amp;Advanced Configuration</source>
            <translation>&amp;Erweiterte Konfiguration</translation>
        </message>
        <message>
            <source>A&amp;dvanced Configuration</source>
            <translation>E&amp;rweiterte Konfiguration</translation>
        </message>
        <message>
            <source>Ad&amp;vanced Configuration</source>
            <translation>Er&amp;weiterte Konfiguration</translation>
        </message>
        <message>
            <source>Adva&amp;nced Configuration</source>
            <translation>Erwe&amp;iterte Konfiguration</translation>
        </message>
        <message>
            <source>Advanc&amp;ed Configuration</source>
            <translation>Erweit&amp;erte Konfiguration</translation>
        </message>
        <message>
            <source>Advanced C&amp;onfiguration</source>
            <translation>Erweiterte &amp;Konfiguration</translation>
        </message>
    </context>
    <context>
        <name>CGraphFrame</name>
        <message>
            <source>&amp;View</source>
            <translation>&amp;Ansicht</translation>
        </message>
        <message>
            <source>Graph List</source>
            <translation>Graphenliste</translation>
        </message>
    </context>
    <context>
        <name>CGraphPanel</name>
        <message>
            <source>&amp;Configure Graph</source>
            <translation>Graph &amp;konfigurieren</translation>
        </message>
        <message>
            <source>&amp;Grid</source>
            <translation>&amp;Gitter</translation>
        </message>
        <message>
            <source>&amp;Point marks</source>
            <translation>&amp;Punktmarken</translation>
        </message>
        <message>
            <source>&amp;Scatter graph</source>
            <translation>&amp;Streudiagramm</translation>
        </message>
        <message>
            <source>&amp;Trace mouse coordinates</source>
            <translation>&amp;Mauskoordinaten verfolgen</translation>
        </message>
        <message>
            <source>Configure Graph</source>
            <translation>Graph konfigurieren</translation>
        </message>
        <message>
            <source>Fit</source>
            <translation>Einpassen</translation>
        </message>
        <message>
            <source>General</source>
            <translation>Allgemein</translation>
        </message>
        <message>
            <source>Height</source>
            <translation>Höhe</translation>
        </message>
        <message>
            <source>Page</source>
            <translation>Seite</translation>
        </message>
        <message>
            <source>Width</source>
            <translation>Breite</translation>
        </message>
    </context>
    <context>
        <name>CGraphPropertyPage</name>
        <message>
            <source>Coordinates range</source>
            <translation>Koordinatenbereich</translation>
        </message>
        <message>
            <source>Grid</source>
            <translation>Gitter</translation>
        </message>
        <message>
            <source>Please enter a number.</source>
            <translation>Bitte geben Sie eine Zahl ein.</translation>
        </message>
        <message>
            <source>Point marks</source>
            <translation>Punktmarken</translation>
        </message>
        <message>
            <source>Trace Mouse coordinates</source>
            <translation>Mauskoordinaten verfolgen</translation>
        </message>
        <message>
            <source>X max </source>
            <translation>X max </translation>
        </message>
        <message>
            <source>X min</source>
            <translation>X min</translation>
        </message>
        <message>
            <source>Y max</source>
            <translation>Y max</translation>
        </message>
        <message>
            <source>Y min</source>
            <translation>Y min</translation>
        </message>
    </context>
    <context>
        <name>CGraphWnd</name>
        <message>
            <source>Graphs</source>
            <translation>Graphen</translation>
        </message>
    </context>
    <context>
        <name>CGraphicsPropertyPage</name>
        <message>
            <source>Color</source>
            <translation>Farbe</translation>
        </message>
        <message>
            <source>Hide</source>
            <translation>Ausblenden</translation>
        </message>
        <message>
            <source>Show</source>
            <translation>Anzeigen</translation>
        </message>
        <message>
            <source>Show all</source>
            <translation>Alle anzeigen</translation>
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
            <translation>Eigenschaften</translation>
        </message>
    </context>
    <context>
        <name>CStatistics_Graph</name>
        <message>
            <source>&amp;Auto Scale</source>
            <translation>&amp;Automatisch skalieren</translation>
        </message>
        <message>
            <source>&amp;Back</source>
            <translation>&amp;Zurück</translation>
        </message>
        <message>
            <source>&amp;Down</source>
            <translation>Nach &amp;unten</translation>
        </message>
        <message>
            <source>&amp;Up</source>
            <translation>Na&amp;ch oben</translation>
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
            <translation>Ø Buslast (%)</translation>
        </message>
        <message>
            <source>Average Bus Load</source>
            <translation>Durchschnittliche Buslast</translation>
        </message>
        <message>
            <source>Sec</source>
            <translation>s</translation>
        </message>
        <message>
            <source>Time</source>
            <translation>Zeit</translation>
        </message>
        <message>
            <source>Z--&amp;In</source>
            <translation>Ver&amp;größern</translation>
        </message>
        <message>
            <source>Z--&amp;Out</source>
            <translation>Ver&amp;kleinern</translation>
        </message>
    </context>
    <context>
        <name>CObdSetupPage</name>
        <message>
            <source>ALL</source>
            <translation>ALLE</translation>
        </message>
    </context>
    <context>
        <name>ItemsLeftOutText</name>
        <message>
            <source>%1 frames, %2 signals and %3 value texts of the database were not converted; the messages before name each with why.</source>
            <translation>%1 Frames, %2 Signale und %3 Werttexte der Datenbank wurden nicht konvertiert; die Meldungen davor nennen jedes mit dem Grund.</translation>
        </message>
        <message>
            <source>%1 frames, %2 signals and %3 value texts of the sources were not merged; the messages before name each with why.</source>
            <translation>%1 Frames, %2 Signale und %3 Werttexte der Quellen wurden nicht zusammengeführt; die Meldungen davor nennen jedes mit dem Grund.</translation>
        </message>
    </context>
</TS>
