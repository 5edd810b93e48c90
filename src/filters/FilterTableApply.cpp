#include "filters/FilterTableApply.h"

#include "app/AppCoreGlobals.h"
#include "app/TavorlinApp.h"
#include "filters/RxFilterNode.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "platform/CLocaleNumbers.h"
#include "platform/ProgramGlobals.h"

#include <cstdio>
#include <cstring>

namespace filters {

namespace {

// The single-value scratch of column 15: nothing resets it between rows or channels, so a row whose text is not
// a number takes what an earlier row left.
int s_nSingleValueScratch = 0;
void ResetScratch()
{
    s_nSingleValueScratch = 0;
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetScratch);

bool ScanInt(const QString &text, int *value)
{
    const QByteArray bytes = text.toLatin1();
    return std::sscanf(bytes.constData(), "%d", value) == 1;
}

bool ScanFloat(const QString &text, float *value)
{
    const QByteArray bytes = text.toLatin1();
    return std::sscanf(bytes.constData(), "%f", value) == 1;
}

// Copies a text into a fixed field, cut to fit with its terminating zero.
template <size_t N>
void CopyText(char (&field)[N], const QString &text)
{
    const QByteArray bytes = text.toLatin1();
    const size_t n = std::min(size_t(bytes.size()), N - 1);
    std::memcpy(field, bytes.constData(), n);
    field[n] = '\0';
}

} // namespace

void CompileChannelRows(const QStringList (&columns)[kFilterColumns], int channel)
{
    const COzmSFPMgr *sfp = COzmSFPMgr::GetInstance();
    const qsizetype count = columns[0].size();
    for (qsizetype i = 0; i < count; ++i) {
        RxFilterNode *node = g_pRxFilterTail;
        if (node == nullptr)
            return;
        bool complete = true;
        auto text = [&](int col) { return columns[col].value(i); };
        auto copy = [&](int col, QString &field) {
            const QString t = text(col);
            if (t.isEmpty())
                complete = false;
            else
                field = t;
        };
        copy(2, node->m_strType);
        {
            const QString state = text(5);
            if (state.isEmpty() || state == QLatin1String("Inactive"))
                complete = false;
            else
                node->m_strState = state;
        }
        {
            const QString id = text(3);
            if (id.isEmpty()) {
                complete = false;
            } else {
                node->m_strFrameId = id;
                uint32_t v = 0;
                if (platform::ScanHexX(id, &v))
                    node->m_EngVal.FrameId = v;
            }
        }
        copy(4, node->m_strData);
        copy(6, node->m_strSel);
        {
            const QString protocol = text(7);
            if (protocol.isEmpty()) {
                complete = false;
            } else {
                node->m_strProtocol = protocol;
                node->m_EngVal.ProtocolId = uint8_t(sfp->GetProtocolCode(protocol) & 0xFF);
            }
        }
        copy(8, node->m_strFrameData);
        copy(9, node->m_strMsgMsk);
        copy(10, node->m_strDataStr);
        copy(11, node->m_strDataMsk);
        copy(1, node->m_strName);

        int intScratch = 0;
        float floatScratch = 0.0f;
        {
            const QString kind = text(14);
            if (kind.isEmpty())
                complete = false;
            else if (kind == QLatin1String("1"))
                node->m_nKind = 0;
            else if (kind == QLatin1String("2"))
                node->m_nKind = 1;
        }
        EngValCondition &ev = node->m_EngVal;
        auto u8 = [&](int col, uint8_t &field) {
            ScanInt(text(col), &intScratch);
            field = uint8_t(intScratch & 0xFF);
        };
        auto f32 = [&](int col, float &field) {
            ScanFloat(text(col), &floatScratch);
            field = floatScratch;
        };
        u8(33, ev.StartBit);
        u8(34, ev.StartByte);
        u8(31, ev.Length);
        f32(17, ev.Offset);
        f32(19, ev.LowerLimit);
        f32(20, ev.UpperLimit);
        f32(18, ev.Resolution);
        CopyText(ev.Unit, text(35));
        CopyText(ev.AsciiData, text(32));
        u8(27, ev.TriggerOnSingleValueOperator);
        f32(23, ev.TriggerSingleValue);
        f32(21, ev.TriggerOnRangeLowerLimit);
        f32(22, ev.TriggerOnRangeUpperLimit);
        u8(26, ev.DataType);
        u8(25, ev.DataFormat);

        node->m_nChannel = channel - 1;
        ev.ChannelId = uint8_t(channel - 1);
        ScanInt(text(15), &s_nSingleValueScratch);
        ev.ValueType = uint32_t(s_nSingleValueScratch);

        if (complete)
            AppendRxFilterSpare();
    }
}

void ApplyFilterTable(const FilterTableOk &ok, FilterBank &bank, uint32_t block[kFilterChannels],
                      uint32_t pass[kFilterChannels])
{
    CTavorlinApp &app = TheApp();
    // Filtering is switched before the list is rebuilt.
    app.m_bEnableFiltering = ok.enableFiltering;
    if (ok.enableFiltering != 0)
        app.OnFilterOn();
    else
        app.OnFilterOff();
    for (int c = 0; c < kFilterChannels; ++c)
        app.m_abLastBlockFrames[c] = app.m_abLastPassFrames[c] = app.m_abLastShownChannel[c] = 0;

    const int n = ok.shownChannel;
    if (n >= 1 && n <= kFilterChannels) {
        pass[n - 1] = ok.radioPass;
        block[n - 1] = ok.radioBlock;
        for (QStringList &col : bank[n - 1])
            col.clear();
        for (const QStringList &row : ok.shownRows) {
            for (int col = 0; col < kFilterColumns; ++col)
                bank[n - 1][col] << row.value(col);
        }
        app.m_abLastBlockFrames[n - 1] = ok.radioBlock;
        app.m_abLastPassFrames[n - 1] = ok.radioPass;
        app.m_abLastShownChannel[n - 1] = ok.shownNameSelected ? 1 : 0;
    }

    app.m_astrFilterTableImage = BuildFilterTableImage(bank, block, pass, ok.keepChannel1Numbers);
    // The image's renumbering is what the channel switches leave in the column arrays.
    for (int c = 0; c < kFilterChannels; ++c) {
        if (c == 0 && ok.keepChannel1Numbers)
            continue;
        QStringList &numbers = bank[c][0];
        for (qsizetype r = 0; r < numbers.size(); ++r)
            numbers[r] = QString::number(r + 1);
    }
    for (int c = 0; c < kFilterChannels; ++c) {
        app.m_bFilterBlock[c] = block[c];
        app.m_bFilterPass[c] = pass[c];
    }

    uint32_t mask = 0;
    for (int c = 0; c < kFilterChannels; ++c) {
        if (pass[c] != 0)
            mask |= 1u << c;
    }
    g_uRxFilterChannelMask = mask;

    FreeRxFilterList();
    StartRxFilterList();
    for (int c = 1; c <= kFilterChannels; ++c)
        CompileChannelRows(bank[c - 1], c);

    COzmGlobalsMgr::GetInstance()->m_bInFilterTable = 0;
    g_bFilterTableOpen = 0;
    app.m_bConfigSaved = 0;
}

} // namespace filters
