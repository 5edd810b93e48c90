#pragma once
// The setup pages of SecurityAccess, CommunicationControl, RoutineControl, AccessTimingParameter,
// SecuredDataTransmission and LinkControl: their type lists, identifier and rate bytes and records.
#include "diagnostics/iso/ui/IsoSetupPage.h"

#include <QStringList>

class QCheckBox;
class QComboBox;
class CNotifyEdit;
class CServ3BEdit;

namespace isopages {
// Fills a list with lines in text order (the lists of these pages are sorted).
void FillSorted(QComboBox *list, const QStringList &lines);
// Fills a list with lines in the order given (the order of their INI keys), nothing selected.
void FillInKeyOrder(QComboBox *list, const QStringList &lines);
// Selects the first line that begins with the value as "%02X", case ignored; none without one.
void SelectLineNoCase(QComboBox *list, uint32_t value);
// The hexadecimal number before the first colon of the selected line, read with at most digits digits; false
// with no selection, no colon or no number before it.
bool TypeBeforeColon(const QComboBox *list, int digits, uint32_t *value);
// A byte box's hexadecimal number; an emptied box gives 00.
uint32_t BoxByte(const CNotifyEdit *box);
} // namespace isopages

class CISODiagSID27DLG : public CIsoSetupPage {
    Q_OBJECT
public:
    explicit CISODiagSID27DLG(QWidget *parent = nullptr);
    void FillFromService() override;
    // Refuses a record that the text check refuses or that makes the request too long to send.
    bool StoreToService() override;

    QCheckBox *m_chkResponseRequired = nullptr;
    QComboBox *m_cbAccessType = nullptr;
    CServ3BEdit *m_edData = nullptr;
    QCheckBox *m_chkTesterPresent = nullptr;
};

class CISODiagSID28DLG : public CIsoSetupPage {
    Q_OBJECT
public:
    explicit CISODiagSID28DLG(QWidget *parent = nullptr);
    void FillFromService() override;
    // Refuses nothing; a list without a selection (or whose line has no colon) keeps its value.
    bool StoreToService() override;

    QCheckBox *m_chkResponseRequired = nullptr;
    QComboBox *m_cbControlType = nullptr;
    QComboBox *m_cbCommunicationType = nullptr;
    // The node identification number, asked for while the chosen control type carries it (04, 05).
    CNotifyEdit *m_edNodeIdHigh = nullptr;
    CNotifyEdit *m_edNodeIdLow = nullptr;
    QCheckBox *m_chkTesterPresent = nullptr;

private:
    void EnableNodeId();
};

class CISODiagSID31DLG : public CIsoSetupPage {
    Q_OBJECT
public:
    explicit CISODiagSID31DLG(QWidget *parent = nullptr);
    void FillFromService() override;
    // Refuses an option record that the text check refuses or that makes the request too long to send.
    bool StoreToService() override;

    QCheckBox *m_chkResponseRequired = nullptr;
    QComboBox *m_cbControlType = nullptr;
    CNotifyEdit *m_edIdHigh = nullptr;
    CNotifyEdit *m_edIdLow = nullptr;
    CServ3BEdit *m_edOption = nullptr;
    QCheckBox *m_chkTesterPresent = nullptr;
};

class CISODiagSID83DLG : public CIsoSetupPage {
    Q_OBJECT
public:
    explicit CISODiagSID83DLG(QWidget *parent = nullptr);
    void FillFromService() override;
    // Refuses a record that the text check refuses or that makes the request too long to send.
    bool StoreToService() override;

    QCheckBox *m_chkResponseRequired = nullptr;
    QComboBox *m_cbAccessType = nullptr;
    CServ3BEdit *m_edRecord = nullptr;
    QCheckBox *m_chkTesterPresent = nullptr;
};

class CISODiagSID84DLG : public CIsoSetupPage {
    Q_OBJECT
public:
    explicit CISODiagSID84DLG(QWidget *parent = nullptr);
    void FillFromService() override;
    // Refuses a record that the text check refuses or that makes the request too long to send.
    bool StoreToService() override;

    CServ3BEdit *m_edRecord = nullptr;
    QCheckBox *m_chkTesterPresent = nullptr;
};

class CISODiagSID87DLG : public CIsoSetupPage {
    Q_OBJECT
public:
    explicit CISODiagSID87DLG(QWidget *parent = nullptr);
    void FillFromService() override;
    // Refuses nothing; BuildLinkBaudRateRecord decides which values go into the request.
    bool StoreToService() override;

    QCheckBox *m_chkResponseRequired = nullptr;
    QComboBox *m_cbLinkType = nullptr;
    QComboBox *m_cbBaudRate = nullptr;
    CNotifyEdit *m_edRateHigh = nullptr;
    CNotifyEdit *m_edRateMiddle = nullptr;
    CNotifyEdit *m_edRateLow = nullptr;
    QCheckBox *m_chkTesterPresent = nullptr;
};
