#pragma once
// The frame list dialog of one channel's signal database, in its non-diagnostic or diagnostic variant (chosen
// by g_bDiagFrameMode when it is built): the channel choice and the caption that names the channel's database.
// The frame list itself and its create, edit, clone and delete operations are not part of this build.
#include <QDialog>

class QComboBox;

class CMsgData : public QDialog {
    Q_OBJECT
public:
    explicit CMsgData(QWidget *parent = nullptr);

    // Shows the database of the chosen channel in the caption; false when the channel has none.
    bool ShowChannelDatabase();
    bool IsDiagnostic() const { return m_bDiag; }
    QComboBox *ChannelCombo() const { return m_pChannel; }

private:
    bool m_bDiag = false;
    QComboBox *m_pChannel = nullptr;
};

// Installs the dialog as the application's frame data editor.
void RegisterMsgDataDialog();
