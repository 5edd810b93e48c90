#pragma once
// The frame list's and the frame definition dialog's database work on one channel's database slot: listing, look-up,
// deletion, insert and update of CommandId rows with what hangs on them. Every operation that writes is one
// transaction on the slot's data source, its record sets opened inside it: a failure rolls everything back and
// raises CDBException with the database's text. Values are always bound, booleans compared as non-zero.
#include "database/FrameEditorRules.h"
#include "database/Recordset.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace frameedit {

// A row a step looked up is no longer stored: the operation ended and wrote nothing.
class CFrameGone : public CDBException {
public:
    CFrameGone() : CDBException(QStringLiteral("The frame is no longer stored in the database.")) {}
};

struct StoredFrame {
    uint32_t msgId = 0;
    int protocolId = 0;
    QString name, acronym;
    bool embedded = false, diag = false, remote = false;
    int32_t rate = 0;
    QString comment;
    int32_t prmMapId = 0;
    int32_t dataCount = 0;
};

// The frame list's rows of a protocol and frame type (diagnostic: DiagFlag set, normal frames only).
QStringList ListFrameRows(int slot, int code, bool diagnostic, bool remote, bool byName);
// The stored frame the dialog opens on: by name and protocol, with DiagFlag set (diagnostic) or with DiagFlag
// clear and the identifier; nothing when none is stored.
std::optional<StoredFrame> LoadFrame(int slot, const QString &name, uint32_t msgId, int code, bool diagnostic);
// The frame of the name, identifier and protocol with its EmbeddedId rows and the delimiter rows of the ASC
// signals of its maps; its maps, parameters and their other type rows stay. False when no such frame is stored
// (nothing deleted).
bool DeleteFrame(int slot, const QString &name, uint32_t msgId, int code);
// The identifier of the frame of the name and protocol; nothing when none is stored.
std::optional<uint32_t> FindMsgIdByName(int slot, const QString &name, int code);
// The stored data count of the frame of the identifier and protocol; nothing when none is stored.
std::optional<int32_t> LoadStoredCount(int slot, uint32_t msgId, int code);
// The number of the frame's EmbeddedId rows.
int CountEmbeddedIds(int slot, uint32_t msgId, int code);
// The uniqueness checks of a new frame: identifier (63712), name (63333), acronym (63334) within the protocol.
Refusal CheckNewFrameUnique(int slot, uint32_t msgId, int code, const QString &name, const QString &acronym);

// Insert: the checks above, then one ParameterMaps row "GenPrmID" and the CommandId row with the flags of
// FlagsOfInsertedFrame; the frame's PrmMapID is the key the database gave the map when the frame uses it.
struct InsertOutcome {
    Refusal refusal;
    int32_t prmMapId = 0; // the new map's key
};
InsertOutcome InsertFrame(int slot, StoredFrame frame, bool usesEmbedded, bool diagnostic);

// Update of a stored frame.
struct FrameUpdate {
    int code = 1;
    bool diagnostic = false;
    uint32_t origId = 0;     // the identifier the row is stored under
    QString loadedName;      // the name the row is stored under
    uint32_t newId = 0;      // the identifier entered
    bool idEdited = false;   // the user changed the identifier text
    bool otherEdited = false;
    bool usesEmbedded = false; // the dialog's check boxes
    bool remote = false;
    QString name, acronym, comment; // trimmed
    int32_t rate = 0;
    int32_t dataCount = 0;
    // The values as loaded or last stored; the name and acronym are checked only when they changed.
    QString keptName, keptAcronym, keptComment;
    int32_t keptRate = 0;
    int keptDataCountPos = 0;
    int dataCountPos = 0;
};
struct UpdateOutcome {
    Refusal refusal;
    bool unchanged = false; // name, acronym, rate, comment and data count equal the kept values
    bool written = false;   // a row was written
    bool moved = false;     // the identifier changed: the row now stands under newId
};
// Raises CFrameGone (everything rolled back) when the stored row, or a row a step looks up, is not there.
UpdateOutcome UpdateFrame(int slot, const FrameUpdate &update);

} // namespace frameedit
