#pragma once
// The conversion of an older all-channel signal database into one database per channel: the first pass reads the
// older database's byte order, the second copies the template of that byte order onto each channel's target and
// writes the channel's frames, its embedded identifiers and the parameter tables into it.
#include <QString>

class CDbChannelConverter {
public:
    // First pass (pass 1): the byte order of the older database into the data store; false on failure or cancel.
    bool Convert(const QString &path, int pass);
    // Second pass: the channel databases; false when a copy or a write failed or the user cancelled.
    bool WriteChannelDatabases();

    // Rows the target refused, over all channels.
    int m_nRefusedRows = 0;

private:
    bool WriteChannel(int channel);
};
