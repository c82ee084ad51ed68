/*
 * Reduces a song name and a typed answer to one canonical string and compares the two without
 * regard to letter case. CleanSongName splits the text at spaces, trims each word of ASCII blanks,
 * drops empty words and the three small words, and keeps only the characters above code 47.
 * Matches runs both texts through it.
 */
#include "game/AnswerMatcher.h"

#include <QtCore/QStringList>

namespace AnswerMatcher {

namespace {

bool IsAsciiWhiteSpace(QChar c)
{
    const char16_t code = c.unicode();
    // Space, plus control codes 9 to 13 (tab, line feed, vertical tab, form feed and carriage
    // return); other Unicode blanks stay in the word.
    return code == u' ' || (code >= 9 && code <= 13);
}

QString TrimAsciiWhiteSpace(const QString& word)
{
    qsizetype start = 0;
    qsizetype end = word.size();
    while (start < end && IsAsciiWhiteSpace(word.at(start)))
        ++start;
    while (end > start && IsAsciiWhiteSpace(word.at(end - 1)))
        --end;
    return word.mid(start, end - start);
}

} // namespace

QString CleanSongName(const QString& text)
{
    QString result;
    const QStringList words = text.split(QLatin1Char(' '));
    for (const QString& raw : words) {
        const QString word = TrimAsciiWhiteSpace(raw);
        if (word.isEmpty())
            continue;
        // Only whole words are compared, so "Theatre" stays while "THE" alone is dropped.
        if (word.compare(QLatin1String("and"), Qt::CaseInsensitive) == 0
            || word.compare(QLatin1String("of"), Qt::CaseInsensitive) == 0
            || word.compare(QLatin1String("the"), Qt::CaseInsensitive) == 0)
            continue;
        for (const QChar c : word) {
            // Example: "Rock & Roll!" splits into "Rock", "&" and "Roll!"; '&' (38) and '!' (33)
            // fall away, leaving "RockRoll". Digits, from 48 up, stay.
            if (c.unicode() > 47)
                result.append(c);
        }
    }
    return result;
}

bool Matches(const QString& songName, const QString& typed)
{
    return CleanSongName(songName).compare(CleanSongName(typed), Qt::CaseInsensitive) == 0;
}

} // namespace AnswerMatcher
