#pragma once
// The rows of the launch services list: their texts (hot key, service identifier, name from the string table),
// the service objects a row stands for, the addressing a row's mark gives its services, and the send of a row.
// The list in force follows the protocol mode and protocol as the setup dialog's service list does.
#include "diagnostics/DiagServiceLists.h"
#include "framework/controls/ListRules.h"

#include <QList>
#include <QString>

#include <cstdint>

class CCanDiagServs;

struct LaunchRowText {
    QString hotKey;
    QString id;
    QString name;
};

// The texts of a row of a list; empty texts outside it.
LaunchRowText LaunchRowTexts(DiagServiceList list, int row);
// The mark a freshly filled row carries: physical on the CAN lists, functional on the J1850 list.
bool LaunchRowsStartPhysical(DiagServiceList list);

// The service object of a service of the list control's row table; null for none.
CCanDiagServs *LaunchServiceObject(const framework::DiagServiceRef &ref);
// The service objects whose addressing a row's mark sets (GMLAN row 3: both clear services).
QList<CCanDiagServs *> LaunchRowServiceObjects(uint32_t mode, const QString &protocol, int row);
// The service Launch sends for a row: GMLAN row 3 the GMLAN clear service while "Use Ext. Add." is set, else
// OBD mode 04; null outside the list in force.
CCanDiagServs *LaunchRowSentService(uint32_t mode, const QString &protocol, int row);
// Gives the services of a row the addressing of its mark (1 physical, 0 functional).
void SetLaunchRowAddressing(uint32_t mode, const QString &protocol, int row, bool physical);

// The physical addressing the opening gives: ISO 14229 / OBD mode every service of its 34 rows; GMLAN mode the
// same objects but OBD mode 01 and the ISO services 0x22 and 0x2C (the GMLAN services are not touched).
void ResetLaunchAddressingFlags(uint32_t mode);
// The Physical marks of the last closed view apply to a list of the same family: not across a switch between
// a CAN and a J1850 protocol (launchText the protocol the setup dialog showed at its opening).
bool LaunchMarksRestorable(const QString &launchText, const QString &protocol);
// The OBD rows 0 to 7 (modes 01 to 09), whose registration leaves 0x7DF out.
bool IsLaunchObdRow(int row);

// Sends the service of a row of the list in force; the ISO TesterPresent row sends through the tester-present
// operation with the channel of its functional request record. A row outside the list sends nothing.
void SendLaunchRow(uint32_t mode, const QString &protocol, int row);
