/*
 * Keeps the edited program in memory as a variables text, one slot per event and a function list,
 * and hands each part out or replaces it by index or name. Methods return a result code and pass
 * text through reference parameters. Event calls share one range test before they touch the array,
 * while function calls are forwarded to the list, which is null until Init creates it. Texts are
 * stored as given, without being parsed here.
 */
#include "StvSrcObj.h"

#include "ResultCodes.h"

namespace {

// A row's position in kEvents is the event's index in m_events too, so index 2 is OnKey in both.
// Reordering rows would give stored code to another event, and a missing row would leave null
// pointers at the end, as EventCount sets the size.
struct EventText {
    const char *name;
    const char *defaultCode;
};

// The header lines of the handlers are what the device-side library calls; each gets the empty body LF "{" LF LF
// "}", but OnMsg, which is one line.
constexpr EventText kEvents[StvSrcObj::EventCount] = {
    {"OnError", "void OnError(uchar channel, uchar error_type)\n{\n\n}"},
    {"OnFrame", "void OnFrame(DataFrame *frame, uchar channel)\n{\n\n}"},
    {"OnKey", "void OnKey(char character)\n{\n\n}"},
    {"OnStart", "void OnStart(long time)\n{\n\n}"},
    {"OnStop", "void OnStop(long time)\n{\n\n}"},
    {"OnTimer", "void OnTimer(uint timerid)\n{\n\n}"},
    {"OnTrigger", "void OnTrigger(long time)\n{\n\n}"},
    {"OnSerial", "void OnSerial(const void * data, unsigned short datacount)\n{\n\n}"},
    {"OnMsg", "void OnMsg(char * string){}"},
};

bool IsEventIndex(int Index)
{
    return Index >= 0 && Index < StvSrcObj::EventCount;
}

} // namespace

StvSrcObj::StvSrcObj() = default;
StvSrcObj::~StvSrcObj() = default;

QString StvSrcObj::EventSectionHeader(int Index)
{
    if (!IsEventIndex(Index)) {
        return {};
    }
    return QLatin1Char('[') + QLatin1String(kEvents[Index].name) + QLatin1Char(']');
}

QString StvSrcObj::DefaultEventCode(int Index)
{
    if (!IsEventIndex(Index)) {
        return {};
    }
    return QLatin1String(kEvents[Index].defaultCode);
}

QString StvSrcObj::DefaultVarCode()
{
    return QStringLiteral("/* ... include ... */\n\n/* ... variables ...*/\n");
}

// Resets everything to the default program, dropping what was there. The new function list is
// initialised before it replaces the old one, so an exception from building it leaves the object
// as it was. Exceptions end here and become OtherFailure.
int StvSrcObj::Init()
{
    try {
        auto functions = std::make_unique<FuncObject>();
        functions->Init();
        m_functions = std::move(functions);
        m_varCode = DefaultVarCode();
        for (int i = 0; i < EventCount; ++i) {
            m_events[i].protoType.clear();
            m_events[i].code = DefaultEventCode(i);
        }
        return SrcResult::Ok;
    } catch (...) {
        return SrcResult::OtherFailure;
    }
}

int StvSrcObj::GetEventProtoTypeByIndex(int Index, QString &EventProto) const
{
    if (!IsEventIndex(Index)) {
        return SrcResult::OtherFailure;
    }
    EventProto = m_events[Index].protoType;
    return SrcResult::Ok;
}

int StvSrcObj::GetVarCode(QString &VarCode) const
{
    VarCode = m_varCode;
    return SrcResult::Ok;
}

int StvSrcObj::UpdateVarCode(const QString &Code)
{
    m_varCode = Code;
    return SrcResult::Ok;
}

// A refused index leaves Code untouched, so the caller's string keeps what it held before the
// call.
int StvSrcObj::GetEventCodeByIndex(int Index, QString &Code) const
{
    if (!IsEventIndex(Index)) {
        return SrcResult::OtherFailure;
    }
    Code = m_events[Index].code;
    return SrcResult::Ok;
}

int StvSrcObj::UpdateEventCodeByIndex(int Index, const QString &Code)
{
    if (!IsEventIndex(Index)) {
        return SrcResult::OtherFailure;
    }
    m_events[Index].code = Code;
    return SrcResult::Ok;
}

// Without a list the count is 0, so a caller that tests the count first never gets to a lookup by
// name.
int StvSrcObj::GetFunctionCount() const
{
    return m_functions ? m_functions->GetCount() : 0;
}

int StvSrcObj::GetFuncName(int Index, QString &Name) const
{
    if (!m_functions) {
        Name.clear();
        return SrcResult::OtherFailure;
    }
    // GetName yields an optional result code; when it holds none, the call counts as Ok.
    return m_functions->GetName(Index, Name).value_or(SrcResult::Ok);
}

int StvSrcObj::GetFunction(const QString &Name, QString &ProtoType, QString &Code) const
{
    // Both outputs are emptied so that the caller cannot take text from an earlier call for this
    // function's.
    if (!m_functions) {
        ProtoType.clear();
        Code.clear();
        return SrcResult::NotFound;
    }
    return m_functions->GetFunction(Name, ProtoType, Code);
}

int StvSrcObj::GetFunctionByIndex(int Index, QString &ProtoType, QString &Code) const
{
    if (!m_functions) {
        ProtoType.clear();
        Code.clear();
        return SrcResult::NotFound;
    }
    return m_functions->GetFunctionByIndex(Index, ProtoType, Code);
}

int StvSrcObj::UpdateFunction(const QString &Name, const QString &ProtoType, const QString &Code)
{
    // Without a list this reports NotFound, as the lookups do, whereas adding and deleting report
    // OtherFailure.
    return m_functions ? m_functions->UpdateFunction(Name, ProtoType, Code) : SrcResult::NotFound;
}

int StvSrcObj::AddFunction(const QString &Name, const QString &ProtoType, const QString &Code)
{
    return m_functions ? m_functions->AddFunction(Name, ProtoType, Code) : SrcResult::OtherFailure;
}

int StvSrcObj::DeleteFunction(const QString &Name)
{
    return m_functions ? m_functions->DeleteFunction(Name) : SrcResult::OtherFailure;
}
