#include "diagnostics/ui/FuncAddrData.h"

#include "app/AppDialogs.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

CFuncAddrData::CFuncAddrData(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CFuncAddrData"));
    setWindowTitle(tr("Functional Address Data"));
    auto *layout = new QVBoxLayout(this);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void RegisterFuncAddrDataDialog()
{
    SetDialogRunner(AppDialog::FuncAddrData, [] {
        CFuncAddrData dlg;
        return dlg.exec();
    });
}
