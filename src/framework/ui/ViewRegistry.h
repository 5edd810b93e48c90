#pragma once
// What a view needs of the program's view registry: installing the view class of a document name, asking
// whether one is installed, opening the document of a named template and bringing a view's frame to the front.
// The document templates and the main window that holds their frames stand above every view; they install the
// opener and the activator at start-up. With none installed, opening gives no frame and activating does nothing.
#include <QString>

#include <functional>

class CTavorlinDoc;
class QWidget;

// Makes the view widget of a template (the feature's own view class); null makes the template's plain view.
using ViewFactory = std::function<QWidget *(CTavorlinDoc *doc)>;
// Installs the view factory of a document name (the view's own subsystem calls it).
void RegisterViewFactory(const QString &docName, ViewFactory factory);
// A view of the document name's own class is installed.
bool HasViewFactory(const QString &docName);
// The view of the document name's own class for doc; null when none is installed or the factory made none.
QWidget *MakeRegisteredView(const QString &docName, CTavorlinDoc *doc);

// Opens a new document of the template with the document name; returns its frame, null when there is none.
using NamedViewOpener = std::function<QWidget *(const QString &docName)>;
void SetNamedViewOpener(NamedViewOpener opener);
QWidget *OpenNamedView(const QString &docName);

// Brings a view's frame to the front of the main window (a null frame is left alone).
using ViewFrameActivator = std::function<void(QWidget *frame)>;
void SetViewFrameActivator(ViewFrameActivator activator);
void ActivateViewFrame(QWidget *frame);
