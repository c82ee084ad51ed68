#include "bugreport/NetworkAddressFilter.h"

#include <QtCore/QRegularExpression>

#include <arpa/inet.h>
#include <netinet/in.h>

#include <algorithm>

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

const QRegularExpression& EightGroups()
{
    static const QRegularExpression pattern(QStringLiteral("^(?:[0-9A-Fa-f]{1,4}:){8}"));
    return pattern;
}

// An IPv6 address in any of its text forms, those ending in a dotted quad
// included. Eight groups followed by more that ends in "::" (with no dot or
// three) count as well: better a look-alike removed than an address kept.
bool IsIPv6Address(QStringView candidate)
{
    struct in6_addr address;
    if (::inet_pton(AF_INET6, candidate.toLatin1().constData(), &address) == 1)
        return true;
    const qsizetype dots = candidate.count(u'.');
    return candidate.endsWith(u"::") && (dots == 0 || dots == 3) && EightGroups().match(candidate).hasMatch();
}

// A dotted quad right after "v" ("v1.2.3.4") or after the word "version"
// ("Version: 1.2.3.4", "version=1.2.3.4") names a version.
bool FollowsVersionWord(QStringView text, qsizetype start)
{
    QStringView before = text.left(start);
    if (before.endsWith(u'v', Qt::CaseInsensitive)) {
        const QStringView rest = before.chopped(1);
        if (rest.isEmpty() || !rest.back().isLetter())
            return true;
    }
    while (!before.isEmpty() && (before.back() == u' ' || before.back() == u':' || before.back() == u'='))
        before.chop(1);
    if (!before.endsWith(u"version", Qt::CaseInsensitive))
        return false;
    const QStringView rest = before.chopped(7);
    return rest.isEmpty() || !rest.back().isLetter();
}

struct Span
{
    qsizetype start;
    qsizetype end;
};

void AddIPv4(QStringView text, QList<Span>& spans)
{
    for (auto it = IPv4Pattern().globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        bool valid = true;
        for (int part = 1; part <= 4 && valid; ++part)
            valid = match.capturedView(part).toInt() <= 255;
        if (valid && !FollowsVersionWord(text, match.capturedStart()))
            spans.append({match.capturedStart(), match.capturedEnd()});
    }
}

void AddIPv6(QStringView text, QList<Span>& spans)
{
    for (auto it = IPv6Candidates().globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        QStringView candidate = match.capturedView();
        while (candidate.endsWith(u'.'))
            candidate.chop(1);
        if (IsIPv6Address(candidate))
            spans.append({match.capturedStart(), match.capturedStart() + candidate.size()});
    }
}

void AddMAC(QStringView text, QList<Span>& spans)
{
    for (auto it = MACPattern().globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        spans.append({match.capturedStart(), match.capturedEnd()});
    }
}

// Every address in the text, in order, overlapping ones merged ("::ffff:"
// before an IPv4 address is one address).
QList<Span> AddressSpans(QStringView text)
{
    QList<Span> spans;
    AddMAC(text, spans);
    AddIPv4(text, spans);
    AddIPv6(text, spans);
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.start < b.start; });
    QList<Span> merged;
    for (const Span& span : spans) {
        if (!merged.isEmpty() && span.start < merged.last().end)
            merged.last().end = std::max(merged.last().end, span.end);
        else
            merged.append(span);
    }
    return merged;
}

} // namespace

namespace NetworkAddressFilter {

bool HasNetworkAddress(QStringView text)
{
    return !AddressSpans(text).isEmpty();
}

QString WithoutAddresses(const QString& text)
{
    QString kept;
    kept.reserve(text.size());
    qsizetype done = 0;
    for (const Span& span : AddressSpans(text)) {
        kept += QStringView(text).mid(done, span.start - done);
        kept += kPlaceholder;
        done = span.end;
    }
    kept += QStringView(text).mid(done);
    return kept;
}

} // namespace NetworkAddressFilter
