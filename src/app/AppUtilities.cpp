// Small routines of the application object that other parts call.
#include "app/AppSettings.h"
#include "app/TavorlinApp.h"
#include "framework/OzmGlobalsMgr.h"
#include "platform/Archive.h"
#include "platform/MessageService.h"
#include "transmit/TftFile.h"
#include "transmit/TftRows.h"

#include <algorithm>

QString CTavorlinAppCore::GetFolderOfPath(const QString &path)
{
    // Windows paths of older files cut at their backslashes, this system's own at its slashes.
    const int cut = int(std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/'))));
    return cut < 0 ? QString() : path.left(cut);
}

bool CTavorlinAppCore::ReadTftRows(const QByteArray &bytes, const QString &path)
{
    // The one reader of the table file: every form the view opens, each row by the list's own rule.
    const tft::FileLoad load = tft::ReadTableFile(bytes);
    tft::StartList();
    if (load.status != tft::LoadStatus::Ok) {
        platform::MessageService::Show(tft::LoadMessage(load, path), platform::MsgOk);
        return false;
    }
    tft::RebuildList(load.rows);
    return true;
}
