#pragma once
// The "Signal Info" dialog: the header fields of one listed frame and its decoded parameters, read-only.
#include "signals/FrameDetailsDecoder.h"

#include <QDialog>

class QLineEdit;
class QTableWidget;
class QLabel;

class CFrameDetails : public QDialog {
    Q_OBJECT
public:
    explicit CFrameDetails(const FrameDetailsResult &result, QWidget *parent = nullptr);

    QLineEdit *m_edtProtocol = nullptr;
    QLineEdit *m_edtFrameType = nullptr;
    QLineEdit *m_edtFrameName = nullptr;
    QLineEdit *m_edtFrameId = nullptr;
    QLineEdit *m_edtFrameAcronym = nullptr;
    QLineEdit *m_edtEmbeddedId = nullptr;
    QLineEdit *m_edtChannel = nullptr;
    QLabel *m_stcEmbeddedIdLabel = nullptr;
    QTableWidget *m_lstSignals = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

// Decodes the texts and runs the dialog, or shows the message that keeps it closed.
void RunFrameDetailsDialog(const FrameDetailsTexts &texts);
