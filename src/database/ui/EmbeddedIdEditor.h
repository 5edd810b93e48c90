#pragma once
// "Add/Edit Embedded Id" (dialog 176): the embedded identifiers of one frame, the secondary identifiers of a J1850
// frame or the packet identifiers of the GMLAN packet identifier page (COzmGlobalsMgr::m_bDpidEditMode), listed,
// added, edited and deleted. Every save and delete is written at once; the dialog always ends as cancelled and
// hands back the number of listed entries in m_nEntryCount.
#include "database/EmbeddedIdStore.h"
#include "framework/ui/controls/OzmDialog.h"

#include <QString>

#include <cstdint>

class CNotifyEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class CAddEditEId : public COzmDialog {
    Q_OBJECT
public:
    explicit CAddEditEId(QWidget *parent = nullptr);

    // ---- Set by the opener
    QString m_strProtocol;
    long m_nFrameId = 0;
    QString m_strFrameIdHex;
    int m_nProtocolCode = 1;
    int m_nDbSlot = 0;

    // ---- Handed back and working state
    int m_nEntryCount = 0;
    int m_bEditing = 0;
    int m_nSaveMode = 0;
    int m_bDirty = 0;
    long m_nSelId = 0;
    int m_nSelIndex = -1;
    QString m_strSelIdDec, m_strFrameIdDec, m_strProtocolDec, m_strIdText;

    bool OnInitDialog() override;
    int DoModal();
    frameedit::EmbeddedIdMode Mode() const { return m_nMode; }
    QStringList Entries() const;
    bool SelectEntry(const QString &text);

    void OnAdd();
    void OnEdit();
    void OnDelete();
    void OnSave();
    void OnSelchangeIdList();
    void OnOkButton();
    // The close box: false when the user chose to stay.
    bool OnClose();
    void OnHelpInfo();
    bool ValidateId();
    void SaveEmbeddedIds();
    void SaveEditedId();

    QLineEdit *m_edtFrameId = nullptr;     // 1218
    QLineEdit *m_edtProtocol = nullptr;    // 1217
    CNotifyEdit *m_edtId = nullptr;        // 1214
    QLineEdit *m_edtDescription = nullptr; // 1966
    QListWidget *m_lstIds = nullptr;       // 1219
    QPushButton *m_btnAdd = nullptr;       // 1220
    QPushButton *m_btnEdit = nullptr;      // 1967
    QPushButton *m_btnDelete = nullptr;    // 1221
    QPushButton *m_btnSave = nullptr;      // 1968
    QPushButton *m_btnOk = nullptr;        // 1
    QLabel *m_lblValue = nullptr;          // 1261
    QLabel *m_lblList = nullptr;           // 2061

    void reject() override;

protected:
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void Idle();
    void StartEntry(int saveMode);
    void AddSorted(const QString &text);
    void Refuse(unsigned message);
    void ReadList();
    bool AskToDropTyping();
    bool m_bFilling = false;
    frameedit::EmbeddedIdMode m_nMode = frameedit::EmbeddedIdMode::Embedded;
};
