#pragma once
// A singly linked text node, used by many lists (the Information lines among them).
#include <QString>

struct StringListNode {
    QString strText;
    StringListNode *pNext = nullptr;
};
