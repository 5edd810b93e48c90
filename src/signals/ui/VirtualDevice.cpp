#include "signals/ui/VirtualDevice.h"

#include "database/DbMgr.h"
#include "framework/OzmGlobalsMgr.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

CVirtualDevice::CVirtualDevice(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dialog311"));
    setWindowTitle(tr("Virtual Device"));
    m_pChannel = new QComboBox(this);
    for (int c = 1; c <= CDbMgr::kSlotCount; ++c)
        m_pChannel->addItem(tr("Channel %1").arg(c));
    m_pDevices = new QListWidget(this);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pChannel);
    layout->addWidget(m_pDevices);
    layout->addWidget(buttons);
    connect(m_pChannel, &QComboBox::currentIndexChanged, this, &CVirtualDevice::OnChannelChanged);
    ListDevices();
}

void CVirtualDevice::SetSlot(uint32_t slot)
{
    m_nDbSlot = slot < uint32_t(CDbMgr::kSlotCount) ? slot : 0;
    const QSignalBlocker quiet(m_pChannel);
    m_pChannel->setCurrentIndex(int(m_nDbSlot));
    ListDevices();
}

void CVirtualDevice::OnChannelChanged(int index)
{
    if (index < 0 || index >= CDbMgr::kSlotCount)
        return;
    m_nDbSlot = uint32_t(index);
    COzmGlobalsMgr::GetInstance()->m_nVirtualDeviceSlot = m_nDbSlot;
    CDbMgr *db = CDbMgr::GetInstance();
    db->DeleteRecordsets(index);
    db->CreateRecordsets(index);
    ListDevices();
}

void CVirtualDevice::ListDevices()
{
    m_pDevices->clear();
    const int slot = int(m_nDbSlot);
    if (COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[slot] == 0)
        return;
    CVirtualDevMapGen *devices = CDbMgr::GetInstance()->m_apVirtualDevMapGen[slot];
    if (devices == nullptr)
        return;
    try {
        if (devices->IsOpen())
            devices->Close();
        devices->m_strSort = QStringLiteral("[VirtualDevId]");
        devices->Open();
        for (; !devices->IsEOF(); devices->MoveNext())
            m_pDevices->addItem(devices->m_VirtualDevName);
        devices->Close();
    } catch (const CDBException &) {
        // A database without the table shows no devices.
        m_pDevices->clear();
    }
}
