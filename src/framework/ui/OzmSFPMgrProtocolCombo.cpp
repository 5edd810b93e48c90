// The one picker that fills a widget: kept apart so the rest of the utility object needs no widgets.
#include "framework/OzmSFPMgr.h"

#include <QComboBox>

void COzmSFPMgr::FillProtocolCombo(const QString &channelName, QComboBox *combo) const
{
    if (combo == nullptr)
        return;
    combo->clear();
    combo->addItems(GetProtocolsForChannel(channelName));
    if (combo->count() > 0)
        combo->setCurrentIndex(0);
}
