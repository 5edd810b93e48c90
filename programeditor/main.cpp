// TavoComp, the program block editor and compiler: one copy per user, one main window.

#include "platform/ui/DialogKeyGate.h"
#include "ui/SingleInstance.h"
#include "ui/StvMainFrm.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    SingleInstance instance;
    if (!instance.Claim()) {
        // Another copy runs: nothing is shown, and the path asked for is dropped.
        return 0;
    }
    // Its boxes and dialogs take Return, Enter and Escape as Tavorlin's do: only from a key pressed while open.
    platform::InstallDialogKeyGate();
    StvMainFrm window;
    // The program's arguments, joined by single blanks, are the path of the program source file.
    window.Form_Load(QApplication::arguments().mid(1).join(QLatin1Char(' ')));
    instance.SetCloseHandler([&window] { return window.close(); });
    window.show();
    return app.exec();
}
