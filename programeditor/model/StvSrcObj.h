#pragma once

#include "FuncObject.h"

#include <QString>

#include <array>
#include <memory>

// The program source that TavoComp edits: the global references text, the user functions and the code of the nine
// device program events. It shows no message: every operation returns a code (see ResultCodes.h) and none throws.
class StvSrcObj
{
public:
    static constexpr int EventCount = 9;

    StvSrcObj();
    ~StvSrcObj();
    StvSrcObj(const StvSrcObj &) = delete;
    StvSrcObj &operator=(const StvSrcObj &) = delete;

    int Init();
    int GetEventProtoTypeByIndex(int Index, QString &EventProto) const;
    int LoadFile(const QString &FileName);
    int GetVarCode(QString &VarCode) const;
    int UpdateVarCode(const QString &Code);
    // Index must lie in 0 to 8; another one is refused with 65535 and changes nothing.
    int GetEventCodeByIndex(int Index, QString &Code) const;
    int UpdateEventCodeByIndex(int Index, const QString &Code);
    int GetFunctionCount() const;
    int GetFuncName(int Index, QString &Name) const;
    int GetFunction(const QString &Name, QString &ProtoType, QString &Code) const;
    int GetFunctionByIndex(int Index, QString &ProtoType, QString &Code) const;
    int UpdateFunction(const QString &Name, const QString &ProtoType, const QString &Code);
    int AddFunction(const QString &Name, const QString &ProtoType, const QString &Code);
    int DeleteFunction(const QString &Name);
    // Writes nothing and returns 65535 when a name or text would not read back as it is (FitsTheFile).
    int SaveFile(const QString &FileName) const;
    // True when every name and text reads back from the program source file as it is, within its own section: no
    // name with a comma or a CR, no text with a line that ends its block (the global references with
    // "[GFuncs]", a prototype with a line holding "FuncBody=", a function's code with the next function's header,
    // "[EventCode]" or "[EndPSF]", an event's code with the next event's header or "[EndPSF]").
    bool FitsTheFile() const;
    int BuildCCodeFile(const QString &FileName) const;

    // The event's section header in the program source file, "[OnError]" to "[OnMsg]".
    static QString EventSectionHeader(int Index);
    static QString DefaultEventCode(int Index);
    static QString DefaultVarCode();

private:
    struct EventEntry {
        QString protoType;
        QString code;
    };

    QString m_varCode;
    std::array<EventEntry, EventCount> m_events;
    // Until the first Init the object holds no function list, and the function operations fail.
    std::unique_ptr<FuncObject> m_functions;
};
