#include "database/ui/UnitDesc.h"

#include "app/AppDialogs.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "database/DbMgr.h"
#include "framework/CaptionPath.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>

CUnitDesc::CUnitDesc(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CUnitDesc"));
    setWindowTitle(tr("Unit Description Data"));
    auto *form = new QFormLayout(this);
    m_pChannel = new QComboBox(this);
    m_pChannel->setObjectName(QStringLiteral("combo2057"));
    const int count = std::clamp<int>(TheApp().m_nChannelCount, 0, CDbMgr::kSlotCount);
    for (int c = 0; c < count; ++c)
        m_pChannel->addItem(g_astrChannelNames[c]);
    form->addRow(tr("Channel"), m_pChannel);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
    m_nSlot = std::max(0, m_pChannel->currentIndex());
    connect(m_pChannel, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_nSlot = index;
        UpdateCaption();
    });
    UpdateCaption();
}

QString CUnitDesc::ShownPath(const QString &path)
{
    return ShortenedCaptionPath(path, 25);
}

bool CUnitDesc::UpdateCaption()
{
    const QString shown = m_nSlot >= 0 && m_nSlot < CDbMgr::kSlotCount
                              ? ShownPath(CDbMgr::GetInstance()->m_astrDbFileNames.value(m_nSlot))
                              : QString();
    if (shown.isEmpty()) {
        setWindowTitle(tr("Unit Description Data - [DB = None]"));
        return false;
    }
    setWindowTitle(tr("Unit Description Data - [DB = ") + shown + QStringLiteral("]"));
    return true;
}

void RegisterUnitDescDialog()
{
    SetDialogRunner(AppDialog::UnitDesc, [] {
        CUnitDesc dlg;
        return dlg.exec();
    });
}
