#pragma once
// The rules of the setup dialog's identifier lists that need no widget: the response identifiers the GMLAN
// identifier blocks derive from a physical identifier, the protocol codes of the channel database, and the
// database rows the lists are filled from (values bound, never pasted into the query).
#include <QString>

#include <cstdint>
#include <vector>

// The two GMLAN identifier blocks.
enum DiagRespBlock : int {
    kDiagBlock7E0 = 1, // 0x7E0-0x7E7: USDT + 0x8, UUDT + 0x8 - 0x200
    kDiagBlock240 = 2, // 0x240-0x25F: USDT + 0x400, UUDT + 0x300
};
// The USDT and UUDT response identifiers of a physical identifier in one of the blocks asked for (a mask of
// DiagRespBlock); false (outputs untouched) outside them.
bool DiagDeriveResponseIds(uint32_t physical, int blocks, uint32_t *usdt, uint32_t *uudt);

// The protocol code of a protocol text ("CAN - STD" 1 ... "LIN_2x" 8), 0 for another text.
int DiagProtocolCode(const QString &protocol);

struct DiagDbIdRow {
    QString id;   // the identifier text of the lists
    QString name; // its name
};
// The diagnostic frames of the protocol in a channel database slot: CommandId rows of the protocol's code with
// DiagFlag set. Only "CAN - STD" gives a text form ("%03X" of MsgId and the Acronym); other protocols give no
// rows. A slot without a database, or one that cannot be read, gives none.
std::vector<DiagDbIdRow> DiagCommandIdRows(int slot, const QString &protocol);

struct DiagFunExtRow {
    int32_t functionalId = 0;
    QString extendedId;
    QString description;
};
// The rows of the slot's extended-address table in table order: every row, or those of one functional
// identifier. A slot without a database, or one that cannot be read, gives none.
std::vector<DiagFunExtRow> DiagFunExtRows(int slot);
std::vector<DiagFunExtRow> DiagFunExtRowsOf(int slot, uint32_t functionalId);
