// The signal editor's Add, Edit and Delete.
#include "database/ui/EdtParam.h"

void CEdtParam::OnAdd() {}

void CEdtParam::OnEdit() {}

void CEdtParam::OnDelete() {}
