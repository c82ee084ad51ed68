#include "bugreport/NetworkAddressFilter.h"

#include <QtCore/QRegularExpression>
#include <QtNetwork/QHostAddress>

namespace {

const QRegularExpression& MACPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("(?<![0-9A-Za-z:-])(?:[0-9A-Fa-f]{2}([:-])[0-9A-Fa-f]{2}(?:\\1[0-9A-Fa-f]{2}){4,18}"
                       "|[0-9A-Fa-f]{4}\\.[0-9A-Fa-f]{4}\\.[0-9A-Fa-f]{4})(?![0-9A-Za-z:-])"));
    return pattern;
}

const QRegularExpression& IPv4Pattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("(?<![0-9.])(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})(?!\\.?\\d)"));
    return pattern;
}

// Runs of hex digits, colons and dots with at least two colons, not inside a
// longer word ("std::string" is no candidate).
const QRegularExpression& IPv6Candidates()
{
    static const QRegularExpression pattern(
        QStringLiteral("(?<![0-9A-Za-z:.])[0-9A-Fa-f.]*:[0-9A-Fa-f.]*:[0-9A-Fa-f:.]*(?![0-9A-Za-z:])"));
    return pattern;
}

bool HasIPv4(QStringView line)
{
    for (auto it = IPv4Pattern().globalMatch(line); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        bool valid = true;
        for (int part = 1; part <= 4 && valid; ++part)
            valid = match.capturedView(part).toInt() <= 255;
        if (valid)
            return true;
    }
    return false;
}

bool HasIPv6(QStringView line)
{
    for (auto it = IPv6Candidates().globalMatch(line); it.hasNext();) {
        QStringView candidate = it.next().capturedView();
        while (candidate.endsWith(u'.'))
            candidate.chop(1);
        QHostAddress address;
        if (address.setAddress(candidate.toString()) && address.protocol() == QAbstractSocket::IPv6Protocol)
            return true;
    }
    return false;
}

} // namespace

namespace NetworkAddressFilter {

bool HasNetworkAddress(QStringView line)
{
    return MACPattern().match(line).hasMatch() || HasIPv4(line) || HasIPv6(line);
}

QString WithoutAddressLines(const QString& text)
{
    QString kept;
    kept.reserve(text.size());
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        end = end < 0 ? text.size() : end + 1;
        const QStringView line = QStringView(text).mid(start, end - start);
        if (!HasNetworkAddress(line))
            kept += line;
        start = end;
    }
    // A dropped last line takes the line end before it along.
    if (kept.endsWith(QLatin1Char('\n')) && !text.endsWith(QLatin1Char('\n')))
        kept.chop(1);
    return kept;
}

} // namespace NetworkAddressFilter
