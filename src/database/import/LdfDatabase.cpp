// The LIN description file's database step: the parsed file becomes one signal database through the importer.
#include "database/import/DbImporter.h"
#include "app/ImportProgress.h"
#include "lin/LdfParser.h"
#include "platform/MessageService.h"

#include <QCoreApplication>

#include <algorithm>

ImportLeftOutSignals LDFParser::ParseLeftOut() const
{
    ImportLeftOutSignals left;
    for (const LdfLeftOut &item : leftOut) {
        left.Name(item.entry);
        if (item.kind == LdfItem::Frame)
            ++left.nFrames;
    }
    return left;
}

int LDFParser::GenerateDatabase(const QString &targetPath, IImportProgress *progress, ImportLeftOutSignals *leftOut)
{
    CDbImporter importer;
    importer.m_pProgress = progress;
    // What the parse left out is named first, in file order, then what the conversion leaves out.
    importer.m_leftOut = ParseLeftOut();
    if (progress != nullptr) {
        progress->SetRange(0, std::max(0, int(frames.size()) - 1));
        progress->SetStep(1);
        progress->SetPos(0);
        progress->SetCaption(QCoreApplication::translate("LDFParser", "LDF File Conversion..."));
        progress->SetStatus(QCoreApplication::translate("LDFParser", "Building Tavorlin database..."));
    }
    const int result = importer.ConvertLdfFile(targetPath, *this);
    if (leftOut != nullptr)
        *leftOut = importer.m_leftOut;
    if (progress != nullptr)
        progress->End(result != 0);
    if (frames.isEmpty())
        platform::MessageService::Show(QCoreApplication::translate(
            "LDFParser", "No Frames Listed in the LDF File, so database will not be generated"));
    return result;
}
