// The texts of every prompt key in both languages, and the lookup of keys the table does not hold.

#include "ui/PromptTable.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// One row of the prompt table as the test expects it. The row's position counts too, because the
// test compares the key at index i of Keys() with row i, so a prompt added to the table needs its
// row at the same place here.
struct Expected {
    const char *key;
    // The text for language 0.
    const char *english;
    const char *german;
};

// The texts as the users know them, in table order.
const Expected kExpected[] = {
    {"mnuFile", "&File", "&Datei"},
    {"mnuNewPSF", "&New Program Source File", "Programmquelldatei &neu"},
    {"mnuOpenPSF", "O&pen Program Source File", "Programmquelldatei &\u00f6ffnen"},
    {"mnuSavePSF", "&Save Program Source File", "Programmquelldatei &speichern"},
    {"mnuSaveAsPSF", "S&ave Program Source File As", "Programmquelldatei speichern &unter..."},
    {"mnuExit", "E&xit", "B&eenden"},
    {"mnuCompilePSF", "&Compile", "&Compiler"},
    {"mnuBuildExe", "&Build Exe", "&Exe erstellen"},
    {"mnuOptions", "&Language", "&Sprache"},
    {"mnuEnglish", "&English", "&Englisch"},
    {"mnuGerman", "&German", "&Deutsch"},
    {"mnuHelp", "&Help", "&Hilfe"},
    {"mnuOpenHelp", "&Open", "&Hilfe \u00f6ffnen"},
    {"mnuHelpHotKeys", "Ho&t Keys", "Ho&t Keys"},
    {"mnuAbout", "&About", "&Info..."},
    {"lblcodeTreeViewer", "Code Viewer", "Ereignistypauswahl"},
    {"lblcodeEditVariableCode", "Global References", "Globale Referenzen"},
    {"lblcodeEditEventCode", "Event Code", "Ereignisse"},
    {"lblcodeEditFunctionCode", "Function Code", "Funktionen"},
    {"titleStv", "Program Block Editor and Compiler", "Programm Block Editor und Compiler"},
    {"nodeEvents", "Events", "Ereignisse"},
    {"nodeFunctions", "Functions", "Funktionen"},
    {"nodeVariables", "References", "Referenzen"},
    {"userFuncVarFrmPrmpt1", "Function names cannot have a number for the first character! Function add aborted!", "Erstes Zeichen eines Funktionsname darf keine Zahl sein. Funktion wurde nicht erzeugt! "},
    {"userFuncVarFrmPrmpt2", "Function names must only contain letters or numbers! Function add aborted!", "Funktionsnamen d\u00fcrfen nur aus Buchstaben oder Zahlen bestehen! Funktion wurde nicht erzeugt!"},
    {"userFuncVarFrmPrmpt3", "Function Name Error", "Fehler Funktionsnamen"},
    {"userFuncVarFrmPrmpt4", "Function names cannot be a C keyword! Function add aborted!", "Funktionsnamen d\u00fcrfen kein C-Schl\u00fcsselwort sein! Funktion wurde nicht erzeugt!"},
    {"stvMainFrmPrmpt1", "Add Function", "Funktion hinzuf\u00fcgen"},
    {"stvMainFrmPrmpt2", "Please type in the name of the function you wish to add.", "Bitte Namen der Funktion die Sie erzeugen wollen eintragen"},
    {"stvMainFrmPrmpt3", "Delete", "L\u00f6schen"},
    {"stvMainFrmPrmpt4", "Do you really wish to delete the function ", "M\u00f6chten Sie tats\u00e4chlich die Funktion l\u00f6schen"},
    {"stvMainFrmPrmpt5", "This installation has been corrupted.  Please reinstall the software.", "Die Installation wurde abgebrochen. Bitte installieren Sie die Software neu!"},
    {"stvMainFrmPrmpt6", "Error", "Fehler"},
    {"stvMainFrmPrmpt7", "has occurred! Please contact technical support!", "ist gescheitert! Bitte wenden Sie sich an die technische Kundenbetreuung!"},
    {"stvMainFrmPrmpt8", "Program Source Files (*.PSF)|*.PSF", "Programmquelldateien (*.PSF)|*.PSF"},
    {"stvMainFrmPrmpt9", "Do you wish to save the current session to disk?", "Wollen Sie die aktuelle Sitzung speichern?"},
    {"stvMainFrmPrmpt10", "File write error!", "Fehler beim schreiben der Datei!"},
    {"stvMainFrmPrmpt11", "This file already exists", "Diese Datei existiert bereits"},
    {"stvMainFrmPrmpt12", "Replace existing file?", "Bestehende Datei ersetzen?"},
    {"stvMainFrmPrmpt13", "The compiler could not be found!  Please reinstall the software!", "Der Compiler wurde nicht gefunden! Bitte installieren Sie die Software neu!"},
    {"stvMainFrmPrmpt14", "Do you wish to save data before compiling?", "Wollen Sie die Daten vor der Compilierung speichern?"},
    {"stvMainFrmPrmpt15", "Save Dialog", "Dialog speichern"},
    {"stvMainFrmPrmpt16", "Cancel", "Abbruch"},
    {"stvMainFrmPrmpt19", "Do you wish to save data before exiting?", "Wollen sie die Daten speichern bevor die Sitzung beendet wird"},
    {"stvMainFrmPrmpt20", "Command canceled!", "Befehl abbrechen!"},
    {"stvMainFrmPrmpt21", "Do you still wish to exit?", "Wollen Sie beenden?"},
    {"stvMainFrmPrmpt22", "Confirm", "Best\u00e4tigen"},
    {"stvMainFrmPrmpt23", "Program Source File is incorrect or not found.  Load aborted!", "Programmquelldatei ist falsch oder fand nicht. Einlesen abgebrochen!"},
    {"stvMainFrmPrmpt24", "The function you are trying to enter already exists.\nPlease choose an alternate name.", "Die Funktion , die Sie versuchen zu bearbeiten!"},
    {"stvMainFrmPrmpt25", "Duplicate Function Error!", "Wiederholter Funktionsfehler!"},
    {"stvMainFrmPrmpt26", "Save", "Speichern"},
    {"stvMainFrmPrmpt27", "Save As", "Speichern Unter.."},
    {"stvMainFrmPrmpt28", "New File Name", "Dateiname neu"},
    {"stvMainFrmPrmpt29", "Success!", "Erfolg!"},
    {"stvMainFrmPrmpt32", "Do you wish to save data?", "Wollen Sie die Daten speichern?"},
    {"stvMainFrmPrmpt33", "Program source code must be saved to a file before compiling\nDo you wish to do this now?", "Vor der Compilierung muss der Programmquellcode in einer Datei gespeichert werden.\nWollen Sie diesen jetzt tun?"},
    {"stvMainFrmPrmpt34", "Your file has been saved!", "Ihre Datei wurde gespeichert!"},
    {"stvMainFrmPrmpt35", "Success!", "Erfolg!"},
    {"stvMainFrmPrmpt36", "File was created successfully!", "Datei wurde erfolgreich erzeugt!"},
    {"stvMainFrmPrmpt37", "File was opened successfully!", "Datei wurde erfolgreich ge\u00f6ffnet!"},
    {"stvMainFrmPrmpt38", "File was saved successfully!", "Datei wurde erfolgreich gespeichert!"},
    {"stvMainFrmPrmpt39", "Compilation Complete!", "Compilierung durchgef\u00fchrt!"},
    {"stvMainFrmPrmpt40", "File=", "Datei="},
    {"stvMainFrmPrmpt41", "Please restart the application!", "Bitte starten Sie die Anwendung neu!"},
    {"stvMainFrmPrmpt42", "<F2>\tSelect Code Viewer\n<F3>\tSelect Global References, Function Code, Event Code\n<F4>\tAdd Function\n<F5>\tDelete Current Function\n<F10>\tBuild Exe\n\n<CTRL-C>\tCopy Text\n<CTRL-V>\tPaste Text\n<CTRL-X>\tCut Text", "<F2>\tCode Anzeige selektieren\n<F3>\tGlobale Referenzen ausw\u00e4hlen, Funktionscode, Ereigniscode\n<F4>\tFunktion hinzuf\u00fcgen\n<F5>\tAktuelle Funktion l\u00f6schen\n<F10>\tExe erstellen\n\n<CTRL-C>\tText kopieren\n<CTRL-V>\tText einf\u00fcgen\n<CTRL-X>\tText ausschneiden"},
    {"stvMainFrmPrmpt43", "Hot-Keys", "Hot-Keys"},
    {"unknown", "Unknown error!", "Unbekannter Fehler!"},
};

// Walks Keys() and kExpected side by side and looks up each key in both languages. A prompt that
// is added, removed, moved or reworded therefore fails here until the expected rows and the two
// counts follow.
TEST(PromptTable, EveryKeyInBothLanguages)
{
    const QStringList keys = PromptTable::Keys();
    // Both counts are asserted before the loop because the loop runs to the size of kExpected and
    // indexes keys with the same i; a shorter key list would be read past its end.
    ASSERT_EQ(keys.size(), 67);
    ASSERT_EQ(std::size(kExpected), 67u);
    for (std::size_t i = 0; i < std::size(kExpected); ++i) {
        const Expected &row = kExpected[i];
        EXPECT_EQ(keys.at(static_cast<qsizetype>(i)), QLatin1String(row.key));
        // Shared by both lookups of a row, so the German call starts with the English text in it.
        // For "mnuExit" it holds "E&xit" and must become "B&eenden"; a call that wrote nothing
        // would be noticed, except in rows whose two texts are equal, such as "mnuHelpHotKeys".
        QString text;
        PromptTable::GetLanguageText(QLatin1String(row.key), 0, text);
        // Compared as std::string, so that the literal is matched by content and a failure prints
        // readable text; the key is added because the loop index does not appear in the message.
        EXPECT_EQ(text.toStdString(), row.english) << row.key;
        PromptTable::GetLanguageText(QLatin1String(row.key), 1, text);
        EXPECT_EQ(text.toStdString(), row.german) << row.key;
    }
    // A set drops duplicates, so 67 entries left from 67 keys means that no key occurs twice.
    EXPECT_EQ(std::set<QString>(keys.begin(), keys.end()).size(), 67u);
}

// Covers the two ways a lookup can miss, which behave differently: a key that is not in the table
// gives a fixed error text in the language asked for, while a language other than 0 and 1 leaves
// the caller's text as it was.
TEST(PromptTable, UnknownKeysAndLanguages)
{
    QString text = QStringLiteral("kept");
    // Near misses of real keys: "mnufile" differs from "mnuFile" only in case, "unknown " from
    // "unknown" only by the trailing blank, and the numbered prompts jump from 16 to 19, so 17 is
    // absent. The lookup must match exactly, without folding case or trimming.
    for (const char *key : {"mnufile", "", "stvMainFrmPrmpt17", "unknown "}) {
        PromptTable::GetLanguageText(QLatin1String(key), 0, text);
        // The text still holds the result of the call before, first "kept" and later the German
        // error, so this passes only if the miss really overwrites it.
        EXPECT_EQ(text, QStringLiteral("Unknown error!")) << key;
        PromptTable::GetLanguageText(QLatin1String(key), 1, text);
        EXPECT_EQ(text, QStringLiteral("Unbekannt Fehler!")) << key;
    }
    // "unknown" is itself a key in the table, and its German text, "Unbekannter Fehler!", is not
    // the one given for a missing key, "Unbekannt Fehler!". Answering misses from this row would
    // change what the checks above expect. In English the two texts are the same.
    PromptTable::GetLanguageText(QStringLiteral("unknown"), 1, text);
    EXPECT_EQ(text, QStringLiteral("Unbekannter Fehler!"));
    // 2 is the first value after the two languages and 255 the largest a quint8 can hold, so both
    // ends of the unsupported range are tried.
    for (int language : {2, 255}) {
        text = QStringLiteral("kept");
        PromptTable::GetLanguageText(QStringLiteral("mnuFile"), static_cast<quint8>(language), text);
        EXPECT_EQ(text, QStringLiteral("kept"));
        // With an unsupported language even a missing key gives no error text: the language
        // decides first. Callers must therefore set the text beforehand if they may pass such a
        // value.
        PromptTable::GetLanguageText(QStringLiteral("nokey"), static_cast<quint8>(language), text);
        EXPECT_EQ(text, QStringLiteral("kept"));
    }
}

} // namespace
