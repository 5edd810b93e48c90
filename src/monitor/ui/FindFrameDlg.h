#pragma once
// The Find Frame dialog: a channel, a protocol and a bit pattern of the identifier and data bytes (each bit 0, 1
// or don't care), edited as bit buttons and as nibble texts in step with each other; "Find Next" (or F3 while
// offline) steps through the stored frames (CFindFrameSearch). One dialog object serves the whole run
// (FindFrameDialog()); the settings confirmed with OK are restored at every opening.
#include "framework/ui/controls/OzmDialog.h"
#include "framework/ui/controls/OzmLedBtn.h"
#include "monitor/FindFrameSearch.h"

#include <cstdint>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QGroupBox;
class QWidget;
class CFilterEdit;
class CLEDButton;
class COzmFindLedBtn;

class CFindFrame : public COzmDialog, public IFindFrameBits {
    Q_OBJECT
public:
    explicit CFindFrame(QWidget *parent = nullptr);

    // The opening: the searched store (store A for the offline view, store B for the scrolling monitor), the
    // start number (the selected row's line number, 0 without one) and the view that shows what is found.
    void OpenFor(bool fromScrollingMonitor, uint32_t startRecord, IFindFrameView *view);
    // OpenFor, then the modal run; the result is the dialog's.
    int Run(bool fromScrollingMonitor, uint32_t startRecord, IFindFrameView *view);

    // IFindFrameBits: the texts rebuilt after a bit button click.
    void ShowIdFromBitsHex() override;
    void ShowDataNibbleFromBitsHex(int bitIndex) override;

    void OnSelChangeChannel();
    void OnSelChangeProtocol();
    void OnChangeFrameId();
    void OnShowData();
    void OnChangeNibbleEdit(int editIndex, bool nibbleLevel);
    void OnClearFields();
    void OnBitLevel();
    void OnNibbleLevel();
    void OnFindNext();
    // The frame-identifier composer of the protocol, with the identifier text; its result replaces the text.
    void OnAdvanced();

    void accept() override; // OK: checks and saves the settings (does not search)
    void reject() override; // Cancel: saves nothing

    // Controls and state, for the opener and tests.
    QComboBox *m_pChannel = nullptr;
    QComboBox *m_pProtocol = nullptr;
    CFilterEdit *m_pIdEdit = nullptr;
    QPushButton *m_pShowData = nullptr;
    QPushButton *m_pFindNext = nullptr;
    QPushButton *m_pAdvanced = nullptr;
    QRadioButton *m_pBitLevel = nullptr;
    QRadioButton *m_pNibbleLevel = nullptr;
    COzmFindLedBtn *m_aIdBitButtons[find_frame::kIdBits] = {};
    COzmFindLedBtn *m_aDataBitButtons[find_frame::kDataBits] = {};
    CFilterEdit *m_aBitLevelEdits[20] = {};    // 2b: high nibble of byte b, 2b + 1: low nibble
    CFilterEdit *m_aNibbleLevelEdits[20] = {}; // the same for the nibble-level layout
    QWidget *m_pDataPanel = nullptr;
    QGroupBox *m_aByteGroups[find_frame::kDataBytes] = {};
    uint32_t m_bDataShown = 0;
    uint32_t m_bBitLevel = 1;
    QString m_strProtocol;
    CFindFrameSearch m_Search;

    find_frame::Pattern PatternFromButtons() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void ButtonsFromPattern(const find_frame::Pattern &p);
    void FillProtocols();
    int IdWidth() const;

    QRadioButton *m_pHex = nullptr;
    QRadioButton *m_pDec = nullptr;
    CLEDButton *m_apLegend[3] = {};
    IFindFrameView *m_pView = nullptr;
};

// The one Find Frame dialog of the run.
CFindFrame &FindFrameDialog();
