#pragma once
// The LIN emulation information view: a tree of every emulated LIN cluster (channel, master with its frames and
// the diagnostic frames, slaves with theirs), the panel of the selected item, "Hex"/"Decimal", "&Update" and
// "&Send ID". Registered as the open LIN view while it exists.
#include "lin/LinFrmInfoFormView.h"

#include <QWidget>

class CChannelInfo;
class CFrameInfo;
class CMasterInfo;
class CSlaveInfo;
class CTavorlinDoc;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

class CLinFrmInfoFormView : public QWidget, public ILinFrmInfoFormView {
    Q_OBJECT
public:
    static constexpr int kViewKind = 19;
    static constexpr int kHelpTopic = 122;
    // Item data roles: the kind and the channel index of an item.
    static constexpr int kKindRole = Qt::UserRole;
    static constexpr int kChannelRole = Qt::UserRole + 1;

    explicit CLinFrmInfoFormView(CTavorlinDoc *doc = nullptr, QWidget *parent = nullptr);
    ~CLinFrmInfoFormView() override;

    // Makes the panels (first time) and the tree; selects the first item.
    void OnInitialUpdate();
    // ILinFrmInfoFormView
    void UpdateSendButtons() override;
    void Reload() override;
    void OnClose() override;

    // The channel index of an item (0..11), -1 for none.
    static int GetItemChannel(const QTreeWidgetItem *item);
    void OnSelChangedTree(QTreeWidgetItem *item);
    void ShowInfoPanel(int kind);
    void OnHex();
    void OnDecimal();
    // "&Update" and "&Send ID" on the channel whose name the selected item's root carries.
    void OnUpdateData();
    void OnSendId();

    QTreeWidget *m_pTree = nullptr;
    QRadioButton *m_pDecimal = nullptr;
    QRadioButton *m_pHex = nullptr;
    QPushButton *m_pUpdate = nullptr;
    QPushButton *m_pSendId = nullptr;
    QGroupBox *m_pPanelArea = nullptr;
    CChannelInfo *m_pChannelInfo = nullptr;
    CMasterInfo *m_pMasterInfo = nullptr;
    CSlaveInfo *m_pSlaveInfo = nullptr;
    CFrameInfo *m_pFrameInfo = nullptr;

protected:
    void focusInEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CreateInfoPanels();
    void ResetTree();
    void SetRadiosEnabled(bool enabled);
    void SetSendButtonsEnabled(bool enabled);
    void OnDestroy();

    CTavorlinDoc *m_pDoc = nullptr;
};

// Installs the view factory of the "LinFrmInfoView" document.
void RegisterLinFrmInfoView();
