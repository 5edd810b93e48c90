/*
 * Converts Qt values to std::string so that GoogleTest's own string printer does the quoting and
 * escaping.
 */
#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

void PrintTo(const QString &text, std::ostream *os)
{
    *os << ::testing::PrintToString(text.toStdString());
}

void PrintTo(const QByteArray &bytes, std::ostream *os)
{
    *os << ::testing::PrintToString(bytes.toStdString()) << " (" << bytes.size() << " bytes";
    // Empty input ends as "(0 bytes)".
    if (!bytes.isEmpty())
        *os << ": " << bytes.toHex(' ').toUpper().toStdString();
    *os << ')';
}
