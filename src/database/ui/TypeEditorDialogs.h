#pragma once
// The eight data type editors as the signal editor and the Add Signal dialog open them: each is a modal dialog
// with its caption and the opening members its openers set before the run (ScaledEditors.h, StateEncodedEditors.h,
// BitMappedEditor.h, PlainTypeEditors.h).
#include "database/ui/BitMappedEditor.h"
#include "database/ui/PlainTypeEditors.h"
#include "database/ui/ScaledEditors.h"
#include "database/ui/StateEncodedEditors.h"
#include "database/ui/TypeEditorFrame.h"

#include <QDialog>

#include <cstdint>
#include <functional>
#include <vector>

