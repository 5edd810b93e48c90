// The signal blocks of a text report's frames: each signal's layout, factors, unit and value table, the mode
// signals left out, and the data type a signal is given.
#include "database/import/VectorTxtImporter.h"
#include "database/import/VectorTxtText.h"

#include "app/ImportProgress.h"
#include "framework/OzmGlobalsMgr.h"

#include <utility>

using vectortxt::kNameCut;
using vectortxt::ReadCount;
using vectortxt::TrimmedLeft;

void CVectorTxtImporter::AssignDataType(VectorSignalNode *signal, int sign, int length)
{
    const bool hasValues = signal->pValues != nullptr;
    const bool noUnit = signal->szUnit.IsEmpty();
    int type = kTypeNone;
    // A value table makes the signal one of its texts, signed or not: only those types keep them.
    if (hasValues) {
        if (length == 1)
            type = kTypeBln;
        else if (length > 1)
            type = kTypeEnm;
    } else if (sign) {
        type = kTypeSnm;
    } else if (!noUnit) {
        type = kTypeUnm;
    } else if (length == 1) {
        type = kTypeBln;
    } else if (length < 8) {
        type = kTypeEnm;
    } else {
        type = length % 8 == 0 ? kTypeAsc : kTypeEnm;
    }
    signal->iDataType = type;
}

QString CVectorTxtImporter::FieldsOutsideTheFrame(const VectorSignalNode &signal, int byteCount)
{
    // A number the report gives outside its field: a length of no bits or of more than the 64 a frame holds, a
    // signal that begins or (in Intel order, counted upwards) ends past the frame's bytes.
    if (signal.iLength == 0)
        return QStringLiteral("its bit count is 0");
    if (signal.iLength > 64)
        return QStringLiteral("its bit count is more than 64");
    if (byteCount < 0 || signal.iStartBit < 0 || signal.iLength < 0)
        return {};
    const int64_t bits = int64_t(byteCount) * 8;
    const bool intel = signal.szByteOrder.Text() == QLatin1String("INTEL");
    if (signal.iStartBit >= bits || (intel && int64_t(signal.iStartBit) + signal.iLength > bits))
        return QStringLiteral("its start bit and bit count lie past the frame's %1 bytes").arg(byteCount);
    return {};
}

void CVectorTxtImporter::RecordSkippedSignal(uint32_t frameId, const QString &signalName, const QString &frameName)
{
    // Only this function adds to the list, so the index knows every entry and each entry's last signal.
    SkippedEntry &known = m_skippedById[frameId];
    if (!known.frame) {
        auto *entry = new VectorFrameNode;
        entry->uiFrameId = frameId;
        entry->szFrameName = frameName;
        (m_lastSkipped ? m_lastSkipped->pNext : pModeFrameHead) = entry;
        m_lastSkipped = entry;
        known.frame = entry;
    }
    pModeFrameCursor = known.frame;
    ++m_anParseItems[kItemSignal];
    // Left out: named with the rest (the error log lists it in its section of mode signals too).
    m_namedLeftOut.append(LeftOutEntry(frameId, frameName.trimmed() + QLatin1Char('.') + signalName,
                                       QStringLiteral("a mode signal: the database takes standard signals only")));
    auto *name = new VectorSignalNode;
    name->szSignalName = signalName;
    (known.lastSignal ? known.lastSignal->pNext : known.frame->pSignals) = name;
    known.lastSignal = name;
}

int CVectorTxtImporter::ParseSignals(const QString &signalLine)
{
    iState = 0;
    // A count that does not read leaves its frame out: its blocks are read to the frame's end (the first line
    // after a value table that begins the next frame), so that the next frame reads as before. A count that reads
    // is a hint: the frame ends where its lines end, and a count that disagrees is named.
    int count = 0;
    const bool countKnown = ReadCount(signalLine.left(signalLine.indexOf(QLatin1String(" Signal"))), &count);
    if (!countKnown && !m_skipFrame)
        LeaveOutLastFrame(QStringLiteral("its signal count is not a whole number"));
    const bool skip = m_skipFrame;
    if (!skip)
        ++iFrameIndex;
    // No signals announced and none follow: the next line is the next frame's name. (Signals that follow all
    // the same are read, and the count named.)
    if (countKnown && count == 0 && !SignalFollows())
        return 0;
    VectorFrameNode *frame = skip ? nullptr : pFrameTail;
    int acronymCounter = 1;
    bool valueFlag = false;
    bSignalOpen = 0;
    int signalState = 0;
    VectorSignalNode *signal = nullptr;
    // The last signal of the frame and the last value of the signal being read: appends go after them.
    VectorSignalNode *lastSignal = nullptr;
    if (frame)
        for (lastSignal = frame->pSignals; lastSignal && lastSignal->pNext;)
            lastSignal = lastSignal->pNext;
    ValueTextNode *lastValue = nullptr;
    // The block being read is one left out (a mode signal, or any signal of a frame left out): its value texts go
    // with it.
    bool blockLeftOut = false;
    bool firstSignal = true;
    int blocks = 0; // the signal blocks the frame holds: the count is a hint, checked against them
    const QString countLine = signalLine.trimmed();
    const auto endFrame = [&](const QString &next) {
        if (countKnown && blocks != count && frame)
            m_namedLeftOut.append(QString::number(frame->uiFrameId) + QLatin1Char(' ') + frame->szFrameName.Text() +
                                  QStringLiteral(" \"") + countLine +
                                  QStringLiteral("\" (the frame holds %1 signals: every one is read)").arg(blocks));
        iState = 0;
        if (m_pProgress && !skip)
            m_pProgress->StepIt();
        m_skipFrame = false;
        // An identifier line ends the frame too: the line before it names the next frame.
        if (next.contains(QLatin1String("Standard Id:")))
            iState = 3;
        ProcessFrameLine(next.trimmed());
    };
    // The signal before it: the block ends where the next block, the frame or the file does. It gets its data
    // type (without a value table it has none: typed as a signal without texts), or is left out with its texts
    // where its numbers do not fit the frame.
    VectorSignalNode *beforeLast = nullptr;
    auto assignPrevious = [&] {
        if (!signal || !bSignalOpen)
            return;
        AssignDataType(signal, signal->bSigned, signal->iLength);
        const QString why = FieldsOutsideTheFrame(*signal, frame->iByteCount);
        if (why.isEmpty())
            return;
        int values = 0;
        for (const ValueTextNode *v = signal->pValues; v; v = v->pNext)
            ++values;
        ++m_anParseItems[kItemSignal];
        m_anParseItems[kItemValue] += values;
        m_namedLeftOut.append(LeftOutEntry(frame->uiFrameId,
                                           frame->szFrameName.Text() + QLatin1Char('.') + signal->szSignalName.Text(),
                                           why));
        (beforeLast ? beforeLast->pNext : frame->pSignals) = nullptr;
        lastSignal = beforeLast;
        if (pCurSignal == signal)
            pCurSignal = beforeLast;
        FreeSignalChain(signal);
        signal = nullptr;
        bSignalOpen = 0;
    };
    QString line;
    for (;;) {
        const LineResult r = ReadLine(&line);
        if (r != LineResult::Line) {
            if (r == LineResult::End)
                assignPrevious(); // the last signal of the file is read like every other
            if (r == LineResult::End && countKnown && blocks != count && frame)
                endFrame(QString());
            return 0;
        }
        line = TrimmedLeft(line);
        if (line.isEmpty())
            continue;
        if (line.contains(QLatin1String("Environment variables"))) {
            assignPrevious();
            endFrame(line);
            return 1;
        }
        if (line.contains(QLatin1String("Standard Id:"))) {
            // An identifier where a signal's lines go: the frame ends, and the next has no name line (a line
            // that could have named it ended the frame already).
            assignPrevious();
            m_lastFrameLine.clear();
            endFrame(line);
            return 1;
        }
        if (line.contains(QLatin1String("(Standard signal")) || line.contains(QLatin1String("(Mode signal")) ||
            line.contains(QLatin1String("(Mode-dependent signal"))) {
            ++blocks;
            if (skip)
                ++m_anParseItems[kItemSignal]; // left out with its frame, which is named
        }
        if (line.contains(QLatin1String("(Standard signal"))) {
            assignPrevious();
            astrComment.clear();
            valueFlag = false;
            bSignalOpen = skip ? 0 : 1;
            blockLeftOut = skip;
            signal = nullptr;
            signalState = 0;
        } else if (line.contains(QLatin1String("(Mode signal")) ||
                   line.contains(QLatin1String("(Mode-dependent signal"))) {
            assignPrevious();
            astrComment.clear();
            valueFlag = false;
            if (!skip)
                RecordSkippedSignal(frame->uiFrameId, line.left(line.indexOf(QLatin1Char(' '))), strFrameName);
            bSignalOpen = 0;
            blockLeftOut = true;
            signal = nullptr;
            signalState = 0;
        } else if (valueFlag && !line.contains(QLatin1Char('=')) &&
                   (line.contains(QLatin1String("Standard Id:")) || NextFrameFollows())) {
            // The end of the frame: the line is the next frame's name.
            assignPrevious();
            endFrame(line);
            return 1;
        }
        const bool standard = bSignalOpen != 0;
        switch (signalState) {
        case 0:
            if (standard) {
                signal = new VectorSignalNode;
                const qsizetype blank = line.indexOf(QLatin1Char(' '));
                const QString name = blank < 0 ? line : line.left(blank);
                signal->szSignalName = firstSignal ? name.left(kNameCut) : name;
                signal->szAcronym = firstSignal ? QString::asprintf("%05d", acronymCounter++) : name;
                firstSignal = false;
                beforeLast = lastSignal;
                (lastSignal ? lastSignal->pNext : frame->pSignals) = signal;
                lastSignal = signal;
                lastValue = nullptr;
                pCurSignal = signal;
            }
            signalState = 1;
            break;
        case 1:
            if (standard) {
                QString comment = line.trimmed();
                comment.remove(QLatin1Char('"'));
                astrComment.append(comment);
            }
            signalState = 2;
            break;
        case 2:
            if (!line.contains(QLatin1String("Start bit:"))) {
                if (standard) {
                    QString comment = line.trimmed();
                    comment.remove(QLatin1Char('"'));
                    astrComment.append(comment);
                }
                break;
            }
            if (standard) {
                signal->szComment = TakeComment();
                signal->iStartBit = ReadIntAfterKey(QStringLiteral("Start bit:"), line, QStringLiteral("Bit count:"));
                signal->iLength = ReadIntAfterKey(QStringLiteral("Bit count:"), line, QStringLiteral("Format:"));
                signal->bSigned = IsSignedText(line);
                const QString format = ReadTokenAfterKey(QStringLiteral("Format:"), line, QStringLiteral("signed"));
                if (!format.isEmpty())
                    signal->szByteOrder = format;
                const bool known = format == QLatin1String("MOTOROLA") || format == QLatin1String("INTEL");
                if (known && signal->iStartBit != -1) {
                    signal->iBitInByte = signal->iStartBit % 8;
                    signal->iByteIndex = signal->iStartBit / 8;
                }
                if (format == QLatin1String("MOTOROLA"))
                    g_strDbByteOrder = QStringLiteral("Motorola");
                else if (format == QLatin1String("INTEL"))
                    g_strDbByteOrder = QStringLiteral("Intel");
                COzmGlobalsMgr *globals = COzmGlobalsMgr::GetInstance();
                if (!bByteOrderSeen) {
                    globals->m_strImportByteOrder = format;
                    bByteOrderSeen = 1;
                } else if (format != globals->m_strImportByteOrder) {
                    globals->m_bMixedByteOrder = 1;
                }
            }
            signalState = 3;
            break;
        case 3:
            if (standard) {
                signal->dFactor = double(ReadFloatAfterKey(QStringLiteral("Factor:"), line, QStringLiteral("Offset:")));
                signal->dOffset = double(ReadFloatAfterKey(QStringLiteral("Offset:"), line, QStringLiteral("Units:")));
                const QString unit = ReadTokenAfterKey(QStringLiteral("Units:"), line, QStringLiteral("Minimum:"));
                if (!unit.isEmpty())
                    signal->szUnit = unit;
                signal->dMinimum =
                    double(ReadFloatAfterKey(QStringLiteral("Minimum:"), line, QStringLiteral("Maximum:")));
                signal->dMaximum = double(ReadFloatAfterKey(QStringLiteral("Maximum:"), line, QString()));
            }
            signalState = 4;
            break;
        case 4:
            if (line.contains(QLatin1String("Values::"))) {
                valueFlag = true;
                signalState = 5;
            }
            break;
        case 5:
            if (standard) {
                QString text, written;
                int64_t value = 0;
                if (ParseValueLine(line, &text, &value, &written) != ValueRead::Taken) {
                    // No whole number, or beyond what the Value column holds exactly: left out, not stored as
                    // another value.
                    ++m_anParseItems[kItemValue];
                    m_valuesLeftOut.append((frame ? frame->szFrameName.Text() : QString()) + QLatin1Char('.') +
                                           signal->szSignalName.Text() + QLatin1Char(' ') + written);
                    if (frame)
                        m_namedLeftOut.append(LeftOutEntry(frame->uiFrameId,
                                                           frame->szFrameName.Text() + QLatin1Char('.') +
                                                               signal->szSignalName.Text() + QLatin1Char(' ') + written,
                                                           QStringLiteral("its value is no whole number the "
                                                                          "database holds")));
                    break;
                }
                auto *entry = new ValueTextNode;
                entry->lValue = value;
                entry->strText = std::move(text);
                (lastValue ? lastValue->pNext : signal->pValues) = entry;
                lastValue = entry;
            } else if (blockLeftOut) {
                ++m_anParseItems[kItemValue]; // left out with its signal or its frame, which is named
            }
            break;
        default: break;
        }
    }
    return 1;
}
