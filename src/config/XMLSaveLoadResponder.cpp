// The FrameResponder element: the frame responder's configured lines, fourteen cells a line, one Frame element
// per line.
#include "config/XMLSaveLoad.h"
#include "config/XmlValues.h"

#include "app/AppCoreGlobals.h"
#include "app/TavorlinApp.h"
#include "automation/FrRespLine.h"

namespace {

// Converts the flat string list g_astrFrRespImage to and from the FrameResponder element. Ten
// cells of a line travel as plain text; the last four are folded into three attributes on saving
// and unfolded on loading, so the writer and the reader must agree on the cell order. A save
// clears m_bResponderAvailable, and a load whose NoOfFrames is not zero sets it.
QString S(const char *text)
{
    return QString::fromLatin1(text);
}

using U = CXMLUtility;

constexpr int kCells = 14;
const char *const kTextCells[10] = {"FrameNo", "FrameId",   "FrameName",  "Data",        "Protocol",
                                    "Channel", "LinkToTFT", "LineHotKey", "DelayInMSec", "FrameIDInBits"};

} // namespace

void CXMLSaveLoad::WriteFrameResponder()
{
    XmlNode e = m_XmlUtility.AddChildElement(m_pConfigurationNode, S("FrameResponder"));
    TheApp().m_bResponderAvailable = 0;
    const QStringList &cells = g_astrFrRespImage;
    // The division drops an incomplete last line: 30 cells give 2 lines, and cells 28 and 29 are
    // not written.
    const int n = int(cells.size()) / kCells;
    U::SetAttribute(e, S("NoOfFrames"), FormatXmlInt(n));
    if (n == 0)
        return;
    XmlNode frames = m_XmlUtility.AddChildElement(e, S("ConfiguredFrames"));
    for (int i = 0; i < n; ++i) {
        const int b = i * kCells;
        XmlNode f = m_XmlUtility.AddChildElement(frames, S("Frame"));
        for (int k = 0; k < 10; ++k)
            U::SetAttribute(f, S(kTextCells[k]), cells[b + k]);
        const bool bitLevel = cells[b + 12] == QLatin1String("1");
        U::SetAttribute(f, S("SelectionLevel"), bitLevel ? S("Bit") : S("Nibble"));
        U::SetAttribute(f, S("BaseType"), cells[b + 13] == QLatin1String("1") ? S("Hex") : S("Dec"));
        // Only the data of the chosen level is saved: cell 10 for Bit, cell 11 for Nibble.
        U::SetAttribute(f, S("ConfiguredData"), bitLevel ? cells[b + 10] : cells[b + 11]);
    }
}

void CXMLSaveLoad::ReadFrameResponder()
{
    const XmlNode e = U::FindChildElement(m_pConfigurationNode, S("FrameResponder"));
    if (e.empty())
        return;
    QStringList &cells = g_astrFrRespImage;
    cells.clear();
    // The count serves only as a zero test; the loop below takes as many children as
    // ConfiguredFrames has.
    if (ParseXmlValue(U::GetAttribute(e, S("NoOfFrames")), XVT_INT) == 0)
        return;
    TheApp().m_bResponderAvailable = 1;
    for (XmlNode f = U::GetFirstChild(U::FindChildElement(e, S("ConfiguredFrames"))); !f.empty();
         f = U::GetNextSibling(f)) {
        for (const char *name : kTextCells)
            cells << U::GetAttribute(f, S(name));
        const QString data = U::GetAttribute(f, S("ConfiguredData"));
        // The pushes must follow the order of cells 10, 11 and 12; the cell of the other level
        // comes back empty.
        if (U::GetAttribute(f, S("SelectionLevel")) == QLatin1String("Bit"))
            cells << data << QString() << S("1");
        else
            cells << QString() << data << S("0");
        cells << (U::GetAttribute(f, S("BaseType")) == QLatin1String("Hex") ? S("1") : S("0"));
    }
}
