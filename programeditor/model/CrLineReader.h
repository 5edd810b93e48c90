#pragma once

#include <QString>

// Reads a program source file's text line by line as the file's format wants it: a line ends at CR LF or at a lone
// CR, neither of which is part of the line, while a lone LF stays in the line's text (the code texts of the
// editor use LF alone between their lines, and these must survive). The last line may lack its line end. Qt's
// line readers end lines at LF, hence this splitter.
class CrLineReader
{
public:
    explicit CrLineReader(const QString &text);

    bool AtEnd() const;
    // The next line; call only when AtEnd() is false.
    QString ReadLine();

private:
    QString m_text;
    qsizetype m_pos = 0;
};
