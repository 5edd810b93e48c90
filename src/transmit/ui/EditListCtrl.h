#pragma once
// The report list whose cells are edited in place: a click on an editable cell lays a drop-down list (CListCombo)
// or a digits-only edit (CListEdit) over it, and the end of that edit comes back through the owner window
// (Reflect) to OnEndLabelEdit, which validates the text and passes it on. Three owners use it: the transmit frame
// table (list 1001), the frame responder (1112) and the receive filter table (1037). The control holds no pointer
// to its owner: it tells them apart by its own control identifier and the owners' open flags.
#include "framework/ui/controls/ListNotify.h"

#include <functional>

#include <QPointer>
#include <QTableView>

#include <cstdint>

class CListCombo;
class CListEdit;
class QComboBox;
class QLineEdit;

class CEditListCtrl : public QTableView {
    Q_OBJECT
public:
    explicit CEditListCtrl(int controlId, QWidget *parent = nullptr);
    ~CEditListCtrl() override;

    int ListId() const { return m_nListId; }

    // The owner's reflection of an end-of-label-edit notice: hands it to the list it came from (0 when that is no
    // editable list).
    static long Reflect(const NmLvDispInfo &info);

    // The row of the editable cell under the point (viewport coordinates) and its column, or -1.
    int HitTestEx(const QPoint &point, int *column);
    // Lays a drop-down list over the cell (null when it cannot) and preselects m_strCellText in it.
    // The entries are the cell's texts; shown, when given, is what the drop-down shows of each.
    QComboBox *ShowInPlaceList(int row, int column, const QStringList &items, int initialIndex,
                               const std::function<QString(const QString &)> &shown = {});
    // Lays the number editor over the cell (null when it cannot).
    QLineEdit *EditSubLabel(int row, int column);

    // Clicks at a point of the viewport, as the mouse handlers run them.
    void OnLButtonDown(const QPoint &point);
    void OnRButtonDown(const QPoint &point);
    // The end of an in-place edit; always 0.
    long OnEndLabelEdit(const NmLvDispInfo &info);
    void RestoreRefusedChannel();
    void UpdateTransmitRowNode();
    // One vertical scroll step (down or up, by a page or a line), ending an open edit first.
    void OnVScroll(bool down, bool page);

    QString CellText(int row, int column) const;
    void SetCellText(int row, int column, const QString &text);

    uint32_t m_bEditLabels = 1; // the edit-labels style: without it no editor opens
    uint32_t m_bRightButton = 0;
    int16_t m_nHotKeyLimit = 0;
    uint32_t m_bHotKeyCell = 0;
    uint32_t m_bTypeCell = 0;
    uint32_t m_bNumberCell = 0;
    uint32_t m_bChannelCell = 0;
    uint32_t m_bPassBlockCell = 0;
    uint32_t m_bStateCell = 0;
    uint32_t m_bResponderCell = 0;
    uint32_t m_bChannelRefused = 0;
    int32_t m_nLastEditRow = 0;
    int32_t m_nEditRow = 0;
    QString m_strCellText;
    CListCombo *m_pListCombo = nullptr;
    QString m_strOldHotKey;
    QPointer<CListEdit> m_pListEdit;
    QString m_strCurrentCard; // the card whose channels a channel list offers (resolved at the click)

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    // The header's dividers: the owner's hidden (and the filter table's fixed) columns cannot be dragged.
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void OnClick(const QPoint &point, bool right);
    void ClearCellFlags();
    bool IsTransmitList() const;
    void EndEditBeforeScroll();
    void OnHeaderSectionResized(int column, int oldSize, int newSize);
    int DefaultPeriod(int row) const;
    void LookUpResponderFrameName(int row);

    int m_nListId = 0;
    bool m_bResizing = false;
};

// The drop-down texts of the hot-key cells (30 keys, "Ctrl F2" to "Ctrl Z").
QStringList EditListHotKeys();
