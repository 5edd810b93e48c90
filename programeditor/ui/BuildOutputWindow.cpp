/*
 * Shows a batch run's output and final status, and derives the path of the file to be built. The
 * window does not know the process: its owner feeds it through Append and calls Finished at the
 * end.
 */
#include "ui/BuildOutputWindow.h"

#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

BuildOutputWindow::BuildOutputWindow(const QString &batch, const QString &outputPath, QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("BuildOutputWindow"));
    // Closing destroys the window, so whoever outlives it must hold a guarded pointer, as
    // StartBatch does.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(batch + QLatin1Char(' ') + outputPath);
    Output = new QPlainTextEdit(this);
    Output->setReadOnly(true);
    Output->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    Status = new QLabel(QStringLiteral("Running..."), this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Output, 1);
    layout->addWidget(Status);
}

void BuildOutputWindow::Append(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return;
    // Insertion happens at the cursor, which a click may have moved. Unlike appendPlainText it
    // adds no line break, so a line that arrives in two pieces stays whole.
    Output->moveCursor(QTextCursor::End);
    Output->insertPlainText(QString::fromLocal8Bit(bytes));
    Output->moveCursor(QTextCursor::End);
}

void BuildOutputWindow::Finished(int exitCode, bool crashed)
{
    Status->setText(crashed ? QStringLiteral("The batch stopped without an exit status.")
                            : QStringLiteral("The batch ended with exit status %1.").arg(exitCode));
}

QString BuildOutputPath(const QString &sourcePath)
{
    const QString suffix = QStringLiteral(".psf");
    // "a/prog.PSF" gives "a/prog.out", and "a/prog.txt" gives "a/prog.txt.out".
    if (sourcePath.endsWith(suffix, Qt::CaseInsensitive))
        return sourcePath.left(sourcePath.size() - suffix.size()) + QStringLiteral(".out");
    return sourcePath + QStringLiteral(".out");
}
