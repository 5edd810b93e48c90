#pragma once
// What an import reports while it runs: the progress dialog implements it; tests and runs without a window pass
// none. The dialog is also the owner of the import's questions.
#include <QString>

class IImportProgress {
public:
    virtual ~IImportProgress() = default;
    virtual void SetRange(int lower, int upper) = 0;
    virtual void SetStep(int step) = 0;
    virtual void SetPos(int position) = 0;
    virtual int Pos() const = 0;
    virtual void StepIt() = 0;
    virtual void SetCaption(const QString &caption) = 0;
    virtual void SetStatus(const QString &status) = 0;
    // True while the dialog is shown.
    virtual bool HasWindow() const = 0;
    // Ends the dialog as succeeded or failed.
    virtual void End(bool succeeded) = 0;
};
