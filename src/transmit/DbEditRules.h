#pragma once
// The rules between a transmit row and the database frame editor: the frame types a channel offers, the type a
// row's Flag selects, the embedded identifier in a row's data, and the row's Data and Flag rebuilt from what the
// editor left when it closed. Nothing here needs a window.
#include "app/MultiplexorPlace.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace tft {

// The frame types offered for a channel of this sub type (sorted, as the editor shows them). channelFound false:
// none; tableConfigured false: "Normal" only. *onlyNormal (when given) tells that "Normal" is all the channel
// offers, so the choice is fixed.
QStringList FrameTypesForSubType(int subType, const QString &protocol, bool channelFound, bool tableConfigured,
                                 bool *onlyNormal = nullptr);

// The frame type a Flag selects among the offered ones: "WakeUp" for 0x04, "Remote Request" for 0x40 with
// 0x8000, "Remote Response" for 0x40 alone; the first offered type when that one is not offered or no bit applies.
QString FrameTypeOfFlag(uint32_t flag, const QStringList &offered);

// The text of a frame's embedded identifier (page) as the editor lists it, upper-case: for a page carried in the
// first data byte its two digits; at the bits of a multiplexor as many digits as the multiplexor's length takes
// (two at least), so that the texts sort as the values do.
QString PageText(const MuxPlace &place, uint32_t value);

// The embedded identifier a row's data names: its first byte, on the three-byte-header J1850 protocols without
// its two high bits. The text is two lower-case digits ("00" when the data is empty). For a frame whose
// multiplexor has a place, the value of the multiplexor's bits in the data (blanks ignored), as PageText gives it in
// lower case; 0 when the data does not reach the place.
struct EmbeddedIdOfData {
    QString strText;
    uint32_t nValue = 0; // the page's 32 bits
};
EmbeddedIdOfData EmbeddedIdInData(const QString &protocol, const QString &data, const MuxPlace &place = MuxPlace());

// The row's new Data from the editor's data text (hexadecimal digits without separators): the embedded identifier
// put into the first byte when the frame has one (keeping the byte's two high bits on the three-byte-header J1850
// protocols), or into the bits of the frame's multiplexor when it has a place (every other bit as the editor left
// it), the digits in pairs separated by one blank. Empty editor data gives empty Data.
QString RowDataFromEditor(const QString &editorData, bool embedded, const QString &protocol,
                          const QString &embeddedIdText, const MuxPlace &place = MuxPlace());

// The row's new Flag: LIN rows keep theirs; the others keep bit 0x01 and take the bits of the chosen frame type.
uint32_t RowFlagFromEditor(const QString &protocol, uint32_t oldFlag, const QString &frameType);

} // namespace tft
