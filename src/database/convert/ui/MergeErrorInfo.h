#pragma once
// "Error Information": the duplicate report of a merge, shown before the merged database is written. It opens
// collapsed (the warning and the buttons); Details shows the list of every identifier, name and acronym that
// occurred more than once, with the sources that carry it, and enables Clipboard Copy. Continue Merge goes on with
// the duplicates left out; Cancel (the default button, Esc, the close box) cancels the merge.
#include "database/convert/DuplicateReport.h"
#include "framework/ui/controls/OzmDialog.h"

class CMultiLineListBox;
class QGroupBox;
class QLabel;
class QPushButton;

class CMergeErrorInfo : public COzmDialog {
    Q_OBJECT
public:
    explicit CMergeErrorInfo(const CDbMergeEngine &engine, QWidget *parent = nullptr);

    bool OnInitDialog() override;
    void OnDetails();
    void OnClipboardCopy();

    CMultiLineListBox *List() const { return m_lstErrors; }
    QPushButton *DetailsButton() const { return m_btnDetails; }
    QPushButton *ClipboardButton() const { return m_btnClipboardCopy; }
    QPushButton *ContinueButton() const { return m_btnContinue; }
    QPushButton *CancelButton() const { return m_btnCancel; }
    bool IsExpanded() const;

    QString m_strReportText;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    const CDbMergeEngine &m_engine;
    CMultiLineListBox *m_lstErrors = nullptr;
    QGroupBox *m_pDetailsBox = nullptr;
    QLabel *m_stcWarningIcon = nullptr;
    QPushButton *m_btnDetails = nullptr;
    QPushButton *m_btnClipboardCopy = nullptr;
    QPushButton *m_btnContinue = nullptr;
    QPushButton *m_btnCancel = nullptr;
};
