#pragma once
// The merge engine tests' fixture: a folder of the test's own for its sources, and the names of a protocol list.
#include "database/import/ImportModel.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace merge_test {

class MergeEngineTest : public ::testing::Test {
protected:
    QString Path(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    static QStringList Names(const std::vector<ImportFrameNode> &frames)
    {
        QStringList n;
        for (const ImportFrameNode &f : frames)
            n << f.strMsgName;
        return n;
    }
    QTemporaryDir m_dir;
};

} // namespace merge_test
