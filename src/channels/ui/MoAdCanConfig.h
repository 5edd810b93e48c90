#pragma once
// "Bit Timing Search": the register pairs whose bit rate lies within a tolerance of a requested bus rate, listed
// sorted; OK hands the selected pair back to the advanced CAN dialog that opened it. The search runs once when
// the dialog opens and again at "&Search"; a one-shot timer then selects the pair the advanced dialog holds.
#include "channels/BitTimingSearch.h"
#include "platform/TimerHost.h"

#include <QDialog>
#include <QString>

#include <cstdint>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class CMoAdCANConfig : public QDialog {
    Q_OBJECT
public:
    static constexpr uint32_t kTemplateId = 152;
    static constexpr unsigned kTimerSelectCurrent = 4567;

    explicit CMoAdCANConfig(QWidget *parent = nullptr);
    ~CMoAdCANConfig() override;

    // Shows the handed-over rate and tolerance, searches, arms the selection timer and names the channel in the
    // label; runs when the dialog is first shown.
    bool OnInitDialog();
    // The two numbers into their edits (change handling does not run).
    void DoDataExchange();
    void OnSearch();
    // Timer 4567: selects the row of the advanced dialog's current pair, once.
    void OnTimer(unsigned id);
    void OnChangeBusRate();
    void OnChangeTolerance();
    void OnOK();
    void OnCancel();
    // F1: the manual without a destination; handled.
    bool OnHelpInfo();

    // Runs the dialog modally: the runner when one is installed (tests drive the dialog there), else exec().
    void DoModal();
    using ModalRunner = std::function<void(CMoAdCANConfig &)>;
    static void SetModalRunner(ModalRunner runner);

    // Out: the row taken over at OK.
    uint32_t m_nTseg1 = 0;
    uint32_t m_nTseg2 = 0;
    uint32_t m_nBrp = 0;
    uint32_t m_nSjw = 0;
    uint32_t m_nSampling = 0;
    uint32_t m_bResultTaken = 0;
    uint32_t m_bCancelled = 0;
    double m_dResultBitRate = 0.0;
    BtrPair m_aResults[kMaxBtrPairs];
    int32_t m_nResultCount = 0;
    QString m_strBtr0;
    QString m_strBtr1;
    double m_dClockHz = 16000000.0;
    uint8_t m_bBitRateEntry = 0; // in
    double m_dBusRate = 0.0;     // in: the advanced dialog's bit rate, kbit/s
    double m_dTolerance = 0.1;   // kbit/s

    QLineEdit *BusRateEdit() const { return m_pBusRate; }
    QLineEdit *ToleranceEdit() const { return m_pTolerance; }
    QLabel *BusRateLabel() const { return m_pLabel; }
    QTreeWidget *ResultList() const { return m_pList; }
    QPushButton *SearchButton() const { return m_pSearch; }
    QPushButton *OkButton() const { return m_pOk; }
    platform::TimerHost &Timers() { return m_timers; }

    void accept() override; // OK
    void reject() override; // Cancel, Esc, the close box

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // A language switch while the dialog is open gives the label of the channel's bus rate anew.
    void changeEvent(QEvent *event) override;

private:
    void OnChangeEntry(QLineEdit *edit, bool busRate);
    // "Enter <channel> Bus Rate" for the channel of the advanced dialog, when there is one.
    void ShowEntryLabel();

    QLabel *m_pLabel = nullptr;
    QLineEdit *m_pBusRate = nullptr;
    QLineEdit *m_pTolerance = nullptr;
    QPushButton *m_pSearch = nullptr;
    QTreeWidget *m_pList = nullptr;
    QPushButton *m_pOk = nullptr;
    platform::TimerHost m_timers;
    bool m_bInitialised = false;
    bool m_bExchanging = false;
};
