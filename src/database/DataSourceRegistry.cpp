#include "database/DataSourceRegistry.h"

#include "database/DatabaseInUse.h"
#include "platform/MessageService.h"
#include "platform/ProgramGlobals.h"

#include <QCoreApplication>

namespace {
void ResetDataSources()
{
    CDataSourceRegistry::Instance().Clear();
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetDataSources);
} // namespace

CDataSourceRegistry &CDataSourceRegistry::Instance()
{
    static CDataSourceRegistry registry;
    return registry;
}

bool CDataSourceRegistry::Register(const QString &name, const QString &filePath)
{
    if (name.isEmpty() || filePath.isEmpty())
        return false;
    m_files.insert(name.toUpper(), filePath);
    return true;
}

void CDataSourceRegistry::Remove(const QString &name)
{
    m_files.remove(name.toUpper());
}

QString CDataSourceRegistry::FilePath(const QString &name) const
{
    return m_files.value(name.toUpper());
}

bool RegisterDataSourceFor(const QString &name, const QString &filePath)
{
    // A database whose journal, WAL or shared-memory name is taken by no regular file is not opened at all.
    if (const QString refusal = DatabaseOpenRefusal(filePath); !refusal.isEmpty()) {
        platform::MessageService::Show(refusal, platform::MsgOk | platform::MsgIconError);
        return false;
    }
    if (CDataSourceRegistry::Instance().Register(name, filePath))
        return true;
    platform::MessageService::Show(
        QCoreApplication::translate("CTavorlinApp", "The data source \"%1\" cannot be set up: no database file named.")
            .arg(name),
        platform::MsgOk | platform::MsgIconError);
    return false;
}
