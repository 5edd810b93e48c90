#include "transmit/TftRows.h"

#include "app/AppSettings.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "framework/OzmGlobalsMgr.h"
#include "transmit/TftFile.h"
#include "transmit/TftFrameNode.h"
#include "platform/MessageService.h"

#include <algorithm>

namespace tft {

namespace {
int ChannelNameCount()
{
    return std::clamp<int>(TheApp().m_nChannelCount, 0, 12);
}
} // namespace

const char *const kHotKeyTexts[30] = {
    "Ctrl F2", "Ctrl F3", "Ctrl F5", "Ctrl F7", "Ctrl F8", "Ctrl F9", "Ctrl F10", "Ctrl F11", "Ctrl F12", "Ctrl A",
    "Ctrl D",  "Ctrl E",  "Ctrl F",  "Ctrl G",  "Ctrl H",  "Ctrl I",  "Ctrl J",   "Ctrl K",   "Ctrl L",   "Ctrl M",
    "Ctrl N",  "Ctrl O",  "Ctrl P",  "Ctrl Q",  "Ctrl R",  "Ctrl S",  "Ctrl U",   "Ctrl W",   "Ctrl Y",   "Ctrl Z"};

QString AllActiveText()
{
    return QStringLiteral("All Active");
}

int ChannelNumberOfName(const QString &name)
{
    const int count = ChannelNameCount();
    for (int n = 0; n < count; ++n)
        if (g_astrChannelNames[n] == name)
            return n + 1;
    return 0;
}

QString ChannelNameOfNumberText(const QString &text)
{
    if (text == QLatin1String("0"))
        return AllActiveText();
    bool ok = false;
    const int n = text.toInt(&ok);
    if (ok && n >= 1 && n <= 12 && text == QString::number(n))
        return g_astrChannelNames[n - 1];
    return QString();
}

RowTexts ToStoredForm(const RowTexts &viewRow)
{
    RowTexts r = viewRow;
    // A row that names no channel (its file gave none it knew) stays so: stored as "0" it would read back as a
    // row of every channel.
    const QString &name = viewRow[kColChannel];
    const int n = ChannelNumberOfName(name);
    r[kColChannel] = n > 0 || name == AllActiveText() ? QString::number(n) : QString();
    return r;
}

RowTexts ToViewForm(const RowTexts &storedRow)
{
    RowTexts r = storedRow;
    r[kColChannel] = ChannelNameOfNumberText(storedRow[kColChannel]);
    return r;
}

QStringList ToImage(const std::vector<RowTexts> &storedRows)
{
    QStringList image;
    image.reserve(qsizetype(storedRows.size()) * kColumnCount);
    for (const RowTexts &r : storedRows)
        for (const QString &t : r)
            image.append(t);
    return image;
}

std::vector<RowTexts> FromImage(const QStringList &image)
{
    std::vector<RowTexts> rows(size_t(image.size() / kColumnCount));
    for (size_t r = 0; r < rows.size(); ++r)
        for (int c = 0; c < kColumnCount; ++c)
            rows[r][size_t(c)] = image[qsizetype(r) * kColumnCount + c];
    return rows;
}

int RowMarkImage(const RowTexts &row)
{
    const bool associate = DecimalPrefix(row[kColAssociate]) != 0;
    const bool remote = (DecimalPrefix(row[kColFlag]) & 0x40) != 0;
    return (associate ? 1 : 0) + (remote ? 2 : 0);
}

void EmptyList()
{
    TransmitState &ts = COzmGlobalsMgr::GetInstance()->m_TransmitState;
    FreeTftFrameList(ts.pTftHead);
    ts.pTftHead = ts.pTftCurrent = ts.pTftScan = ts.pTftCursor = ts.pHotKeyCursor = nullptr;
}

TftFrameNode *StartList()
{
    EmptyList();
    TransmitState &ts = COzmGlobalsMgr::GetInstance()->m_TransmitState;
    auto *spare = new TftFrameNode;
    ts.pTftHead = ts.pTftCurrent = spare;
    return spare;
}

void FillNodeFromViewRow(TftFrameNode *node, const RowTexts &v)
{
    node->nLineNo = DecimalPrefix(v[kColLineNo]);
    node->strFrameId = v[kColFrameId];
    node->strHeaderDetails = v[kColHeaderDetails];
    node->strProtocol = v[kColProtocol];
    node->strAcronym = v[kColAcronym];
    node->strData = v[kColData].trimmed();
    node->nChannel = ChannelNumberOfName(v[kColChannel]);
    node->strHotKey = v[kColHotKey];
    node->strType = v[kColType];
    node->nIntervalMs = DecimalPrefix(v[kColInterval]);
    node->nFlags = DecimalPrefix(v[kColFlag]);
    node->nDataCount = DecimalPrefix(v[kColDataCount]);
    node->nEditedManually = DecimalPrefix(v[kColEditedManually]);
    node->nAssociate = DecimalPrefix(v[kColAssociate]);
}

TftFrameNode *AppendViewRow(TftFrameNode *tail, const RowTexts &viewRow)
{
    FillNodeFromViewRow(tail, viewRow);
    tail->bSchedulerActive = 0;
    tail->nSchedulerId = -1;
    tail->pNext = new TftFrameNode;
    TransmitState &ts = COzmGlobalsMgr::GetInstance()->m_TransmitState;
    ts.pTftCurrent = tail->pNext;
    return tail->pNext;
}

void RebuildList(const std::vector<RowTexts> &viewRows)
{
    TftFrameNode *tail = StartList();
    for (const RowTexts &r : viewRows)
        tail = AppendViewRow(tail, r);
}

int ListRowCount()
{
    int n = 0;
    for (const TftFrameNode *p = COzmGlobalsMgr::GetInstance()->m_TransmitState.pTftHead;
         p != nullptr && p->pNext != nullptr; p = p->pNext)
        ++n;
    return n;
}

TftFrameNode *FindRowByLineNo(int lineNo)
{
    TransmitState &ts = COzmGlobalsMgr::GetInstance()->m_TransmitState;
    for (ts.pTftCursor = ts.pTftHead; ts.pTftCursor != nullptr; ts.pTftCursor = ts.pTftCursor->pNext)
        if (ts.pTftCursor->pNext != nullptr && ts.pTftCursor->nLineNo == lineNo)
            break;
    return ts.pTftCursor;
}

} // namespace tft

bool CTavorlinAppCore::ReadTftRows(const QByteArray &bytes, const QString &path)
{
    // The one reader of the table file: every form the view opens, each row by the list's own rule.
    const tft::FileLoad load = tft::ReadTableFile(bytes);
    tft::StartList();
    if (load.status != tft::LoadStatus::Ok) {
        platform::MessageService::Show(tft::LoadMessage(load, path), platform::MsgOk);
        return false;
    }
    tft::RebuildList(load.rows);
    return true;
}
