#pragma once
// "Trigger Configuration": the settings of the multiple-trigger capture that the dialog edits itself (trigger
// type, trigger sequence, the pre and post trigger shares of the buffer, the command sent when the trigger
// occurs). OK stores them into the data store's trigger settings; Cancel stores nothing. The list of configured
// triggers and the command's channel and data bytes are kept as they are.
#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;

class CMultiTrigConfig : public QDialog {
    Q_OBJECT
public:
    explicit CMultiTrigConfig(QWidget *parent = nullptr);

    // Runs the dialog modally; with no channel to trigger on it says so and ends at once, storing nothing.
    int RunModal();

    int m_bSendCommand = 0;
    QString m_strCommandNo = QStringLiteral("00");
    QString m_strPost = QStringLiteral("50");
    QString m_strPre = QStringLiteral("50");
    int m_nTriggerKind = 0;
    int m_nSequence = 0;
    int m_bInitialize = 0;

    // Keeps the two shares at 100 in all: the edited one is capped at 100, the other takes the rest.
    void OnChangePostTrigger();
    void OnChangePreTrigger();

    void accept() override;

private:
    void LoadFromSettings();
    void ReadControls();
    void PushControls();
    void OnSendCommand();

    QButtonGroup *m_pKinds = nullptr;
    QButtonGroup *m_pSequences = nullptr;
    QLineEdit *m_pPre = nullptr;
    QLineEdit *m_pPost = nullptr;
    QCheckBox *m_pSendCommand = nullptr;
    QComboBox *m_pCommand = nullptr;
    QLineEdit *m_pCommandNo = nullptr;
    QCheckBox *m_pInitialize = nullptr;
    bool m_bPushing = false;
};

// Installs the dialog as the application's Trigger Configuration and as the buffer dialog's button.
void RegisterMultiTrigConfigDialog();
