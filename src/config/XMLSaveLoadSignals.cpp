// The SignalMonitor element in its two forms (closed: the rows kept while the monitor view is closed; opened: the
// rows of the open view, turned in after its View entry), with the per-channel database signals and the signals
// added by hand behind the rows.
#include "config/SignalMonitorReopen.h"
#include "config/XMLSaveLoad.h"
#include "config/XmlElementKeys.h"
#include "config/XmlValues.h"

#include "app/TavorlinApp.h"
#include "framework/OzmGlobalsMgr.h"
#include "mainframe/MainFrameState.h"
#include "signals/SignalStore.h"
#include "stats/GraphConfigRecords.h"

#include <algorithm>

namespace {

// Saves and loads the signal monitor's rows together with two sets of twelve linked lists, one
// list of each kind per channel: database signals and signals added by hand. Both forms share one
// SignalMonitor element. The closed form is written first and the opened form adds its children to
// the same element, so the opened reader takes the last child of a name where the closed reader
// takes the first. Loading a database record also rewrites older signal names, which reaches only
// the graph settings and reopen rows already in memory at that moment.
QString S(const char *text)
{
    return QString::fromLatin1(text);
}

using U = CXMLUtility;

// The same limit bounds the rows of the view and, separately, the records loaded into each
// channel's list.
constexpr int kMaxRows = int(CTavorlinAppSignals::kMaxSignalRows);

// Gives a signed number. Callers that fill unsigned fields cast it back, which keeps the bits: -1
// is held as 4294967295, and the cast to int32_t in the writers turns it into -1 again.
int32_t Int(XmlNode e, const char *name)
{
    return int32_t(ParseXmlValue(U::GetAttribute(e, S(name)), XVT_INT));
}

QString Text(XmlNode e, const char *name)
{
    return U::GetAttribute(e, S(name));
}

// The channel index of a Channel element, or -1 when it names none of the twelve lists.
int ChannelIndex(XmlNode channel)
{
    int index = 0;
    // Both list readers use the result directly as an array subscript, so any outcome other than
    // Slot has to become the -1 they skip.
    return ReadElementKey(channel, "index", 12, &index) == KeyRead::Slot ? index : -1;
}

// Eight cells a row (Signal, Channel, Protocol, Data, Living Sign, DF, Valid, Manual Added); the run-time cells
// are not written.
// The first child element of that name, or with last set the last one.
XmlNode ChildNamed(XmlNode parent, const char *name, bool last)
{
    if (!last)
        return U::FindChildElement(parent, S(name));
    // A document can hold both forms in one element, the closed one first, so the opened form
    // needs the last match. Without a match the node stays empty and the callers' loops do
    // nothing.
    XmlNode found;
    for (XmlNode c = U::GetFirstChild(parent); !c.empty(); c = U::GetNextSibling(c))
        if (QString::fromUtf8(c.name()) == QLatin1String(name))
            found = c;
    return found;
}

void WriteConfiguredSignals(CXMLUtility &xml, XmlNode monitor, const QStringList &cells)
{
    XmlNode list = xml.AddChildElement(monitor, S("ConfiguredSignals"));
    // An incomplete group at the end is dropped. Cells 3 and 4 of a row are the ones left out: for
    // row 2 the cells written are 16, 17, 18, 21, 22 and 23.
    const int rows = int(cells.size()) / 8;
    for (int r = 0; r < rows; ++r) {
        XmlNode s = xml.AddChildElement(list, S("Signal"));
        U::SetAttribute(s, S("SignalName"), cells[8 * r]);
        U::SetAttribute(s, S("ChannelNo"), cells[8 * r + 1]);
        U::SetAttribute(s, S("Protocol"), cells[8 * r + 2]);
        U::SetAttribute(s, S("DispFormat"), cells[8 * r + 5]);
        U::SetAttribute(s, S("Valid"), cells[8 * r + 6]);
        U::SetAttribute(s, S("Manual"), cells[8 * r + 7]);
    }
}

// Renames the graph signals and the first reopen row of the record's channel that still use the older name,
// frame acronym "_" signal acronym.
void RenameOlderNames(const DbSignalRecord &r, int c)
{
    // The index c counts channels from 0 while the stored channel numbers count from 1, hence c +
    // 1 in the comparisons. With frame acronym Eng and signal acronym Spd, Eng_Spd becomes Spd_Eng
    // in a graph slot but Spd<>Eng in a reopen row.
    const QString older = r.strFrameAcronym + QLatin1Char('_') + r.strSignalAcronym;
    for (SignalGraphSignals &g : TheApp().m_aSignalGraphConfig) {
        // The cap keeps a count larger than the slot array from reading past its end.
        const int n = std::min<int32_t>(g.nSignalCount, kSignalGraphSlots);
        for (int s = 0; s < n; ++s)
            if (g.aSlots[s].strSignalName == older && g.aSlots[s].nChannelNo == c + 1)
                g.aSlots[s].strSignalName = r.strSignalAcronym + QLatin1Char('_') + r.strFrameAcronym;
    }
    // After the first hit the key holds the new name, so later rows with the older name no longer
    // match and stay as they are.
    QString key = older;
    QStringList &cells = g_astrReopenSignalRows;
    // The search moves cell by cell, not row by row. It relies on ChannelNo standing directly
    // behind SignalName in the five-cell reopen rows, and the bound keeps cell p + 1 inside the
    // list.
    for (int p = 0; p + 1 < int(cells.size()); ++p) {
        if (cells[p] != key || ParseXmlValue(cells[p + 1], XVT_INT) != uint32_t(c + 1))
            continue;
        key = r.strSignalAcronym + QStringLiteral("<>") + r.strFrameAcronym;
        cells[p] = key;
    }
}

} // namespace

// Makes the renaming of the unnamed namespace available as a class member; c is the channel index
// from 0, not the channel number.
void CXMLSaveLoad::RenameOlderSignalNames(const DbSignalRecord &record, int c)
{
    RenameOlderNames(record, c);
}

// ---- SignalMonitor

void CXMLSaveLoad::WriteSignalMonitor()
{
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    CTavorlinApp &app = TheApp();
    XmlNode e = m_XmlUtility.AddChildElement(m_pDisplayNode, S("SignalMonitor"));
    U::SetAttribute(e, S("EnableSignalLogging"), FormatXmlBool(store->m_SignalLog.bEnable));
    U::SetAttribute(e, S("SignalLogFileName"), store->m_SignalLog.strFileName);
    // The monitor was closed with signals configured: they are kept in the file until a configuration is loaded.
    if (app.m_bSignalColumnsSaved != 0)
        for (int c = 0; c < 12; ++c)
            if (g_apDbSignalHead[c] != nullptr || app.m_apManualSignalHead[c] != nullptr) {
                // One channel with a list of either kind is enough. This save only raises the
                // flag: a flag that was already set stays set even when no list is found.
                g_bSignalsConfiguredWithSigMonClosed = 1;
                break;
            }
    U::SetAttribute(e, S("SignalsConfiguredWithSigMonClosed"), FormatXmlBool(g_bSignalsConfiguredWithSigMonClosed));
    // With the flag clear the element ends with its attributes alone, but it still has to exist,
    // because WriteSignalMonitorOpened looks it up.
    if (g_bSignalsConfiguredWithSigMonClosed == 0)
        return;
    WriteConfiguredSignals(m_XmlUtility, e, app.m_astrSignalViewTexts);
    WriteDatabaseSignals(e);
    WriteNonDatabaseSignals(e);
}

// Must run after WriteSignalMonitor, which creates the element; without it nothing is written.
// Only the rows come from another place than in the closed form, namely the frame object; the
// database and manual records come from the same lists.
void CXMLSaveLoad::WriteSignalMonitorOpened()
{
    XmlNode e = U::FindChildElement(m_pDisplayNode, S("SignalMonitor"));
    if (e.empty())
        return;
    // The indentation before the closed form's first child goes, so the opened form follows it directly.
    if (!e.first_child().empty())
        e.remove_child(e.first_child());
    // A 0 in the file makes ReadSignalMonitor stop after the attributes and leaves the rows to
    // ReadSignalMonitorOpened. The global flag itself is not changed here.
    U::SetAttribute(e, S("SignalsConfiguredWithSigMonClosed"), FormatXmlBool(0));
    // The rows of the open view as its frame recorded them for this save.
    WriteConfiguredSignals(m_XmlUtility, e, TheAppFrame().m_astrSignalRows);
    WriteDatabaseSignals(e);
    WriteNonDatabaseSignals(e);
}

void CXMLSaveLoad::ReadSignalMonitor()
{
    const XmlNode e = U::FindChildElement(m_pDisplayNode, S("SignalMonitor"));
    if (e.empty())
        return;
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    CTavorlinApp &app = TheApp();
    store->m_SignalLog.bEnable = ParseXmlValue(Text(e, "EnableSignalLogging"), XVT_BOOL);
    store->m_SignalLog.strFileName = Text(e, "SignalLogFileName");
    g_bSignalsConfiguredWithSigMonClosed = ParseXmlValue(Text(e, "SignalsConfiguredWithSigMonClosed"), XVT_BOOL);
    // Cleared before the flag is tested, so loading a document without closed signals leaves no
    // rows of the previous configuration. The per-channel signal lists are not emptied at this
    // point.
    app.m_astrSignalViewTexts.clear();
    if (g_bSignalsConfiguredWithSigMonClosed == 0)
        return;
    const XmlNode list = U::FindChildElement(e, S("ConfiguredSignals"));
    int r = 0;
    // The monitor shows at most 50 rows: further Signal elements are not read.
    for (XmlNode s = U::GetFirstChild(list); !s.empty() && r < kMaxRows; s = U::GetNextSibling(s), ++r) {
        // Restores the eight-cell layout that WriteConfiguredSignals indexes. The two empty
        // strings hold the places of Data and Living Sign; without them DispFormat, Valid and
        // Manual would land two cells too early.
        app.m_astrSignalViewTexts << Text(s, "SignalName") << Text(s, "ChannelNo") << Text(s, "Protocol") << QString()
                                  << QString() << Text(s, "DispFormat") << Text(s, "Valid") << Text(s, "Manual");
        // Valid is kept twice, as text in the row and as a number here. The row limit in the loop
        // condition also bounds this subscript.
        app.m_anSignalValid[r] = Int(s, "Valid");
    }
    ReadDatabaseSignals(e);
    ReadNonDatabaseSignals(e);
}

// Prepares the rows for reopening the monitor view, then reloads the signal lists. The rows have
// to be read before the database records, because loading those records renames older names in
// g_astrReopenSignalRows.
void CXMLSaveLoad::ReadSignalMonitorOpened()
{
    const XmlNode e = U::FindChildElement(m_pDisplayNode, S("SignalMonitor"));
    // The rows and their count are reset before the element is tested, so a document without
    // SignalMonitor leaves no reopen rows, while the signal lists then stay untouched.
    g_astrReopenSignalRows.clear();
    g_nReopenSignalCount = 0;
    const XmlNode list = ChildNamed(e, "ConfiguredSignals", true);
    for (XmlNode s = U::GetFirstChild(list); !s.empty() && g_nReopenSignalCount < kMaxRows; s = U::GetNextSibling(s)) {
        // Five cells a row here, not eight: Valid is not kept, and DispFormat and Manual are cells
        // 3 and 4.
        g_astrReopenSignalRows << Text(s, "SignalName") << Text(s, "ChannelNo") << Text(s, "Protocol")
                               << Text(s, "DispFormat") << Text(s, "Manual");
        ++g_nReopenSignalCount;
    }
    if (e.empty())
        return;
    // A file with both forms would otherwise carry every record twice: the open view's records start afresh.
    ResetDbSignalListsToSpares();
    TheApp().FreeManualSignalLists();
    // The last list of each name is taken, to match the last ConfiguredSignals read above.
    ReadDatabaseSignals(e, true);
    ReadNonDatabaseSignals(e, true);
}

// ---- DatabaseSignals

void CXMLSaveLoad::WriteDatabaseSignals(XmlNode parent)
{
    XmlNode list = m_XmlUtility.AddChildElement(parent, S("DatabaseSignals"));
    // A Channel is written for each of the twelve lists, even one without records: an empty
    // Channel makes ReadDatabaseSignals delete that channel's list, whereas a missing one would
    // leave it as it was.
    for (int c = 0; c < 12; ++c) {
        XmlNode channel = m_XmlUtility.AddChildElement(list, S("Channel"));
        U::SetAttribute(channel, S("index"), FormatXmlInt(c));
        // The loop stops at the node whose pNext is null, so the last node of a database list is
        // not written: three nodes give two Signal elements, and a single node gives none.
        for (const DbSignalRecord *r = g_apDbSignalHead[c]; r != nullptr && r->pNext != nullptr; r = r->pNext) {
            XmlNode s = m_XmlUtility.AddChildElement(channel, S("Signal"));
            U::SetAttribute(s, S("RowNo"), FormatXmlInt(r->nRowNo));
            U::SetAttribute(s, S("SignalName"), r->strSignalName);
            U::SetAttribute(s, S("SignalAcronym"), r->strSignalAcronym);
            U::SetAttribute(s, S("FrameSignalAcronym"), r->strFrameSignalAcronym);
            U::SetAttribute(s, S("ParamId"), FormatXmlInt(int32_t(r->nParamId)));
            U::SetAttribute(s, S("FrameId"), FormatXmlInt(int32_t(r->nFrameId)));
            U::SetAttribute(s, S("FrameName"), r->strFrameName);
            U::SetAttribute(s, S("FrameAcronym"), r->strFrameAcronym);
            U::SetAttribute(s, S("ChannelNo"), FormatXmlInt(int32_t(r->nChannelNo)));
            U::SetAttribute(s, S("Protocol"), FormatXmlInt(int32_t(r->nProtocol)));
            U::SetAttribute(s, S("EmbeddedIdPresent"), FormatXmlBool(r->bEmbeddedIdPresent));
            U::SetAttribute(s, S("EmbeddedId"), FormatXmlInt(int32_t(r->nEmbeddedId)));
            U::SetAttribute(s, S("DataTypeId"), FormatXmlInt(int32_t(r->nDataTypeId)));
            U::SetAttribute(s, S("FractDisplay"), r->strFractDisplay);
            U::SetAttribute(s, S("DispFormat"), r->strDispFormat);
        }
    }
}

// Works on one channel at a time: an empty Channel removes the list, a filled one appends to what
// the list holds, and a channel the document does not mention is left alone. A caller that wants a
// fresh start must reset the lists first, as ReadSignalMonitorOpened does.
void CXMLSaveLoad::ReadDatabaseSignals(XmlNode parent, bool lastOfName)
{
    const XmlNode list = ChildNamed(parent, "DatabaseSignals", lastOfName);
    for (XmlNode channel = U::GetFirstChild(list); !channel.empty(); channel = U::GetNextSibling(channel)) {
        // A Channel that names none of the twelve lists is not read.
        const int c = ChannelIndex(channel);
        if (c < 0)
            continue;
        if (U::GetFirstChild(channel).empty()) {
            // An empty Channel: the channel has no list.
            DbSignalRecord *r = g_apDbSignalHead[c];
            while (r != nullptr) {
                // The link is fetched before the delete, as the record may not be read afterwards.
                DbSignalRecord *next = r->pNext;
                delete r;
                r = next;
            }
            // Cursor and spare may point into the list just deleted, so they are cleared together
            // with the head; otherwise they would dangle.
            g_apDbSignalHead[c] = g_apDbSignalCursor[c] = g_apDbSignalSpare[c] = nullptr;
            continue;
        }
        // The count is asked again before each element, so records the channel already held use up
        // part of the limit.
        for (XmlNode s = U::GetFirstChild(channel); !s.empty() && DbSignalCount(c) < kMaxRows;
             s = U::GetNextSibling(s)) {
            DbSignalRecord r;
            r.nRowNo = Int(s, "RowNo");
            r.strSignalName = Text(s, "SignalName");
            r.strSignalAcronym = Text(s, "SignalAcronym");
            r.nParamId = uint32_t(Int(s, "ParamId"));
            r.nFrameId = ParseXmlValue(Text(s, "FrameId"), XVT_ULONG);
            r.strFrameName = Text(s, "FrameName");
            r.strFrameAcronym = Text(s, "FrameAcronym");
            r.nChannelNo = uint32_t(Int(s, "ChannelNo"));
            r.nProtocol = uint32_t(Int(s, "Protocol"));
            r.bEmbeddedIdPresent = ParseXmlValue(Text(s, "EmbeddedIdPresent"), XVT_BOOL);
            r.nEmbeddedId = uint32_t(Int(s, "EmbeddedId"));
            r.nDataTypeId = uint32_t(Int(s, "DataTypeId"));
            r.strFractDisplay = Text(s, "FractDisplay");
            r.strDispFormat = Text(s, "DispFormat");
            // Needs both acronyms, so it comes after they are read. The channel is taken from the
            // Channel element's index, not from the ChannelNo attribute of the signal.
            RenameOlderNames(r, c);
            // The key of the record is always made from its acronyms, whatever the file says.
            r.strFrameSignalAcronym = r.strSignalAcronym + QStringLiteral("<>") + r.strFrameAcronym;
            AppendDbSignal(c, r);
        }
    }
}

// ---- NonDatabaseSignals

void CXMLSaveLoad::WriteNonDatabaseSignals(XmlNode parent)
{
    XmlNode list = m_XmlUtility.AddChildElement(parent, S("NonDatabaseSignals"));
    const CTavorlinApp &app = TheApp();
    for (int c = 0; c < 12; ++c) {
        XmlNode channel = m_XmlUtility.AddChildElement(list, S("Channel"));
        U::SetAttribute(channel, S("index"), FormatXmlInt(c));
        // Here every node is written, the last one included, unlike in the database lists.
        for (const ManualSignalRecord *r = app.m_apManualSignalHead[c]; r != nullptr; r = r->pNext) {
            XmlNode s = m_XmlUtility.AddChildElement(channel, S("Signal"));
            U::SetAttribute(s, S("RowNo"), FormatXmlInt(r->nRowNo));
            U::SetAttribute(s, S("SignalAcronym"), r->strSignalAcronym);
            U::SetAttribute(s, S("FrameId"), FormatXmlInt(int32_t(r->nFrameId)));
            U::SetAttribute(s, S("FrameAcronym"), r->strFrameAcronym);
            // The record lives in its channel's list: that channel is its number.
            U::SetAttribute(s, S("ChannelNo"), FormatXmlInt(c + 1));
            U::SetAttribute(s, S("Protocol"), FormatXmlInt(int32_t(r->nProtocol)));
            U::SetAttribute(s, S("EmbeddedId"), FormatXmlInt(int32_t(r->nEmbeddedId)));
            U::SetAttribute(s, S("DatabaseDataFormat"), FormatXmlInt(int32_t(r->nByteOrder)));
            U::SetAttribute(s, S("StartByte"), FormatXmlInt(int32_t(r->nStartByte)));
            U::SetAttribute(s, S("StartBit"), FormatXmlInt(int32_t(r->nStartBit)));
            U::SetAttribute(s, S("LengthInBits"), FormatXmlInt(int32_t(r->nLength)));
            U::SetAttribute(s, S("Resolution"), FormatXmlFloat(r->fResolution));
            U::SetAttribute(s, S("UpperLimit"), FormatXmlFloat(r->fUpperLimit));
            U::SetAttribute(s, S("LowerLimit"), FormatXmlFloat(r->fLowerLimit));
            U::SetAttribute(s, S("Offset"), FormatXmlFloat(r->fOffset));
            U::SetAttribute(s, S("DataTypeId"), FormatXmlInt(int32_t(r->nDataType)));
            U::SetAttribute(s, S("FractDisplay"), r->strFractDisplay);
            U::SetAttribute(s, S("DataFormat"), FormatXmlInt(int32_t(r->nDataFormat)));
            U::SetAttribute(s, S("UnitDesc"), r->strUnit);
            // The continue goes on to the next record, so an attribute or child meant for every
            // signal has to be written before this test.
            if (r->aInterpretations.empty())
                continue;
            XmlNode values = m_XmlUtility.AddChildElement(s, S("SignalInterpretations"));
            for (const auto &[value, text] : r->aInterpretations) {
                XmlNode v = m_XmlUtility.AddChildElement(values, S("Interpretation"));
                U::SetAttribute(v, S("Value"), FormatXmlInt(int32_t(value)));
                U::SetAttribute(v, S("Description"), text);
            }
        }
    }
}

// Appends to the manual lists and never empties them; an empty Channel changes nothing here,
// unlike for database signals. The ChannelNo attribute is not read, since the list a record joins
// already fixes its channel.
void CXMLSaveLoad::ReadNonDatabaseSignals(XmlNode parent, bool lastOfName)
{
    const XmlNode list = ChildNamed(parent, "NonDatabaseSignals", lastOfName);
    CTavorlinApp &app = TheApp();
    for (XmlNode channel = U::GetFirstChild(list); !channel.empty(); channel = U::GetNextSibling(channel)) {
        const int c = ChannelIndex(channel);
        if (c < 0)
            continue;
        // Records already in the list count towards the limit: with 48 held and a limit of 50, two
        // more Signal elements are read and the rest are passed over.
        int held = 0;
        for (const ManualSignalRecord *r = app.m_apManualSignalHead[c]; r != nullptr; r = r->pNext)
            ++held;
        for (XmlNode s = U::GetFirstChild(channel); !s.empty() && held < kMaxRows; s = U::GetNextSibling(s), ++held) {
            // The list owns the record from the append below onwards. Its pNext is not set here,
            // so the walks over the list rely on the type starting it as null.
            auto *r = new ManualSignalRecord;
            r->nRowNo = Int(s, "RowNo");
            r->strSignalAcronym = Text(s, "SignalAcronym");
            r->nFrameId = ParseXmlValue(Text(s, "FrameId"), XVT_LONG);
            r->strFrameAcronym = Text(s, "FrameAcronym");
            r->nProtocol = uint32_t(Int(s, "Protocol"));
            r->nEmbeddedId = uint32_t(Int(s, "EmbeddedId"));
            r->nByteOrder = uint32_t(Int(s, "DatabaseDataFormat"));
            r->nStartByte = uint32_t(Int(s, "StartByte"));
            r->nStartBit = uint32_t(Int(s, "StartBit"));
            r->nLength = uint32_t(Int(s, "LengthInBits"));
            r->fResolution = ParseXmlFloat(Text(s, "Resolution"));
            r->fUpperLimit = ParseXmlFloat(Text(s, "UpperLimit"));
            r->fLowerLimit = ParseXmlFloat(Text(s, "LowerLimit"));
            r->fOffset = ParseXmlFloat(Text(s, "Offset"));
            r->nDataType = uint32_t(Int(s, "DataTypeId"));
            r->strFractDisplay = Text(s, "FractDisplay");
            r->nDataFormat = uint32_t(Int(s, "DataFormat"));
            r->strUnit = Text(s, "UnitDesc");
            const XmlNode values = U::FindChildElement(s, S("SignalInterpretations"));
            // Pairs are added in document order, with no check for a value that occurs twice.
            for (XmlNode v = U::GetFirstChild(values); !v.empty(); v = U::GetNextSibling(v))
                r->aInterpretations.emplace_back(int32_t(Int(v, "Value")), Text(v, "Description"));
            // Appended behind the cursor, the channel's last record.
            if (app.m_apManualSignalHead[c] == nullptr) {
                app.m_apManualSignalHead[c] = r;
            } else {
                // The cursor is only a starting point. If it is null the walk starts at the head,
                // and in both cases it runs on to the true end: with records A, B and C and the
                // cursor on A, the new record still goes behind C, so nothing is cut off.
                ManualSignalRecord *last = app.m_apManualSignalCursor[c];
                if (last == nullptr)
                    last = app.m_apManualSignalHead[c];
                while (last->pNext != nullptr)
                    last = last->pNext;
                last->pNext = r;
            }
            // Moving the cursor to the new record lets the next append start at the end instead of
            // walking the list again.
            app.m_apManualSignalCursor[c] = r;
        }
    }
}
