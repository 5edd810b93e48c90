#include "monitor/ui/ColorConfigDialog.h"

#include "framework/OzmSFPMgr.h"
#include "framework/ViewMgr.h"
#include "framework/ui/controls/ColorButton.h"
#include "monitor/ui/ColorList.h"
#include "platform/ResString.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr unsigned kTitleId = 62327;
constexpr int kHelpTopic = 58;

struct GroupSpec {
    const char *title;
    int txEntry;
    const char *txLabel;
    int rxEntry;
    const char *rxLabel;
};
// In the dialog's order: Normal and Trigger on top, Wakeup and Remote below.
constexpr GroupSpec kGroups[4] = {
    {QT_TRANSLATE_NOOP("CColorConfigDialog", "Normal Frame"), 0,
     QT_TRANSLATE_NOOP("CColorConfigDialog", "Normal Transmit"), 1,
     QT_TRANSLATE_NOOP("CColorConfigDialog", "Normal Receive")},
    {QT_TRANSLATE_NOOP("CColorConfigDialog", "Trigger Frame"), 4,
     QT_TRANSLATE_NOOP("CColorConfigDialog", "TriggerTransmit"), 5,
     QT_TRANSLATE_NOOP("CColorConfigDialog", "Trigger Receive")},
    {QT_TRANSLATE_NOOP("CColorConfigDialog", "Wakeup Frame"), 2,
     QT_TRANSLATE_NOOP("CColorConfigDialog", "Wakeup Transmit"), 3,
     QT_TRANSLATE_NOOP("CColorConfigDialog", "Wakeup Receive")},
    {QT_TRANSLATE_NOOP("CColorConfigDialog", "Remote Frame"), 6,
     QT_TRANSLATE_NOOP("CColorConfigDialog", "Remote Transmit"), 7,
     QT_TRANSLATE_NOOP("CColorConfigDialog", "Remote Receive")},
};

} // namespace

FrameColours FrameColours::FromViewMgr()
{
    FrameColours c;
    const CViewMgr *views = CViewMgr::GetInstance();
    for (int i = 0; i < 8; ++i)
        c.acr[i] = views->m_aFrameColors[i];
    return c;
}

void FrameColours::Apply() const
{
    CViewMgr *views = CViewMgr::GetInstance();
    for (int i = 0; i < 8; ++i)
        views->m_aFrameColors[i] = acr[i];
    if (views->m_bOfflineViewOpen == 0)
        return;
    for (QWidget *w : QApplication::allWidgets()) {
        if (auto *list = qobject_cast<CColorList *>(w)) {
            list->viewport()->repaint();
        }
    }
}

CColorConfigDialog::CColorConfigDialog(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(platform::ResString(kTitleId));
    auto *outer = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    const FrameColours current = FrameColours::FromViewMgr();
    for (int g = 0; g < 4; ++g) {
        const GroupSpec &spec = kGroups[g];
        auto *box = new QGroupBox(tr(spec.title), this);
        auto *layout = new QGridLayout(box);
        const int entries[2] = {spec.txEntry, spec.rxEntry};
        const char *labels[2] = {spec.txLabel, spec.rxLabel};
        for (int k = 0; k < 2; ++k) {
            layout->addWidget(new QLabel(tr(labels[k]), box), k, 0);
            auto *button = new CColorButton(box);
            button->m_strDefaultText = QStringLiteral("Automatic");
            button->m_strCustomText = QStringLiteral("More Colors...");
            button->SetColor(current.acr[entries[k]]);
            button->setMinimumWidth(60);
            layout->addWidget(button, k, 1);
            m_apButtons[entries[k]] = button;
        }
        grid->addWidget(box, g / 2, g % 2);
    }
    outer->addLayout(grid);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    outer->addWidget(buttons);
}

void CColorConfigDialog::accept()
{
    FrameColours c;
    for (int i = 0; i < 8; ++i)
        c.acr[i] = m_apButtons[i]->GetColor();
    c.Apply();
    QDialog::accept();
}

void CColorConfigDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        COzmSFPMgr::GetInstance()->ShowHelpTopic(QString::asprintf("%d", kHelpTopic));
        return;
    }
    QDialog::keyPressEvent(event);
}
