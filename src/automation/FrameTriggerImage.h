#pragma once
// The frame trigger's start-up run: once a last configuration has been loaded, the application's frame trigger
// image (app/TavorlinAppFrameTrigger.h) is filled with the default trigger on the first channel that the Channel
// table of the data source "Tavorlin" lists and that is enabled. Nothing shows a window for it.
#include <QString>

#include <memory>

class CChannel;

class CTrigger {
public:
    enum class Outcome {
        Confirmed,   // the image holds the default trigger
        NoChannel,   // no listed channel: "No Channel is configured."; the image is as it was
        TableFailed, // the Channel table could not be read: its error was shown; the image is as it was
        NoSource,    // no database file stands for "Tavorlin" yet: nothing to list, nothing shown
    };

    CTrigger();
    ~CTrigger();
    CTrigger(const CTrigger &) = delete;
    CTrigger &operator=(const CTrigger &) = delete;

    // The run, with the application's silent-run mark set around it. The caller puts the program's entry
    // mode to hexadecimal when the run confirms.
    Outcome RunAtStartUp();

    // The names of channels that are not enabled ("CAN CH#n"), empty for enabled ones; filled by the run.
    QString m_astrExcludedNames[12];

private:
    std::unique_ptr<CChannel> m_pChannels;
};

// The program's frame trigger.
extern CTrigger g_dlgFrameTrigger;
