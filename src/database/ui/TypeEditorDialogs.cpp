#include "database/ui/TypeEditorDialogs.h"

CASCII::CASCII(QWidget *parent) : CTypeEditorBase(QStringLiteral("CASCII"), tr("Edit: ASC"), parent)
{
    AddLeastFormButtons();
}

CBCD::CBCD(QWidget *parent) : CTypeEditorBase(QStringLiteral("CBCD"), tr("Edit: BCD"), parent)
{
    AddLeastFormButtons();
}

CSinglePec::CSinglePec(QWidget *parent) : CTypeEditorBase(QStringLiteral("CSinglePec"), tr("Edit: SFP"), parent)
{
    AddLeastFormButtons();
}

CSEDBit::CSEDBit(QWidget *parent) : CTypeEditorBase(QStringLiteral("CSEDBit"), tr("Edit: BMP"), parent)
{
    AddLeastFormButtons();
}

CSED::CSED(QWidget *parent) : CTypeEditorBase(QStringLiteral("CSED"), tr("Edit: ENM"), parent)
{
    AddLeastFormButtons();
}

CBOOLEAN::CBOOLEAN(QWidget *parent) : CTypeEditorBase(QStringLiteral("CBOOLEAN"), tr("Edit: BLN"), parent)
{
    AddLeastFormButtons();
}

