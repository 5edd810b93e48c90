#pragma once
// The document templates: one per view kind, found by its document name. A template makes a new document, asks
// the view registry for the view class installed for its name and hands both to the MDI host (the main window),
// which puts them into a child frame.
#include "framework/ui/ViewRegistry.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class CTavorlinDoc;
class CDocTemplate;
class QWidget;

// The main window's side of the registry.
class IMdiHost {
public:
    virtual ~IMdiHost() = default;
    // Puts view into a new child frame of the template's kind and shows it; returns the frame (null on failure).
    virtual QWidget *OpenChildFrame(CDocTemplate &tmpl, CTavorlinDoc *doc, QWidget *view) = 0;
    // Brings a child frame to the front of the MDI area.
    virtual void ActivateChildFrame(QWidget *frame) = 0;
};

void SetMdiHost(IMdiHost *host);
IMdiHost *GetMdiHost();

class CDocTemplate {
public:
    CDocTemplate(uint32_t resourceId, const QString &frameClass, const QString &viewClass, const QString &docName,
                 uint32_t viewKind);

    uint32_t ResourceId() const { return m_nResourceId; }
    const QString &FrameClass() const { return m_strFrameClass; }
    const QString &ViewClass() const { return m_strViewClass; }
    const QString &GetDocName() const { return m_strDocName; }
    uint32_t ViewKind() const { return m_nViewKind; }

    // A new document, child frame and view, shown; returns the frame, null when there is no MDI host.
    QWidget *OpenDocumentFile();

private:
    uint32_t m_nResourceId;
    QString m_strFrameClass;
    QString m_strViewClass;
    QString m_strDocName;
    uint32_t m_nViewKind;
};

// The seventeen templates of the program, in creation order (the template table of the start-up).
std::vector<std::unique_ptr<CDocTemplate>> &AllDocTemplates();
// Creates them once (a second call does nothing) and returns them in registration order.
std::vector<CDocTemplate *> CreateDocTemplates();
// The template with a document name; null when none carries it.
CDocTemplate *FindDocTemplate(const QString &docName);
// Gives the view registry its opener (the template of a name opens a document) and its activator (the MDI host
// brings the frame forward); the start-up installs them once.
void InstallDocTemplateOpener();
