#pragma once
// The J1850 frame-identifier composer ("Advanced Configuration") for the three-byte header of "J1850 - 3H (VPWM)"
// and "J1850 - 3H (PWM)": the header byte from priority P, in-frame response K, addressing Y and message type ZZ
// (P x 32 + K x 8 + Y x 4 + ZZ; the header type bit H is never composed), then the target and the source address.
// Plain mode takes the addresses in edits; database mode offers the addresses that the channel database's
// HeaderDetails table names (target StartBit 15, source StartBit 7, 8 bits) with their descriptions and stores new
// and changed descriptions on OK. The caller's side is that of every composer (FrameIdComposer.h); set strProtocol
// too. After OK strFrameId holds the identifier in the base shown last, COzmGlobalsMgr::m_strComposedId in the
// caller's base.
#include "framework/ui/idcomposers/FrameIdComposer.h"

#include <memory>

class CHeaderValueLists;
class QComboBox;
class QLabel;
class QLineEdit;

class CAdvancedConfigJ1850 : public CFrameIdComposer {
    Q_OBJECT
public:
    explicit CAdvancedConfigJ1850(QWidget *parent = nullptr);
    ~CAdvancedConfigJ1850() override;

    bool OnInitDialog() override;
    void accept() override;

    void UpdateComputedId();
    void OnSelchangeIfr();
    void OnSelchangeMsgType();
    void OnSelchangeAddressing();
    // A value picked from the target (StartBit 15) or the source (StartBit 7) list.
    void OnSelchangeTargetAddress();
    void OnSelchangeSourceAddress();

    uint32_t nAddressingBit = 0; // Y in its place: 0 or 4
    uint32_t nMsgType = 0;       // ZZ: 0 to 3
    uint32_t nHeaderByte = 0;    // header byte of the given identifier
    uint32_t nPriorityBits = 0;  // P in its place: 0, 32, ..., 224
    uint32_t nIfrBit = 0;        // K in its place: 0 or 8
    QString strProtocol;         // "J1850 - 3H (VPWM)" or "J1850 - 3H (PWM)"
    QString strSourceAddress;    // after OK: the text of the source value list
    QString strTargetAddress;    // after OK: the text of the target value list

    QComboBox *m_cboPriority = nullptr;    // 2133
    QComboBox *m_cboIfr = nullptr;         // 2131
    QComboBox *m_cboMsgType = nullptr;     // 2134
    QComboBox *m_cboAddressing = nullptr;  // 2135
    QLineEdit *m_edtSource = nullptr;      // 2685, plain mode
    QLineEdit *m_edtTarget = nullptr;      // 2686, plain mode
    QComboBox *m_cboSourceValue = nullptr; // 2137, database mode
    QComboBox *m_cboTargetValue = nullptr; // 2139, database mode
    QComboBox *m_cboSourceDesc = nullptr;  // 2140, database mode
    QComboBox *m_cboTargetDesc = nullptr;  // 2152, database mode
    QLabel *m_lblSourceDesc = nullptr;     // 2136
    QLabel *m_lblTargetDesc = nullptr;     // 2141

protected:
    void OnHex() override;
    void OnDec() override;
    QString HelpDestination() const override { return QStringLiteral("71"); }

private:
    enum Row { kTarget, kSource };
    int32_t ProtocolId() const;
    QLineEdit *AddressEdit(Row r) const { return r == kTarget ? m_edtTarget : m_edtSource; }
    QComboBox *AddressList(Row r) const { return r == kTarget ? m_cboTargetValue : m_cboSourceValue; }
    // The text of the row's active address box.
    QString AddressText(Row r) const;
    QWidget *AddressBox(Row r) const;
    void SetAddressLimit(Row r, int limit);
    void Split();
    // The identifier from the header members and two address texts, shown in the Computed ID.
    void Compose(const QString &target, const QString &source);
    void OnSelchangeAddress(Row r);
    void Switch(bool hex);

    std::unique_ptr<CHeaderValueLists> m_apLists[2];
};
