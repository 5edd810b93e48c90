#pragma once
// The eight data type editors as the signal editor and the Add Signal dialog open them: each is a modal dialog
// with its caption and the opening members its openers set before the run. The UNM and SNM editors are whole
// (ScaledEditors.h); the others show their caption in their least form and end with 0 (nothing saved).
#include "database/ui/ScaledEditors.h"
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

class CSEDBit : public CTypeEditorBase {
    Q_OBJECT
public:
    explicit CSEDBit(QWidget *parent = nullptr);
};

// The state-encoded editor; opened by the Add Signal dialog's "&Insert" it also takes the entry's place.
class CSED : public CTypeEditorBase {
    Q_OBJECT
public:
    explicit CSED(QWidget *parent = nullptr);

    // "&Insert": the row of the Add Signal dialog's entry list the new entry takes, and the bit-mapped signal's
    // start byte.
    int m_nHostRow = 0;
    int32_t m_nStartByte = 0;
    int32_t m_nStartBit = 0;
};

class CBOOLEAN : public CTypeEditorBase {
    Q_OBJECT
public:
    explicit CBOOLEAN(QWidget *parent = nullptr);

    // The J1850 protocol code (3, 4 or 5), set only for a J1850 frame.
    int m_nJ1850Protocol = 0;
};
