#pragma once
// What the readers of a Vector text report's lines share: the length a name is cut to, white space taken off one
// side, a count's number and a number field's token.
#include <QString>
#include <QStringView>

namespace vectortxt {

constexpr qsizetype kNameCut = 50;

// Leading white space removed.
QString TrimmedLeft(const QString &text);
// Trailing white space removed.
QString TrimmedRight(const QString &text);
// A count of frames or signal blocks: all of the text a decimal whole number an int holds, no sign.
bool ReadCount(const QString &text, int *count);
// The first blank-delimited word of text after its leading white space (a number field's token).
QStringView FirstWord(QStringView text);

} // namespace vectortxt
