#pragma once
// "Global Options": the program-wide switches that belong to no single feature dialog. The dialog keeps no
// settings of its own: it copies them in when it opens and back on OK. It is modeless, one at a time, and keeps
// the main window disabled while it is up. Controls carry their numbers as object names ("ctl1339").
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QTableWidget;

class CGlobalOptions : public QDialog {
    Q_OBJECT
public:
    explicit CGlobalOptions(QWidget *parent = nullptr);
    ~CGlobalOptions() override;

    void OnInitDialog();
    // Applies the choices; false (after the message) when the tester-present time is out of range, in which
    // case nothing is applied and the dialog stays open.
    bool OnOK();
    void OnBrowseFolder();
    void OnConfigureFrameColor();
    void FillDatabaseList(int rows);
    // The database column text of a path: longer than 30 characters it keeps its first three characters,
    // "..\" and the file name; empty gives "None".
    static QString ShortDatabasePath(const QString &path);

    // The dialog open now (null when none is).
    static CGlobalOptions *Current();
    // Configuration > Global Options: a fresh dialog over the main window.
    static int Run();

    QCheckBox *m_pFiltering = nullptr;      // 1339
    QCheckBox *m_pResponder = nullptr;      // 1338
    QCheckBox *m_pUcs = nullptr;            // 1340
    QCheckBox *m_pProgramBlocks = nullptr;  // 1341
    QCheckBox *m_pErrorReporting = nullptr; // 2023
    QCheckBox *m_pHeaderDetail = nullptr;   // 2307
    QCheckBox *m_pWarning = nullptr;        // 2364
    QLineEdit *m_pStatInterval = nullptr;   // 2301
    QRadioButton *m_pGmlan = nullptr;       // 1480
    QRadioButton *m_pUds = nullptr;         // 1481
    QCheckBox *m_pTesterPresent = nullptr;  // 2022
    QLineEdit *m_pTstrPrstTime = nullptr;   // 2026
    QComboBox *m_pPadding = nullptr;        // 2024
    QLineEdit *m_pFolder = nullptr;         // 2367
    QTableWidget *m_pDatabases = nullptr;   // 2027
    QCheckBox *m_pAutoJump = nullptr;       // 2359 (not shown)
    QCheckBox *m_pAuto4X = nullptr;         // 2025 (not shown)

    int m_nDiagProtocol = 0;
    uint32_t m_bChanged = 0;
    int m_nInitialDiagProtocol = 0;

protected:
    void closeEvent(QCloseEvent *e) override;
    bool event(QEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    void Retranslate();
};
