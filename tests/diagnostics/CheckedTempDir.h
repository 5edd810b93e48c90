#pragma once
// A temporary folder that must exist. A fixture whose folder cannot be made (a full disk, no rights) stops in its
// constructor with the reason, before any later step fails with a less telling error (a database that cannot be
// opened, a settings file that reads as missing).
#include <QTemporaryDir>

#include <stdexcept>

namespace diag_test {

class CheckedTempDir : public QTemporaryDir {
public:
    CheckedTempDir() { Check(); }
    explicit CheckedTempDir(const QString &templatePath) : QTemporaryDir(templatePath) { Check(); }

private:
    void Check() const
    {
        if (!isValid())
            throw std::runtime_error("the temporary folder could not be made: " + errorString().toStdString());
    }
};

} // namespace diag_test
