#include "database/ui/TypeEditorDialogs.h"

#include "platform/ProgramGlobals.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

namespace {

TypeEditorRunner &Runner()
{
    static TypeEditorRunner runner;
    return runner;
}

void ResetTypeEditorRunner()
{
    Runner() = nullptr;
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetTypeEditorRunner);

} // namespace

void SetTypeEditorRunner(TypeEditorRunner runner)
{
    Runner() = std::move(runner);
}

CTypeEditorBase::CTypeEditorBase(const QString &className, const QString &caption, QWidget *parent) : QDialog(parent)
{
    setObjectName(className);
    setWindowTitle(caption);
    auto *layout = new QVBoxLayout(this);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    // Nothing is saved: the editor ends with 0 however it is closed.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { done(0); });
    layout->addWidget(buttons);
}

int CTypeEditorBase::DoModal()
{
    if (Runner())
        return Runner()(*this);
    exec();
    return 0;
}

CASCII::CASCII(QWidget *parent) : CTypeEditorBase(QStringLiteral("CASCII"), tr("Edit: ASC"), parent) {}
CBCD::CBCD(QWidget *parent) : CTypeEditorBase(QStringLiteral("CBCD"), tr("Edit: BCD"), parent) {}
CScaleDlg::CScaleDlg(QWidget *parent) : CTypeEditorBase(QStringLiteral("CScaleDlg"), tr("Edit: SNM"), parent) {}
CUnmDlg::CUnmDlg(QWidget *parent) : CTypeEditorBase(QStringLiteral("CUnmDlg"), tr("Edit: UNM"), parent) {}
CSinglePec::CSinglePec(QWidget *parent) : CTypeEditorBase(QStringLiteral("CSinglePec"), tr("Edit: SFP"), parent) {}
CSEDBit::CSEDBit(QWidget *parent) : CTypeEditorBase(QStringLiteral("CSEDBit"), tr("Edit: BMP"), parent) {}
CSED::CSED(QWidget *parent) : CTypeEditorBase(QStringLiteral("CSED"), tr("Edit: ENM"), parent) {}
CBOOLEAN::CBOOLEAN(QWidget *parent) : CTypeEditorBase(QStringLiteral("CBOOLEAN"), tr("Edit: BLN"), parent) {}
