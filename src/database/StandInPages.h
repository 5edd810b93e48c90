#pragma once
// The page sets of a signal database's multiplexed frames (see MuxPageSet): which pages each frame stores and which
// signals of its lowest page are the multiplexor and the frame's plain signals, to be shown for a page value that no
// page of the database has. The database keeps a plain signal only as a copy in every page, so it is told by that:
// a signal of the same name, start and length on every stored page of the frame (a frame of one stored page has
// no such test: only its multiplexor is told, by the place the database keeps for it).
#include "app/MultiplexorPlace.h"

#include <QString>

#include <vector>

// Raises CDBException when a table cannot be read.
std::vector<MuxPageSet> ReadPageSets(const QString &dataSource);
