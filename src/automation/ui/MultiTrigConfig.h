#pragma once
// "Trigger Configuration": the settings of the multiple-trigger capture that the dialog edits itself (trigger
// type, trigger sequence, the pre and post trigger shares of the buffer, the command sent when the trigger
// occurs with its channel and data bytes) and the list of configured triggers, which Add, Edit and Delete change.
// OK stores the settings into the data store's trigger settings; Cancel stores nothing and puts the records back.
// Add and Edit open the editor installed for the trigger's kind.
#include "framework/TriggerRecord.h"

#include <QDialog>

#include <functional>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class CTrigListBox;
class QPushButton;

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

    // Removes configured trigger i: the later records move down one place and the last is cleared.
    void DeleteTrigger(int index);
    // Opens the editor of the chosen kind for a new record after the listed ones; its name joins the list on OK.
    void OnAdd();
    // Opens the editor of the selected record's kind; on OK the entry takes the record's new name.
    void EditSelectedTrigger();
    void OnDelete();
    // "&Add" on below ten entries; "&Edit" and "&Delete" off on an empty list.
    void UpdateListButtons();
    void OnSelchangeTriggerList();
    // Enables data edits 1 to n and disables the others.
    void EnableDataEdits(int n);

    CTrigListBox *TriggerList() const { return m_pTriggers; }
    QLineEdit *DataEdit(int i) const { return m_apData[i]; }

    bool OnHelpInfo();
    void accept() override;
    // Escape and the close box: Delete and the trigger editors change the records at once, so they are put back as
    // they were when the dialog opened; the settings keep their stored values.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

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
    QWidget *m_pCommandArea = nullptr; // command, its number, channel, data count and data
    QComboBox *m_pCommand = nullptr;
    QLineEdit *m_pCommandNo = nullptr;
    QCheckBox *m_pInitialize = nullptr;
    QComboBox *m_pChannel = nullptr;
    QComboBox *m_pDataCount = nullptr;
    QLineEdit *m_apData[32] = {};
    CTrigListBox *m_pTriggers = nullptr;
    QPushButton *m_pAdd = nullptr;
    QPushButton *m_pEdit = nullptr;
    QPushButton *m_pDelete = nullptr;
    bool m_bPushing = false;
    std::vector<TriggerRecord> m_aOpenedRecords; // the ten records as they were when the dialog opened
};

// The editor of one trigger kind (0 frame, 1 engineering value, 2 frame on time-out, 3 event): it edits record
// index of the data store in place and returns QDialog::Accepted when it ended with OK. A kind without an
// installed editor opens nothing. Each trigger dialog installs itself for its kinds (the frame dialog for 0 and 2,
// the engineering-value dialog for 1, the event dialog for 3) from RegisterMultiTrigConfigDialog.
using TriggerEditor = std::function<int(int index, QWidget *parent)>;
void SetTriggerEditor(int kind, TriggerEditor editor);
int OpenTriggerEditor(int kind, int index, QWidget *parent);

// Installs the dialog as the application's Trigger Configuration and as the buffer dialog's button.
void RegisterMultiTrigConfigDialog();

// Installs the dialog as the multiple-trigger configuration's editor of engineering-value triggers (kind 1).
void RegisterTrigEnggValDialog();
