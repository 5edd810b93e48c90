#pragma once
// A channel signal database for the identifier dialogs: made with the signal database builder in the settings
// folder, associated with a channel's slot, read back with plain queries.
#include "DiagTestSupport.h"

#include "SignalDatabaseBuilder.h"

#include <QVariantList>

#include <functional>
#include <memory>
#include <vector>

namespace diag_test {

class DiagDbTest : public DiagTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Makes the database of the slot (the builder adds the rows) and associates it with the channel.
    QString MakeDatabase(int slot, const std::function<void(testing_support::SignalDatabaseBuilder &)> &rows = {});
    // The rows of a query, each as its column values.
    std::vector<QVariantList> Query(int slot, const char *sql) const;

    QString m_aPaths[12];
};

} // namespace diag_test
