/*
 * Keeps one bit pattern in two editable forms: the states of the bit buttons, and the texts for
 * the identifier and the data nibbles. The buttons hold the pattern; textChanged carries an edited
 * text into them, and the texts are rebuilt from them when the protocol, the level or the whole
 * pattern changes. OpenFor has to run before each showing, since it sets the view, the start of
 * the search and the restored settings. Find Next copies the controls into m_Search, while OK
 * checks the identifier and keeps the pattern in g_FindFrameSettings for the next opening.
 */
#include "monitor/ui/FindFrameDlg.h"

#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "framework/ui/idcomposers/AdvancedConfigGMLAN.h"
#include "framework/ui/idcomposers/AdvancedConfigJ1850.h"
#include "framework/ui/idcomposers/AdvancedConfigJ1939.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "framework/ui/controls/LedButton.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "app/MonitoringFlags.h"
#include "platform/MessageService.h"
#include "platform/ProgramGlobals.h"
#include "platform/ResString.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace find_frame;

namespace {

constexpr uint32_t kTemplateId = 289;
constexpr unsigned kBlankIdId = 63672;
constexpr unsigned kIdTooLargeId = 63449;
constexpr unsigned kHideDataId = 63592;
constexpr unsigned kShowDataId = 63100;

CFindFrame *s_dialog = nullptr;

// Clearing the pointer lets the next FindFrameDialog() call build a new dialog instead of
// returning a deleted one.
void DestroyFindFrameDialog()
{
    delete s_dialog;
    s_dialog = nullptr;
}
// Registered while the namespace-scope objects are initialised. If the handler runs before a
// dialog was made, it deletes a null pointer, which does nothing.
const bool s_reg = platform::RegisterGlobalsReset(&DestroyFindFrameDialog);

COzmGlobalsMgr *Store()
{
    return COzmGlobalsMgr::GetInstance();
}

} // namespace

// Built on first use and kept between openings, so the controls still hold whatever the last run
// left, even after Cancel; OpenFor sets them again. The dialog has no parent here, so no other
// widget deletes it.
CFindFrame &FindFrameDialog()
{
    if (s_dialog == nullptr)
        s_dialog = new CFindFrame;
    return *s_dialog;
}

// Makes the connections last, so building the controls enters no handler. The channel and protocol
// lists stay empty until OpenFor fills them.
CFindFrame::CFindFrame(QWidget *parent) : COzmDialog(kTemplateId, parent)
{
    setWindowTitle(tr("Find Frame"));
    auto *outer = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;

    auto *channelBox = new QGroupBox(tr("Channel"), this);
    m_pChannel = new QComboBox(channelBox);
    (new QVBoxLayout(channelBox))->addWidget(m_pChannel);
    top->addWidget(channelBox);
    auto *protocolBox = new QGroupBox(tr("Protocol"), this);
    m_pProtocol = new QComboBox(protocolBox);
    (new QVBoxLayout(protocolBox))->addWidget(m_pProtocol);
    top->addWidget(protocolBox);
    auto *baseBox = new QGroupBox(tr("Base Type"), this);
    auto *baseLayout = new QVBoxLayout(baseBox);
    m_pHex = new QRadioButton(tr("&Hex"), baseBox);
    m_pDec = new QRadioButton(tr("&Dec"), baseBox);
    baseLayout->addWidget(m_pHex);
    baseLayout->addWidget(m_pDec);
    top->addWidget(baseBox);
    auto *legendBox = new QGroupBox(tr("Color Reference"), this);
    auto *legendLayout = new QGridLayout(legendBox);
    const QString legendTexts[3] = {QStringLiteral("0"), QStringLiteral("1"), tr("Don't Care")};
    for (int i = 0; i < 3; ++i) {
        m_apLegend[i] = new CLEDButton(legendBox);
        m_apLegend[i]->setFixedSize(12, 12);
        legendLayout->addWidget(m_apLegend[i], i, 0);
        legendLayout->addWidget(new QLabel(legendTexts[i], legendBox), i, 1);
    }
    top->addWidget(legendBox);
    auto *selectionBox = new QGroupBox(tr("Selection "), this);
    auto *selectionLayout = new QVBoxLayout(selectionBox);
    m_pBitLevel = new QRadioButton(tr("&Bit Level"), selectionBox);
    m_pNibbleLevel = new QRadioButton(tr("&Nibble Level"), selectionBox);
    selectionLayout->addWidget(m_pBitLevel);
    selectionLayout->addWidget(m_pNibbleLevel);
    top->addWidget(selectionBox);
    outer->addLayout(top);

    auto *idBox = new QGroupBox(tr("Frame ID"), this);
    auto *idLayout = new QGridLayout(idBox);
    m_pIdEdit = new CFilterEdit(idBox);
    idLayout->addWidget(m_pIdEdit, 0, 0, 1, 8);
    m_pAdvanced = new QPushButton(tr("&Advanced"), idBox);
    m_pAdvanced->hide();
    idLayout->addWidget(m_pAdvanced, 0, 8, 1, 4);
    auto *bitsRow = new QHBoxLayout;
    // Made from the highest bit down because the row grows to the right: bit 0 ends up rightmost,
    // while the array index remains the bit number.
    for (int k = kIdBits - 1; k >= 0; --k) {
        m_aIdBitButtons[k] = new COzmFindLedBtn(idBox);
        m_aIdBitButtons[k]->m_bIdBit = 1;
        m_aIdBitButtons[k]->setFixedSize(9, 20);
        m_aIdBitButtons[k]->setToolTip(QString::number(k));
        bitsRow->addWidget(m_aIdBitButtons[k]);
    }
    idLayout->addLayout(bitsRow, 1, 0, 1, 12);
    outer->addWidget(idBox);

    auto *buttons = new QHBoxLayout;
    m_pShowData = new QPushButton(platform::ResString(kShowDataId), this);
    auto *clear = new QPushButton(tr("C&lear Fields"), this);
    m_pFindNext = new QPushButton(tr("&Find Next"), this);
    auto *ok = new QPushButton(tr("OK"), this);
    auto *cancel = new QPushButton(tr("Cancel"), this);
    for (QPushButton *b : {m_pShowData, clear, m_pFindNext, ok, cancel}) {
        // Push buttons in a QDialog are auto-default otherwise, and Enter in an edit could press
        // one of them.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    outer->addLayout(buttons);

    m_pDataPanel = new QWidget(this);
    auto *dataLayout = new QGridLayout(m_pDataPanel);
    for (int b = 0; b < kDataBytes; ++b) {
        m_aByteGroups[b] = new QGroupBox(tr("Byte %1").arg(b), m_pDataPanel);
        auto *g = new QGridLayout(m_aByteGroups[b]);
        // n is 0 for the left nibble and 1 for the right one. Byte 3 gets edits 6 and 7 in both
        // arrays.
        for (int n = 0; n < 2; ++n) {
            m_aBitLevelEdits[2 * b + n] = new CFilterEdit(m_aByteGroups[b]);
            m_aNibbleLevelEdits[2 * b + n] = new CFilterEdit(m_aByteGroups[b]);
            for (CFilterEdit *e : {m_aBitLevelEdits[2 * b + n], m_aNibbleLevelEdits[2 * b + n]}) {
                // One character stands for one nibble; OnChangeNibbleEdit reads only the first.
                e->setMaxLength(1);
                e->setFixedWidth(24);
            }
            g->addWidget(m_aBitLevelEdits[2 * b + n], 0, n * 5);
            g->addWidget(m_aNibbleLevelEdits[2 * b + n], 1, n * 5);
            for (int i = 0; i < 4; ++i) {
                // Data bits count from the left of byte 0. The third button of the second nibble
                // of byte 2 is 8 * 2 + 4 * 1 + 2 = 22, and ShowDataNibbleFromBitsHex finds edit 5
                // from it.
                const int index = 8 * b + 4 * n + i;
                m_aDataBitButtons[index] = new COzmFindLedBtn(m_aByteGroups[b]);
                m_aDataBitButtons[index]->m_nBitIndex = index;
                m_aDataBitButtons[index]->setFixedSize(9, 20);
                // Each nibble takes five grid columns, the edit and then its four buttons: 0 to 4
                // for the left nibble, 5 to 9 for the right.
                g->addWidget(m_aDataBitButtons[index], 0, n * 5 + 1 + i);
            }
        }
        // Two bytes share a row, so bytes 8 and 9 fill row 4 alone and OnShowData can hide that
        // row as a whole.
        dataLayout->addWidget(m_aByteGroups[b], b / 2, b % 2);
    }
    outer->addWidget(m_pDataPanel);

    // activated reports only a choice made by the user, so OpenFor and FillProtocols can change
    // the lists without entering these handlers; they call them where needed.
    connect(m_pChannel, qOverload<int>(&QComboBox::activated), this, [this](int) { OnSelChangeChannel(); });
    connect(m_pProtocol, qOverload<int>(&QComboBox::activated), this, [this](int) { OnSelChangeProtocol(); });
    // textChanged also fires for setText, so a text set by code reaches the buttons too. The chain
    // ends there, because ButtonsFromPattern changes states and no texts.
    connect(m_pIdEdit, &QLineEdit::textChanged, this, [this](const QString &) { OnChangeFrameId(); });
    // The lambdas take i by value, as the loop variable is gone when a signal arrives.
    for (int i = 0; i < 20; ++i) {
        connect(m_aBitLevelEdits[i], &QLineEdit::textChanged, this,
                [this, i](const QString &) { OnChangeNibbleEdit(i, false); });
        connect(m_aNibbleLevelEdits[i], &QLineEdit::textChanged, this,
                [this, i](const QString &) { OnChangeNibbleEdit(i, true); });
    }
    connect(m_pShowData, &QPushButton::clicked, this, &CFindFrame::OnShowData);
    connect(clear, &QPushButton::clicked, this, &CFindFrame::OnClearFields);
    connect(m_pFindNext, &QPushButton::clicked, this, &CFindFrame::OnFindNext);
    connect(m_pAdvanced, &QPushButton::clicked, this, &CFindFrame::OnAdvanced);
    connect(m_pBitLevel, &QRadioButton::clicked, this, &CFindFrame::OnBitLevel);
    connect(m_pNibbleLevel, &QRadioButton::clicked, this, &CFindFrame::OnNibbleLevel);
    connect(ok, &QPushButton::clicked, this, &CFindFrame::accept);
    connect(cancel, &QPushButton::clicked, this, &CFindFrame::reject);
}

int CFindFrame::IdWidth() const
{
    const ProtocolLayout *p = LayoutOf(m_pProtocol->currentText());
    return p != nullptr ? p->idBits : 0;
}

// Reads the hidden buttons as well, so the result can hold states beyond the identifier width of
// the current protocol.
Pattern CFindFrame::PatternFromButtons() const
{
    Pattern p;
    for (int k = 0; k < kIdBits; ++k)
        p.idBits[k] = uint8_t(m_aIdBitButtons[k]->m_nState);
    for (int j = 0; j < kDataBits; ++j)
        p.dataBits[j] = uint8_t(m_aDataBitButtons[j]->m_nState);
    return p;
}

// Repaints just the buttons whose state differs, which keeps typing cheap, as each changed
// character comes through here. The texts are left alone; a caller that needs them in step
// rebuilds them afterwards.
void CFindFrame::ButtonsFromPattern(const Pattern &p)
{
    for (int k = 0; k < kIdBits; ++k) {
        if (m_aIdBitButtons[k]->m_nState != p.idBits[k]) {
            m_aIdBitButtons[k]->m_nState = p.idBits[k];
            m_aIdBitButtons[k]->update();
        }
    }
    for (int j = 0; j < kDataBits; ++j) {
        if (m_aDataBitButtons[j]->m_nState != p.dataBits[j]) {
            m_aDataBitButtons[j]->m_nState = p.dataBits[j];
            m_aDataBitButtons[j]->update();
        }
    }
}

// OpenFor uses the result of ProtocolIndexOfCode as a list index, so the entries must stay in the
// order of ProtocolAt. clear() drops the choice, and the caller sets it again.
void CFindFrame::FillProtocols()
{
    m_pProtocol->clear();
    for (int i = 0; i < kProtocolCount; ++i)
        m_pProtocol->addItem(QLatin1String(ProtocolAt(i).name));
}

// Brings the reused dialog to a known state. The order counts: the protocol is chosen before the
// identifier text is made, which depends on its width, and the buttons are set before the level
// handlers, which write the nibble texts from them.
void CFindFrame::OpenFor(bool fromScrollingMonitor, uint32_t startRecord, IFindFrameView *view)
{
    g_bFindInBufferA = fromScrollingMonitor ? 0 : 1;
    m_Search.m_bFromScrollingMonitor = fromScrollingMonitor ? 1 : 0;
    m_pView = view;
    const FindFrameSettings &saved = g_FindFrameSettings;

    m_apLegend[0]->SetColors(0x00FFFF, 0x0000FF);
    m_apLegend[1]->SetColors(0x00FF00, 0x00FF00);
    m_apLegend[2]->SetColors(0x0000FF, 0x00FFFF);
    for (CLEDButton *led : m_apLegend)
        led->update();
    m_bDataShown = 0;
    // The base is fixed at hexadecimal: both buttons are disabled, and the application's flag is
    // set before any text is written.
    m_pHex->setChecked(true);
    TheApp().m_bFilterHexEntry = 1;
    m_pHex->setEnabled(false);
    m_pDec->setEnabled(false);
    m_bBitLevel = 1;
    Store()->m_bFindFrameActive = 1;
    m_pBitLevel->setChecked(true);

    m_pChannel->clear();
    // At most 12 names are listed, and "Any" follows them, so its index equals channels. With 4
    // channels the names take 0 to 3 and "Any" takes 4.
    const int channels = std::min<int>(TheApp().m_nChannelCount, 12);
    for (int i = 0; i < channels; ++i)
        m_pChannel->addItem(g_astrChannelNames[i]);
    // Shown in the user's language; the search matches any channel by the name it keeps.
    m_pChannel->addItem(tr("Any"), QStringLiteral("Any"));
    // A saved channel number that is not in the present list falls back to the first entry.
    int channelIndex = 0;
    if (saved.bSaved != 0) {
        if (saved.nChannel == FindFrameSettings::kAnyChannel)
            channelIndex = channels;
        else if (saved.nChannel >= 0 && saved.nChannel < channels)
            channelIndex = saved.nChannel;
    }
    m_pChannel->setCurrentIndex(channelIndex);

    FillProtocols();
    m_pProtocol->setCurrentIndex(saved.bSaved != 0 ? ProtocolIndexOfCode(int(saved.nProtocol)) : 0);
    m_strProtocol = m_pProtocol->currentText();

    ButtonsFromPattern(saved.pattern);

    if (saved.bSaved != 0 && saved.bBitLevel == 0) {
        m_pNibbleLevel->setChecked(true);
        OnNibbleLevel();
    } else {
        m_pBitLevel->setChecked(true);
        OnBitLevel();
    }
    // m_bDataShown is still 0 here, so this call opens the panel. OnSelChangeProtocol then
    // refreshes it and writes the identifier text.
    OnShowData();
    OnSelChangeProtocol();
    m_Search.BeginAt(startRecord);
}

int CFindFrame::Run(bool fromScrollingMonitor, uint32_t startRecord, IFindFrameView *view)
{
    OpenFor(fromScrollingMonitor, startRecord, view);
    return exec();
}

void CFindFrame::ShowIdFromBitsHex()
{
    const QString text = IdTextFromBits(PatternFromButtons().idBits, IdWidth());
    m_pIdEdit->setText(text);
}

void CFindFrame::ShowDataNibbleFromBitsHex(int j)
{
    if (j < 0 || j >= kDataBits)
        return;
    // Each of the four bits of a nibble leads to the same edit: bits 16 to 19 give edit 4, bits 20
    // to 23 edit 5. Filling the bit-level edits is enough, because the data buttons are hidden at
    // nibble level.
    const int edit = 2 * (j / 8) + (j % 8 <= 3 ? 0 : 1);
    m_aBitLevelEdits[edit]->setText(QString(DataNibbleChar(PatternFromButtons().dataBits, j)));
}

// Fits the dialog to the chosen protocol: the usable buttons, the visible identifier bits, the
// identifier text and its length limit. The name is kept in m_strProtocol so that
// OnSelChangeChannel can find it again after refilling the list.
void CFindFrame::OnSelChangeProtocol()
{
    m_strProtocol = m_pProtocol->currentText();
    const bool io = m_strProtocol == QLatin1String("I/O");
    m_pFindNext->setEnabled(!io);
    const bool advanced = (m_strProtocol == QLatin1String("CAN - EXT") && Store()->m_bGmMode != 0) ||
                          m_strProtocol == QLatin1String("J1850 - 3H (VPWM)") ||
                          m_strProtocol == QLatin1String("J1850 - 3H (PWM)") || m_strProtocol == QLatin1String("J1939");
    m_pAdvanced->setEnabled(advanced);
    const ProtocolLayout *layout = LayoutOf(m_strProtocol);
    const int width = layout != nullptr ? layout->idBits : 0;
    // A width of 11 shows buttons 0 to 10; the others are hidden but keep their states.
    for (int k = 0; k < kIdBits; ++k)
        m_aIdBitButtons[k]->setVisible(k < width);
    // The limit follows the new text: a limit set first would cut the text of the previous protocol.
    m_pIdEdit->setMaxLength(32767);
    ShowIdFromBitsHex();
    // Without a digit count the wide limit stays, since a limit of 0 would accept no character.
    m_pIdEdit->setMaxLength(layout != nullptr && layout->idDigits > 0 ? layout->idDigits : 32767);
    // Clearing the flag first turns the toggle into a refresh: OnShowData takes its showing
    // branch, sets the rows for the new protocol and leaves the flag at 1.
    if (m_bDataShown != 0) {
        m_bDataShown = 0;
        OnShowData();
    }
}

// The protocol list does not depend on the channel, so the earlier protocol is normally found
// again; a name that is not listed gives -1 and falls back to the first entry.
void CFindFrame::OnSelChangeChannel()
{
    FillProtocols();
    const int index = m_pProtocol->findText(m_strProtocol);
    m_pProtocol->setCurrentIndex(index >= 0 ? index : 0);
    OnSelChangeProtocol();
}

// Carries the identifier text to the buttons at each change, typed or set by code. Only a filled
// copy goes to the bits, so a half-typed entry and the cursor stay as they are.
void CFindFrame::OnChangeFrameId()
{
    const QString protocol = m_pProtocol->currentText();
    const ProtocolLayout *layout = LayoutOf(protocol);
    // setMaxLength cuts a longer text at once, so the limit is set only when the text already
    // fits. This leaves the text whole while OnSelChangeProtocol has lifted the limit.
    if (layout != nullptr && layout->code != 0 && m_pIdEdit->text().size() <= layout->idDigits)
        m_pIdEdit->setMaxLength(layout->idDigits);
    const QString filled = FilledIdText(m_pIdEdit->text(), protocol);
    const int width = layout != nullptr ? layout->idBits : 0;
    // Starting from the present pattern keeps the data bits when the identifier bits are
    // rewritten.
    Pattern p = PatternFromButtons();
    SetIdBitsFromText(p.idBits, filled, width);
    ButtonsFromPattern(p);
}

// A toggle: m_bDataShown holds the state before the call, and the button caption names what the
// next click will do. Callers that want a refresh set the flag to 0 first.
void CFindFrame::OnShowData()
{
    const ProtocolLayout *layout = LayoutOf(m_pProtocol->currentText());
    const bool tenBytes = layout != nullptr && layout->dataBits == 80;
    if (m_bDataShown == 0) {
        m_pDataPanel->setVisible(true);
        // Only the protocol with 80 data bits shows the rows of bytes 8 and 9.
        m_aByteGroups[8]->setVisible(tenBytes);
        m_aByteGroups[9]->setVisible(tenBytes);
        m_pShowData->setText(platform::ResString(kHideDataId));
    } else {
        m_pDataPanel->setVisible(false);
        m_pShowData->setText(platform::ResString(kShowDataId));
    }
    m_bDataShown = m_bDataShown != 0 ? 0 : 1;
    // The needed size changes with the panel and its last row, so the window is fitted after both
    // are set.
    adjustSize();
}

void CFindFrame::OnChangeNibbleEdit(int editIndex, bool nibbleLevel)
{
    if (editIndex < 0 || editIndex >= 20)
        return;
    QString text = (nibbleLevel ? m_aNibbleLevelEdits : m_aBitLevelEdits)[editIndex]->text();
    // An emptied edit counts as 0, so its bits do not keep the deleted value; at(0) below also
    // needs a character.
    if (text.isEmpty())
        text = QStringLiteral("0");
    Pattern p = PatternFromButtons();
    // Edit 7 is byte 7 / 2 = 3, and as 7 is odd it is the right nibble.
    SetDataNibbleFromChar(p.dataBits, editIndex / 2, text.at(0), editIndex % 2 == 0);
    ButtonsFromPattern(p);
}

void CFindFrame::OnAdvanced()
{
    // The composers return the identifier in the base they were given (hexadecimal, the base of this dialog's
    // identifier) in the data store, whichever base the user switched to.
    int result = QDialog::Rejected;
    // These cases must match the ones that enable the button in OnSelChangeProtocol. For another
    // protocol the result stays Rejected and the text is not touched.
    if (m_strProtocol == QLatin1String("CAN - EXT") && Store()->m_bGmMode != 0) {
        AdvancedConfigGMLAN dlg;
        dlg.strFrameId = m_pIdEdit->text();
        result = dlg.DoModal();
    } else if (m_strProtocol == QLatin1String("J1850 - 3H (VPWM)") ||
               m_strProtocol == QLatin1String("J1850 - 3H (PWM)")) {
        CAdvancedConfigJ1850 dlg;
        // Zeros are added on the right: "12A" becomes "12A000", and a text of six or more
        // characters is unchanged.
        dlg.strFrameId = m_pIdEdit->text().leftJustified(6, QLatin1Char('0'));
        dlg.strProtocol = m_strProtocol;
        result = dlg.DoModal();
    } else if (m_strProtocol == QLatin1String("J1939")) {
        AdvancedConfigJ1939 dlg;
        dlg.strFrameId = m_pIdEdit->text();
        result = dlg.DoModal();
    }
    if (result == QDialog::Accepted)
        m_pIdEdit->setText(Store()->m_strComposedId.toUpper());
}

// The buttons come first, as the texts are made from them. Only the nibble edits of the current
// level are rewritten; the other set is refilled when the level changes.
void CFindFrame::OnClearFields()
{
    ButtonsFromPattern(Pattern());
    ShowIdFromBitsHex();
    if (m_bBitLevel != 0)
        OnBitLevel();
    else
        OnNibbleLevel();
}

void CFindFrame::OnBitLevel()
{
    m_bBitLevel = 1;
    for (int i = 0; i < 20; ++i) {
        m_aNibbleLevelEdits[i]->hide();
        m_aBitLevelEdits[i]->show();
    }
    for (COzmFindLedBtn *b : m_aDataBitButtons)
        b->show();
    // Steps through the first bit of each nibble, so each edit is filled once.
    for (int j = 0; j < kDataBits; j += 4)
        ShowDataNibbleFromBitsHex(j);
    // Run again for its adjustSize, which fits the window to the changed set of controls.
    if (m_bDataShown != 0) {
        m_bDataShown = 0;
        OnShowData();
    }
}

void CFindFrame::OnNibbleLevel()
{
    m_bBitLevel = 0;
    for (int i = 0; i < 20; ++i) {
        m_aBitLevelEdits[i]->hide();
        m_aNibbleLevelEdits[i]->show();
    }
    for (COzmFindLedBtn *b : m_aDataBitButtons)
        b->hide();
    const Pattern p = PatternFromButtons();
    // 4 * k is the first bit of nibble k: edit 5 starts at bit 20, the right half of byte 2.
    for (int k = 0; k < 20; ++k)
        m_aNibbleLevelEdits[k]->setText(QString(DataNibbleChar(p.dataBits, 4 * k)));
    if (m_bDataShown != 0) {
        m_bDataShown = 0;
        OnShowData();
    }
}

// Takes the controls afresh at each step, so a change made between two finds counts without OK.
void CFindFrame::OnFindNext()
{
    m_Search.m_strProtocol = m_pProtocol->currentText();
    const QVariant channel = m_pChannel->currentData();
    // Only the "Any" entry carries item data, its untranslated name; the other channels are
    // searched by the text shown.
    m_Search.m_strChannel = channel.isValid() ? channel.toString() : m_pChannel->currentText();
    m_Search.m_strIdText = m_pIdEdit->text();
    m_Search.m_Pattern = PatternFromButtons();
    m_Search.OnFindNext(m_pView);
}

// A blank or too large identifier shows a message, puts the focus back and returns before
// QDialog::accept, so the dialog stays open.
void CFindFrame::accept()
{
    FindFrameSettings &s = g_FindFrameSettings;
    s.bSaved = 1;
    // The last entry is "Any", so count() - 1 is the number of named channels. That index, or -1
    // for no choice, is stored as kAnyChannel.
    const int channels = m_pChannel->count() - 1;
    const int channel = m_pChannel->currentIndex();
    s.nChannel = channel >= 0 && channel < channels ? channel : FindFrameSettings::kAnyChannel;

    const QString text = m_pIdEdit->text();
    const QString protocol = m_pProtocol->currentText();
    if (text.isEmpty()) {
        platform::MessageService::ShowId(kBlankIdId);
        m_pIdEdit->setFocus();
        return;
    }
    const ProtocolLayout *layout = LayoutOf(protocol);
    if (layout != nullptr && layout->code != 0)
        s.nProtocol = uint32_t(layout->code);
    if (CheckIdText(text, protocol) == kIdTooLargeId) {
        platform::MessageService::ShowId(kIdTooLargeId);
        m_pIdEdit->setFocus();
        return;
    }
    s.pattern = PatternFromButtons();
    // This element lies behind the kDataBits states and no button loop writes it, so it is set by
    // itself.
    s.pattern.dataBits[kDataBits] = 0;
    s.bBitLevel = m_pBitLevel->isChecked() ? 1 : 0;
    Store()->m_bFindFrameActive = 0;
    QDialog::accept();
}

// OpenFor raises m_bFindFrameActive, so each way of closing, here and in accept, has to lower it.
void CFindFrame::reject()
{
    Store()->m_bFindFrameActive = 0;
    QDialog::reject();
}

void CFindFrame::keyPressEvent(QKeyEvent *event)
{
    // While not offline, F3 goes on to the base class like any other key.
    if (event->key() == Qt::Key_F3 && g_bOffline != 0) {
        OnFindNext();
        return;
    }
    if (event->key() == Qt::Key_F1) {
        COzmSFPMgr::GetInstance()->ShowHelpTopic(m_Search.m_bFromScrollingMonitor != 0 ? QStringLiteral("2")
                                                                                       : QStringLiteral("12"));
        return;
    }
    COzmDialog::keyPressEvent(event);
}
