/*
 * Keeps functions as entries at the same index of three lists, so whatever changes one list's
 * length must change the others alike. Adding and deleting build new lists and swap them in, while
 * an update replaces two texts in place. Lookups by name compare case exactly, though adding
 * refuses a name that differs only in case.
 */
#include "FuncObject.h"

#include "ResultCodes.h"

#include <utility>

int FuncObject::Init()
{
    try {
        m_names.clear();
        m_protoTypes.clear();
        m_codes.clear();
        m_scratch.clear();
        return SrcResult::Ok;
    } catch (...) {
        return SrcResult::OtherFailure;
    }
}

int FuncObject::GetCount() const
{
    // The count is the length of the lists, which always hold one entry per function each.
    return static_cast<int>(m_names.size());
}

bool FuncObject::InRange(int Index) const
{
    return Index >= 0 && Index < GetCount();
}

// An index out of range still returns Ok, with Name left empty; GetName reports that case by its
// own code.
int FuncObject::GetFunctionName(int Index, QString &Name) const
{
    try {
        Name.clear();
        if (!m_names.isEmpty() && InRange(Index)) {
            Name = m_names.at(Index);
        }
        return SrcResult::Ok;
    } catch (...) {
        return SrcResult::OtherFailure;
    }
}

int FuncObject::AddFunction(const QString &Name, const QString &ProtoType, const QString &Code)
{
    try {
        for (const QString &held : std::as_const(m_names)) {
            // With "Run" held, adding "RUN" stops here, before any list is touched.
            if (held.compare(Name, Qt::CaseInsensitive) == 0) {
                return SrcResult::NameHeld;
            }
        }
        // Each list is rebuilt one entry longer; only when all three are built do they replace the old ones.
        QStringList names = m_names;
        names.append(Name);
        QStringList protoTypes = m_protoTypes;
        protoTypes.append(ProtoType);
        m_scratch = m_codes;
        m_scratch.append(Code);
        m_names.swap(names);
        m_protoTypes.swap(protoTypes);
        // The swaps come after every append, because an append can throw on allocation and a swap
        // cannot.
        m_codes.swap(m_scratch);
        // After the swap the scratch list holds the old code texts, so it is emptied.
        m_scratch.clear();
        return SrcResult::Ok;
    } catch (...) {
        m_scratch.clear();
        return SrcResult::OtherFailure;
    }
}

std::optional<int> FuncObject::GetName(int Index, QString &Name) const
{
    try {
        Name.clear();
        // The empty list is tested before the range, otherwise index 0 would come back as
        // IndexOutOfRange.
        if (GetCount() == 0) {
            return std::nullopt;
        }
        if (!InRange(Index)) {
            return SrcResult::IndexOutOfRange;
        }
        Name = m_names.at(Index);
        return SrcResult::Ok;
    } catch (...) {
        return SrcResult::OtherFailure;
    }
}

// NotFound means an empty list or a failure here; a name missing from a filled list gives Ok with
// both texts empty.
int FuncObject::GetFunction(const QString &Name, QString &ProtoType, QString &Code) const
{
    try {
        ProtoType.clear();
        Code.clear();
        if (GetCount() == 0) {
            return SrcResult::NotFound;
        }
        for (int i = 0; i < GetCount(); ++i) {
            if (m_names.at(i) == Name) {
                ProtoType = m_protoTypes.at(i);
                Code = m_codes.at(i);
            }
        }
        return SrcResult::Ok;
    } catch (...) {
        return SrcResult::NotFound;
    }
}

int FuncObject::GetFunctionByIndex(int Index, QString &ProtoType, QString &Code) const
{
    try {
        ProtoType.clear();
        Code.clear();
        if (!InRange(Index)) {
            return SrcResult::NotFound;
        }
        ProtoType = m_protoTypes.at(Index);
        Code = m_codes.at(Index);
        return SrcResult::Ok;
    } catch (...) {
        return SrcResult::NotFound;
    }
}

int FuncObject::UpdateFunction(const QString &Name, const QString &ProtoType, const QString &Code)
{
    try {
        if (GetCount() == 0) {
            return SrcResult::NotFound;
        }
        const qsizetype i = m_names.indexOf(Name);
        // A name that is not held changes nothing and still returns Ok.
        if (i >= 0) {
            QString protoType = ProtoType;
            QString code = Code;
            m_protoTypes[i].swap(protoType);
            m_codes[i].swap(code);
        }
        return SrcResult::Ok;
    } catch (...) {
        return SrcResult::NotFound;
    }
}

int FuncObject::DeleteFunction(const QString &Name)
{
    try {
        // An empty list gives OtherFailure, while a name missing from a filled one gives NotFound.
        if (m_names.isEmpty()) {
            return SrcResult::OtherFailure;
        }
        if (!m_names.contains(Name)) {
            return SrcResult::NotFound;
        }
        if (GetCount() == 1) {
            m_names.clear();
            m_protoTypes.clear();
            m_codes.clear();
            return SrcResult::Ok;
        }
        QStringList names;
        QStringList protoTypes;
        m_scratch.clear();
        // The remaining functions keep their order and close the gap: deleting index 1 of three
        // moves index 2 to 1.
        for (int i = 0; i < GetCount(); ++i) {
            if (m_names.at(i) != Name) {
                names.append(m_names.at(i));
                protoTypes.append(m_protoTypes.at(i));
                m_scratch.append(m_codes.at(i));
            }
        }
        m_names.swap(names);
        m_protoTypes.swap(protoTypes);
        m_codes.swap(m_scratch);
        m_scratch.clear();
        return SrcResult::Ok;
    } catch (...) {
        // The real lists are swapped only after the loop, so a throw while copying costs just the
        // scratch entries.
        m_scratch.clear();
        return SrcResult::OtherFailure;
    }
}
