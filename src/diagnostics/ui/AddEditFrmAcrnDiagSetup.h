#pragma once
// Add or edit one identifier of the setup dialog's identifier lists (the list kind is
// CDiagGlobalsMgr::m_nIdComboKind: 1 functional, 2 USDT response, 3 UUDT response, 4 physical): a hexadecimal Frame
// Id and a description of at most 12 characters, checked against the list and, on a "CAN - STD" setup with a
// channel database, against and into that database. No Cancel button: Esc and the close box cancel.
#include <QDialog>
#include <QStringList>

class CNotifyEdit;
class QLineEdit;
class QPushButton;

class CAddEditFrmAcrnDiagSetup : public QDialog {
    Q_OBJECT
public:
    explicit CAddEditFrmAcrnDiagSetup(QWidget *parent = nullptr);

    int exec() override;
    // Limits, texts, title and the split list entries, from the members the caller set.
    void OnInitDialog();
    // The checks and the database step; the dialog ends with Accepted only when they pass.
    void OnOK();

    QString m_strFrameId;
    QString m_strDescription;
    QString m_strOldFrameId;
    QString m_strOldDescription;
    int m_nMode = 0; // 0 add, 1 edit
    QString m_strProtocol;
    int m_nChannel = 0; // channel index 0..11, the database slot
    bool m_abChannelHasDb[12] = {};
    QStringList m_astrEntries;
    QStringList m_astrIds;
    QStringList m_astrDescriptions;
    CNotifyEdit *m_editFrameId = nullptr;
    QLineEdit *m_editDescription = nullptr;
    QPushButton *m_btnOk = nullptr;

private:
    // The database step of OK; false when a message was shown (a refusal or the database's error).
    bool WriteToDatabase();
    void Refuse(const QString &text, QWidget *focus, unsigned flags = 0);
    bool m_bInitialised = false;
};
