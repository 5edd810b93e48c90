#pragma once

#include <QString>

class QDialog;
class QWidget;

// The editor's modal message boxes and its open and save dialog, behind two small seams so that tests can answer
// them. The window owns neither seam; without one installed it uses the platform's own boxes and dialogs.
class StvMessageBoxes
{
public:
    enum class Buttons { Ok, YesNo, YesNoCancel };
    enum class Icon { None, Critical, Warning, Question, Information };
    enum class Answer { Ok, Yes, No, Cancel };

    virtual ~StvMessageBoxes() = default;
    virtual Answer Show(QWidget *parent, const QString &text, const QString &title, Buttons buttons, Icon icon) = 0;
};

class StvFileDialog
{
public:
    virtual ~StvFileDialog() = default;
    // The chosen path, or the empty text when the user cancelled. Filter is "description|pattern".
    virtual QString AskSaveFileName(QWidget *parent, const QString &initialName, const QString &filter) = 0;
    virtual QString AskOpenFileName(QWidget *parent, const QString &initialName, const QString &filter) = 0;
};

// Runs the editor's own modal dialogs (the function name dialog, the About box): the window has prepared the
// dialog, and Run returns when it is hidden or closed.
class StvModalRunner
{
public:
    virtual ~StvModalRunner() = default;
    virtual void Run(QDialog &dialog) = 0;
};

// The platform's boxes and dialogs.
StvMessageBoxes &PlatformMessageBoxes();
StvFileDialog &PlatformFileDialog();
StvModalRunner &PlatformModalRunner();
