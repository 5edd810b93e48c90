#pragma once
// Service list of the diagnostic launch services view: header columns 5 to 8 cannot be resized (6 to 8 do not
// react to the header at all), and clicks in columns 0 to 4 set the addressing of the row's diagnostic service:
// "X" in column 3 for physical, in column 4 for functional addressing.
#include "framework/controls/ListRules.h"

#include <QTableWidget>

#include <functional>

// What the list needs of the diagnostic globals and service objects; the diagnostics install it.
struct DiagAddressingLink {
    std::function<uint8_t()> protocolMode;                       // 0 GMLAN, 1 ISO 14229 / OBD
    std::function<QString()> diagProtocol;                       // the current diagnostic protocol
    std::function<void(uint32_t physical)> setCurrentAddressing; // the globals' current addressing
    std::function<void(framework::DiagServiceRef, uint32_t physical)> setServicePhysical; // a service's flag
};

class CDontResize : public QTableWidget {
    Q_OBJECT
public:
    explicit CDontResize(QWidget *parent = nullptr);

    static void SetDiagAddressingLink(const DiagAddressingLink &link);

    // Whether the header takes a press at pos (false for the protected columns).
    bool HeaderTakesPress(const QPoint &pos) const;

    bool m_bEnableClick = true;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;

private:
    void ApplyAddressing(int row, int column);
    void ProtectColumns();
};
