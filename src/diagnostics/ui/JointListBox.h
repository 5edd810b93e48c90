#pragma once
// One of the three raw-data lists of the diagnostic response view (HEX, DEC, ASCII), multiple selection, which
// show the same bytes line by line. A key press or a left click given to any of the three is passed once around
// the ring HEX, DEC, ASCII, so each of them handles it once; their vertical scroll positions stay in step, a current
// line the program sets is shown in all three, and the wheel scrolls a page per notch. Every selection change tells the main frame whether Copy has lines to copy.
// Only the HEX list opens a context menu (Copy, Paste), whose commands go to the main window.
#include <QListWidget>

#include <cstdint>

class CJointListBox : public QListWidget {
    Q_OBJECT
public:
    enum Kind { Hex = 1009, Dec = 1012, Ascii = 1011 };
    explicit CJointListBox(Kind kind, QWidget *parent = nullptr);

    Kind ListKind() const { return m_kind; }
    // Joins the three lists into one ring. mirrorFlags: three words of the owning view, one per list, set while
    // that list handles a message passed on from the one before it.
    static void JoinRing(CJointListBox *hex, CJointListBox *dec, CJointListBox *ascii, uint32_t *mirrorFlags);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    int RingIndex() const;
    // Passes the message on to the next list of the ring unless it has come round from the one before.
    template <typename Deliver>
    void PassOn(Deliver deliver);
    void OnSelectionChanged();
    void FollowScroll(int value);
    void FollowCurrentRow(int row);

    Kind m_kind;
    CJointListBox *m_apRing[3] = {};
    uint32_t *m_pMirrorFlags = nullptr;
    bool m_bFollowingScroll = false;
    bool m_bFollowingRow = false;
};
