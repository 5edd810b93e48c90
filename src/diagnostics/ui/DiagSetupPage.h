#pragma once
// A service's setup page in the diagnostic setup dialog, and the one small interface the dialog drives every page
// through. A page is a widget in the dialog's page stack, hidden until its row of "List of Services" is selected;
// it sets up its controls from its service object when it is made. Enter inside a page runs the dialog's OK;
// Escape inside a page is consumed there and never reaches the dialog.
#include <QWidget>

#include <cstdint>
#include <functional>

#include "diagnostics/DiagServiceLists.h"

// What a page calls back: the dialog that hosts it.
class IDiagSetupHost {
public:
    virtual ~IDiagSetupHost() = default;
    virtual void OnServiceDlgOK() = 0;    // Enter inside a page
    virtual void OnServiceDlgClose() = 0; // a page's cancel that comes another way than Escape
    // Where a page hands the focus over: Shift+Tab on its first control to the list of services, Tab on its last
    // control to the OK button (null: the page keeps Qt's own order).
    virtual QWidget *ServiceListControl() const { return nullptr; }
    virtual QWidget *OkControl() const { return nullptr; }
    // The text of the channel chosen in the dialog's channel box; a null string while none is chosen.
    virtual QString SelectedChannelText() const { return QString(); }
};

class CDiagSetupPage : public QWidget {
    Q_OBJECT
public:
    explicit CDiagSetupPage(QWidget *parent = nullptr);

    // Writes the page's settings into its service object. Pages whose store can refuse return false on a refusal
    // (the caller decides what follows); every other page returns true.
    virtual bool StoreToService() = 0;
    // Reloads the page's supported-identifier lists from its service object (the OBD pages); others do nothing.
    virtual void FillFromService() {}
    // Rebuilds the page's packet identifier list (the GMLAN read-by-packet-identifier page); others do nothing.
    virtual void FillPacketIdList() {}
    // The controls the dialog's Tab and Shift+Tab hand the focus to (null: the dialog keeps its own order).
    virtual QWidget *FirstInputControl() const = 0;
    virtual QWidget *LastInputControl() const = 0;
    // The service index of the page of the services without parameters, set right after it is made; the other
    // pages ignore it.
    virtual void SetServiceIndex(uint32_t index) { (void)index; }

    void SetHost(IDiagSetupHost *host) { m_pHost = host; }
    IDiagSetupHost *Host() const { return m_pHost; }

protected:
    // Enter runs the host's OK; Escape is consumed.
    void keyPressEvent(QKeyEvent *event) override;

private:
    IDiagSetupHost *m_pHost = nullptr;
};

// Makes the page of one row (no parent: the dialog adopts it).
using DiagSetupPageMaker = std::function<CDiagSetupPage *()>;

// The page makers of each list's rows, filled by each service family at start-up; a row without a maker keeps a
// null page slot.
void SetDiagSetupPageMaker(DiagServiceList list, int row, DiagSetupPageMaker maker);
// The maker of a row (an empty function for a row without one or outside the list).
DiagSetupPageMaker DiagSetupPageMakerOf(DiagServiceList list, int row);
// Forgets every maker.
void ClearDiagSetupPageMakers();
