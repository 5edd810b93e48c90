#pragma once
// The five small dialogs through which the scheduler editor asks for a command's fields (Output, Wait, Jump, End,
// Comment). They only collect and check texts; the editor builds the script line from their fields after OK.
#include <QDialog>
#include <QString>

class QComboBox;
class QKeyEvent;
class QLineEdit;

namespace ucs {
// A one-character label X becomes "_X"; an empty one "__".
QString NormaliseLabel(const QString &label);
// The checks of the dialogs' OK: 0 when the fields are accepted, else the message id.
unsigned CheckOutput(const QString &count, const QString &interval);
unsigned CheckWait(const QString &wait);
unsigned CheckJump(const QString &label, const QString &target); // both already normalised
// The frame entries of the transmit frame table: "#<line>, <acronym>(0x<identifier>)".
QStringList FrameEntries();
} // namespace ucs

// The frame entry of the Output line being edited, preselected when the Output dialog opens.
extern QString g_strUcsFrameText;

class CUcsCommandDialog : public QDialog {
public:
    enum Kind { Output, Wait, Jump, End, Comment };
    explicit CUcsCommandDialog(Kind kind, QWidget *parent = nullptr);

    // The fields, as the editor hands them in and takes them back.
    QString m_strCount = QStringLiteral("1");
    QString m_strInterval = QStringLiteral("1000");
    QString m_strLabel = QStringLiteral("__");
    QString m_strFrameEntry;
    QString m_strWait = QStringLiteral("1000");
    QString m_strTarget = QStringLiteral("00");
    QString m_strComment;

    // Fills the controls from the fields; false when an Output dialog finds no frame (message shown).
    bool OnInitDialog();
    // Checks the controls; true when the fields were taken and the dialog may close.
    bool OnOK();
    // Back to the defaults (the End dialog keeps its label).
    void ResetFields();
    int RunModal();
    void OnChangeCount();
    Kind CommandKind() const { return m_kind; }
    // The help topic of the dialog: 50 Output, 51 Wait, 52 Jump, 53 End, 54 Comment.
    QString HelpTopic() const { return QString::number(50 + int(m_kind)); }

    QComboBox *m_pFrames = nullptr;
    QLineEdit *m_pCount = nullptr;
    QLineEdit *m_pInterval = nullptr;
    QLineEdit *m_pLabel = nullptr;
    QLineEdit *m_pWait = nullptr;
    QLineEdit *m_pTarget = nullptr;
    QLineEdit *m_pComment = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    Kind m_kind;
};

// The five command dialogs the editor keeps, one per kind.
class CUcsOutput : public CUcsCommandDialog {
public:
    explicit CUcsOutput(QWidget *parent = nullptr) : CUcsCommandDialog(Output, parent) {}
};
class CUcsWait : public CUcsCommandDialog {
public:
    explicit CUcsWait(QWidget *parent = nullptr) : CUcsCommandDialog(Wait, parent) {}
};
class CUcsJump : public CUcsCommandDialog {
public:
    explicit CUcsJump(QWidget *parent = nullptr) : CUcsCommandDialog(Jump, parent) {}
};
class CUcsEnd : public CUcsCommandDialog {
public:
    explicit CUcsEnd(QWidget *parent = nullptr) : CUcsCommandDialog(End, parent) {}
};
class CUcsComment : public CUcsCommandDialog {
public:
    explicit CUcsComment(QWidget *parent = nullptr) : CUcsCommandDialog(Comment, parent) {}
};
