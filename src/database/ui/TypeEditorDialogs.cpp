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

