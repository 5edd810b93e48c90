#pragma once
// What the device link tells the program blocks dialog while it is open: one more block of the program file has
// gone out. The dialog implements it and registers itself; with no dialog open the calls go nowhere.
class IProgramBlocksSink {
public:
    virtual ~IProgramBlocksSink() = default;
    // Advances the dialog's block counter by one and shows it in its progress control.
    virtual void AdvanceDownloadBlock() = 0;
};

// The open program blocks dialog (not owned), or null.
void SetProgramBlocksSink(IProgramBlocksSink *sink);
IProgramBlocksSink *GetProgramBlocksSink();
