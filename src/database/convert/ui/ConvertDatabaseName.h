#pragma once
// The convert dialog: the twelve channels, those with frames in the older database enabled, each with the target
// database file the user chooses; Convert fills the data store's conversion targets.
#include <QDialog>

class QLineEdit;
class QPushButton;

class CConvertDatabaseName : public QDialog {
    Q_OBJECT
public:
    explicit CConvertDatabaseName(QWidget *parent = nullptr);

    QLineEdit *TargetEdit(int channel) const { return m_apTarget[channel]; }
    QPushButton *BrowseButton(int channel) const { return m_apBrowse[channel]; }

public slots:
    // Asks for the target of a channel (a new .mdb file).
    void OnBrowse(int channel);
    // Every enabled channel needs a target; then the targets go to the data store and the dialog ends.
    void OnConvert();

private:
    QLineEdit *m_apTarget[12] = {};
    QPushButton *m_apBrowse[12] = {};
};
