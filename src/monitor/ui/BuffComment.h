#pragma once
// "Add Comment": the one-line comment of a saved buffer, at most 255 characters. Tests install an asker that
// answers at once.
#include <QDialog>
#include <QString>

#include <functional>

class QKeyEvent;
class QLineEdit;

class CBuffComment : public QDialog {
    Q_OBJECT
public:
    explicit CBuffComment(QWidget *parent = nullptr);
    QString m_strComment; // the text after OK; empty otherwise
    void accept() override;
    // The help key: the manual, at no particular destination.
    bool OnHelpInfo();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QLineEdit *m_pEdit = nullptr;
};

// Asks for the comment: true with the text after OK, false (and an empty text) otherwise.
bool AskBufferComment(QString *comment);
void SetBufferCommentAsker(std::function<bool(QString *)> asker);
