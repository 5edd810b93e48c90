#pragma once
// The serial port settings of the serial bridge, read from the application settings file at start-up.
#include <QString>

#include <cstdint>

struct SerialSettings {
    uint32_t nPort = 1; // 1, 2, 3 for "COM1".."COM3"; 4 for any other text
    uint32_t nBaudRate = 9600;
    uint32_t nDataBits = 8;
    float fStopBits = 1.0f; // 1, 1.5 or 2
    char cParity = 'N';     // first character of the parity text
    QString strFlowControl = QStringLiteral("Hardware");
};

extern SerialSettings g_SerialSettings;

// The port number of a port text: 1, 2 and 3 for "COM1" to "COM3" (whole, case-sensitive), 4 for any other text.
uint32_t SerialPortOfComText(const QString &text);
