#pragma once
// One table of device address texts, run through every reader of an address: the dotted text of a configuration
// file, the four keys of a settings file, the four edits of the TCP/IP dialog and the start-up that connects to
// what was read. Each valid text names 127.0.0.1, so a start-up test's device on this machine is reached by the
// valid rows only; a text read as 0.0.0.0 (this machine) would reach it too, and is caught.
//
// The rule: exactly four parts at the dots, each a decimal number from 0 to 255 of at most three digits (leading
// zeros read as decimal, never as octal; blanks around a part allowed, as the settings file trims its values).
#include <QString>
#include <QStringList>

namespace testing_support {

struct DeviceAddressCase {
    const char *text;
    // The four parts as the dotted text is read ("?" for no part); valid when no part is "?".
    const char *parsed;
    // The four parts read from a settings file whose IP1 to IP4 hold the text's fields (the first three at its
    // dots, the rest in IP4; a key without a field is left out and gives its default, 192.168.1.1).
    const char *settings;
    // What OK does in the TCP/IP dialog with the fields typed into its edits: "ok", "integer" (not an integer:
    // "Please enter an integer.") or "address" (an integer that is no part); nullptr where a field does not fit
    // the three characters of its edit.
    const char *dialog;
};

inline const DeviceAddressCase kDeviceAddressCases[] = {
    {"127.0.0.1", "127.0.0.1", "127.0.0.1", "ok"},
    {" 127.0.0.1 ", "127.0.0.1", "127.0.0.1", nullptr},
    {"127.000.0.01", "127.0.0.1", "127.0.0.1", "ok"},
    {"no-such-host.invalid", "?.?.?.?", "?.?.1.1", nullptr},
    {"abc.def.ghi.jkl", "?.?.?.?", "?.?.?.?", "integer"},
    {"", "?.?.?.?", "192.168.1.1", "integer"},
    {"127.0.0.1.5", "127.0.0.?", "127.0.0.?", "integer"},
    {"1.2.3", "1.2.3.?", "1.2.3.1", "integer"},
    {"127.0.3x.1", "127.0.?.1", "127.0.?.1", "integer"},
    {"256.1.1.1", "?.1.1.1", "?.1.1.1", "address"},
    {"127.0.0.0001", "127.0.0.?", "127.0.0.?", nullptr},
    {"127..0.1", "127.?.0.1", "127.168.0.1", "integer"},
    {"+1.0.0.1", "?.0.0.1", "?.0.0.1", "address"},
    {"1 2.0.0.1", "?.0.0.1", "?.0.0.1", "integer"},
    {"127.0.0.-1", "127.0.0.?", "127.0.0.?", "integer"},
};

// The text's fields as a settings file or the dialog takes them: the first three at its dots, the rest as the
// fourth (which then may hold dots); fewer fields for a text with fewer dots.
inline QStringList DeviceAddressFields(const QString &text)
{
    QStringList fields;
    QString rest = text;
    for (int i = 0; i < 3; ++i) {
        const qsizetype dot = rest.indexOf(QLatin1Char('.'));
        if (dot < 0)
            break;
        fields << rest.left(dot);
        rest = rest.mid(dot + 1);
    }
    fields << rest;
    return fields;
}

inline bool IsValidCase(const DeviceAddressCase &c)
{
    return !QString::fromLatin1(c.parsed).contains(QLatin1Char('?'));
}

} // namespace testing_support
