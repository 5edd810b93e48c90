#pragma once
// Where the merge met every frame identifier, frame name and frame acronym: one record per key and protocol, in
// the order the keys were first met, with the sources that carry it (one line each, indented by eight blanks)
// and how often it occurred. Texts are compared exactly (letter case counts); an empty text is a key like any
// other. The duplicate report is built from these lists.
#include <QHash>
#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

struct FrameIdUseNode {
    uint32_t lMsgId = 0;
    QString strSources;
    int32_t lProtocolId = 0;
    int32_t nCount = 0;
};

struct FrameNameUseNode {
    QString strName;
    QString strSources;
    int32_t lProtocolId = 0;
    int32_t nCount = 0;
};

struct FrameAcronymUseNode {
    QString strAcronym;
    QString strSources;
    int32_t lProtocolId = 0;
    int32_t nCount = 0;
};

// One use list: records of Node keyed by Key and protocol.
template <class Node, class Key>
class CFrameUseList {
public:
    // Records one occurrence of key under protocol in the source at path; *width grows to the path's length.
    void Record(const Key &key, int32_t protocolId, const QString &path, int *width)
    {
        const QString line = QStringLiteral("        ") + path;
        const auto found = m_index.constFind(std::make_pair(key, protocolId));
        if (found != m_index.cend()) {
            Node &n = m_aNodes[*found];
            n.strSources += QStringLiteral("\r\n") + line;
            ++n.nCount;
        } else {
            m_index.insert(std::make_pair(key, protocolId), m_aNodes.size());
            Node n;
            KeyOf(n) = key;
            n.strSources = line;
            n.lProtocolId = protocolId;
            n.nCount = 1;
            m_aNodes.push_back(std::move(n));
        }
        if (width != nullptr && path.size() > *width)
            *width = int(path.size());
    }
    void Clear()
    {
        m_aNodes.clear();
        m_index.clear();
    }
    const std::vector<Node> &Nodes() const { return m_aNodes; }

private:
    static auto &KeyOf(FrameIdUseNode &n) { return n.lMsgId; }
    static auto &KeyOf(FrameNameUseNode &n) { return n.strName; }
    static auto &KeyOf(FrameAcronymUseNode &n) { return n.strAcronym; }

    std::vector<Node> m_aNodes;
    QHash<std::pair<Key, int32_t>, size_t> m_index;
};

using FrameIdUses = CFrameUseList<FrameIdUseNode, uint32_t>;
using FrameNameUses = CFrameUseList<FrameNameUseNode, QString>;
using FrameAcronymUses = CFrameUseList<FrameAcronymUseNode, QString>;
