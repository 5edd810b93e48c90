#pragma once
// The frame panel of the LIN emulation information view: the frame's channel, name, identifier, protected
// identifier and data length, its eight data byte fields (the diagnostic frames' first byte is the NAD) and its
// signal list. While the frame's publisher is emulated the user edits the bytes, or a signal in engineering terms,
// in the frame data of the channel's parser; "&Update" sends the edited frame, "&Send ID" its header.
#include "framework/ui/controls/ListNotify.h"
#include "lin/LinSignalRows.h"
#include "lin/ui/LinInfoPanels.h"

#include <QVector>
#include <QWidget>

class CLinComboListCtrl;
class QLineEdit;

class CFrameInfo : public QWidget, public ILinListParent {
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
    // "&Update": the enabled bytes become the frame's initial data and the frame goes to the device on the
    // channel (1..12); a diagnostic frame only with a supported NAD in its first byte.
    void SendFrameData(int channel);
    // "&Send ID": the frame's header on the channel.
    void SendFrameHeader(int channel);
    // A diagnostic frame's first byte is the NAD of one of the file's nodes; otherwise the supported NADs are
    // shown. False for any other frame.
    bool CheckDiagNad();
    // Every byte field change: the form's limits and checks, then the value into the frame data.
    void OnChangeDataByte(int index);

    // The signal list.
    void BuildSignalRows();
    void AddSignalRow(LinSignalRow row, const uint8_t *data);
    void RefreshSignalValues();
    void OnSignalEdited(int row);
    void OnFillEnumList(int row, QStringList *items);
    // ILinListParent
    void OnLinListGetItems(int row, QStringList *items) override { OnFillEnumList(row, items); }
    void OnLinListCellEdited(int row) override { OnSignalEdited(row); }

    LinChannelFieldEdits m_Fields;
    QLineEdit *m_pFrameId = nullptr;
    QLineEdit *m_pFrameName = nullptr;
    QLineEdit *m_pProtectedId = nullptr;
    QLineEdit *m_pLength = nullptr;
    QLineEdit *m_apBytes[8] = {}; // data bytes 1 to 8
    CLinComboListCtrl *m_pList = nullptr;
    QVector<LinSignalRow> m_aRows;

private:
    // The shown length, at most the eight fields.
    int ShownLength() const;
    void ConvertBytes(bool toDecimal);
    // The frame data the panel edits (of the frame map, or of the diagnostic frame); null when there is none.
    uint8_t *FrameData();
    void SetByteText(int index, const QString &text);

    bool m_bFilling = false; // the panel itself empties the byte fields
};

// "MasterReq" and "SlaveResp".
bool IsLinDiagnosticFrame(const QString &name);
