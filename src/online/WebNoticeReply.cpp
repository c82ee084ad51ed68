/*
 * Parses the reply into an outcome and a notice. The result starts as Unreadable, so each early
 * return reports how far parsing got.
 */
#include "online/WebNoticeReply.h"

#include "core/VariantConversion.h"
#include "core/XMLData.h"
#include "files/XMLExtension.h"

#include <QtXml/QDomElement>

namespace WebNoticeReply {

Result Parse(const QString& content)
{
    Result result;
    const XMLData top = XMLExtension::LoadXMLStr(content, false);
    // An empty or malformed body leaves the outcome Unreadable.
    if (!top.Exists())
        return result;
    // Only the first "latestnotice" child is read; any later ones are skipped.
    const QDomElement latest = top.GetNode(QString()).firstChildElement(QStringLiteral("latestnotice"));
    if (latest.isNull()) {
        result.outcome = Outcome::NoNotice;
        return result;
    }
    const XMLData notice(latest);
    result.outcome = Outcome::Found;
    // For example, a "UUID" text of "42" gives 42, and an empty text gives 0.
    result.notice.UUID =
        VariantConversion::ToInt32(VariantConversion::Val(notice.GetRawString(QStringLiteral("UUID"), QString())));
    result.notice.Message = notice.GetRawString(QStringLiteral("message"), QString());
    return result;
}

} // namespace WebNoticeReply
