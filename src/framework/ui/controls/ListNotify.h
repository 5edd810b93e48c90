#pragma once
// Notifications between report lists, their in-place cell editors and the lists' dialogs: the end-edit record
// (the list's display-info record: header with the list, the editor's control identifier and the code, then the
// item part) and the receivers that take them.
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

constexpr unsigned LVN_BEGINLABELEDIT = unsigned(-105);
constexpr unsigned LVN_ENDLABELEDIT = unsigned(-106);
constexpr unsigned LVIF_TEXT = 0x1;
constexpr unsigned WM_LINLIST_GET_ITEMS = 0x83FC;
constexpr unsigned WM_LINLIST_CELL_EDITED = 0x83FE;
constexpr unsigned LINLIST_TEXT_CHANGED = 0x83FF;

struct NmLvDispInfo {
    QWidget *hwndFrom = nullptr; // the list
    int idFrom = 0;              // control identifier named in the header
    unsigned code = 0;
    unsigned mask = LVIF_TEXT;
    int iItem = 0;
    int iSubItem = 0;
    bool hasText = false; // false: the edit was cancelled (a null text)
    QString text;
    int cchTextMax = 0;
};

// Takes list notifications (the dialog that holds a list, or a list that handles its own editors' records).
class IListNotifyReceiver {
public:
    virtual ~IListNotifyReceiver() = default;
    // listId: the control identifier passed with the notification. Returns the notification's result.
    virtual long OnListNotify(int listId, const NmLvDispInfo &info) = 0;
};

// The dialog of a LIN list.
class ILinListParent {
public:
    virtual ~ILinListParent() = default;
    // Fills items (empty on entry) with the drop-down texts of the row.
    virtual void OnLinListGetItems(int row, QStringList *items) = 0;
    // A change was written into a cell of the row.
    virtual void OnLinListCellEdited(int row) = 0;
};

namespace framework {

// The nearest ancestor of w (w excluded) that is a T.
template <typename T>
T *FindReceiver(QWidget *w)
{
    for (QWidget *p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget()) {
        if (auto *r = dynamic_cast<T *>(p))
            return r;
    }
    return nullptr;
}

// Sends info to the list's parent dialog with the list's control identifier; 0 when nobody takes it.
long SendToListParent(QWidget *list, const NmLvDispInfo &info);

// The client area of a list: its viewport for a scrolling list.
QWidget *ListClientArea(QWidget *list);

// The editor's right edge after typing: the text's extent plus 5 pixels when that exceeds the editor's width,
// stopped at the list's client edge.
int WidenedRight(int left, int width, int textExtent, int clientRight);

} // namespace framework
