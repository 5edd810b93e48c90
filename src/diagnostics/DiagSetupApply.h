#pragma once
// What the diagnostic setup dialog's OK and its channel switch apply, without the widgets: the reading of the
// dialog's identifier and number texts, the interval check, the orders in which the pages of a service list are
// stored and freed, the identifier text lists, the response ranges and the GMLAN tester-present records.
#include <QString>
#include <QStringList>

#include <cstdint>

// "%X" of a text: leading blanks, hexadecimal digits up to the first other character. A text without digits
// leaves *value as it was and returns false.
bool DiagScanHex(const QString &text, uint32_t *value);
// "%d" of a text into an unsigned word: leading blanks, an optional sign, decimal digits ("-5" wraps). A text
// without digits leaves *value as it was and returns false.
bool DiagScanDecimal(const QString &text, uint32_t *value);

// An identifier entry split at its first " - ": the identifier part, the name part and whether the entry had the
// separator at all ("7E0 - " has it with an empty name).
struct DiagIdParts {
    QString id;
    QString name;
    bool separated = false;
};
DiagIdParts DiagSplitIdParts(const QString &text);

constexpr uint32_t kMaxTesterPresentInterval = 30000;
// The interval an OK would store (the text's value; the current one when the text has no digits) is at most
// 30000 ms; a negative entry wraps and is refused too.
bool DiagTesterPresentIntervalAccepted(const QString &text, uint32_t current);

// The page pages of one service list as the store orders see them.
class IDiagPageSlots {
public:
    virtual ~IDiagPageSlots() = default;
    virtual bool Exists(int row) const = 0;
    // Stores the row's page into its service object; false when the page refused its entries.
    virtual bool Store(int row) = 0;
    // Frees the row's page; its slot becomes empty.
    virtual void Destroy(int row) = 0;
};

// The GMLAN list on OK: the selected ReadDataByParameterIdentifier page (row 13) and the WriteDataByIdentifier
// page (row 21) first, then rows 0 to 26, with the mode-04 page of an earlier J1850 list (slot 3 of iso) right
// after row 3 while extended addressing is off. Returns false at a refusal (the dialog stays open); row 13 is
// stored only when it is the selected row.
bool DiagStoreGmlanPagesOnOk(IDiagPageSlots &gmlan, IDiagPageSlots &iso, int selectedRow, bool useExtAddr);
// The GMLAN list left by a channel switch: every page stored (results not looked at) and freed, the mode-04 page
// of an earlier J1850 list after row 3 while extended addressing is off, then the tester-present records.
void DiagStoreGmlanPages(IDiagPageSlots &gmlan, IDiagPageSlots &iso, bool useExtAddr);
// The ISO 14229 list on OK: the fifteen pages that check their entries first (the first refusal returns false,
// nothing freed), then those freed, then the other nineteen stored and freed in row order.
bool DiagValidateAndStoreIsoPages(IDiagPageSlots &iso);
// Rows 0 to rows - 1 stored (results not looked at) and freed, in row order.
void DiagStoreAllPages(IDiagPageSlots &pages, int rows);
// The rows of the ISO 14229 list whose pages check their entries, in the order they are stored.
const int *DiagIsoCheckingRows(int *count);

// The GMLAN tester-present service takes the tester-present identifier, the diagnostic channel and the extended
// address into both request records.
void DiagSetUpGmlanTesterPresent();

// The identifier text list (index into CDiagGlobalsMgr::m_aIdTextLists) of a protocol and kind for the response
// and physical texts (kinds 2 to 4), -1 for none.
int DiagIdTextListOf(const QString &protocol, int kind);
// The functional text list of a protocol, -1 for none.
int DiagFunctionalTextListOf(const QString &protocol);
// Appends id + " - " + name unless an entry of the list has the identifier part id (case ignored). False when
// nothing was added.
bool DiagAppendIdText(QStringList &list, const QString &id, const QString &name);

// The accepted response ranges around the USDT response identifier and the physical address, the tolerance
// either side; they stop at 0 and at 0x1FFFFFFF instead of wrapping.
void DiagStoreResponseRanges();

// The tester-present identifier and interval, the two functional identifiers and the registration restart (its
// three words cleared only while monitoring runs), the channel (stored only in 1 to 12) and the extended address.
struct DiagOkChannelValues {
    QString testerPresentId;
    QString testerPresentInterval;
    int channelNumber = 0;
    bool extAddrSelected = false;
    QString extAddrText;
    bool monitoringRuns = false;
};
void DiagApplyTesterPresentAndChannel(const DiagOkChannelValues &values);

struct DiagChannelIdNode;
// The identifier-set node of the diagnostic channel; null for a channel outside 1 to 12.
DiagChannelIdNode *DiagCurrentChannelNode();

// The request records of the OBD modes 01, 02, 06, 08 and 09 (physical or functional) take the identifier.
void DiagSetObdRequestIds(bool physical, uint32_t id);
