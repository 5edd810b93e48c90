#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The user functions of one program source: three parallel lists (names, prototype texts, code texts) in the order
// the functions were added. No two names are equal without regard to case. Every operation catches its own
// failures and returns them as codes; a failed add or delete leaves the lists as they were.
class FuncObject
{
public:
    int Init();
    int GetCount() const;
    int GetFunctionName(int Index, QString &Name) const;
    int AddFunction(const QString &Name, const QString &ProtoType, const QString &Code);
    // No value on an empty list: the caller decides what that means.
    std::optional<int> GetName(int Index, QString &Name) const;
    int GetFunction(const QString &Name, QString &ProtoType, QString &Code) const;
    int GetFunctionByIndex(int Index, QString &ProtoType, QString &Code) const;
    int UpdateFunction(const QString &Name, const QString &ProtoType, const QString &Code);
    int DeleteFunction(const QString &Name);

private:
    bool InRange(int Index) const;

    QStringList m_names;
    QStringList m_protoTypes;
    QStringList m_codes;
    // Where the lists are rebuilt before they replace the old ones, so that a failure leaves those whole.
    QStringList m_scratch;
};
