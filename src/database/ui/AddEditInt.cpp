#include "database/ui/AddEditInt.h"

#include "platform/ProgramGlobals.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

namespace {

std::function<int(CAddEditInt &)> &Runner()
{
    static std::function<int(CAddEditInt &)> runner;
    return runner;
}

void ResetRunner()
{
    Runner() = nullptr;
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetRunner);

} // namespace

void SetAddEditIntRunner(std::function<int(CAddEditInt &)> runner)
{
    Runner() = std::move(runner);
}

CAddEditInt::CAddEditInt(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CAddEditInt"));
    setWindowTitle(tr("Add/Edit Interpretations"));
    auto *layout = new QVBoxLayout(this);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

int CAddEditInt::DoModal()
{
    if (Runner())
        return Runner()(*this);
    return exec();
}
