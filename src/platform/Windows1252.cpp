/*
 * Converts between Windows-1252 bytes and UTF-16 through a pair of tables, which Table builds on
 * first use and the three conversion functions share. Decoding indexes the 256-entry array;
 * encoding and the fit test accept characters below 0x80 directly and look the others up in the
 * reverse hash.
 */
#include "platform/Windows1252.h"

#include <QHash>
#include <QStringDecoder>
#include <QtGlobal>

#include <array>

namespace platform {
namespace {

struct CodePage {
    std::array<char16_t, 256> toUnicode{};
    QHash<char16_t, char> fromUnicode; // only the characters above 0x7F
};

const CodePage &Table()
{
    static const CodePage page = [] {
        CodePage p;
        QByteArray all(256, '\0');
        for (int i = 0; i < 256; ++i)
            all[i] = char(i);
        QStringDecoder decoder("windows-1252");
        QString text;
        if (decoder.isValid())
            text = decoder(all);
        // An invalid decoder leaves text empty, so this test catches that case too.
        if (text.size() != 256) {
            // Without the ICU codec the upper half falls back to Latin-1, which differs only in 0x80..0x9F.
            qWarning("Windows-1252 codec unavailable; using Latin-1");
            text = QString::fromLatin1(all);
        }
        for (int i = 0; i < 256; ++i) {
            p.toUnicode[size_t(i)] = text[i].unicode();
            if (i >= 0x80)
                p.fromUnicode.insert(text[i].unicode(), char(i));
        }
        return p;
    }();
    return page;
}

} // namespace

QString FromWindows1252(QByteArrayView bytes)
{
    const CodePage &page = Table();
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    // The cast matters where char is signed: byte 0xE9 would otherwise give index -23.
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = QChar(page.toUnicode[uint8_t(bytes[i])]);
    return text;
}

QByteArray ToWindows1252(QStringView text)
{
    const CodePage &page = Table();
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            bytes.append(char(c));
            continue;
        }
        auto it = page.fromUnicode.constFind(c);
        if (it != page.fromUnicode.constEnd()) {
            bytes.append(it.value());
            continue;
        }
        // One replacement per character: a surrogate pair is a single character.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        // Reached once for a whole pair, its low half skipped above, and once for a lone
        // surrogate: "a", U+1F600, "b" becomes "a?b".
        bytes.append('?');
    }
    return bytes;
}

bool FitsWindows1252(QStringView text)
{
    const CodePage &page = Table();
    for (QChar ch : text) {
        // Surrogates are not in the table, so a text with a pair does not fit.
        if (ch.unicode() >= 0x80 && !page.fromUnicode.contains(ch.unicode()))
            return false;
    }
    return true;
}

} // namespace platform
