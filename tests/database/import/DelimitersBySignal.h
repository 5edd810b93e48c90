#pragma once
// The delimiter rows of a written database's signals, read back as Clone Frame reads a stored frame (through a
// channel slot's record sets): signal name -> its delimiters in row order, an empty list for a signal without
// any, for every signal of the frames named (their own maps and every embedded identifier's).
#include "database/CloneTree.h"
#include "database/DataSourceRegistry.h"
#include "database/DbMgr.h"

#include <QString>
#include <QStringList>

#include <map>
#include <utility>
#include <vector>

namespace import_test {

inline std::map<QString, QStringList> DelimitersBySignal(const QString &path,
                                                         const std::vector<std::pair<QString, int>> &frames)
{
    constexpr int kSlot = 4;
    CDbMgr::GetInstance()->InitSlotNames(12);
    CDataSourceRegistry::Instance().Register(QString::fromLatin1(CDbMgr::kSlotDsnNames[kSlot]), path);
    std::map<QString, QStringList> out;
    const auto take = [&out](const std::vector<frameedit::DbParamNode> &parameters) {
        for (const frameedit::DbParamNode &p : parameters)
            out[p.ParameterName] = p.delimiters;
    };
    for (const auto &[name, protocol] : frames) {
        const std::unique_ptr<frameedit::DbFrameNode> frame = frameedit::LoadCloneSource(kSlot, name, protocol);
        if (!frame) {
            out[QStringLiteral("no frame ") + name] = {};
            continue;
        }
        take(frame->parameters);
        for (const frameedit::DbEmbIdNode &e : frame->embedded)
            take(e.parameters);
    }
    CDataSourceRegistry::Instance().Remove(QString::fromLatin1(CDbMgr::kSlotDsnNames[kSlot]));
    return out;
}

} // namespace import_test
