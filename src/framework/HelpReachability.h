#pragma once
// How far the system's network reaches, as the system itself reports it: the help key asks before it hands a
// web address of the manual to the browser, so that the user learns why the manual cannot come. Nothing is sent
// on the network to find out.
namespace help {

enum class NetworkReach {
    Unknown,      // the system does not say: the manual is simply opened
    Disconnected, // no network at all
    LocalOnly,    // a network, but no way to the internet
    Online,
};

using NetworkReachSource = NetworkReach (*)();

// The system's report (Unknown when it has no means to tell).
NetworkReach CurrentNetworkReach();
// Installs another source of the report (tests); nullptr restores the system's.
void SetNetworkReachSource(NetworkReachSource source);

} // namespace help
