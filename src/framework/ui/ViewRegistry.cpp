#include "framework/ui/ViewRegistry.h"

#include <QHash>

namespace {
QHash<QString, ViewFactory> &Factories()
{
    static QHash<QString, ViewFactory> f;
    return f;
}

NamedViewOpener &Opener()
{
    static NamedViewOpener opener;
    return opener;
}

ViewFrameActivator &Activator()
{
    static ViewFrameActivator activator;
    return activator;
}
} // namespace

void RegisterViewFactory(const QString &docName, ViewFactory factory)
{
    Factories().insert(docName, std::move(factory));
}

bool HasViewFactory(const QString &docName)
{
    const auto it = Factories().constFind(docName);
    return it != Factories().constEnd() && *it;
}

QWidget *MakeRegisteredView(const QString &docName, CTavorlinDoc *doc)
{
    const auto it = Factories().constFind(docName);
    return it != Factories().constEnd() && *it ? (*it)(doc) : nullptr;
}

void SetNamedViewOpener(NamedViewOpener opener)
{
    Opener() = std::move(opener);
}

QWidget *OpenNamedView(const QString &docName)
{
    return Opener() ? Opener()(docName) : nullptr;
}

void SetViewFrameActivator(ViewFrameActivator activator)
{
    Activator() = std::move(activator);
}

void ActivateViewFrame(QWidget *frame)
{
    if (frame != nullptr && Activator())
        Activator()(frame);
}
