#pragma once
// The status view's "Frame Id's on Network" list box as the device link reaches it: the view implements it and
// installs itself while it is open.
#include <QString>

class INetworkIdListSink {
public:
    virtual ~INetworkIdListSink() = default;
    // Inserts one identifier text at the end of the list box.
    virtual void AppendNetworkFrameId(const QString &text) = 0;
    // Empties the list box (a new monitoring run starts).
    virtual void ClearNetworkFrameIds() {}
};

void SetNetworkIdListSink(INetworkIdListSink *sink);
INetworkIdListSink *GetNetworkIdListSink();
