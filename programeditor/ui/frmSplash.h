#pragma once

#include <QDialog>
#include <QString>

class QFrame;
class QLabel;

// TavoComp's About box: a logo, the program's title, its version, the platform line and the maker's lines. A key
// that types a character, or a click on the frame beside the labels and the logo, closes it.
class frmSplash : public QDialog
{
    Q_OBJECT

public:
    explicit frmSplash(QWidget *parent = nullptr);

    QFrame *Frame1 = nullptr;
    QLabel *imgLogo = nullptr;
    QLabel *lblCompanyProduct = nullptr;
    QLabel *lblProductName = nullptr;
    QLabel *lblPlatform = nullptr;
    QLabel *lblVersion = nullptr;
    QLabel *lblCopyright = nullptr;
    QLabel *lblCompany = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// "Version " and the major, minor and revision numbers of a file version "major.minor.build.revision".
QString AboutVersionText(const QString &fileVersion);
// The version the build gives TavoComp.
QString TavoCompFileVersion();
