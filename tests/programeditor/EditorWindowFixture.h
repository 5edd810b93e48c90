#pragma once

#include "ui/StvDialogs.h"
#include "ui/StvMainFrm.h"

#include <QDialog>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <stdexcept>
#include <memory>
#include <vector>

// Message boxes that record what they were asked to show and give the answers the test queued (Ok, or Cancel for
// a question, when none is queued).
class ScriptedBoxes : public StvMessageBoxes
{
public:
    struct Shown {
        QString text;
        QString title;
        Buttons buttons;
        Icon icon;
    };

    Answer Show(QWidget *, const QString &text, const QString &title, Buttons buttons, Icon icon) override
    {
        shown.push_back({text, title, buttons, icon});
        if (throwAt >= 0 && shown.size() == size_t(throwAt) + 1) {
            throw std::runtime_error("a failure reported at run time");
        }
        if (!answers.empty()) {
            const Answer answer = answers.front();
            answers.pop_front();
            return answer;
        }
        return buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
    }

    std::vector<Shown> shown;
    std::deque<Answer> answers;
    int throwAt = -1; // the box of this index (from 0) throws instead of answering
};

// Runs the editor's own modal dialogs: shows the dialog and plays the test's script on it; Run returns when the
// script has, closing the dialog by its title bar if the script left it open.
class ScriptedRunner : public StvModalRunner
{
public:
    void Run(QDialog &dialog) override
    {
        ++runs;
        dialog.show();
        if (script) {
            script(dialog);
        }
        // A modal dialog ends only hidden or closed: one the script left open is closed by its title bar.
        stillShown = dialog.isVisible();
        if (stillShown) {
            dialog.close();
        }
    }

    std::function<void(QDialog &)> script;
    int runs = 0;
    bool stillShown = false;
};

class ScriptedFileDialog : public StvFileDialog
{
public:
    QString AskSaveFileName(QWidget *, const QString &initialName, const QString &) override
    {
        asked.push_back(initialName);
        if (names.empty()) {
            return {};
        }
        const QString name = names.front();
        names.pop_front();
        return name;
    }
    QString AskOpenFileName(QWidget *parent, const QString &initialName, const QString &filter) override
    {
        return AskSaveFileName(parent, initialName, filter);
    }

    std::vector<QString> asked;
    std::deque<QString> names;
};

// The settings of the editor in folders of the test's own: the installation's (system scope) and the user's.
class EditorSettings
{
public:
    EditorSettings()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, user.path());
        QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, system.path());
    }

    void Installation(const QVariantMap &values)
    {
        QSettings settings(QSettings::SystemScope, QStringLiteral("VX"), QStringLiteral("VXCompiler"));
        for (auto it = values.begin(); it != values.end(); ++it) {
            settings.setValue(it.key(), it.value());
        }
        settings.sync();
    }

    void User(const QString &name, const QVariant &value)
    {
        QSettings settings(QSettings::UserScope, QStringLiteral("VX"), QStringLiteral("VXCompiler"));
        settings.setValue(name, value);
        settings.sync();
    }

    QVariant UserValue(const QString &name) const
    {
        QSettings settings(QSettings::UserScope, QStringLiteral("VX"), QStringLiteral("VXCompiler"));
        return settings.value(name);
    }

    // A whole installation: the batch, the C file and the help file.
    void WholeInstallation()
    {
        Installation({{QStringLiteral("FCompBat"), QStringLiteral("/opt/vx/tavocomp-build")},
                      {QStringLiteral("FCompFileName"), QStringLiteral("/tmp/vxprog.c")},
                      {QStringLiteral("FHelp"), QStringLiteral("/opt/vx/help.html")}});
    }

    QTemporaryDir user;
    QTemporaryDir system;
};

class EditorWindow : public ::testing::Test
{
protected:
    void SetUp() override { settings.WholeInstallation(); }

    StvMainFrm &Load(const QString &commandLine = QString())
    {
        window = std::make_unique<StvMainFrm>();
        window->SetMessageBoxes(&boxes);
        window->SetFileDialog(&files);
        window->SetModalRunner(&runner);
        window->Form_Load(commandLine);
        return *window;
    }

    EditorSettings settings;
    ScriptedBoxes boxes;
    ScriptedFileDialog files;
    ScriptedRunner runner;
    std::unique_ptr<StvMainFrm> window;
};
