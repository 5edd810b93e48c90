#include "StvDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>

namespace {

// "Program Source Files (*.PSF)|*.PSF" in the form of Qt's dialogs: "Program Source Files (*.PSF)".
QString QtFilter(const QString &filter)
{
    const qsizetype bar = filter.indexOf(QLatin1Char('|'));
    if (bar < 0) {
        return filter;
    }
    const QString description = filter.left(bar);
    const QString pattern = filter.mid(bar + 1);
    return description.contains(pattern) ? description : description + QStringLiteral(" (") + pattern + QLatin1Char(')');
}

class PlatformBoxes final : public StvMessageBoxes
{
public:
    Answer Show(QWidget *parent, const QString &text, const QString &title, Buttons buttons, Icon icon) override
    {
        QMessageBox box(parent);
        box.setText(text);
        box.setWindowTitle(title);
        switch (icon) {
        case Icon::Critical:
            box.setIcon(QMessageBox::Critical);
            break;
        case Icon::Warning:
            box.setIcon(QMessageBox::Warning);
            break;
        case Icon::Question:
            box.setIcon(QMessageBox::Question);
            break;
        case Icon::Information:
            box.setIcon(QMessageBox::Information);
            break;
        case Icon::None:
            break;
        }
        switch (buttons) {
        case Buttons::Ok:
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case Buttons::YesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            break;
        case Buttons::YesNoCancel:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            break;
        }
        switch (box.exec()) {
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        case QMessageBox::Cancel:
            return Answer::Cancel;
        default:
            return buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
        }
    }
};

class PlatformDialog final : public StvFileDialog
{
public:
    QString AskSaveFileName(QWidget *parent, const QString &initialName, const QString &filter) override
    {
        return Ask(parent, QFileDialog::AcceptSave, initialName, filter);
    }
    QString AskOpenFileName(QWidget *parent, const QString &initialName, const QString &filter) override
    {
        return Ask(parent, QFileDialog::AcceptOpen, initialName, filter);
    }

private:
    // No suffix is added and no overwrite question asked (the editor asks its own); Open takes a name that does
    // not exist, which the load then reports. The pattern lists names of any case.
    static QString Ask(QWidget *parent, QFileDialog::AcceptMode mode, const QString &initialName,
                       const QString &filter)
    {
        QFileDialog dialog(parent);
        dialog.setAcceptMode(mode);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
        dialog.setOption(QFileDialog::DontUseNativeDialog, true);
        dialog.setNameFilter(QtFilter(filter));
        dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive); // "*.PSF" lists "a.psf" too
        const QString start = StartFolder(initialName, filter);
        if (!start.isEmpty())
            dialog.setDirectory(start);
        if (!initialName.isEmpty())
            dialog.selectFile(initialName);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        const QString chosen = dialog.selectedFiles().first();
        LastFolder() = QFileInfo(chosen).absolutePath();
        return chosen;
    }

    // The folder of the last path chosen in these dialogs during this run.
    static QString &LastFolder()
    {
        static QString folder;
        return folder;
    }

    // Where a dialog opens that is given no folder of its own, as the platform's dialogs do it: a name with a
    // folder opens there (empty here: the dialog takes it from the name); else the folder chosen last; else the
    // current folder when it holds files of the filter's pattern; else the user's documents folder.
    static QString StartFolder(const QString &initialName, const QString &filter)
    {
        if (initialName.contains(QLatin1Char('/')))
            return QString();
        if (!LastFolder().isEmpty() && QFileInfo(LastFolder()).isDir())
            return LastFolder();
        const QString pattern = filter.mid(filter.indexOf(QLatin1Char('|')) + 1);
        const QStringList patterns = pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        QDir current = QDir::current();
        current.setFilter(QDir::Files);
        current.setNameFilters(patterns);
        if (!current.entryList().isEmpty())
            return current.absolutePath();
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        return QFileInfo(documents).isDir() ? documents : QDir::homePath();
    }
};

class PlatformRunner final : public StvModalRunner
{
public:
    void Run(QDialog &dialog) override { dialog.exec(); }
};

} // namespace

StvMessageBoxes &PlatformMessageBoxes()
{
    static PlatformBoxes boxes;
    return boxes;
}

StvFileDialog &PlatformFileDialog()
{
    static PlatformDialog dialog;
    return dialog;
}

StvModalRunner &PlatformModalRunner()
{
    static PlatformRunner runner;
    return runner;
}
