#pragma once
// What the OBD setup pages read and store alike: the protocol, the two label files, a group's label, the
// identifier a label begins with, entries found by their beginning, whether a mode was answered on a channel,
// and the channel, identifiers, step and tester present stored into a mode object.
#include "platform/PrivateProfile.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QListWidget;
class QRadioButton;
class QWidget;
class CObdDiagService;

namespace obdpage {

// The box of the two step buttons of a page, exclusive, one above the other.
QGroupBox *MakeStepBox(QWidget *page, const QString &title, const QString &step1, const QString &step2,
                       QRadioButton **button1, QRadioButton **button2);

// "J1850 - 3H (PWM)" or "J1850 - 3H (VPWM)".
bool OverJ1850();
// "VXISODiagConfig.ini" and "VXISO1850DiagConfig.ini" (the names the diagnostic globals hold).
platform::PrivateProfile IsoIni();
platform::PrivateProfile J1850Ini();

// The label of group g (0 to 7, base g * 0x20): key "<key>XX" of section "<section>XX", default "XX".
QString GroupLabel(const platform::PrivateProfile &ini, const char *section, const char *key, int g);

// The identifier a label begins with: its first two characters read as hexadecimal; false when they hold none.
bool LeadingByte(const QString &text, uint8_t *out);
// The mode byte, then the identifier of each label that begins with one (the others are left out).
std::vector<uint8_t> RequestOf(uint8_t mode, const QStringList &labels);

// Whether an entry of the list begins with text (letter case aside).
bool BeginsAnEntry(const QListWidget *list, const QString &text);
// Selects the first entry of the combo box that begins with text (letter case aside); none: the selection stays.
void SelectBeginning(QComboBox *combo, const QString &text);

// The row of the answered table for the protocol: 0 "CAN - STD", 1 "CAN - EXT", 2 any other.
int ProtocolRow();
// Whether an ECU answered mode index (the mode less one) on channel (1 to 12; another never).
bool ModeAnswered(uint8_t channel, int modeIndex);

// The setup's channel into both requests, and the physical and functional identifiers: the CAN request
// identifiers under "CAN - STD", the addresses otherwise.
void StoreAddressing(CObdDiagService *s);
// The checked step (0 or 1; neither checked: the step stays).
void StoreStep(CObdDiagService *s, const QRadioButton *step1, const QRadioButton *step2);
// The box into the mode's flag; an unchecked box also ends the setup's tester present.
void StoreTesterPresent(CObdDiagService *s, const QCheckBox *box);

} // namespace obdpage
