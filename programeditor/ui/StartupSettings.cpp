// The settings that the window reads while it loads: the language, the four paths of the installation, the help
// file and the window's icon.

#include "ui/ApplyLanguage.h"
#include "ui/RegistrySettings.h"
#include "ui/StvMainFrm.h"

#include <QPixmap>

namespace {

// The stored language as an unsigned 8-bit number, blanks around it ignored; nothing for any other text.
std::optional<quint8> LanguageNumber(const QString &text)
{
    bool ok = false;
    const uint number = text.trimmed().toUInt(&ok, 10);
    if (!ok || number > 255 || text.trimmed().startsWith(QLatin1Char('+'))) {
        return std::nullopt;
    }
    return static_cast<quint8>(number);
}

} // namespace

void StvMainFrm::ReadSettings()
{
    const auto read = [](const char *name) {
        return GetRegistryValue(RegistryRoot::LocalMachine, kSettingsKey, QLatin1String(name));
    };
    if (const std::optional<quint8> language = LanguageNumber(read("Language"))) {
        // Only English and German have texts: any other number counts as English.
        mLanguage = *language <= 1 ? *language : 0;
    }
    ApplyLanguage(*this, mLanguage);
    mCompBat = read("FCompBat");
    mCompFileName = read("FCompFileName");
    mHelpFile = read("FHelp");
    mProgBlkIcon = read("FProgBlkIcon");
    if (!mCompBat.isEmpty() && !mCompFileName.isEmpty() && !mHelpFile.isEmpty()) {
        ProgramHelpFile = mHelpFile;
    } else {
        Boxes().Show(this, Prompt(QStringLiteral("stvMainFrmPrmpt5")), Prompt(QStringLiteral("stvMainFrmPrmpt6")),
                     StvMessageBoxes::Buttons::Ok, StvMessageBoxes::Icon::Critical);
    }
    if (!mProgBlkIcon.isEmpty()) {
        const QPixmap picture(mProgBlkIcon);
        if (!picture.isNull()) {
            setWindowIcon(QIcon(picture));
        }
    }
}
