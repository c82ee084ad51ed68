/*
 * Turns a bug report into the form fields posted to the support server, gives the upload address,
 * and judges the server's reply. FieldsOf maps each report member to a fixed field name and adds a
 * fixed program name and report type. UploadURL asks ApplicationInfo for the server address of the
 * reporter script with method=post, fully percent-encoded. IsSuccessReply accepts a 2xx status
 * whose body contains "success" not preceded by "un".
 */
#include "bugreport/BugReportUpload.h"

#include "platform/ApplicationInfo.h"

#include <QtCore/QStringView>
#include <QtCore/QUrl>

namespace BugReportUpload {

Fields FieldsOf(const Report& report)
{
    // An empty message is replaced by a fixed sentence. Every other empty field is sent as it is.
    const QString message =
        report.message.isEmpty() ? QStringLiteral("No information from the user provided.") : report.message;
    return {
        {QStringLiteral("systemprofile"), report.systemProfile},
        {QStringLiteral("appname"), QStringLiteral("Cantrelo")},
        {QStringLiteral("appversion"), report.appVersion},
        {QStringLiteral("sysversion"), report.sysVersion},
        {QStringLiteral("name"), report.name},
        {QStringLiteral("email"), report.email},
        {QStringLiteral("reporttype"), QStringLiteral("bugreport")},
        {QStringLiteral("crashlog"), report.crashLog},
        {QStringLiteral("featurebroken"), report.featureName},
        {QStringLiteral("featurebrokenid"), report.featureID},
        {QStringLiteral("message"), message},
    };
}

QString UploadURL()
{
    return ApplicationInfo::ServerURL(
        QStringLiteral("/support/autocrashreporter.php"), {{QStringLiteral("method"), QStringLiteral("post")}})
        .toString(QUrl::FullyEncoded);
}

bool IsSuccessReply(int status, const QString& content)
{
    // Any status outside 200 to 299, including redirects and zero, is a failure whatever the body
    // says.
    if (status < 200 || status > 299)
        return false;
    // Matching ignores case. "Unsuccessful" with status 200 fails, because its only match follows
    // "un". "unsuccessful, then success" passes on the second match.
    const QLatin1StringView word("success");
    for (qsizetype at = content.indexOf(word, 0, Qt::CaseInsensitive); at >= 0;
         at = content.indexOf(word, at + 1, Qt::CaseInsensitive)) {
        const bool negated = at >= 2 && QStringView(content).mid(at - 2, 2).compare(u"un", Qt::CaseInsensitive) == 0;
        if (!negated)
            return true;
    }
    return false;
}

} // namespace BugReportUpload
