#include "config/XMLSaveLoad.h"

#include "framework/OzmGlobalsMgr.h"
#include "mainframe/MainFrameState.h"

#include <QSaveFile>

#include <pugixml.hpp>

#include <sstream>

CXMLSaveLoad::CXMLSaveLoad() : m_pDoc(std::make_unique<pugi::xml_document>()) {}
CXMLSaveLoad::~CXMLSaveLoad() = default;

bool CXMLSaveLoad::CreateDocument()
{
    m_pDoc->reset();
    pugi::xml_node decl = m_pDoc->append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    pugi::xml_node root = m_pDoc->append_child("Tavorlin");
    root.append_attribute("Version") = "5.0";
    for (const char *s : {"Display", "Configuration", "Diagnostics", "Database", "Language"})
        root.append_child(s);
    root.child("Display").append_child("OpenedViews");
    m_bStarted = true;
    return true;
}

void CXMLSaveLoad::WriteAllElements()
{
    if (!m_bStarted)
        return;
    pugi::xml_node lang = m_pDoc->child("Tavorlin").child("Language");
    lang.append_child("UILanguage").text() = COzmGlobalsMgr::GetInstance()->m_nLanguage;
}

void CXMLSaveLoad::WriteOpenedViews()
{
    CTavorlinAppFrame &s = TheAppFrame();
    if (!m_bStarted || s.m_bViewRecorded != 1)
        return;
    pugi::xml_node views = m_pDoc->child("Tavorlin").child("Display").child("OpenedViews");
    pugi::xml_node v = views.append_child("View");
    v.append_attribute("Name") = s.m_strFocusedViewName.toUtf8().constData();
    v.append_attribute("Minimized") = s.m_wpFocusedView.show == platform::ShowState::Minimized ? 1 : 0;
    v.append_attribute("Maximized") = s.m_wpFocusedView.show == platform::ShowState::Maximized ? 1 : 0;
    v.append_child("WindowPlacements").text() = s.m_wpFocusedView.ToText().toUtf8().constData();
    QString widths;
    for (uint32_t c = 0; c < s.m_nColumnCount && c < 15; ++c)
        widths += (c ? QStringLiteral(" ") : QString()) + QString::number(s.m_anColumnWidths[c]);
    v.append_child("ColumnWidths").text() = widths.toUtf8().constData();
}

QString CXMLSaveLoad::DocumentText() const
{
    std::ostringstream out;
    m_pDoc->save(out, "  ");
    return QString::fromStdString(out.str());
}

bool CXMLSaveLoad::SaveDocument(const QString &path)
{
    if (!m_bStarted)
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = DocumentText().toUtf8();
    if (file.write(bytes) != bytes.size())
        return false;
    return file.commit();
}
