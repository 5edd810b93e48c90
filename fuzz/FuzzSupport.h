#pragma once
// What every fuzz target needs once: a QCoreApplication-free start with the C numeric locale and quiet Qt logging.
#include <QString>
#include <QtGlobal>

#include <clocale>

namespace fuzz_support {

inline void QuietStart()
{
    std::setlocale(LC_NUMERIC, "C");
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
}

} // namespace fuzz_support
