#include "filters/FilterTableApply.h"

#include "app/AppCoreGlobals.h"
#include "app/TavorlinApp.h"
#include "filters/FilterBankRows.h"
#include "filters/RxFilterNode.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "platform/CLocaleNumbers.h"

#include <cfloat>
#include <cstdint>
#include <cstring>
#include <limits>

namespace filters {

namespace {

// A decimal integer at the start of the text (leading blanks, an optional sign, digits; the number ends at the
// first other character). A text without digits, or one whose number lies outside the int range (a frame row's
// 81 state digits in column 15), is no integer and reads as 0.
int ReadInt(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\t')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
        negative = text.at(i++) == QLatin1Char('-');
    int64_t value = 0;
    bool any = false;
    for (; i < text.size() && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9'); ++i) {
        value = value * 10 + (text.at(i).unicode() - '0');
        if (value > int64_t(INT32_MAX) + 1)
            return 0;
        any = true;
    }
    if (!any)
        return 0;
    if (negative)
        value = -value;
    return value < INT32_MIN || value > INT32_MAX ? 0 : int(value);
}

// A number at the start of the text under the C locale; none reads as 0. A magnitude beyond the float range
// becomes the infinity of its sign rather than an undefined conversion.
float ReadFloat(const QString &text)
{
    const double v = platform::AtoF(text);
    if (v > double(FLT_MAX))
        return std::numeric_limits<float>::infinity();
    if (v < -double(FLT_MAX))
        return -std::numeric_limits<float>::infinity();
    return float(v);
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

        {
            // A kind other than a frame row ("1") or an engineering-value row ("2") is left out like an
            // incomplete row: no reader could tell what such a node tests.
            const QString kind = text(14);
            if (kind == QLatin1String("1"))
                node->m_nKind = 0;
            else if (kind == QLatin1String("2"))
                node->m_nKind = 1;
            else
                complete = false;
        }
        EngValCondition &ev = node->m_EngVal;
        // Every numeric column is read on its own: one that holds no number gives 0, never the value of a column
        // read before it.
        auto u8 = [&](int col, uint8_t &field) { field = uint8_t(ReadInt(text(col)) & 0xFF); };
        auto f32 = [&](int col, float &field) { field = ReadFloat(text(col)); };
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
        ev.ValueType = uint32_t(ReadInt(text(15)));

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
        SetFilterChannelRows(bank[n - 1], ok.shownRows);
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
