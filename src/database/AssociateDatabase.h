#pragma once
// "Associate Database(s)": one row per logical channel with the channel's name on a check box and the database
// bound to the channel's slot. The check boxes say which channels use their database: Close (and the close box)
// stores them into the data store's association flags and marks the configuration unsaved. Choosing another
// database file for a slot is not part of this build: the rows show the databases the configuration bound.
#include <QDialog>

class QCheckBox;
class QLineEdit;

class CAssociateDatabase : public QDialog {
    Q_OBJECT
public:
    static constexpr int kRows = 12;

    explicit CAssociateDatabase(QWidget *parent = nullptr);

    QCheckBox *CheckBox(int row) const { return m_apCheck[row]; }
    QLineEdit *PathEdit(int row) const { return m_apPath[row]; }

    // Stores the check boxes; false (and the dialog stays open) when a checked row has no database.
    bool StoreAssociations();
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void OnInitDialog();

    QCheckBox *m_apCheck[kRows] = {};
    QLineEdit *m_apPath[kRows] = {};
};

// Installs the dialog as the application's Associate Database(s).
void RegisterAssociateDatabaseDialog();
