/*
 * Checks the path in order and returns at the first failure before the data store is written, so a
 * refused OK leaves the settings as they were. An accepted one stores the path and the switch, and
 * a cleared box may also close the log.
 */
#include "stats/ConfigureStatisticsRules.h"

#include "framework/OzmGlobalsMgr.h"
#include "stats/StatisticsLog.h"
#include "platform/MessageService.h"

#include <QCoreApplication>

namespace {
constexpr unsigned kMsgSelectLogFile = 62189; // "Select Log File."
}

ConfigureLogOutcome ApplyConfigureLog(bool ticked, const QString &editText)
{
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    const QString path = editText.trimmed();
    // Only a ticked box needs a path; with the box cleared an empty one passes.
    if (ticked && path.isEmpty()) {
        platform::MessageService::ShowId(kMsgSelectLogFile);
        return ConfigureLogOutcome::StayWithError;
    }
    if (path.contains(QLatin1Char('*')))
        return ConfigureLogOutcome::StaySilently;
    if (!path.isEmpty()) {
        // "run.old.csv" gives CSV. Without a dot the whole path is compared, so a file named just
        // "txt" passes too.
        const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
        const QString extension = (dot < 0 ? path : path.mid(dot + 1)).trimmed().toUpper();
        if (extension != QLatin1String("TXT") && extension != QLatin1String("CSV")) {
            platform::MessageService::Show(
                QCoreApplication::translate("CConfigureStatistics", "The file selected is not valid."));
            return ConfigureLogOutcome::StayWithError;
        }
        store->m_strStatisticsFile = path;
        if (ticked) {
            store->m_bLoggingStatistics = 1;
        } else {
            store->m_bLoggingStatistics = 0;
            QFile &file = store->m_StatisticsLogFile;
            // A state of 0 skips the close; otherwise an open file or a non-empty log name is
            // enough.
            if ((file.isOpen() || !StatisticsLogName().isEmpty()) && store->m_nStatisticsLogState != 0) {
                file.close();
                store->m_nStatisticsLogState = 0;
            }
        }
    }
    store->m_ConfigModified.bStatisticsLog = 1;
    return ConfigureLogOutcome::Accepted;
}
