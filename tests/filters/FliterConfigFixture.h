#pragma once
// The filter configuration dialog's test fixture: twelve channels on a mix of cards, the receive filter table and
// the frame responder standing by to open the dialog in each of its four modes, and small helpers to read the
// bit states.
#include "filters/ui/FliterConfig.h"

#include "app/AppCoreGlobals.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "automation/ui/FrResp.h"
#include "filters/ui/RxFrmFltTable.h"
#include "framework/OzmGlobalsMgr.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace fltcfg_test {

using namespace filters;

// Channel i + 1: its card. Channel 6 is the digital input-output card, channel 12 is not configured.
inline const char *const kCards[12] = {"VX-CAN-SJA1000", "VX-HBCC",       "VX-DLC", "VX-LIN-08",
                                       "VX-LIN-02",      "VX_IO_DIG-PIC", "VX-DCX", "LIN",
                                       "Dual Wire CAN",  "VN-BDLC",       "CAN-FD", "VX-CAN-82527"};

class FliterConfigTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CTavorlinApp &app = TheApp();
        for (int i = 0; i < 12; ++i) {
            app.m_astrCardTypeName[i] = QString::fromLatin1(kCards[i]);
            g_astrChannelNames[i] = QStringLiteral("CH%1").arg(i + 1);
        }
        app.m_nChannelMask = 0x7FF; // channel 12 is not configured
        COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
        store->m_anVpwmHeaderMode[2] = 1; // CH3: one-byte header
        store->m_anDcxHeaderMode[6] = 3;  // CH7: three-byte header
        store->m_anVpwmHeaderMode[9] = 2; // CH10: no protocol
        table = std::make_unique<CRxFrmFltTable>();
        responder = std::make_unique<CFrResp>();
    }
    void TearDown() override
    {
        g_pFilterTableDlg = nullptr;
        g_pFrameResponderDlg = nullptr;
    }

    void FilterMode(bool edit)
    {
        g_pFilterTableDlg = table.get();
        g_bFilterTableOpen = 1;
        table->m_bEditingRow = edit ? 1 : 0;
    }
    // The responder's list with three lines numbered 1 to 3; row is the line handed to the dialog.
    void ResponderMode(bool edit, int row)
    {
        QVector<frresp::Row> rows;
        for (int r = 0; r < 3; ++r) {
            frresp::Row line;
            for (int c = 0; c < frresp::kColumns; ++c)
                line << (c == 0 ? QString::number(r + 1) : QStringLiteral("c%1").arg(c));
            rows << line;
        }
        responder->SetRows(rows);
        g_pFrameResponderDlg = responder.get();
        g_bFrameResponderDlgOpen = 1;
        g_bFrRespEditExisting = edit ? 1 : 0;
        g_strFrRespEditMode = edit ? QStringLiteral("Edit") : QStringLiteral("Add");
        g_nFrRespEditRow = row;
    }
    // Filter add on channel index ch, opened and shown.
    void OpenFilterAdd(CFliterConfig &d, int ch, int rows = 0)
    {
        FilterMode(false);
        d.m_nChannel = ch;
        d.m_nFilterChannel = ch;
        d.m_nRowCount = rows;
        d.m_strChannelName = g_astrChannelNames[ch];
        d.m_strFilterNo = QStringLiteral("1");
        ASSERT_TRUE(d.OnInitDialog());
        d.show();
    }
    void SelectProtocol(CFliterConfig &d, const char *name)
    {
        d.m_cboProtocol->setCurrentIndex(d.m_cboProtocol->findText(QLatin1String(name)));
        d.OnSelchangeProtocol();
    }

    std::unique_ptr<CRxFrmFltTable> table;
    std::unique_ptr<CFrResp> responder;
};

inline QStringList Items(const QComboBox *c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

// Identifier states of bits w-1 down to 0, most significant first.
inline QString IdBits(const CFliterConfig &d, int w)
{
    QString out;
    for (int i = w - 1; i >= 0; --i)
        out += QChar(u'0' + d.m_aIdBitLeds[i]->m_nState);
    return out;
}

inline QString ByteStates(const CFliterConfig &d, int k)
{
    QString out;
    for (int j = 0; j < 8; ++j)
        out += QChar(u'0' + d.m_aDataBitLeds[8 * k + j]->m_nState);
    return out;
}

inline void SetIdBitsMsbFirst(CFliterConfig &d, const char *bits)
{
    const int n = int(strlen(bits));
    IdStates s = d.IdStatesNow();
    for (int i = 0; i < n; ++i)
        s[size_t(n - 1 - i)] = uint8_t(bits[i] - '0');
    d.ApplyIdStates(s);
}

inline void Type(QLineEdit *e, const char *text)
{
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, QString::fromLatin1(text));
}

} // namespace fltcfg_test
