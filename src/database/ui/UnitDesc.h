#pragma once
// "Unit Description Data": the channel choice and the caption that names the chosen channel's database. Listing,
// adding, editing and deleting the units of the database are not part of this build.
#include <QDialog>

class QComboBox;

class CUnitDesc : public QDialog {
    Q_OBJECT
public:
    explicit CUnitDesc(QWidget *parent = nullptr);

    // Shows the slot's database in the caption, a long path shortened; false when the slot has none.
    bool UpdateCaption();
    // A path of more than 25 characters as its first three characters, "..\" and its file name; trimmed.
    static QString ShownPath(const QString &path);

    int m_nSlot = 0;
    QComboBox *ChannelCombo() const { return m_pChannel; }

private:
    QComboBox *m_pChannel = nullptr;
};

// Installs the dialog as the application's Unit Description.
void RegisterUnitDescDialog();
