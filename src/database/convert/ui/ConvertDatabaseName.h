#pragma once
// "Database ": one row per channel ("CH#A" to "CH#L") with the target database file of that channel, chosen with
// its "..." button, which is enabled only for a channel with frames in the older database. Convert checks that
// every such channel has a target and that no two targets are the same file, hands the twelve targets to the data
// store and ends the dialog; the close box converts nothing.
#include <QDialog>
#include <QStringList>

class QLineEdit;
class QPushButton;

class CConvertDatabaseName : public QDialog {
    Q_OBJECT
public:
    explicit CConvertDatabaseName(QWidget *parent = nullptr);

    QLineEdit *TargetEdit(int channel) const { return m_apTarget[channel]; }
    QPushButton *BrowseButton(int channel) const { return m_apBrowse[channel]; }
    QPushButton *ConvertButton() const { return m_pConvert; }

    // True when no two non-empty targets name the same file (letter case ignored).
    bool AreTargetsDistinct();
    QStringList m_astrTargetPath = QStringList(12, QString());

public slots:
    // Asks for the target of a channel (row 0 to 11).
    void OnBrowse(int channel);
    void OnConvert();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QLineEdit *m_apTarget[12] = {};
    QPushButton *m_apBrowse[12] = {};
    QPushButton *m_pConvert = nullptr;
};
