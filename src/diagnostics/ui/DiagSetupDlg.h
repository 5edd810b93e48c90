#pragma once
// The diagnostic setup dialog "Setup Diagnostic Configuration": the diagnostic channel and protocol, the
// tester-present identifier and interval, extended addressing, the four request and response identifier combos
// (their context menu, Add Frame and Edit Frame, goes to the main window), "List of Services" and the setup page
// of the selected service, hosted in a page stack right of the list. Every ending without OK restores the channel
// and protocol of the opening, frees the pages and clears the open flag. OK checks the tester-present interval
// before it writes anything, applies the dialog's values to the diagnostic globals, stores every page of the list
// into its service object (a refusing page keeps the dialog open), reopens the launch services view and marks
// the configuration changed.
#include <QColor>
#include <QComboBox>
#include <QString>
#include <QStringList>

#include <cstdint>

#include "diagnostics/DiagServiceLists.h"
#include "diagnostics/DiagSetupState.h"
#include "diagnostics/ui/DiagSetupPage.h"
#include "framework/ui/controls/OzmDialog.h"

class QCheckBox;
class QKeyEvent;
class QMouseEvent;
class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;
class CNotifyEdit;
class CFloatEdit;
struct DiagChannelIdNode;
struct DiagAddrEntry;

// An identifier combo of the setup dialog: 1 functional (2831), 2 USDT response (2843), 3 UUDT response (1008),
// 4 physical identifier (2832).
class CDiagSetupComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit CDiagSetupComboBox(QWidget *parent = nullptr) : QComboBox(parent) {}
    uint32_t m_nComboKind = 0;
    // The identifier width of the protocol (3, 8 or 6 characters); it bounds the text of an editable list.
    void SetTextLimit(int characters);
    int TextLimit() const { return m_nTextLimit; }

protected:
    // Only identifier digits pass (hexadecimal ones while hexadecimal entry is on); Backspace always.
    void keyPressEvent(QKeyEvent *event) override;
    // A right press neither opens the list nor changes its selection.
    void mousePressEvent(QMouseEvent *event) override;

private:
    int m_nTextLimit = 0;

public:

protected:
    // Takes the focus, names itself in the diagnostic globals and opens menu 465 with the main window's commands.
    void contextMenuEvent(QContextMenuEvent *event) override;
};

class CDiagSetupDlg : public COzmDialog, public IDiagSetupHost {
    Q_OBJECT
public:
    static constexpr int kGmlanPages = kGmlanServiceRows;
    static constexpr int kIsoPages = kIsoServiceRows;

    explicit CDiagSetupDlg(QWidget *parent = nullptr);
    ~CDiagSetupDlg() override;

    // Initialises the dialog before it is shown; a dialog that ends inside (no channel can carry diagnostics)
    // never shows, and exec returns at once.
    int exec() override;
    bool OnInitDialog() override;

    // Forwarded from the main frame (commands 33150 and 33151): edit or add an identifier of the combo named by
    // CDiagGlobalsMgr::m_nContextIdCombo.
    Q_INVOKABLE void EditAddrFrame();
    Q_INVOKABLE void AddAddrFrame();
    // The combo of a kind (1 to 4), null for another kind.
    CDiagSetupComboBox *ComboOfKind(uint32_t kind) const;

    // ---- Service lists and pages
    void BuildGmlanServiceList();
    void BuildIsoServiceList();
    void BuildJ1850ServiceList();
    void OnSelChangeServiceList();
    void DeleteGmlanPages();
    void DeleteJ1850Pages();
    void DeleteCanPages();
    void UpdateServiceListExtent();
    // The page a Tab hands over to: the selected row's page of the current family (null when there is none).
    CDiagSetupPage *TabPage() const;

    // ---- Applying the setup
    void OnOkButton();
    // The page stores of a list that is left (results not looked at) or applied by OK.
    void StoreGmlanPages();
    void StoreIsoPages();
    void StoreJ1850Pages();
    bool ValidateAndStoreIsoPages();
    // The selected ReadDataByParameterIdentifier page's store; true for any other row.
    bool StoreSelectedGmlanPage(int row);
    // The identifier text lists (and the functional list) gain an entry "id - name"; nothing without a name.
    void AddFunctionalIdText(const QString &protocol, const QString &id, const QString &name);
    void StoreIdText(const QString &protocol, const QString &id, const QString &name, int kind);
    // The USDT and UUDT selections into the response identifiers (OK derives the accepted ranges once it has stored
    // every identifier).
    void StoreResponseIds();

    // ---- Channel and protocol switching, title
    void OnSelChangeChannel();
    void OnSelChangeProtocol();
    // The physical identifier list lost the focus: the OBD services take the physical request identifier.
    void OnKillFocusId();
    void DisableTesterPresentGroup();
    void EnableTesterPresentGroup();
    void AddAddrEntry(const DiagAddrEntry &entry);
    // Updates or appends the address entry of kind m_nIdComboKind with the key text on the channel.
    void AddAddrEntry(int channelIndex, const QString &protocol, const QString &idText, const QString &name,
                      const QString &keyText, const QString &displayName, bool enabled);
    void FillExtAddrCombo();
    // The selection handlers of the identifier lists, the extended-address box and the viewer's buttons.
    void OnSelChangePhysicalId();
    void OnSelChangeFunctionalId();
    void OnSelChangeResponseId();
    void OnUseExtAddr();
    void OnAdvancedPhysical();
    void OnAdvancedFunctional();
    // The service id of the selected row (its first two characters as hexadecimal), 0 with none.
    int SelectedServiceId() const;
    // The functional list counts for the current set: any protocol but "CAN - STD", or a GMLAN service row.
    bool FunctionalRuleHolds() const;
    void RefreshIdLists(DiagChannelIdNode *node);
    // The identifiers changed since the last refresh go into the node's set of that refresh's protocol.
    void SaveCurrentIdSet(DiagChannelIdNode *node);
    void FillResponseIdLists();
    void FillFunctionalIdList();
    void UpdateTitle(int channelIndex);

    // ---- Endings
    void OnClose();
    void OnServiceDlgOK() override;
    void OnServiceDlgClose() override;
    QWidget *ServiceListControl() const override;
    QWidget *OkControl() const override;
    QString SelectedChannelText() const override;
    bool OnHelpInfo();
    void reject() override;
    void done(int result) override;

    // The tool tips' background (black text).
    static QColor ToolTipColour();
    // The service list's horizontal scroll extent in pixels (UpdateServiceListExtent).
    int ServiceListExtent() const { return m_nServiceListExtent; }

    QString m_strInitialProtocol;
    uint32_t m_nInitialChannel = 0;
    QStringList m_astrServiceNames;
    CDiagSetupPage *m_apGmlanPages[kGmlanPages] = {};
    CDiagSetupPage *m_apIsoPages[kIsoPages] = {};
    int m_nChannelIndex = 0;
    uint32_t m_abDbRecordsetsOpen[12] = {};
    uint32_t m_bGmlanListBuilt = 0;
    uint32_t m_bJ1850ListBuilt = 0;
    uint32_t m_bAddrEntryFound = 0;
    QString m_strProtocolAtInit;
    uint32_t m_bIdSelectionChanged = 0;
    uint32_t m_nAdvancedIdKind = 0; // 1 physical, 2 functional: the list the identifier viewer was opened for

    CDiagSetupComboBox *m_cbPhysicalId = nullptr;
    QPushButton *m_btnAdvancedFunctional = nullptr;
    QPushButton *m_btnAdvancedPhysical = nullptr;
    CDiagSetupComboBox *m_cbUsdtRespId = nullptr;
    CDiagSetupComboBox *m_cbUudtRespId = nullptr;
    CDiagSetupComboBox *m_cbFunctionalId = nullptr;
    QComboBox *m_cbProtocol = nullptr;
    QComboBox *m_cbChannel = nullptr;
    QLabel *m_stPhysical = nullptr;
    QCheckBox *m_chkUseExtAddr = nullptr;
    QComboBox *m_cbExtAddr = nullptr;
    QLabel *m_stTesterPresentId = nullptr;
    CNotifyEdit *m_edTesterPresentId = nullptr;
    QLabel *m_stInterval = nullptr;
    CFloatEdit *m_edTesterPresentInterval = nullptr;
    QListWidget *m_lbServices = nullptr;
    QPushButton *m_btnOk = nullptr;
    QPushButton *m_btnCancel = nullptr;
    QStackedWidget *m_pPageStack = nullptr;

    QString m_strTesterPresentId;
    QString m_strTesterPresentInterval;
    QString m_strFunctionalId;
    QString m_strUudtRespId;
    QString m_strUsdtRespId;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // A language change shows the identifier lists' entries and the title in the new language.
    void changeEvent(QEvent *event) override;

private:
    void PlaceControls();
    // The framework's initialisation of the controls from the members (repeated by two list builders).
    void ExchangeToControls();
    // The members from the controls (the tester-present texts, the interval at most five characters, and the
    // texts of the functional, UUDT and USDT lists).
    void ExchangeFromControls();
    // The channel switch's extended-address list: every row of the channel's extended-address table.
    void FillExtAddrFromDatabase();
    // The identifier lists' text limits by protocol.
    void SetIdTextLimits(int characters, bool withPhysical, bool withUudt);
    // The functional list as the single, selected and disabled "7DF".
    void SetFunctionalTo7DF();
    // Both response lists hold the identifiers derived from the selected physical entry (none outside the
    // blocks of the mask), selected and disabled.
    void DeriveResponseLists(int blocks);
    // The current set from the lists' selections (the functional list by the functional rule, or always).
    void CaptureIdLists(bool functionalAlways);
    // The current identifier of the kind from an edited identifier (the physical address too for kind 4).
    void TakeEditedIdentifier(uint32_t kind, const QString &id);
    // The physical identifiers "7E0" to "7E7" the window starts with (added again by two list builders).
    void AddTemplateItems();
    void BuildServiceList(DiagServiceList list, CDiagSetupPage **pageSlots);
    void HideAllPages();
    void DeletePages(CDiagSetupPage **pageSlots, int count);
    CDiagSetupPage *PageOfRow(int row) const;
    void SetIdCombosForRow(int row);
    void PlacePage();

    CDiagSetupComboBox *m_apCombos[4] = {};
    bool m_bEnded = false;  // ended inside the initialisation
    bool m_bOpened = false; // the channel and protocol of the opening are known
    // A channel switch is rebuilding the lists: their refreshes are not the user's changes.
    bool m_bSwitchingChannel = false;
    int m_nServiceListExtent = 0;
};

// Installs the dialog as the application's Setup Diagnostic Configuration.
void RegisterDiagSetupDialog();
