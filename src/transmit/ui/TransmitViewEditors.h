#pragma once
// How the transmit frame table view runs the two editors that fill its rows from a database: the frame picker of
// Select Frame and the database frame editor of Edit Data W/Database. Each is run through one installable runner,
// so that the editor's owner connects its dialog and tests script the editors' results.
#include "app/MultiplexorPlace.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class CSelTxFm;
class CTransmitView;

// Runs the picker modally (by default DoModal) and returns its result.
using FramePickerRunner = std::function<int(CSelTxFm &)>;
void SetFramePickerRunner(FramePickerRunner runner);
int RunFramePicker(CSelTxFm &picker);

// What the database frame editor leaves when it closes through its close path: the data as hexadecimal digits
// without separators, the data count, the chosen frame type ("Normal", "WakeUp", "Remote Response" or
// "Remote Request"), the embedded identifier's text and the place of the frame's multiplexor. The editor clears COzmGlobalsMgr::m_bRowEditedManually when
// the row's data is the database's again.
struct DbEditorResult {
    QString strData;
    int32_t nDataCount = 0;
    QString strFrameType;
    QString strEmbeddedId;
    MuxPlace muxPlace; // where the frame carries its embedded identifier (the first data byte when it has none)
};

// Opens the database frame editor on a row of the view; no result when it was left without its close path
// (Escape) or could not open. Without an installed runner it is the "Edit W/Database" dialog (EditRowWithDatabase).
using DbEditorRunner = std::function<std::optional<DbEditorResult>(CTransmitView &, int row)>;
void SetDbEditorRunner(DbEditorRunner runner);
std::optional<DbEditorResult> RunDbEditor(CTransmitView &view, int row);
