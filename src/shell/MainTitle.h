#pragma once
// The main window's title: it names the current configuration file.
#include <QString>

// The title that replaces current for the configuration path configPath: a maximised child's " - [..]" suffix is
// dropped, a title that already names a configuration (".xml", ".tvl", "None", or the "= " of a title made in
// another language) is rebuilt from "Tavorlin - Configuration", and "= " with the path's file name (or "None") is
// appended.
QString ComposeMainTitle(const QString &current, const QString &configPath);
