#pragma once
// The advanced dialogs of the cards that are not CAN cards: the J1850 controllers, the LIN cards and the digital
// input-output card. The advanced configuration's dispatcher finds the row of the card's code in its table and
// hands rows 7 to 13 here; each path fills its dialog from the channel's stored settings, runs it and takes the
// results back on OK.
class QWidget;

// Opens the advanced dialog of a J1850, LIN or IO card row (rows 7–13); returns false when the row is not one of them.
bool OpenNonCanAdvancedRow(int nRow, int nChannelIndex, QWidget *pParent);
