#include "diagnostics/gmlan/ui/GmlanDidControls.h"

#include "diagnostics/gmlan/GmlanServices.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "platform/CLocaleNumbers.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

uint8_t GmlanDidControls::LeadingHex(const QString &text)
{
    uint32_t v = 0;
    if (!platform::ScanHexX(QStringView(text).left(2), &v))
        v = 0;
    return uint8_t(v);
}

int GmlanDidControls::FindEntry(const QString &idText) const
{
    if (idText.isEmpty())
        return -1;
    // Two digits: identifier 05 is "05 : ...", never "50 : ...".
    const QString prefix = QString::asprintf("%02X", LeadingHex(idText));
    for (int i = 0; i < cbDid->count(); ++i) {
        if (cbDid->itemText(i).startsWith(prefix, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

void GmlanDidControls::SetTabOrder(QWidget *page) const
{
    page->setTabOrder(rbConfigured, rbExperimental);
    page->setTabOrder(rbExperimental, cbDid);
    page->setTabOrder(cbDid, editId);
    page->setTabOrder(editId, editDescription);
    page->setTabOrder(editDescription, btnSave);
}

void GmlanDidControls::ShowConfigured(int rememberedEntry) const
{
    cbDid->setEnabled(true);
    editId->setEnabled(false);
    editDescription->setEnabled(false);
    btnSave->setEnabled(false);
    const int found = FindEntry(editId->text());
    cbDid->setCurrentIndex(found >= 0 ? found : rememberedEntry);
}

void GmlanDidControls::ShowTypedIdentifier() const
{
    const int found = FindEntry(editId->text());
    if (found < 0) {
        editDescription->setEnabled(true);
        editDescription->clear();
        btnSave->setEnabled(true);
        return;
    }
    editDescription->setText(cbDid->itemText(found).mid(5));
    editDescription->setEnabled(false);
    btnSave->setEnabled(false);
}

void GmlanDidControls::RememberSelection(int *rememberedEntry) const
{
    if (cbDid->currentIndex() >= 0)
        *rememberedEntry = cbDid->currentIndex();
}

void GmlanDidControls::Save(const QWidget *page) const
{
    const QString entry = editId->text() + QStringLiteral(" : ") + editDescription->text();
    gmlandid::AppendDid(entry);
    cbDid->addItem(entry);
    cbDid->setCurrentIndex(cbDid->count() - 1);
    AddToOtherDidCombos(page, cbDid, entry);
    editDescription->setEnabled(false);
    btnSave->setEnabled(false);
}

void GmlanDidControls::AddToOtherDidCombos(const QWidget *page, const QComboBox *own, const QString &entry)
{
    for (QComboBox *combo : page->window()->findChildren<QComboBox *>(QStringLiteral("comboDid"))) {
        if (combo != own)
            combo->addItem(entry);
    }
}
