#pragma once
// The frame panel of the LIN emulation information view: the frame's channel, name, identifier, protected
// identifier and data length, and its eight data byte fields (the diagnostic frames' first byte is the NAD).
#include "lin/ui/LinInfoPanels.h"

#include <QWidget>

class QLineEdit;

class CFrameInfo : public QWidget {
    Q_OBJECT
public:
    explicit CFrameInfo(QWidget *parent = nullptr);

    // Fills the panel for the selected frame.
    void ShowFrameInfo();
    void FillChannelFields();
    // The byte fields of a frame of the frame map, or of a diagnostic frame (shown only while its NAD is not 0).
    void FillDataBytes();
    void FillDiagDataBytes();
    // Identifier, protected identifier and bytes to hexadecimal (only from decimal form) and back; the length
    // stays as it is.
    void ShowHex();
    void ShowDecimal();
    void EnableDataBytes(bool enable);
    bool DataByteEnabled(int index) const;

    LinChannelFieldEdits m_Fields;
    QLineEdit *m_pFrameId = nullptr;
    QLineEdit *m_pFrameName = nullptr;
    QLineEdit *m_pProtectedId = nullptr;
    QLineEdit *m_pLength = nullptr;
    QLineEdit *m_apBytes[8] = {}; // data bytes 1 to 8

private:
    // The shown length, at most the eight fields.
    int ShownLength() const;
    void ConvertBytes(bool toDecimal);

    bool m_bFilling = false; // the panel itself empties the byte fields
};

// "MasterReq" and "SlaveResp".
bool IsLinDiagnosticFrame(const QString &name);
