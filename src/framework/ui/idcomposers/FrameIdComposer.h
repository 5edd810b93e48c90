#pragma once
// What the three frame-identifier composers share. The caller's side, for each of them:
//
//     AdvancedConfigGMLAN dlg;                 // or CAdvancedConfigJ1850 (set strProtocol too), AdvancedConfigJ1939
//     dlg.strFrameId = text;                   // the identifier as the caller shows it
//     dlg.bHex = hex ? 1 : 0;                  // its base; hexadecimal when the caller sets none
//     // database mode only: dlg.nDbSlot = slot; COzmGlobalsMgr::GetInstance()->m_bAdvancedIdDisplay = 1;
//     if (dlg.DoModal() == QDialog::Accepted)
//         use(COzmGlobalsMgr::GetInstance()->m_strComposedId); // in the caller's base
//
// The GMLAN and J1939 composers leave the same text in dlg.strFrameId; the J1850 composer leaves there the text in
// the base shown last.
// On OK the composed identifier is in COzmGlobalsMgr::m_strComposedId in the base of the opening; Cancel returns
// nothing and clears the database-mode flag (a caller that asked for database mode clears it after OK). Database
// mode needs a slot 0 to 11 whose channel has a database; otherwise the composer runs in plain mode. The entry
// base flags of the identifier controls (CTavorlinApp::m_bFilterHexEntry, COzmGlobalsMgr::m_bHexIdEntry) follow
// the dialog's base at the opening and at every switch and keep the last base when it closes.
#include "framework/ui/controls/OzmDialog.h"

#include <QString>

#include <cstdint>

class CDBException;
class CHeaderDetGen;
class QGroupBox;
class QLineEdit;
class QRadioButton;

class CFrameIdComposer : public COzmDialog {
    Q_OBJECT
public:
    static constexpr uint32_t kNoDbSlot = 0xFFFFFFFFu;

    CFrameIdComposer(uint32_t templateId, QWidget *parent);
    ~CFrameIdComposer() override;

    // The opening, then the modal run; the dialog's result.
    int DoModal();

    QString strFrameId;           // the identifier text: the caller's on entry, the composed one after OK
    uint32_t bHex = 1;            // 1 hexadecimal, 0 decimal
    uint32_t nDbSlot = kNoDbSlot; // database slot 0 to 11 (channel - 1) for database mode
    uint32_t bHexAtOpen = 1;      // bHex when the dialog opened

    // Database mode, fixed at the opening.
    bool InDatabaseMode() const { return m_bDatabaseMode; }

    QLineEdit *m_edtComputedId = nullptr; // "Computed ID"
    QRadioButton *m_rdoHex = nullptr;     // "&Hex"
    QRadioButton *m_rdoDec = nullptr;     // "&Dec"

    // Cancel: clears the database-mode flag; nothing is returned.
    void reject() override;

protected:
    // The first steps of every opening: the base of the opening, the entry base flags and the mode.
    void BeginOpening();
    // Sets both entry base flags and checks the matching base button.
    void ShowBase(bool hex);
    // The HeaderDetails record set of the slot (database mode only).
    CHeaderDetGen &HeaderSet() const;
    // A failure of the database, reported with the database's own text.
    static void ReportDatabaseError(const CDBException &e);
    // The result: the text in the base of the opening (read in the shown base and written with hexFormat or "%u"
    // when the bases differ), into m_strComposedId; returns it.
    QString ReturnResult(const QString &shown, const char *hexFormat);
    // The "Header" group with the Computed ID and the "Base" group with the two buttons; the buttons call OnHex and
    // OnDec.
    QGroupBox *MakeHeaderGroup();
    QGroupBox *MakeBaseGroup();

    virtual void OnHex() = 0;
    virtual void OnDec() = 0;
    // The manual's named destination of the help key.
    virtual QString HelpDestination() const = 0;

    void keyPressEvent(QKeyEvent *e) override;

private:
    bool m_bDatabaseMode = false;
};
