// The C source that the outside compiler batch builds into a device program: BuildCCodeFile of StvSrcObj. A fixed
// frame around the user's texts, which go in verbatim. "gmlib.h", "vorlem.h", initialize and EventLoop belong to
// the device-side library; OnShutdown is defined only so that the program links against it.

#include "ResultCodes.h"
#include "StvSrcObj.h"
#include "WholeFileWriter.h"
#include "Windows1252.h"

#include <optional>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kLfLine = QStringLiteral("\n");

// The prototype line of a user function, cut out of its own text: everything before the first "{" but the one
// character just before it (the LF that ends the header line in the editor's layout), then ";". A text that
// begins with "{" has no header to cut, and no prototype.
std::optional<QString> PrototypeLine(const QString &code)
{
    const qsizetype p = code.indexOf(QLatin1Char('{')) + 1;
    if (p == 0) {
        return code + QLatin1Char(';');
    }
    if (p - 2 < 0) {
        return std::nullopt;
    }
    return code.left(p - 2) + QLatin1Char(';');
}

} // namespace

int StvSrcObj::BuildCCodeFile(const QString &FileName) const
{
    try {
        QString text;
        auto line = [&text](const QString &content) { text += content + kCrLf; };
        line(QString());
        line(QStringLiteral("#include <stdlib.h>"));
        line(QStringLiteral("#include \"gmlib.h\""));
        line(QStringLiteral("#include \"vorlem.h\""));
        line(QStringLiteral("#include <stdio.h>"));
        // No line end of its own: the LF line after it ends it.
        text += QStringLiteral("void OnShutdown(){} /* this function is inserted here for compilation purposes it is "
                               "not used by this version of the client */");
        line(kLfLine);
        line(QStringLiteral("/* Global Variables */"));
        line(kLfLine);
        QString varCode;
        GetVarCode(varCode);
        line(varCode);
        line(kLfLine);
        line(QStringLiteral("/* Global Function Prototypes */"));
        const int count = GetFunctionCount();
        for (int i = 0; i < count; ++i) {
            QString protoType;
            QString code;
            GetFunctionByIndex(i, protoType, code);
            const std::optional<QString> prototype = PrototypeLine(code);
            if (!prototype) {
                return SrcResult::CSourceFailed;
            }
            line(*prototype);
        }
        line(QStringLiteral("/* Global Functions */"));
        for (int i = 0; i < count; ++i) {
            QString protoType;
            QString code;
            GetFunctionByIndex(i, protoType, code);
            line(code);
        }
        line(kLfLine);
        line(QStringLiteral("/* Event Code */"));
        for (int e = 0; e < EventCount; ++e) {
            QString code;
            GetEventCodeByIndex(e, code);
            line(code);
        }
        line(QStringLiteral("int main(int argc, char *argv[]) "));
        line(QStringLiteral("{"));
        line(QStringLiteral("initialize(argc,argv);"));
        line(QStringLiteral("EventLoop();"));
        line(QStringLiteral("return 0;"));
        line(QStringLiteral("}"));
        return WriteWholeFile(FileName, Windows1252::Encode(text)) ? SrcResult::Ok : SrcResult::CSourceFailed;
    } catch (...) {
        return SrcResult::CSourceFailed;
    }
}
