#pragma once
// "Buffer Configuration": buffer size in K frames, storage mode (Fill Once, Continuous, Triggered), Clear or
// Append, the prompt to save, and All or Filtered frames. OK checks the size and applies the settings through
// buffer_config::ApplyBufferConfiguration; a failed check shows its message and keeps the dialog open.
#include "monitoring/BufferConfiguration.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;

class CBuffCnfg : public QDialog {
    Q_OBJECT
public:
    explicit CBuffCnfg(QWidget *parent = nullptr);

    // Members kept between runs of the application's one instance.
    QString m_strSize;
    QString m_strFiltered;
    QString m_strFillOnce;
    QString m_strContinuous = QStringLiteral("1");
    QString m_strTriggered;
    uint32_t m_nSizeK = 65;
    uint32_t m_bClear = 1;
    uint32_t m_bPromptToSave = 0;
    QString m_strSizeText; // the size text of the last confirmed OK

    // Fills the controls from the members and the program's settings (the dialog's initialisation); while a
    // loaded configuration is applied it confirms itself at once.
    void OnInitDialog();
    // OK: the size checks, then the apply; true when the dialog was confirmed.
    bool OnOK();
    void OnCancel();
    void OnClear();
    void OnAppend();
    void OnTriggered();
    void OnContinuous();
    void OnFillOnce();

    // The controls, for the tests that drive the dialog.
    QCheckBox *m_pPrompt = nullptr;
    QRadioButton *m_pAll = nullptr;
    QRadioButton *m_pTriggered = nullptr;
    QRadioButton *m_pContinuous = nullptr;
    QRadioButton *m_pFillOnce = nullptr;
    QRadioButton *m_pFiltered = nullptr;
    QPushButton *m_pTriggerConfig = nullptr;
    QComboBox *m_pSize = nullptr;
    QRadioButton *m_pClear = nullptr;
    QRadioButton *m_pAppend = nullptr;

    void accept() override { OnOK(); }
    void reject() override { OnCancel(); }

    // The help key: the manual at destination "28".
    bool OnHelpInfo();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FillSizeList(bool append);
    bool m_bInitialised = false;
};

// Runs the application's member dialog modally (Configuration > Buffer Configuration).
void OnBufferConfiguration();
CBuffCnfg &TheBuffCnfg();
