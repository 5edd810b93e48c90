/*
 * Holds what the frame-identifier composers have in common: the Computed ID, the base buttons, the
 * choice of mode and the way the result returns to the caller. A derived dialog calls BeginOpening
 * first, answers the buttons through OnHex and OnDec, calls ShowBase at each switch and ends with
 * ReturnResult, which relies on bHexAtOpen from the opening.
 */
#include "framework/ui/idcomposers/FrameIdComposer.h"

#include "app/TavorlinApp.h"
#include "database/DbMgr.h"
#include "database/Recordset.h"
#include "filters/FrameIdNumbers.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "platform/MessageService.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

CFrameIdComposer::CFrameIdComposer(uint32_t templateId, QWidget *parent) : COzmDialog(templateId, parent)
{
    setWindowTitle(tr("Advanced Configuration"));
    m_edtComputedId = new QLineEdit(this);
    m_edtComputedId->setReadOnly(true);
    m_rdoHex = new QRadioButton(tr("&Hex"), this);
    m_rdoDec = new QRadioButton(tr("&Dec"), this);
    // clicked is not sent by setChecked, so ShowBase can set the buttons without calling the
    // handlers again.
    connect(m_rdoHex, &QRadioButton::clicked, this, [this] { OnHex(); });
    connect(m_rdoDec, &QRadioButton::clicked, this, [this] { OnDec(); });
}

CFrameIdComposer::~CFrameIdComposer() = default;

int CFrameIdComposer::DoModal()
{
    // The opening runs as the window is first shown.
    return exec();
}

QGroupBox *CFrameIdComposer::MakeHeaderGroup()
{
    auto *box = new QGroupBox(tr("Header"), this);
    auto *row = new QHBoxLayout(box);
    row->addWidget(new QLabel(tr("Computed ID"), box));
    row->addWidget(m_edtComputedId);
    return box;
}

QGroupBox *CFrameIdComposer::MakeBaseGroup()
{
    auto *box = new QGroupBox(tr("Base"), this);
    auto *row = new QHBoxLayout(box);
    row->addWidget(m_rdoHex);
    row->addWidget(m_rdoDec);
    return box;
}

void CFrameIdComposer::BeginOpening()
{
    // Reduced to 0 or 1, so that a caller may pass any nonzero value for hexadecimal.
    bHex = bHex != 0 ? 1 : 0;
    bHexAtOpen = bHex;
    ShowBase(bHex != 0);
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    // A flag left set by a caller that gave no slot, or a slot whose channel has no database, leaves plain mode.
    m_bDatabaseMode = store->m_bAdvancedIdDisplay != 0 && nDbSlot < uint32_t(CDbMgr::kSlotCount) &&
                      store->m_abChannelDbAssociated[nDbSlot] != 0 &&
                      CDbMgr::GetInstance()->m_apHeaderDetGen[nDbSlot] != nullptr;
}

void CFrameIdComposer::ShowBase(bool hex)
{
    TheApp().m_bFilterHexEntry = hex ? 1 : 0;
    COzmGlobalsMgr::GetInstance()->m_bHexIdEntry = hex ? 1 : 0;
    m_rdoHex->setChecked(hex);
    m_rdoDec->setChecked(!hex);
}

// Dereferences the slot's pointer unchecked; BeginOpening has tested slot and pointer before it
// allows database mode.
CHeaderDetGen &CFrameIdComposer::HeaderSet() const
{
    return *CDbMgr::GetInstance()->m_apHeaderDetGen[nDbSlot];
}

void CFrameIdComposer::ReportDatabaseError(const CDBException &e)
{
    platform::MessageService::Show(e.m_strError, platform::MsgOk | platform::MsgIconError);
}

// Converts only if the base changed since the opening: opened in decimal and shown as 18FEF100,
// the result is 419361024. With equal bases the text goes back as it stands, leading zeros
// included.
QString CFrameIdComposer::ReturnResult(const QString &shown, const char *hexFormat)
{
    QString result = shown;
    const bool shownHex = m_rdoHex->isChecked();
    if (shownHex != (bHexAtOpen != 0)) {
        const uint32_t value = filters::ReadIdNumber(shown, shownHex);
        result = shownHex ? QString::asprintf("%u", value) : QString::asprintf(hexFormat, value);
    }
    COzmGlobalsMgr::GetInstance()->m_strComposedId = result;
    return result;
}

void CFrameIdComposer::reject()
{
    COzmGlobalsMgr::GetInstance()->m_bAdvancedIdDisplay = 0;
    COzmDialog::reject();
}

void CFrameIdComposer::keyPressEvent(QKeyEvent *e)
{
    // Handled here and not passed on, so the help key opens the derived dialog's own topic.
    if (e->key() == Qt::Key_F1) {
        COzmSFPMgr::GetInstance()->ShowHelpTopic(HelpDestination());
        return;
    }
    COzmDialog::keyPressEvent(e);
}
