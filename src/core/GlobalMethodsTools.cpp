/*
 * Runs an external tool through ToolRunner and turns its result into an exit status and text. It
 * also reads the user's name and e-mail address from UserCard. TaskExecVLX maps every failure
 * outcome to -1 with a message. On a finished run it decodes both output streams as UTF-8 and can
 * unify their line endings.
 */
#include "core/GlobalMethodsTools.h"

#include "core/GlobalMethods.h"
#include "platform/DebugLog.h"
#include "platform/ToolRunner.h"
#include "platform/UserCard.h"

namespace GlobalMethods {

namespace {

QString ToText(const QByteArray& bytes, bool normalise)
{
    QString text = QString::fromUtf8(bytes);
    // CRLF is replaced first so that it becomes one line end rather than two. Then each lone CR,
    // and finally each LF, turns into the platform's EndOfLine.
    if (normalise) {
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        text.replace(QStringLiteral("\n"), EndOfLine());
    }
    return text;
}

} // namespace

qint32 TaskExecVLX(const QString& toolPath, const QStringList& args, QString& output, bool normalise, int timeoutMs)
{
    output.clear();
    const ToolRunner::Result result = ToolRunner::Run(toolPath, args, timeoutMs);
    switch (result.outcome) {
    case ToolRunner::Outcome::NotFound:
        output = QStringLiteral("Failed to execute the command was the tool was not found: ") + toolPath;
        // A missing tool is logged only in debugging mode, while the launch, timeout and crash
        // failures below are always logged.
        if (DebuggingEnabledVLX())
            DebugLog::Write(output);
        return -1;
    case ToolRunner::Outcome::LaunchFailed:
    case ToolRunner::Outcome::TimedOut:
    case ToolRunner::Outcome::Crashed:
        output = result.failureReason + EndOfLine() + EndOfLine() + result.failureName;
        DebugLog::Write(output);
        return -1;
    case ToolRunner::Outcome::Finished:
        break;
    }
    output = ToText(result.standardOutput, normalise);
    const QString errors = ToText(result.standardError, normalise);
    // Standard error is returned only for a non-zero exit with empty standard output. A zero exit
    // returns standard output even when it is empty.
    if (result.status != 0 && output.isEmpty())
        output = errors;
    return result.status;
}

QStringList GetUserInfo()
{
    const UserCard card = UserCard::Current();
    return {card.name, card.email};
}

} // namespace GlobalMethods
