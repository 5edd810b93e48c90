#pragma once
// "Map Channels": lists the channel and protocol pairs its opener offers and lets the user pick, per row, the
// channel to move them to. Two presentations: one row per offered pair (offline buffer view), or one row per
// channel with its protocols joined by ", " while the receive filter table runs it (COzmGlobalsMgr::m_bInFilterTable).
// The dialog changes nothing outside its own members; the opener acts on what OK leaves in them.
#include <QDialog>
#include <QStringList>

#include <cstdint>

class CCoolListCtrl;
class QPushButton;

class CChnlMapper : public QDialog {
    Q_OBJECT
public:
    static constexpr int kSize = 20;
    static constexpr int kIdOk = 1;

    explicit CChnlMapper(QWidget *parent = nullptr);
    ~CChnlMapper() override;

    // Builds the list and runs the dialog; kIdOk after OK, 0 after Cancel, Escape or the close box.
    int DoModal();
    // Columns and rows from m_abyMap (and, grouped, the row channels); true.
    bool OnInitDialog();
    // Reads the list back into m_astrMappedChannels and m_abyMap, then closes with OK.
    void OnOK();
    // The manual at the mapper's section (which one depends on the opener); false.
    bool OnHelpInfo();

    // [channel][protocol code]. Bit 0, set by the opener: the pair is offered. Bits 1..7, set by OK for a row that
    // names a single protocol: the 1-based number of the chosen channel.
    uint8_t m_abyMap[kSize][kSize] = {};
    QStringList m_astrRowChannels;      // grouped only: the "Channel" text of each row
    QStringList m_astrChannelProtocols; // per channel with offered pairs: its protocol names joined by ", "
    QStringList m_astrMappedChannels;   // after OK: each row's "Mapped Channel" text, empty where none was chosen
    uint32_t m_bFromFilterTable = 0;    // set by the opener: 1 receive filter table, 0 offline view
    CCoolListCtrl *m_lstMap = nullptr;  // control 2293

    QPushButton *OkButton() const { return m_pOk; }
    QPushButton *CancelButton() const { return m_pCancel; }

    void accept() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void AppendRow(const QString &channel, const QString &protocol);

    QPushButton *m_pOk = nullptr;
    QPushButton *m_pCancel = nullptr;
};
