#pragma once
// "Associate Database(s)": one row per logical channel with the channel's name on a check box and the database
// bound to the channel's slot. The check boxes say which channels use their database: Close (and the close box)
// stores them into the data store's association flags and marks the configuration unsaved. A row's "..." button
// binds another database file to the row's slot at once (data source, record sets, check, byte order); a file
// that is refused or fails the check leaves the slot bound to its previous database, or to none.
#include <QDialog>

#include <cstdint>

class QCheckBox;
class QLineEdit;
class QPushButton;

class CAssociateDatabase : public QDialog {
    Q_OBJECT
public:
    static constexpr int kRows = 12;

    explicit CAssociateDatabase(QWidget *parent = nullptr);

    // Binds the slot's data source and new record sets to a file and reads its byte order; false (with a
    // message) when the file may not be written. A database error of the byte-order read is passed on.
    static bool AttachDatabaseToSlot(int slot, const QString &path);

    // The "..." button of row r (1 to 12): choose a database file and bind it to the row's slot.
    void OnBrowse(int row);
    // Works on the first row whose browse flag is set; clears all flags at the end.
    void BrowseAndAssociate();

    uint32_t m_abBrowseRequested[kRows] = {};
    QString m_strChosenPath;

    QCheckBox *CheckBox(int row) const { return m_apCheck[row]; }
    QLineEdit *PathEdit(int row) const { return m_apPath[row]; }

    // Stores the check boxes; false (and the dialog stays open) when a checked row has no database.
    bool StoreAssociations();
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    // The help key opens the dialog's help topic.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void OnInitDialog();
    void Choose(int slot, const QString &source, const QString &current);

    QCheckBox *m_apCheck[kRows] = {};
    QLineEdit *m_apPath[kRows] = {};
    QPushButton *m_apBrowse[kRows] = {};
};

// Installs the dialog as the application's Associate Database(s).
void RegisterAssociateDatabaseDialog();
