#pragma once
// The list of frame store nodes that the data store holds. It holds at most one node and does not own it: the
// configuration stage of the device link and the application delete the node they take off the list.
class CFrameStoreNode;

class CFrameStoreList {
public:
    CFrameStoreList() = default;
    ~CFrameStoreList() = default; // the node is not freed here

    CFrameStoreNode *GetHead() const { return m_pHead; }
    // Stores node as the head when node is not null and the list is empty; a node given to a non-empty list is
    // not stored.
    void SetHead(CFrameStoreNode *node)
    {
        if (node && !m_pHead)
            m_pHead = node;
    }
    // Empties the list; the node is not deleted.
    void Clear() { m_pHead = nullptr; }

private:
    CFrameStoreNode *m_pHead = nullptr;
};
