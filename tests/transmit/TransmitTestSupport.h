#pragma once
// Shared pieces of the transmit frame table tests: channel names and associated-frame lists as start-up makes
// them, rows in the view's fifteen columns, and byte helpers for the archive form.
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "framework/OzmGlobalsMgr.h"
#include "transmit/AssocFrameList.h"
#include "transmit/TftFrameNode.h"
#include "transmit/TftRows.h"

#include "TestMain.h"

#include <QByteArray>
#include <QString>

#include <initializer_list>
#include <vector>

namespace transmit_test {

// The channel names "CH#A" to "CH#L", each with a CAN card (so that Refresh keeps CAN and J1939 rows where they
// are), and the twelve associated-frame skeletons; freed again by Release().
inline void SetUpChannelsAndAssociations()
{
    for (int c = 0; c < 12; ++c) {
        g_astrChannelNames[c] = QStringLiteral("CH#") + QChar(u'A' + c);
        TheApp().m_astrCardTypeName[c] = QStringLiteral("VX-CAN-SJA1000");
    }
    AssocFrameList::BuildAll();
}

inline void Release()
{
    TransmitState &ts = COzmGlobalsMgr::GetInstance()->m_TransmitState;
    AssocFrameList::FreeAll();
    FreeTftFrameList(ts.pTftHead);
    ts.pTftHead = ts.pTftCurrent = nullptr;
}

// The slot of a protocol in a channel's associated-frame list (channel 1..12), stored or not.
inline AssocFrameNode *AssocEntry(int channel, const QString &protocol)
{
    for (AssocFrameNode *e = AssocFrameList::Header(channel)->m_pFirst; e != nullptr; e = e->m_pNext)
        if (e->m_strProtocol == protocol)
            return e;
    return nullptr;
}

// A row of the view from its columns 1 to 14 (column 0 empty).
inline tft::RowTexts Row(std::initializer_list<const char *> columns1to14)
{
    tft::RowTexts r;
    int c = 1;
    for (const char *t : columns1to14)
        r[size_t(c++)] = QString::fromLatin1(t);
    return r;
}

// An archive text: length byte and Latin-1 characters (texts below 255 characters).
inline QByteArray Text(const char *s)
{
    const QByteArray b(s);
    return char(b.size()) + b;
}

inline QByteArray U32(uint32_t v)
{
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = char((v >> (8 * i)) & 0xFF);
    return b;
}

// The texts of the rows of the program-wide list, one line per row ("line|id|channel|...").
inline std::vector<QString> ListLines()
{
    std::vector<QString> out;
    for (const TftFrameNode *n = COzmGlobalsMgr::GetInstance()->m_TransmitState.pTftHead;
         n != nullptr && n->pNext != nullptr; n = n->pNext)
        out.push_back(QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
                          .arg(n->nLineNo)
                          .arg(n->strFrameId, n->strProtocol, n->strData)
                          .arg(n->nChannel)
                          .arg(n->strHotKey, n->strType)
                          .arg(n->nIntervalMs)
                          .arg(n->nFlags));
    return out;
}

} // namespace transmit_test
