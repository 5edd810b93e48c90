#pragma once
// "Advanced Configuration 29 Bit Identifier Viewer": a 29-bit identifier (legislated or enhanced layout) or a
// J1850 header split into priority, source and destination address. The boxes are read-only; the user chooses
// only the diagnostic type. OK hands the identifier text and the type to the diagnostic globals.
#include <QDialog>

class CNotifyEdit;
class QLabel;
class QRadioButton;

class CISO29BitAdvancedConfig : public QDialog {
    Q_OBJECT
public:
    explicit CISO29BitAdvancedConfig(QWidget *parent = nullptr);

    int exec() override;
    void OnInitDialog();
    void OnOK();
    void OnLegislated();
    void OnEnhanced();
    // The identifier composed from the three rows into the "Computed ID" box.
    void ComposeIdentifier();

    QString m_strIdentifier;
    uint32_t m_nIdKind = 1; // 1 physical, 2 functional
    uint32_t m_nIdValue = 0;
    uint32_t m_nEnhancedKeepBits = 0;
    uint32_t m_nLegislatedKeepBits = 0;
    QString m_strProtocol;
    QLabel *m_stDestinationAddress = nullptr; // label of the third row
    QLabel *m_stSourceAddress = nullptr;      // label of the second row
    CNotifyEdit *m_edSourceAddress = nullptr; // second row
    CNotifyEdit *m_edPriority = nullptr;
    CNotifyEdit *m_edDestinationAddress = nullptr; // third row
    QRadioButton *m_rbLegislated = nullptr;
    QRadioButton *m_rbEnhanced = nullptr;
    CNotifyEdit *m_edComputedId = nullptr;

private:
    bool IsJ1850() const;
    void ShowLayout(bool enhanced);
    void FillRows(int layout);
    void CheckRow(CNotifyEdit *box, uint32_t limit, const QString &message);
    bool m_bInitialised = false;
};
