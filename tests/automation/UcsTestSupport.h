#pragma once
// A transmit frame table for the scheduler tests: rows numbered 1.. with acronym, identifier and protocol.
#include "framework/OzmGlobalsMgr.h"
#include "transmit/TftFrameNode.h"

#include <QString>

#include <ostream>
#include <vector>

struct TableRowSpec {
    const char *acronym;
    const char *id;
    const char *protocol = "CAN - STD";
    int channel = 1;
    int associate = 0;
};

inline void MakeTable(const std::vector<TableRowSpec> &rows)
{
    TransmitState &tx = COzmGlobalsMgr::GetInstance()->m_TransmitState;
    FreeTftFrameList(tx.pTftHead);
    TftFrameNode *head = nullptr, *tail = nullptr;
    int line = 0;
    for (const TableRowSpec &r : rows) {
        auto *n = new TftFrameNode;
        n->nLineNo = ++line;
        n->strAcronym = QString::fromLatin1(r.acronym);
        n->strFrameId = QString::fromLatin1(r.id);
        n->strProtocol = QString::fromLatin1(r.protocol);
        n->strData = QStringLiteral("01 02");
        n->nDataCount = 2;
        n->nChannel = r.channel;
        n->nAssociate = r.associate;
        (tail ? tail->pNext : head) = n;
        tail = n;
    }
    auto *spare = new TftFrameNode;
    (tail ? tail->pNext : head) = spare;
    tx.pTftHead = head;
}

inline void FreeTable()
{
    TransmitState &tx = COzmGlobalsMgr::GetInstance()->m_TransmitState;
    FreeTftFrameList(tx.pTftHead);
    tx.pTftHead = nullptr;
}

#include "automation/UcsScript.h"

#include <QStringList>

// A script as a file holds it, one stored line each, read as a file is read.
inline ucs::Script FileScript(const QStringList &fileLines)
{
    ucs::Script s;
    for (const QString &l : fileLines)
        s << ucs::FromFileLine(l);
    return s;
}
