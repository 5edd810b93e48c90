#pragma once
// The setup page of ReadDataByIdentifier ($1A): the identifier picked from the configured list or typed with a
// description (which "Sa&ve" adds to the list of the read and write services), and the tester-present box.
#include "diagnostics/gmlan/ui/GmlanDidControls.h"
#include "diagnostics/gmlan/ui/GmlanSetupPage.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class CNotifyEdit;

class CReadDtByIdDlg : public CGmlanSetupPage {
    Q_OBJECT
public:
    explicit CReadDtByIdDlg(QWidget *parent = nullptr);

    void FillFromService() override;
    // The common part, the identifier's kind, its description and the identifier (a configured one from the
    // selected entry; none selected: kept). Always true.
    bool StoreToService() override;
    QWidget *FirstInputControl() const override;
    QWidget *LastInputControl() const override;

    void OnConfigured();
    void OnExperimental();
    void OnDidSelChange();
    void OnDidTextChange();
    // Adds the typed identifier and description to the configured list.
    void OnSave();
    // The entry of the list whose text begins with the identifier in two hexadecimal digits; -1 for none.
    int FindDidEntry(const QString &idText) const;
    // A saved entry also goes to the identifier list of the other page (read or write) of the same setup dialog.
    static void AddToOtherDidCombos(const QWidget *page, const QComboBox *own, const QString &entry);

    QRadioButton *m_rbConfigured = nullptr;
    QRadioButton *m_rbExperimental = nullptr;
    QComboBox *m_cbDid = nullptr;
    CNotifyEdit *m_editId = nullptr;
    QLineEdit *m_editDescription = nullptr;
    QPushButton *m_btnSave = nullptr;
    QCheckBox *m_chkTesterPresent = nullptr;
    int m_nRememberedEntry = 0;
    int m_bTesterPresent = 0;

private:
    // The identifier controls of the page, for the steps it shares with the other identifier page.
    GmlanDidControls Did() const;
};
