#pragma once
// The setup page of WriteDataByIdentifier ($3B): the identifier picked from the configured list or typed with a
// description (which "&Save" adds to the list of the read and write services), the data typed as ASCII, HEX, BCD
// or BINARY text (checked and turned into the data bytes at the store), and the tester-present box.
#include "diagnostics/gmlan/ui/GmlanDidControls.h"
#include "diagnostics/gmlan/ui/GmlanSetupPage.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class CNotifyEdit;
class CServ3BEdit;

class CWrtDtByIdDlg : public CGmlanSetupPage {
    Q_OBJECT
public:
    explicit CWrtDtByIdDlg(QWidget *parent = nullptr);

    void FillFromService() override;
    // The common part and the data type first; then, unless the data text is refused (its layout, or more bytes
    // than one request carries: message, the stretch selected, false), the identifier, its kind and description,
    // the data text and its bytes.
    bool StoreToService() override;
    QWidget *FirstInputControl() const override;
    QWidget *LastInputControl() const override;

    // A data-type button clicked: with data entered the user confirms that it is dropped (No keeps everything).
    void OnDataTypeChange(int dataType);
    void OnConfigured();
    void OnExperimental();
    void OnDidSelChange();
    void OnDidTextChange();
    // Adds the typed identifier and description to the configured list (and to the read page's list).
    void OnSave();
    // The entry of the list whose text begins with the identifier in two hexadecimal digits; -1 for none.
    int FindDidEntry(const QString &idText) const;
    int CheckedDataType() const;

    QRadioButton *m_rbConfigured = nullptr;
    QRadioButton *m_rbExperimental = nullptr;
    QComboBox *m_cbDid = nullptr;
    CNotifyEdit *m_editId = nullptr;
    QLineEdit *m_editDescription = nullptr;
    QPushButton *m_btnSave = nullptr;
    QRadioButton *m_arbDataType[4] = {};
    CServ3BEdit *m_editData = nullptr;
    QCheckBox *m_chkTesterPresent = nullptr;
    int m_nRememberedEntry = 0;
    // The data type the data field holds; the service takes it at the store.
    int m_nDataType = 0;

private:
    void SetDataType(int dataType);
    void SelectInData(int start, int length);
    // The identifier controls of the page, for the steps it shares with the other identifier page.
    GmlanDidControls Did() const;
};
