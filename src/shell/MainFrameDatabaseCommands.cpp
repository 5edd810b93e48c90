// The database commands of the main menu: Create New Database (three byte orders), Convert Database, Merge
// Database and Virtual Device(s), enabled only while monitoring is stopped.
#include "app/TavorlinApp.h"
#include "app/MonitoringFlags.h"
#include "shell/MainFrame.h"

#include <QAction>
#include <QMenu>

void CMainFrame::ConnectDatabaseCommands()
{
    CTavorlinApp &app = TheApp();
    auto offline = [](CCmdUI *c) { c->Enable(g_bOffline == 1); };
    // The Database menu gives the items their texts; a command not placed in a menu yet still works by its id.
    auto connectCommand = [this](uint32_t id, Handler handler, UpdateHandler update) {
        if (m_actions.contains(id)) {
            m_handlers.insert(id, handler);
            m_updates.insert(id, update);
        } else {
            AddCommand(nullptr, id, "", handler, update);
        }
    };
    connectCommand(
        33016, [&app] { app.OnCreateDbMotorolaForward(); }, [&app](CCmdUI *c) { app.OnUpdateCreateDatabase(c); });
    connectCommand(
        33017, [&app] { app.OnCreateDbIntel(); }, offline);
    connectCommand(
        33018, [&app] { app.OnCreateDbMotorolaBackward(); }, offline);
    connectCommand(
        33132, [&app] { app.OnConvertDatabase(); }, [&app](CCmdUI *c) { app.OnUpdateConvertDatabase(c); });
    connectCommand(
        33092, [&app] { app.OnMergeDatabase(); }, offline);
    connectCommand(
        33112, [&app] { app.OnVirtualDevices(); }, [&app](CCmdUI *c) { app.OnUpdateVirtualDevices(c); });
}
