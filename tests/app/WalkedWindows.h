#pragma once
// The windows the translation walks open, one of each dialog and view, and the texts a window shows.
#include "device/ui/TcpIpConfigDialog.h"
#include "shell/AboutDlg.h"
#include "shell/GlobalOptions.h"
#include "automation/ui/FrResp.h"
#include "automation/ui/MultiTrigConfig.h"
#include "automation/ui/PgmBlock.h"
#include "automation/ui/RespTransmit.h"
#include "automation/ui/TrigOnEvent.h"
#include "automation/ui/TrigOnFrm.h"
#include "automation/ui/UcsCommandDialogs.h"
#include "automation/ui/UcsMain.h"
#include "channels/ui/AdCanConfig.h"
#include "channels/ui/CanConfig.h"
#include "channels/ui/IOAdvConfig.h"
#include "channels/ui/J1850AdvCfgDcx.h"
#include "channels/ui/J1850AdvCfgDlc.h"
#include "channels/ui/J1850AdvCfgHbcc.h"
#include "channels/ui/MoAdCanConfig.h"
#include "channels/ui/WarnUserBTR.h"
#include "database/convert/ui/ConvertDatabaseName.h"
#include "database/convert/ui/MergeDbDlg.h"
#include "database/ui/AddEditInt.h"
#include "database/ui/AddParamDlg.h"
#include "database/ui/AssociateDatabase.h"
#include "database/ui/BitMappedEditor.h"
#include "database/ui/EdtParam.h"
#include "database/ui/EmbeddedIdEditor.h"
#include "database/ui/FrameDefinitionDialog.h"
#include "database/ui/MsgData.h"
#include "database/ui/OpenDbDlg.h"
#include "database/ui/PlainTypeEditors.h"
#include "database/ui/ProgressDbDlg.h"
#include "database/ui/SelTxFm.h"
#include "database/ui/ScaledEditors.h"
#include "database/ui/StateEncodedEditors.h"
#include "database/ui/UnitDesc.h"
#include "device/ui/SerialConfigDlg.h"
#include "diagnostics/gmlan/ui/DefinePIDByAddressDlg.h"
#include "diagnostics/gmlan/ui/DeviceCtrlDlg.h"
#include "diagnostics/gmlan/ui/DynDefineMsgDlg.h"
#include "diagnostics/gmlan/ui/GmlanSetupPage.h"
#include "diagnostics/gmlan/ui/InitDiagOprnDlg.h"
#include "diagnostics/gmlan/ui/NoDiagSetup.h"
#include "diagnostics/gmlan/ui/PrgmingModeDlg.h"
#include "diagnostics/gmlan/ui/ReadDataByParameterIdentifierDlg.h"
#include "diagnostics/gmlan/ui/ReadDiagInfoDlg.h"
#include "diagnostics/gmlan/ui/ReadDtByIdDlg.h"
#include "diagnostics/gmlan/ui/ReadDtByPktIdDlg.h"
#include "diagnostics/gmlan/ui/ReadFailRecDtDlg.h"
#include "diagnostics/gmlan/ui/ReadMemByAddrDlg.h"
#include "diagnostics/gmlan/ui/RqstDownLdDlg.h"
#include "diagnostics/gmlan/ui/SecurityAccessDlg.h"
#include "diagnostics/gmlan/ui/TransDtDlg.h"
#include "diagnostics/gmlan/ui/WrtDtByIdDlg.h"
#include "diagnostics/iso/ui/IsoControlPages.h"
#include "diagnostics/iso/ui/IsoDefineIdPage.h"
#include "diagnostics/iso/ui/IsoDtcPages.h"
#include "diagnostics/iso/ui/IsoEventPage.h"
#include "diagnostics/iso/ui/IsoMemoryPages.h"
#include "diagnostics/iso/ui/IsoPeriodicPage.h"
#include "diagnostics/iso/ui/IsoReadPages.h"
#include "diagnostics/iso/ui/IsoSessionPages.h"
#include "diagnostics/iso/ui/IsoSetupPage.h"
#include "diagnostics/iso/ui/IsoTransferPages.h"
#include "diagnostics/iso/ui/IsoWriteDataPage.h"
#include "diagnostics/obd/ui/ISODiagSID1DLG.h"
#include "diagnostics/obd/ui/ISODiagSID2DLG.h"
#include "diagnostics/obd/ui/ISODiagSID6DLG.h"
#include "diagnostics/obd/ui/ISODiagSID8DLG.h"
#include "diagnostics/obd/ui/ISODiagSID9DLG.h"
#include "diagnostics/obd/ui/J1850DiagSID5DLG.h"
#include "diagnostics/ui/AddEditFrmAcrnDiagSetup.h"
#include "diagnostics/ui/DiagSetupDlg.h"
#include "diagnostics/ui/DiagSetupPage.h"
#include "diagnostics/ui/FuncAddrData.h"
#include "diagnostics/ui/ISO29BitAdvancedConfig.h"
#include "diagnostics/ui/LaunchServicesView.h"
#include "diagnostics/ui/RespView.h"
#include "filters/ui/ChnlMapper.h"
#include "filters/ui/FliterConfig.h"
#include "filters/ui/RxFrmFltTable.h"
#include "filters/ui/TrigEnggVal.h"
#include "framework/ui/idcomposers/AdvancedConfigGMLAN.h"
#include "framework/ui/idcomposers/AdvancedConfigJ1850.h"
#include "framework/ui/idcomposers/AdvancedConfigJ1939.h"
#include "lin/ui/LdfErrorLogDlg.h"
#include "lin/ui/LinAdvCfg.h"
#include "lin/ui/LinEmulationConf.h"
#include "lin/ui/LinFrameInfo.h"
#include "lin/ui/LinFrmInfoFormView.h"
#include "lin/ui/LinInfoPanels.h"
#include "lin/ui/LinNormalAdv.h"
#include "monitor/ui/BuffComment.h"
#include "monitor/ui/ColorConfigDialog.h"
#include "monitor/ui/DataViewConfigDlg.h"
#include "monitor/ui/FindFrameDlg.h"
#include "monitor/ui/InPlaceView.h"
#include "monitor/ui/Scrollist.h"
#include "monitor/ui/StatusView.h"
#include "monitor/ui/TavorlinView.h"
#include "monitoring/ui/BuffCnfg.h"
#include "monitoring/ui/Playback.h"
#include "signals/ui/AddInterpretations.h"
#include "signals/ui/AddNewSignal.h"
#include "signals/ui/AddVirtualDevice.h"
#include "signals/ui/ConfigureSignalGraph.h"
#include "signals/ui/DisplayFormat.h"
#include "signals/ui/FrameDetailsDlg.h"
#include "signals/ui/SignalDatabase.h"
#include "signals/ui/SignalDisplayDlg.h"
#include "signals/ui/SignalView.h"
#include "signals/ui/VirtualDevice.h"
#include "signals/ui/VirtualDeviceSignals.h"
#include "stats/ui/ConfigureStatistics.h"
#include "stats/ui/StatisticsGraphView.h"
#include "stats/ui/StatisticsViewForm.h"
#include "stats/ui/GraphBaseClass.h"
#include "stats/ui/GraphFrame.h"
#include "stats/ui/GraphPages.h"
#include "stats/ui/GraphWnd.h"
#include "transmit/ui/ConfigAssociateFrame.h"
#include "app/TavorlinApp.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "app/DeviceAndChannelState.h"
#include "transmit/ui/RawEdit.h"
#include "transmit/TftRows.h"
#include "transmit/ui/TransmitView.h"
#include "transmit/ui/Wait.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTabBar>
#include <QWidget>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace walked_windows {

struct Window {
    const char *name;
    std::function<QWidget *()> make;
};

#define WINDOW(Class) Window{#Class, [] { return static_cast<QWidget *>(new Class); }}

inline KorDiscoveredDevice *NoDevices(const char *, uint32_t, uint32_t *)
{
    return nullptr;
}

// Windows a caller opens with what it holds: the channel set-up's working copy, the transmit table the frame
// pickers and the frame editor belong to.
struct CanConfigWorkHolder {
    CanConfigWork work;
};
struct OwnCanConfig : CanConfigWorkHolder, CCANConfig {
    OwnCanConfig() : CCANConfig(work) {}
};
struct TransmitViewHolder {
    std::unique_ptr<CTransmitView> view = std::make_unique<CTransmitView>();
};
struct OwnSelTxFm : TransmitViewHolder, CSelTxFm {
    OwnSelTxFm() : CSelTxFm(static_cast<ITransmitTableView &>(*view)) {}
};
struct OwnRawEdit : TransmitViewHolder, CRawEdit {
    OwnRawEdit() : CRawEdit(view.get()) {}
};

// A state of the program a window is opened in, put back when the window closes.
struct CardsHolder {
    CardsHolder()
    {
        CTavorlinApp &app = TheApp();
        m_card = app.m_astrCardTypeName[0];
        m_mask = app.m_nChannelMask;
        m_name = g_astrChannelNames[0];
        app.m_astrCardTypeName[0] = QStringLiteral("VX-CAN-SJA1000SW");
        app.m_nChannelMask |= 1u;
        g_astrChannelNames[0] = QStringLiteral("CH#A");
    }
    ~CardsHolder()
    {
        CTavorlinApp &app = TheApp();
        app.m_astrCardTypeName[0] = m_card;
        app.m_nChannelMask = m_mask;
        g_astrChannelNames[0] = m_name;
    }
    CardsHolder(const CardsHolder &) = delete;
    CardsHolder &operator=(const CardsHolder &) = delete;
    QString m_card, m_name;
    uint32_t m_mask = 0;
};

// The frame editor on a wake-up row of a channel whose card offers every frame type.
struct EditingTransmitView : CardsHolder, TransmitViewHolder {
    EditingTransmitView()
    {
        tft::RowTexts row;
        row[tft::kColLineNo] = QStringLiteral("1");
        row[tft::kColFrameId] = QStringLiteral("123");
        row[tft::kColProtocol] = QStringLiteral("CAN - STD");
        row[tft::kColData] = QStringLiteral("01");
        row[tft::kColChannel] = QStringLiteral("CH#A");
        row[tft::kColType] = QStringLiteral("One Shot");
        row[tft::kColInterval] = QStringLiteral("50");
        row[tft::kColFlag] = QStringLiteral("4");
        row[tft::kColDataCount] = QStringLiteral("1");
        row[tft::kColEditedManually] = QStringLiteral("0");
        row[tft::kColAssociate] = QStringLiteral("0");
        view->SetViewRows({row});
        view->RebuildRowList();
        view->List()->selectRow(0);
    }
};
struct OwnRawEditOfARow : EditingTransmitView, CRawEdit {
    OwnRawEditOfARow() : CRawEdit(view.get()) {}
};

// The diagnostic set-up on "CAN - EXT" with the default address entries: its physical list shows the default
// identifier's entry.
struct CanExtDiagSetup : CardsHolder {
    CanExtDiagSetup()
    {
        CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
        m_mode = d->m_nProtocolMode;
        m_protocol = d->m_strDiagProtocol;
        m_channel = d->m_nDiagChannel;
        m_built = d->m_apAddrEntries[0] == nullptr;
        if (m_built)
            d->BuildDefaultAddrIds();
        d->m_nProtocolMode = 1;
        d->m_strDiagProtocol = QStringLiteral("CAN - EXT");
        d->m_nDiagChannel = 1;
    }
    ~CanExtDiagSetup()
    {
        CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
        d->m_nProtocolMode = m_mode;
        d->m_strDiagProtocol = m_protocol;
        d->m_nDiagChannel = m_channel;
        if (m_built)
            d->FreeAddrIdLists();
    }
    CanExtDiagSetup(const CanExtDiagSetup &) = delete;
    CanExtDiagSetup &operator=(const CanExtDiagSetup &) = delete;
    decltype(CDiagGlobalsMgr::GetInstance()->m_nProtocolMode) m_mode{};
    decltype(CDiagGlobalsMgr::GetInstance()->m_nDiagChannel) m_channel{};
    QString m_protocol;
    bool m_built = false;
};
struct OwnCanExtDiagSetupDlg : CanExtDiagSetup, CDiagSetupDlg {
    OwnCanExtDiagSetupDlg() = default;
};

inline FrameDetailsResult SomeFrameDetails(const char *embeddedLabel)
{
    FrameDetailsResult r;
    r.strEmbeddedLabel = QString::fromLatin1(embeddedLabel);
    r.strProtocol = QStringLiteral("CAN");
    r.strFrameType = QStringLiteral("Normal");
    r.strFrameName = QStringLiteral("Engine_Speed");
    r.strFrameId = QStringLiteral("0x100");
    r.strChannel = QStringLiteral("1");
    r.aRows = {{QStringLiteral("RPM"), QStringLiteral("1200")}};
    return r;
}

// The graph's configuration sheet with the pages of a graph, as the graph's context menu opens it; the graph stays
// hidden inside the sheet for the pages' life.
inline QWidget *GraphSheetOfAGraph()
{
    auto *sheet = new CGraphSheet(QCoreApplication::translate("CGraphPanel", "Configure Graph"), nullptr);
    auto *graph = new CGraphWnd(32, sheet);
    graph->hide();
    graph_chain::AddPropertyPages(graph, sheet);
    return sheet;
}

inline const Window kWindows[] = {
    Window{"CCANConfig", [] { return static_cast<QWidget *>(new OwnCanConfig); }},
    Window{"CSelTxFm", [] { return static_cast<QWidget *>(new OwnSelTxFm); }},
    Window{"CRawEdit", [] { return static_cast<QWidget *>(new OwnRawEdit); }},
    Window{"CRawEditOfARow", [] { return static_cast<QWidget *>(new OwnRawEditOfARow); }},
    Window{"CRespTransmit", [] { return static_cast<QWidget *>(new CRespTransmit(static_cast<QWidget *>(nullptr))); }},
    Window{"CFrameDetails", [] { return static_cast<QWidget *>(new CFrameDetails(SomeFrameDetails("Embedded Id"))); }},
    Window{"CFrameDetailsSecondaryId",
           [] { return static_cast<QWidget *>(new CFrameDetails(SomeFrameDetails("Secondary Id"))); }},
    Window{"CGraphFrame", [] { return static_cast<QWidget *>(new CGraphFrame(0)); }},
    Window{"CGraphWnd", [] { return static_cast<QWidget *>(new CGraphWnd(32)); }},
    WINDOW(CGraphPropertyPage),
    Window{"CGraphSheet", [] { return GraphSheetOfAGraph(); }},
    Window{"CHardware", [] { return static_cast<QWidget *>(new CHardware(nullptr, &NoDevices)); }},
    WINDOW(CGlobalOptions),
    WINDOW(CProgressDbDlg),
    WINDOW(CUnmDlg),
    WINDOW(CScaleDlg),
    WINDOW(CinsMsg),
    WINDOW(CAddEditInt),
    WINDOW(CEdtParam),
    WINDOW(CSED),
    WINDOW(CBOOLEAN),
    WINDOW(CAssociateDatabase),
    WINDOW(CSinglePec),
    WINDOW(CASCII),
    WINDOW(CBCD),
    WINDOW(CSEDBit),
    WINDOW(CAddParamDlg),
    WINDOW(CUnitDesc),
    WINDOW(CMsgData),
    WINDOW(CAddEditEId),
    WINDOW(COpenDbDlg),
    WINDOW(CConvertDatabaseName),
    WINDOW(CMergeDbDlg),
    WINDOW(CPlayback),
    WINDOW(CBuffCnfg),
    WINDOW(CStatisticsViewForm),
    WINDOW(CConfigureStatistics),
    WINDOW(CTrigOnEvent),
    WINDOW(CMultiTrigConfig),
    WINDOW(CFrResp),
    WINDOW(CPgmBlock),
    WINDOW(CTrigOnFrm),
    WINDOW(CUcsMain),
    WINDOW(CWarnUserBTR),
    WINDOW(CJ1850AdvCfgDcx),
    WINDOW(CIOAdvConfig),
    WINDOW(CMoAdCANConfig),
    WINDOW(CJ1850AdvCfgHbcc),
    WINDOW(CJ1850AdvCfgDlc),
    WINDOW(CADCANCONFIG),
    WINDOW(AdvancedConfigJ1939),
    WINDOW(AdvancedConfigGMLAN),
    WINDOW(CAdvancedConfigJ1850),
    WINDOW(LDFErrorLog),
    WINDOW(CFrameInfo),
    WINDOW(CChannelInfo),
    WINDOW(CMasterInfo),
    WINDOW(CSlaveInfo),
    WINDOW(CLinEmulationConf),
    WINDOW(ClinNormalAdv),
    WINDOW(CTrigEnggVal),
    WINDOW(CChnlMapper),
    WINDOW(CFliterConfig),
    WINDOW(CRxFrmFltTable),
    WINDOW(CAddInterpretations),
    WINDOW(CConfigureSignalGraph),
    WINDOW(CSignalDatabase),
    WINDOW(CVirtualDevice),
    WINDOW(CSignalDisplayDlg),
    WINDOW(CVirtualDeviceSignals),
    WINDOW(CAddVirtualDevice),
    WINDOW(CSignalView),
    WINDOW(CDisplayFormat),
    WINDOW(CAddNewSignal),
    WINDOW(CColorConfigDialog),
    WINDOW(CFindFrame),
    WINDOW(CStatusView),
    WINDOW(CBuffComment),
    WINDOW(CTavorlinView),
    WINDOW(CInPlaceView),
    WINDOW(CScrollist),
    WINDOW(CDataViewConfigDlg),
    WINDOW(CWait),
    WINDOW(CTransmitView),
    WINDOW(CConfigAssociateFrame),
    WINDOW(CSerialConfigDlg),
    WINDOW(CISODiagSID8DLG),
    WINDOW(CISODiagSID2DLG),
    WINDOW(CISODiagSID6DLG),
    WINDOW(CJ1850DiagSID5DLG),
    WINDOW(CISODiagSID9DLG),
    WINDOW(CISODiagSID1DLG),
    WINDOW(CPrgmingModeDlg),
    WINDOW(CDeviceCtrlDlg),
    WINDOW(CNoDiagSetup),
    WINDOW(CDefinePIDByAddressDlg),
    WINDOW(CReadDataByParameterIdentifierDlg),
    WINDOW(CReadDtByIdDlg),
    WINDOW(CTransDtDlg),
    WINDOW(CReadDtByPktIdDlg),
    WINDOW(CRqstDownLdDlg),
    WINDOW(CWrtDtByIdDlg),
    WINDOW(CReadDiagInfoDlg),
    WINDOW(CReadMemByAddrDlg),
    WINDOW(CDynDefineMsgDlg),
    WINDOW(CInitDiagOprnDlg),
    WINDOW(CSecurityAccessDlg),
    WINDOW(CReadFailRecDtDlg),
    WINDOW(CAddEditFrmAcrnDiagSetup),
    WINDOW(CISO29BitAdvancedConfig),
    WINDOW(CDiagSetupDlg),
    Window{"CDiagSetupDlgCanExt", [] { return static_cast<QWidget *>(new OwnCanExtDiagSetupDlg); }},
    WINDOW(CFuncAddrData),
    WINDOW(CLaunchServicesView),
    WINDOW(CRespView),
    WINDOW(CISODiagSID19DLG),
    WINDOW(CISODiagSID85DLG),
    WINDOW(CISODiagSID23DLG),
    WINDOW(CISODiagSID3DDLG),
    WINDOW(CISODiagSID36DLG),
    WINDOW(CISODiagSID37DLG),
    WINDOW(CISODiagSID2FDLG),
    WINDOW(CISODiagSID86DLG),
    WINDOW(CISODiagSID14DLG),
    WINDOW(CISODiagSID22DLG),
    WINDOW(CISODiagSID24DLG),
    WINDOW(CISODiagSID27DLG),
    WINDOW(CISODiagSID28DLG),
    WINDOW(CISODiagSID31DLG),
    WINDOW(CISODiagSID83DLG),
    WINDOW(CISODiagSID84DLG),
    WINDOW(CISODiagSID87DLG),
    WINDOW(CISODiagSID2CDLG),
    WINDOW(CISODiagSID2EDLG),
    WINDOW(CISODiagSID2ADLG),
    WINDOW(CISODiagSID10DLG),
    WINDOW(CISODiagSID11DLG),
    WINDOW(CISODiagSID3EDLG),
    WINDOW(CISODiagSID34DLG),
    WINDOW(CISODiagSID35DLG),
    WINDOW(CStatistics_Graph),
    WINDOW(CAboutDlg),
    WINDOW(CLinFrmInfoFormView),
    Window{"CLinAdvCfg", [] { return static_cast<QWidget *>(new CLinAdvCfg(0)); }},
    Window{"CUcsCommandDialogOutput", [] { return static_cast<QWidget *>(new CUcsCommandDialog(CUcsCommandDialog::Output)); }},
    Window{"CUcsCommandDialogWait", [] { return static_cast<QWidget *>(new CUcsCommandDialog(CUcsCommandDialog::Wait)); }},
    Window{"CUcsCommandDialogJump", [] { return static_cast<QWidget *>(new CUcsCommandDialog(CUcsCommandDialog::Jump)); }},
    Window{"CUcsCommandDialogEnd", [] { return static_cast<QWidget *>(new CUcsCommandDialog(CUcsCommandDialog::End)); }},
    Window{"CUcsCommandDialogComment",
           [] { return static_cast<QWidget *>(new CUcsCommandDialog(CUcsCommandDialog::Comment)); }},
};

// The texts a window shows: labels, buttons, group boxes, tabs, list headings and window titles.
inline QStringList ShownTexts(QWidget *top)
{
    QStringList out;
    QList<QWidget *> all = top->findChildren<QWidget *>();
    all.prepend(top);
    for (QWidget *w : all) {
        if (w->isWindow() && !w->windowTitle().isEmpty())
            out << w->windowTitle();
        if (auto *l = qobject_cast<QLabel *>(w))
            out << l->text();
        else if (auto *b = qobject_cast<QAbstractButton *>(w))
            out << b->text();
        else if (auto *g = qobject_cast<QGroupBox *>(w))
            out << g->title();
        // The tabs of a tab widget and those of a tab bar on its own.
        if (auto *t = qobject_cast<QTabBar *>(w))
            for (int i = 0; i < t->count(); ++i)
                out << t->tabText(i);
        // A list the window keeps hidden (one that only holds cells for another), a hidden heading and a hidden
        // column show nothing.
        auto *h = qobject_cast<QHeaderView *>(w);
        if (h != nullptr && !h->isHidden() && h->parentWidget() != nullptr && !h->parentWidget()->isHidden()) {
            if (QAbstractItemModel *m = h->model()) {
                const int n = h->orientation() == Qt::Horizontal ? m->columnCount() : 0;
                for (int i = 0; i < n; ++i)
                    if (!h->isSectionHidden(i))
                        out << m->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
            }
        }
    }
    return out;
}

// What ShownTexts lists, then the items of every list box to choose from and every tool tip.
inline QStringList ShownTextsAndItems(QWidget *top)
{
    QStringList out = ShownTexts(top);
    QList<QWidget *> all = top->findChildren<QWidget *>();
    all.prepend(top);
    for (QWidget *w : all) {
        if (auto *c = qobject_cast<QComboBox *>(w))
            for (int i = 0; i < c->count(); ++i)
                out << c->itemText(i);
        if (!w->toolTip().isEmpty())
            out << w->toolTip();
    }
    return out;
}

// The English sources the translation file gives a translation for.
inline QSet<QString> TranslatedSources(const char *tsName)
{
    QSet<QString> out;
    QFile f(QStringLiteral(TAVORLIN_TESTDATA_DIR "/../../src/resources/translations/") + QString::fromLatin1(tsName));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << tsName;
    QXmlStreamReader xml(&f);
    QString source;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            const QString translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            if (!translation.isEmpty() && translation != source)
                out.insert(source);
        }
    }
    return out;
}

// The name of an identifier list's entry, "243 - DefaultID" giving "DefaultID"; empty for any other text.
inline QString NameOfEntry(const QString &text)
{
    static const QRegularExpression entry(QStringLiteral("^[0-9A-Fa-f]+ - (.+)$"));
    const QRegularExpressionMatch m = entry.match(text);
    return m.hasMatch() ? m.captured(1) : QString();
}

} // namespace walked_windows
