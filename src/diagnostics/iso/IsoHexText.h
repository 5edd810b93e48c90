#pragma once
// The layout check of the setup pages' hexadecimal text boxes: groups of a fixed number of characters separated
// by single blanks, a line break allowed in place of a blank after a complete group. Only the places of blanks and
// line breaks are checked; the boxes themselves admit only the characters of their mode.
#include "app/VXDevice.h"

#include <QString>

struct HexTextCheck {
    bool accepted = true;
    // On a refusal, the characters to select: the offending character, the whole run of blanks it belongs to, or
    // nothing (length 0) when the text ends inside a group.
    int start = 0;
    int length = 0;
};

// groupWidth: characters per group (2 for hexadecimal bytes; 1 and 4 for the free-character and binary forms).
// A line break is CR LF or a lone LF (as a multi-line box gives it). The empty text is accepted.
HexTextCheck ValidateHexData(const QString &text, int groupWidth = 2);

// The request length past which a page refuses a record: the device sends at most this many bytes in one
// message (on 11-bit identifiers; a request on 29-bit ones, two bytes shorter, is refused when it is sent).
constexpr int kMaxIsoRequestLength = int(kUsdtMaxData11Bit);
