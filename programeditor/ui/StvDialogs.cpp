#include "StvDialogs.h"

#include <QFileDialog>
#include <QMessageBox>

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
        return QFileDialog::getSaveFileName(parent, QString(), initialName, QtFilter(filter), nullptr,
                                            QFileDialog::DontConfirmOverwrite);
    }
    QString AskOpenFileName(QWidget *parent, const QString &initialName, const QString &filter) override
    {
        return QFileDialog::getOpenFileName(parent, QString(), initialName, QtFilter(filter));
    }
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
