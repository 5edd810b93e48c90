#pragma once
// What the application's Filter Table command hands to the receive filter table dialog and takes back: the
// table bank (for each of twelve channels 38 column arrays of texts, row r being element r of each) and the
// per-channel Block and Pass radio state. The dialog class implements it; the command builds one per run.
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

class IFilterTableDialog {
public:
    static constexpr int kColumns = 38;
    static constexpr int kIdOk = 1;
    virtual ~IFilterTableDialog() = default;

    QStringList m_astrTable[12][kColumns];
    uint32_t m_anBlock[12] = {};
    uint32_t m_anPass[12] = {};

    // Runs the dialog modally: IDOK (1) or IDCANCEL (2).
    virtual int RunModal() = 0;
};

using FilterTableDialogFactory = std::function<std::unique_ptr<IFilterTableDialog>()>;
// The receive filter table subsystem installs the factory of its dialog.
void SetFilterTableDialogFactory(FilterTableDialogFactory factory);
std::unique_ptr<IFilterTableDialog> MakeFilterTableDialog();
