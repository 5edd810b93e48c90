#pragma once
// The J1939 frame-identifier composer ("Advanced Configuration"): a 29-bit identifier split into priority,
// parameter group number (PGN), destination and source address and composed back under "Computed ID". The bit
// positions of priority, PDU format, PDU specific and source come from COzmGlobalsMgr::m_J1939IdLayout (priority at
// S(0) - L(0), PDU format at L(2) + L(3), PDU specific at L(3), source at 0); the reserved and data-page bits are
// bits 25 and 24. A PDU format below 240 is a PDU1 group, whose PDU specific byte is the destination; a PDU2 group
// has no destination. Database mode offers the PGNs and node addresses that the channel database's HeaderDetails
// table names (ProtocolId 6) with their descriptions and stores new and changed descriptions on OK. The caller's
// side is that of every composer (FrameIdComposer.h); after OK strFrameId equals COzmGlobalsMgr::m_strComposedId.
#include "filters/HeaderDetailsValues.h"
#include "filters/J1939PgnText.h"
#include "framework/ui/idcomposers/FrameIdComposer.h"
#include "framework/OzmGlobalsTypes.h"

#include <memory>
#include <vector>

class CHeaderValueLists;
class QComboBox;
class QLabel;
class QLineEdit;

class AdvancedConfigJ1939 : public CFrameIdComposer {
    Q_OBJECT
public:
    explicit AdvancedConfigJ1939(QWidget *parent = nullptr);
    ~AdvancedConfigJ1939() override;

    bool OnInitDialog() override;
    void accept() override;

    // Recomposes from the fields' texts / from the value lists' selected entries.
    void UpdateComputedId();
    void UpdateComputedIdFromLists();
    // The PGN text changed (typed): its PDU form enables or disables the destination, then the identifier.
    void OnChangePgn();
    void OnSelchangePgn();
    void OnSelchangeDestinationAddress();
    void OnSelchangeSourceAddress();
    // The range check of the PGN; false after its message.
    bool ValidatePgn();

    uint32_t nPriority = 0;
    uint32_t nPgn = 0;
    uint32_t nDestinationAddress = 0;
    uint32_t nSourceAddress = 0;
    uint32_t nDataPageBits = 0; // bits 25 and 24 of the identifier given at opening
    uint32_t nPgnLowMask = 0xFFFF;

    QLineEdit *m_edtDestination = nullptr;      // 2691, plain mode
    QLineEdit *m_edtSource = nullptr;           // 2693, plain mode
    QLineEdit *m_edtPgn = nullptr;              // 2690, plain mode
    QLabel *m_lblSourceDesc = nullptr;          // 2138
    QLabel *m_lblDestinationDesc = nullptr;     // 2136
    QLabel *m_lblPgnDesc = nullptr;             // 2141
    QComboBox *m_cboSourceDesc = nullptr;       // 1947
    QComboBox *m_cboSourceValue = nullptr;      // 1946
    QComboBox *m_cboDestinationDesc = nullptr;  // 1945
    QComboBox *m_cboDestinationValue = nullptr; // 1944
    QComboBox *m_cboPgnDesc = nullptr;          // 1943
    QComboBox *m_cboPgnValue = nullptr;         // 1942
    QComboBox *m_cboPriority = nullptr;         // 2133

    // The PDU1 state: the destination takes a value.
    bool DestinationEnabled() const { return m_bDestinationEnabled; }

protected:
    void OnHex() override;
    void OnDec() override;
    QString HelpDestination() const override { return QStringLiteral("69"); }

private:
    // A PGN entry of database mode: its value (DDPP or DDPPSS) and form, parallel to the PGN value list.
    struct PgnEntry {
        uint32_t value;
        bool pdu1;
    };

    QString PgnText() const;
    QString DestinationText() const;
    QString SourceText() const;
    QWidget *PgnBox() const;
    void SetDestinationText(const QString &text);
    void SetSourceText(const QString &text);
    void SetPgnText(const QString &text);
    void SetDestinationEnabled(bool enabled);
    void SetAddressLimits(int limit);
    // Reads a PGN text of the fields (decimal ones first converted by the PDU state).
    filters::PgnText ReadPgn(const QString &text) const;
    void Compose(const QString &pgn, const QString &destination, const QString &source);
    // The PDU state of a PGN text as typed or picked (its rest read in the shown base).
    void TakePduState(const QString &text);
    void FillPgnList();
    void SelectOrAppendPgn(uint32_t value, bool pdu1);
    void SelectPgnDescription();
    void Split();
    void Switch(bool hex);
    filters::HeaderField PgnField(bool pdu1) const;
    filters::HeaderField AddressField() const;

    IdFieldLayout m_layout; // the layout as the dialog opened
    bool m_bDestinationEnabled = true;
    std::vector<PgnEntry> m_aPgnEntries;
    std::unique_ptr<CHeaderValueLists> m_pDestinationLists;
    std::unique_ptr<CHeaderValueLists> m_pSourceLists;
};
