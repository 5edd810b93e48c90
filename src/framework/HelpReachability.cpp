/*
 * Answers how far the network reaches through a replaceable function pointer, which by default
 * asks Qt's network information backend and maps its answer to four levels.
 */
#include "framework/HelpReachability.h"

#include "platform/ProgramGlobals.h"

#include <QNetworkInformation>

namespace help {
namespace {

NetworkReach SystemReach()
{
    // The backend is loaded on the first help request; a system without one reports Unknown.
    static const bool s_loaded = QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    // A failed load is remembered in the static, so later calls report Unknown without trying
    // again.
    const QNetworkInformation *info = s_loaded ? QNetworkInformation::instance() : nullptr;
    if (info == nullptr)
        return NetworkReach::Unknown;
    switch (info->reachability()) {
    case QNetworkInformation::Reachability::Disconnected: return NetworkReach::Disconnected;
    case QNetworkInformation::Reachability::Local:
    // A site network does not reach the internet, so it counts as local only.
    case QNetworkInformation::Reachability::Site: return NetworkReach::LocalOnly;
    case QNetworkInformation::Reachability::Online: return NetworkReach::Online;
    case QNetworkInformation::Reachability::Unknown: break;
    }
    return NetworkReach::Unknown;
}

NetworkReachSource s_source = &SystemReach;

void ResetSource()
{
    s_source = &SystemReach;
}
// The initialiser exists for its side effect: it registers the function that puts the system
// source back.
const bool s_reg = platform::RegisterGlobalsReset(&ResetSource);

} // namespace

NetworkReach CurrentNetworkReach()
{
    return s_source();
}

void SetNetworkReachSource(NetworkReachSource source)
{
    s_source = source != nullptr ? source : &SystemReach;
}

} // namespace help
