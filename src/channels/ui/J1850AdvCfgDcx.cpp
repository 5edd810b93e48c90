/*
 * Edits a J1850 channel's settings held in the dialog's public members, which the opener fills
 * before DoModal. OnInitDialog loads the controls from them, and the list handlers then keep the
 * length members and the enabled byte edits in step. The filter length leads: it sets the mask
 * length and limits the IFR data length. Radios, check boxes and byte edits are read only in
 * accept, which writes the bytes through the opener's pointers, so those arrays must outlive the
 * modal run.
 */
#include "channels/ui/J1850AdvCfgDcx.h"

#include "channels/HexByteText.h"
#include "framework/OzmSFPMgr.h"
#include "platform/MessageService.h"
#include "framework/ui/controls/NotifyEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cstring>

namespace {

// The entries run from 0 to last, so an entry's index is also the number it shows; the handlers
// rely on this when they store currentIndex as a length.
void FillNumbers(QComboBox *combo, int last)
{
    combo->clear();
    for (int k = 0; k <= last; ++k)
        combo->addItem(QString::asprintf("%d", k));
}

// Selects entry index of combo without its change handler (the dialog calls the handlers itself).
void Select(QComboBox *combo, int index)
{
    const QSignalBlocker quiet(combo);
    // An index outside the list clears the selection instead of picking a neighbour.
    combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}

// Qt does not let the checked button of an auto-exclusive group be unchecked, so exclusivity is
// lifted for the moment. Without this, a stored value that matches no radio would leave an earlier
// choice showing.
void ClearRadios(std::initializer_list<QRadioButton *> radios)
{
    for (QRadioButton *r : radios) {
        r->setAutoExclusive(false);
        r->setChecked(false);
        r->setAutoExclusive(true);
    }
}

} // namespace

CJ1850AdvCfgDcx::CJ1850AdvCfgDcx(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CJ1850AdvCfgDcx"));
    setWindowTitle(tr("Advanced Configuration"));
    auto *rateBox = new QGroupBox(tr("Bus Rate"), this);
    m_pRate10 = new QRadioButton(tr("10.4  ( Kbps )"), rateBox);
    m_pRate41 = new QRadioButton(tr("41.6  ( Kbps )"), rateBox);
    auto *rateLayout = new QVBoxLayout(rateBox);
    rateLayout->addWidget(m_pRate10);
    rateLayout->addWidget(m_pRate41);
    auto *protocolBox = new QGroupBox(tr("Protocol"), this);
    m_pProtocol1H = new QRadioButton(tr("J1850 - 1H ( VPWM )"), protocolBox);
    m_pProtocol3H = new QRadioButton(tr("J1850 - 3H ( VPWM )"), protocolBox);
    auto *protocolLayout = new QVBoxLayout(protocolBox);
    protocolLayout->addWidget(m_pProtocol1H);
    protocolLayout->addWidget(m_pProtocol3H);
    auto *ifrBox = new QGroupBox(tr("IFR"), this);
    m_pConfigureIfr = new QCheckBox(tr("Configure IFR"), ifrBox);
    (new QVBoxLayout(ifrBox))->addWidget(m_pConfigureIfr);

    auto *configBox = new QGroupBox(tr("IFR Configuration"), this);
    auto *grid = new QGridLayout(configBox);
    m_pFilterLength = new QComboBox(configBox);
    m_pMaskLength = new QComboBox(configBox);
    m_pIfrDataLength = new QComboBox(configBox);
    m_pMessageLength = new QComboBox(configBox);
    FillNumbers(m_pFilterLength, kFilterBytes);
    FillNumbers(m_pMaskLength, kFilterBytes);
    FillNumbers(m_pMessageLength, 11);
    grid->addWidget(new QLabel(tr("IFR Filter Data"), configBox), 0, 0);
    grid->addWidget(m_pFilterLength, 0, 1);
    grid->addWidget(new QLabel(tr("IFR Filter Mask"), configBox), 1, 0);
    grid->addWidget(m_pMaskLength, 1, 1);
    grid->addWidget(new QLabel(tr("IFR Data"), configBox), 2, 0);
    grid->addWidget(m_pIfrDataLength, 2, 1);
    for (int k = 0; k < kFilterBytes; ++k) {
        m_apFilterData[k] = new CNotifyEdit(configBox);
        m_apFilterMask[k] = new CNotifyEdit(configBox);
        grid->addWidget(m_apFilterData[k], 0, 2 + k);
        grid->addWidget(m_apFilterMask[k], 1, 2 + k);
    }
    for (int k = 0; k < kIfrDataBytes; ++k) {
        m_apIfrData[k] = new CNotifyEdit(configBox);
        grid->addWidget(m_apIfrData[k], 2, 2 + k);
    }
    m_pNormalization = new QCheckBox(configBox);
    grid->addWidget(new QLabel(tr("Message Length"), configBox), 3, 0);
    grid->addWidget(m_pMessageLength, 3, 1);
    grid->addWidget(new QLabel(tr("Normalization Bit"), configBox), 3, 2, 1, 3);
    grid->addWidget(m_pNormalization, 3, 5);

    // The clicked signal comes from the user and not from setChecked, so OnInitDialog has to
    // enable or disable the IFR controls itself.
    connect(m_pConfigureIfr, &QCheckBox::clicked, this, &CJ1850AdvCfgDcx::OnConfigureIfr);
    // Unlike clicked, currentIndexChanged also fires when code changes the selection; that is why
    // the dialog sets its lists through Select. The lists are filled before these connections, so
    // filling them here runs no handler.
    connect(m_pFilterLength, &QComboBox::currentIndexChanged, this, &CJ1850AdvCfgDcx::OnSelchangeFilterLen);
    connect(m_pMaskLength, &QComboBox::currentIndexChanged, this, &CJ1850AdvCfgDcx::OnSelchangeMaskLen);
    connect(m_pIfrDataLength, &QComboBox::currentIndexChanged, this, &CJ1850AdvCfgDcx::OnSelchangeIfrDataLen);
    connect(m_pMessageLength, &QComboBox::currentIndexChanged, this, &CJ1850AdvCfgDcx::OnSelchangeMessageLength);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CJ1850AdvCfgDcx::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CJ1850AdvCfgDcx::reject);
    auto *top = new QHBoxLayout;
    top->addWidget(rateBox);
    top->addWidget(protocolBox);
    top->addWidget(ifrBox);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(configBox);
    layout->addWidget(buttons);
}

int CJ1850AdvCfgDcx::DoModal()
{
    // The members must be filled before this call, because the opening copies them into the
    // controls.
    OnInitDialog();
    return exec();
}

int CJ1850AdvCfgDcx::MaxIfrDataLength(int filterLength)
{
    if (filterLength <= 0)
        return 0;
    if (filterLength <= 3)
        return kIfrDataBytes;
    // From 4 filter bytes on, filter and data share 11 bytes: a filter of 4 leaves 7 and one of 10
    // leaves 1. A length above 10 leaves none.
    return filterLength <= kFilterBytes ? 11 - filterLength : 0;
}

void CJ1850AdvCfgDcx::OnInitDialog()
{
    // All four start cleared, so a rate or protocol value not matched below shows as no choice.
    ClearRadios({m_pRate10, m_pRate41, m_pProtocol1H, m_pProtocol3H});
    if (m_nBusRate == 0)
        m_pRate10->setChecked(true);
    else if (m_nBusRate == 1)
        m_pRate41->setChecked(true);
    if (m_nProtocol == 1)
        m_pProtocol1H->setChecked(true);
    else if (m_nProtocol == 3)
        m_pProtocol3H->setChecked(true);

    // Two characters hold one byte in hexadecimal.
    for (CNotifyEdit *const *row : {m_apFilterData, m_apFilterMask})
        for (int k = 0; k < kFilterBytes; ++k)
            row[k]->setMaxLength(2);
    for (CNotifyEdit *e : m_apIfrData)
        e->setMaxLength(2);
    m_pMaskLength->setEnabled(false);

    // Select does not run the change handler, so the matching edits are enabled by a separate
    // call.
    Select(m_pFilterLength, m_nIfrFilterLen);
    EnableEdits(m_apFilterData, kFilterBytes, m_nIfrFilterLen);
    // The mask is as long as the filter data.
    m_nIfrMaskLen = m_nIfrFilterLen;
    Select(m_pMaskLength, m_nIfrMaskLen);
    EnableEdits(m_apFilterMask, kFilterBytes, m_nIfrMaskLen);

    // This must come before the data edits are enabled, because it sets m_nIfrDataLen to 0 when
    // the filter leaves too little room for it.
    FillIfrDataLenList(m_nIfrFilterLen, m_nIfrDataLen);
    EnableEdits(m_apIfrData, kIfrDataBytes, m_nIfrDataLen);
    Select(m_pMessageLength, m_nMessageLength);
    m_pNormalization->setChecked(m_bNormalizationBit != 0);

    // This step follows the length steps because it has the last word on the edits: with IFR off,
    // it disables those enabled above.
    m_pConfigureIfr->setChecked(m_bIfrEnabled != 0);
    if (m_bIfrEnabled != 0)
        EnableIfrControls();
    else
        DisableIfrControls();
    ShowIfrBytes();
    g_bHexEntryMode = 1;
}

// Enables the first count edits and disables the rest: with size 10 and count 3, edits 0 to 2
// accept input. A count of 0 disables the whole row.
void CJ1850AdvCfgDcx::EnableEdits(CNotifyEdit *const *edits, int size, int count)
{
    if (count < 0 || count > size)
        return; // a count outside the row changes nothing
    for (int k = 0; k < size; ++k)
        edits[k]->setEnabled(k < count);
}

void CJ1850AdvCfgDcx::FillIfrDataLenList(int filterLength, int dataLength)
{
    const int largest = MaxIfrDataLength(filterLength);
    {
        // Clearing and refilling moves the selection to -1 and then to 0. Without the blocker,
        // OnSelchangeIfrDataLen would store that 0 in m_nIfrDataLen, and the branch below that
        // keeps the length does not write it back.
        const QSignalBlocker quiet(m_pIfrDataLength);
        FillNumbers(m_pIfrDataLength, largest);
    }
    // A length that no longer fits drops to 0, not to the largest allowed. With 5 data bytes,
    // raising the filter from 4 to 8 lowers the limit from 7 to 3, so the length becomes 0. The
    // negative test covers a list without a selection.
    if (dataLength > largest || dataLength < 0) {
        Select(m_pIfrDataLength, 0);
        m_nIfrDataLen = 0;
        EnableEdits(m_apIfrData, kIfrDataBytes, 0);
    } else {
        Select(m_pIfrDataLength, dataLength);
    }
}

void CJ1850AdvCfgDcx::EnableIfrControls()
{
    for (QWidget *w : std::initializer_list<QWidget *>{m_pFilterLength, m_pMaskLength, m_pMessageLength,
                                                       m_pIfrDataLength, m_pNormalization})
        w->setEnabled(true);
    // The edits come back according to the length members, which DisableIfrControls leaves alone,
    // so clearing and setting the check box again restores the same layout.
    EnableEdits(m_apFilterData, kFilterBytes, m_nIfrFilterLen);
    EnableEdits(m_apFilterMask, kFilterBytes, m_nIfrMaskLen);
    EnableEdits(m_apIfrData, kIfrDataBytes, m_nIfrDataLen);
}

// Only the enabled state changes here; lengths and typed bytes stay, and OK still collects them.
void CJ1850AdvCfgDcx::DisableIfrControls()
{
    for (QWidget *w : std::initializer_list<QWidget *>{m_pFilterLength, m_pMaskLength, m_pMessageLength,
                                                       m_pIfrDataLength, m_pNormalization})
        w->setEnabled(false);
    EnableEdits(m_apFilterData, kFilterBytes, 0);
    EnableEdits(m_apFilterMask, kFilterBytes, 0);
    EnableEdits(m_apIfrData, kIfrDataBytes, 0);
}

void CJ1850AdvCfgDcx::ShowIfrBytes()
{
    // Edit k shows byte k of its array; lengths outside the rows show nothing.
    if (m_nIfrFilterLen >= 1 && m_nIfrFilterLen <= kFilterBytes && m_pIfrFilterData != nullptr &&
        m_pIfrFilterMask != nullptr)
        for (int k = 0; k < m_nIfrFilterLen; ++k) {
            m_apFilterData[k]->setText(HexByteText(m_pIfrFilterData[k]));
            m_apFilterMask[k]->setText(HexByteText(m_pIfrFilterMask[k]));
        }
    if (m_nIfrDataLen >= 1 && m_nIfrDataLen <= kIfrDataBytes && m_pIfrData != nullptr)
        for (int k = 0; k < m_nIfrDataLen; ++k)
            m_apIfrData[k]->setText(HexByteText(m_pIfrData[k]));
}

void CJ1850AdvCfgDcx::CollectIfrBytes()
{
    // Both arrays start zeroed and are copied whole, so bytes past the chosen length are stored as
    // 00. With a filter length of 3, bytes 3 to 9 become 00.
    uint8_t data[kFilterBytes] = {};
    uint8_t mask[kFilterBytes] = {};
    // The mask takes as many bytes as the filter data, whatever its own length says; an empty edit reads 00.
    if (m_nIfrFilterLen >= 1 && m_nIfrFilterLen <= kFilterBytes)
        for (int k = 0; k < m_nIfrFilterLen; ++k) {
            data[k] = uint8_t(HexPrefix(m_apFilterData[k]->text()) & 0xFF);
            mask[k] = uint8_t(HexPrefix(m_apFilterMask[k]->text()) & 0xFF);
        }
    if (m_pIfrFilterData != nullptr)
        std::memcpy(m_pIfrFilterData, data, sizeof data);
    if (m_pIfrFilterMask != nullptr)
        std::memcpy(m_pIfrFilterMask, mask, sizeof mask);
    // The array is reused for the IFR data, so the filter bytes must be cleared first or they
    // would fill the places past the data length.
    std::memset(data, 0, sizeof data);
    if (m_nIfrDataLen >= 1 && m_nIfrDataLen <= kIfrDataBytes)
        for (int k = 0; k < m_nIfrDataLen; ++k)
            data[k] = uint8_t(HexPrefix(m_apIfrData[k]->text()) & 0xFF);
    if (m_pIfrData != nullptr)
        std::memcpy(m_pIfrData, data, kIfrDataBytes);
}

void CJ1850AdvCfgDcx::OnConfigureIfr()
{
    if (m_pConfigureIfr->isChecked())
        EnableIfrControls();
    else
        DisableIfrControls();
}

void CJ1850AdvCfgDcx::OnSelchangeFilterLen()
{
    // The index is -1 when nothing is selected; the handler then keeps the last stored lengths.
    const int sel = m_pFilterLength->currentIndex();
    if (sel < 0)
        return;
    m_nIfrFilterLen = int16_t(sel);
    m_nIfrMaskLen = int16_t(sel);
    EnableEdits(m_apFilterData, kFilterBytes, sel);
    // This changes the mask list silently, so its member and edits are updated here and not by
    // OnSelchangeMaskLen.
    Select(m_pMaskLength, sel);
    EnableEdits(m_apFilterMask, kFilterBytes, sel);
    // The current data length is read as an argument, before the call rebuilds the list and loses
    // the selection.
    FillIfrDataLenList(sel, m_pIfrDataLength->currentIndex());
}

void CJ1850AdvCfgDcx::OnSelchangeMaskLen()
{
    const int sel = m_pMaskLength->currentIndex();
    if (sel < 0)
        return;
    m_nIfrMaskLen = int16_t(sel);
    EnableEdits(m_apFilterMask, kFilterBytes, sel);
}

void CJ1850AdvCfgDcx::OnSelchangeIfrDataLen()
{
    const int sel = m_pIfrDataLength->currentIndex();
    if (sel < 0)
        return;
    // The value needs no check against the filter length, because the list holds only the lengths
    // that FillIfrDataLenList allowed.
    m_nIfrDataLen = int16_t(sel);
    EnableEdits(m_apIfrData, kIfrDataBytes, sel);
}

void CJ1850AdvCfgDcx::OnSelchangeMessageLength()
{
    const int sel = m_pMessageLength->currentIndex();
    if (sel >= 0)
        m_nMessageLength = int16_t(sel);
}

void CJ1850AdvCfgDcx::accept()
{
    // The rate is the one required choice. The test comes first, so a refused OK stores nothing
    // and leaves the dialog open.
    if (!m_pRate10->isChecked() && !m_pRate41->isChecked()) {
        platform::MessageService::Show(tr("Select a Bus Rate."), platform::MsgOk);
        return;
    }
    if (m_pRate10->isChecked()) {
        m_nBusRate = 0;
        m_dBusRate = 10.4;
    } else if (m_pRate41->isChecked()) {
        m_nBusRate = 1;
        m_dBusRate = 41.6;
    }
    // With neither protocol chosen, m_nProtocol keeps the value the opener gave it.
    if (m_pProtocol1H->isChecked())
        m_nProtocol = 1;
    else if (m_pProtocol3H->isChecked())
        m_nProtocol = 3;
    m_bNormalizationBit = m_pNormalization->isChecked() ? 1 : 0;
    m_bIfrEnabled = m_pConfigureIfr->isChecked() ? 1 : 0;
    // The lengths are already in the members, stored by the list handlers, and they decide how
    // many edits are read. This has to happen before the dialog closes, as the opener reads the
    // arrays after OK.
    CollectIfrBytes();
    QDialog::accept();
}

bool CJ1850AdvCfgDcx::OnHelpInfo()
{
    COzmSFPMgr::GetInstance()->ShowHelpTopic(QString::fromLatin1(kHelpTopic));
    return true;
}

void CJ1850AdvCfgDcx::keyPressEvent(QKeyEvent *event)
{
    // F1 is taken here and does not reach QDialog; other keys do, which keeps Enter and Esc
    // working.
    if (event->key() == Qt::Key_F1) {
        OnHelpInfo();
        return;
    }
    QDialog::keyPressEvent(event);
}
