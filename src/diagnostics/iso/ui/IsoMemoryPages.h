#pragma once
// The setup pages of the memory services: ReadMemoryByAddress, RequestDownload, RequestUpload and
// WriteMemoryByAddress. Each has two width lists ("1" to "F") and the address and size boxes whose text limit
// follows their list; download and upload add the data format identifier, the write a data record.
#include "diagnostics/iso/ui/IsoSetupPage.h"

class QCheckBox;
class QComboBox;
class CIsoDiagService;
class CNotifyEdit;
class CServ3BEdit;

class CIsoMemoryPage : public CIsoSetupPage {
    Q_OBJECT
public:
    explicit CIsoMemoryPage(QWidget *parent = nullptr);

    // The width-list handler: the box takes 3n - 1 characters for width n; a longer text keeps its last 3n - 1
    // characters, trimmed (lowering the width drops the most significant bytes).
    static void ApplyWidth(const QComboBox *list, CServ3BEdit *box);
    void OnSelchangeMemoryAddressLength() { ApplyWidth(m_cbAddressLength, m_edMemoryAddress); }
    void OnSelchangeMemorySizeLength() { ApplyWidth(m_cbSizeLength, m_edMemorySize); }

    QComboBox *m_cbSizeLength = nullptr;
    QComboBox *m_cbAddressLength = nullptr;
    CServ3BEdit *m_edMemorySize = nullptr;
    CServ3BEdit *m_edMemoryAddress = nullptr;
    QCheckBox *m_chkTesterPresent = nullptr;

protected:
    // The two lists, the two boxes and the check box, placed as the templates have them.
    void BuildMemoryControls(int listsTop, int sizeTop, int addressTop, bool multiLine);
    // Selects the widths (1 to 15) and runs the handler on both lists; then shows the texts.
    void FillMemory(CIsoDiagService *s, int sizeWidth, int addressWidth);
    int SelectedSizeWidth() const;
    int SelectedAddressWidth() const;
    // The store's memory steps: size then address, each checked; on a refusal what came before stays (the
    // request's identifier byte and, cleared, the field that was refused). The tester-present option step runs
    // where the page asks: before the size text (optionFirst) or after both texts.
    bool StoreMemoryTexts(CIsoDiagService *s, bool optionFirst);
};

class CISODiagSID23DLG : public CIsoMemoryPage {
    Q_OBJECT
public:
    explicit CISODiagSID23DLG(QWidget *parent = nullptr);
    void FillFromService() override;
    bool StoreToService() override;
};

// RequestDownload (0x34) and RequestUpload (0x35): the same page, with the tester-present option step before the
// memory texts for upload and after them for download.
class CIsoTransferRequestPage : public CIsoMemoryPage {
    Q_OBJECT
public:
    CIsoTransferRequestPage(uint8_t sid, QWidget *parent);
    void FillFromService() override;
    bool StoreToService() override;

    CNotifyEdit *m_edDataFormatId = nullptr;

private:
    CIsoDiagService *Service() const;
    uint8_t m_nSid;
};

class CISODiagSID34DLG : public CIsoTransferRequestPage {
    Q_OBJECT
public:
    explicit CISODiagSID34DLG(QWidget *parent = nullptr) : CIsoTransferRequestPage(0x34, parent) {}
};

class CISODiagSID35DLG : public CIsoTransferRequestPage {
    Q_OBJECT
public:
    explicit CISODiagSID35DLG(QWidget *parent = nullptr) : CIsoTransferRequestPage(0x35, parent) {}
};

class CISODiagSID3DDLG : public CIsoMemoryPage {
    Q_OBJECT
public:
    explicit CISODiagSID3DDLG(QWidget *parent = nullptr);
    void FillFromService() override;
    // Also refuses a data record of more than 255 bytes (its length is one byte) or one that makes the request
    // too long to send.
    bool StoreToService() override;

    CServ3BEdit *m_edDataRecord = nullptr;
};
