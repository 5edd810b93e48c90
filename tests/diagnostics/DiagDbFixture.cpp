#include "DiagDbFixture.h"

#include "database/DataSourceRegistry.h"
#include "database/DbMgr.h"
#include "framework/OzmGlobalsMgr.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

namespace diag_test {

void DiagDbTest::SetUp()
{
    DiagTest::SetUp();
    CDbMgr::GetInstance()->Reset();
    CDbMgr::GetInstance()->InitSlotNames(12);
}

void DiagDbTest::TearDown()
{
    for (uint32_t &a : COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated)
        a = 0;
    CDbMgr::GetInstance()->Reset();
    CDataSourceRegistry::Instance().Clear();
    DiagTest::TearDown();
}

QString DiagDbTest::MakeDatabase(int slot, const std::function<void(testing_support::SignalDatabaseBuilder &)> &rows)
{
    const QString path = FilePath(QStringLiteral("ch%1.db").arg(slot + 1));
    {
        testing_support::SignalDatabaseBuilder db(path);
        if (rows)
            rows(db);
    }
    CDbMgr *mgr = CDbMgr::GetInstance();
    CDataSourceRegistry::Instance().Register(mgr->m_apCmdIdGen[slot]->m_strDSN, path);
    mgr->m_astrDbFileNames[slot] = path;
    COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[slot] = 1;
    m_aPaths[slot] = path;
    return path;
}

std::vector<QVariantList> DiagDbTest::Query(int slot, const char *sql) const
{
    SQLite::Database db(m_aPaths[slot].toStdString(), SQLite::OPEN_READONLY);
    SQLite::Statement q(db, sql);
    std::vector<QVariantList> out;
    while (q.executeStep()) {
        QVariantList row;
        for (int c = 0; c < q.getColumnCount(); ++c) {
            const SQLite::Column col = q.getColumn(c);
            if (col.isInteger())
                row << QVariant(qlonglong(col.getInt64()));
            else if (col.isNull())
                row << QVariant();
            else
                row << QVariant(QString::fromStdString(col.getString()));
        }
        out.push_back(row);
    }
    return out;
}

} // namespace diag_test
