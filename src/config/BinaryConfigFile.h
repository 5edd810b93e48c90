#pragma once
// The frame of the older binary configuration file (".tvl"), which the program reads but never writes: the text
// trailer in its last 18 bytes (the number of view sections after the main body and the kind of each), the list
// of the file versions the reader knows, and the version check that comes before anything of the working
// configuration is changed. The main body and the view sections are read elsewhere.
#include "framework/OzmGlobalsTypes.h"

#include <QString>

class QIODevice;

struct BinaryConfigTrailer {
    static constexpr int kMaxSections = 8;
    int nSections = 0;             // 0: the file is the main body alone
    int aKinds[kMaxSections] = {}; // kind of section i; entries from nSections on are placeholders
};

// Reads the trailer from the last 18 bytes of the open file (the whole file when it is shorter): nine decimal
// numbers, each followed by a line feed. Reading stops at the first text that is not a number, and what was not
// read stays 0, so a file without a trailer reads as the main body alone. False when the section count lies
// outside 0 to 8: such a file is damaged. The file position afterwards is undefined.
bool ReadBinaryConfigTrailer(QIODevice *file, BinaryConfigTrailer *trailer);

// Position of version in the list of known file versions, oldest first (0 "ver2.8" to 17 "ver3.6.9"); -1 when
// the text is not exactly one of them.
int BinaryConfigVersionIndex(const QString &version);
// The version is first or one made after it. first must be a known version.
bool IsBinaryConfigVersionFrom(const QString &version, const char *first);

// What the binary load keeps between its steps.
struct BinaryConfigLoadState {
    uint32_t bVersionAccepted = 0;  // the last file's version is a known one
    uint32_t bPreviousPathKept = 0; // File > Load kept the path in use before it
    QString strPreviousConfigPath;
};
BinaryConfigLoadState &BinaryConfigLoad();

// The version check of a binary load: stores version as the data store's configuration version, then accepts a
// known version. An unknown one is refused with message 63299, a kept previous path becomes the configuration
// path again and the load ends (m_bLoadingConfiguration 0); nothing else changes. Returns the accepted flag.
bool CheckBinaryConfigVersion(const QString &version);

// The device address of a binary configuration: the one the file carries, except for the reserved default file
// (the path's last 13 characters are "VXDefault.tvl", letter case aside), whose address comes from the settings
// file's [TCPIPADD] section (192.168.1.1:7000 where keys are missing). It becomes the data store's device address
// and the address of the next connection; the device is not contacted.
void ApplyBinaryConfigDeviceAddress(const QString &configPath, const DeviceAddress &fromFile);
