#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QPlainTextEdit;

// The window of one run of the compiler batch: what the batch prints, as it comes, and how it ended.
class BuildOutputWindow : public QWidget
{
    Q_OBJECT

public:
    BuildOutputWindow(const QString &batch, const QString &outputPath, QWidget *parent = nullptr);

    void Append(const QByteArray &bytes);
    // The end of the batch: its exit status, or that it stopped without one.
    void Finished(int exitCode, bool crashed);

    QPlainTextEdit *Output = nullptr;
    QLabel *Status = nullptr;
};

// The ".out" path of a program source file: its own ".psf" suffix (any case) replaced; a name without that
// suffix keeps its whole path and gets ".out" after it.
QString BuildOutputPath(const QString &sourcePath);
