// The channel configuration dialogs as the user sees them: once shown, no control, heading or group covers another
// one (a control left out of its layout lands on top of its neighbours, two put in the same cell share it).
#include "app/TavorlinApp.h"
#include "channels/AdvancedCanRules.h"
#include "channels/ChannelConfigState.h"
#include "channels/ui/AdCanConfig.h"
#include "channels/ui/CanConfig.h"
#include "channels/ui/IOAdvConfig.h"
#include "channels/ui/J1850AdvCfgDcx.h"
#include "framework/OzmGlobalsMgr.h"

#include "TestMain.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// What the user can see of one control, in the coordinates of its dialog.
QString Describe(const QWidget *w)
{
    // A combo box or a line edit matches none of these casts and is described by its class name
    // and an empty text.
    QString text;
    if (const auto *label = qobject_cast<const QLabel *>(w))
        text = label->text();
    else if (const auto *button = qobject_cast<const QAbstractButton *>(w))
        text = button->text();
    else if (const auto *group = qobject_cast<const QGroupBox *>(w))
        text = group->title();
    return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(w->metaObject()->className()), text);
}

// The pairs of visible controls of dialog whose areas meet; a group and what it holds do not count.
QStringList OverlappingControls(QWidget &dialog)
{
    QList<QWidget *> controls;
    // The search is recursive, so controls inside a group box are compared too, not only the
    // dialog's direct children.
    for (QWidget *w : dialog.findChildren<QWidget *>()) {
        const bool control = qobject_cast<QLabel *>(w) || qobject_cast<QLineEdit *>(w) ||
                             qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractButton *>(w) ||
                             qobject_cast<QGroupBox *>(w);
        // A control that was hidden, or that sits in a hidden parent, takes no space the user sees
        // and is left out.
        if (control && w->isVisibleTo(&dialog))
            controls << w;
    }
    // A widget's own position is relative to its parent, and parents differ once groups are
    // involved; mapping to the dialog makes the rectangles comparable.
    auto area = [&dialog](const QWidget *w) { return QRect(w->mapTo(&dialog, QPoint()), w->size()); };
    QStringList out;
    for (int i = 0; i < controls.size(); ++i)
        for (int j = i + 1; j < controls.size(); ++j) {
            QWidget *a = controls[i];
            QWidget *b = controls[j];
            // A group box shares its area with the controls inside it, whichever of the two comes
            // first in the list.
            if (a->isAncestorOf(b) || b->isAncestorOf(a))
                continue;
            // One shared pixel is enough, touching edges are not: two controls 10 wide at x = 0
            // and x = 10 cover 0 to 9 and 10 to 19 and pass.
            if (area(a).intersects(area(b)))
                out << Describe(a) + QStringLiteral(" and ") + Describe(b);
        }
    return out;
}

std::unique_ptr<QDialog> AdvancedCan(uint8_t card, uint32_t kind)
{
    // These globals outlive the call, so a second call has to set the same ones again; otherwise a
    // dialog would be built with the card of the case before it.
    TheApp().m_nDeviceKind = kind;
    ChannelHwConfig &hw = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig;
    hw.abCardType[0] = card;
    CanCardFlags f;
    // ASSERT_TRUE cannot be used in a function that returns a value; a card without flags fails
    // the test but the dialog is still built.
    EXPECT_TRUE(CanCardFlagsOf(card, &f));
    TheApp().m_bCan82527Card = f.bCan82527Card;
    hw.bCanAdvancedOption = f.bTerminationSelectable;
    auto dlg = std::make_unique<CADCANCONFIG>();
    dlg->m_bSingleWire = f.bSingleWire;
    dlg->m_bFixedTransceiver = f.bFixedTransceiver;
    dlg->m_bBitRateEntry = f.bBitRateEntry;
    dlg->m_nChannel = 1;
    return dlg;
}

} // namespace

TEST(ChannelDialogLayoutTest, NoControlCoversAnother)
{
    struct Case {
        const char *what;
        // A factory instead of a finished dialog: the advanced CAN cases write the same globals,
        // so each dialog is built, shown and measured before the next case changes them.
        std::function<std::unique_ptr<QDialog>()> make;
    };
    const Case cases[] = {
        {"hardware and protocol configuration", [] { return std::make_unique<CCANConfig>(g_CanConfigWork); }},
        {"advanced CAN, SJA1000 on the Korvane", [] { return AdvancedCan(0x22, 3); }},
        {"advanced CAN, single-wire 82527 on the Korvane", [] { return AdvancedCan(0x23, 3); }},
        {"advanced CAN on the ZNA adapter", [] { return AdvancedCan(0x22, 1); }},
        {"IO card",
         [] {
             auto dlg = std::make_unique<CIOAdvConfig>();
             dlg->OnInitDialog();
             return std::unique_ptr<QDialog>(std::move(dlg));
         }},
        {"J1850 DCX",
         [] {
             auto dlg = std::make_unique<CJ1850AdvCfgDcx>();
             dlg->m_bIfrEnabled = 1;
             dlg->m_nIfrFilterLen = 3;
             dlg->m_nIfrDataLen = 2;
             dlg->OnInitDialog();
             return std::unique_ptr<QDialog>(std::move(dlg));
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<QDialog> dlg = c.make();
        // The layouts give the controls their final places when the dialog is shown, so the areas
        // can be compared only after this.
        dlg->show();
        EXPECT_EQ(OverlappingControls(*dlg), QStringList());
    }
}
