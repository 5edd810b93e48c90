#pragma once
// The eight data type editors as the signal editor and the Add Signal dialog open them: each is a modal dialog
// with its caption and the opening members its openers set before the run. The UNM, SNM, ENM, BLN and BMP editors
// are whole (ScaledEditors.h, StateEncodedEditors.h, BitMappedEditor.h); the others show their caption in their least form and end with 0 (nothing saved).
#include "database/ui/BitMappedEditor.h"
#include "database/ui/ScaledEditors.h"
#include "database/ui/StateEncodedEditors.h"
#include "database/ui/TypeEditorFrame.h"

#include <QDialog>

#include <cstdint>
#include <functional>
#include <vector>

class CASCII : public CTypeEditorBase {
    Q_OBJECT
public:
    explicit CASCII(QWidget *parent = nullptr);
};

class CBCD : public CTypeEditorBase {
    Q_OBJECT
public:
    explicit CBCD(QWidget *parent = nullptr);
};

class CSinglePec : public CTypeEditorBase {
    Q_OBJECT
public:
    explicit CSinglePec(QWidget *parent = nullptr);
};

