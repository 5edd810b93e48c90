#include "database/ui/EdtParam.h"

#include "app/AppCoreGlobals.h"
#include "app/AppDialogs.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

CEdtParam::CEdtParam(QWidget *parent) : QDialog(parent), m_bDiag(g_bDiagFrameMode != 0)
{
    setObjectName(QStringLiteral("CEdtParam"));
    setWindowTitle(tr("Add/Edit Signal"));
    auto *layout = new QVBoxLayout(this);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void RegisterEdtParamDialog()
{
    SetDialogRunner(AppDialog::EdtParam, [] {
        CEdtParam dlg;
        return dlg.exec();
    });
}
