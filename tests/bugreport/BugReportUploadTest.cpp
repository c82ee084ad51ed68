#include "bugreport/BugReportUpload.h"

#include <gtest/gtest.h>

namespace {

using BugReportUpload::EncodeFormBody;

TEST(BugReportUploadTest, KeysAndValuesAreEscapedCharacterByCharacter)
{
    const struct
    {
        const char* value;
        const char* encoded;
    } cases[] = {
        {"ann.lee@example.org", "ann.lee@example.org"},
        {"Ann & Bo", "Ann+%26+Bo"},
        {"line\r\nnext", "line%0D%0Anext"},
        {"50% off", "50%25+off"},
        {"%26", "%2526"},
        {"   ", "+++"},
        {"%&=,/\\][{}`~-_()*^$#!+;<>", "%25%26%3D%2C%2F%5C%5D%5B%7B%7D%60%7E%2D%5F%28%29%2A%5E%24%23%21%2B%3B%3C%3E"},
        {"a.b:c?d\"e'f|g", "a.b:c?d\"e'f|g"},
        {"Zoë 日本", "Zo\xC3\xAB+\xE6\x97\xA5\xE6\x9C\xAC"},
        {"", ""},
    };
    for (const auto& c : cases) {
        const QByteArray body = EncodeFormBody({{QStringLiteral("k_1"), QString::fromUtf8(c.value)}});
        EXPECT_EQ(body, QByteArray("k%5F1=") + c.encoded) << c.value;
    }
    EXPECT_EQ(EncodeFormBody({{QStringLiteral("a"), QStringLiteral("1")}, {QStringLiteral("b"), QString()}}),
        QByteArray("a=1&b="));
}

TEST(BugReportUploadTest, TheReportHasItsElevenFieldsAndADefaultMessageOnlyWhenNothingWasTyped)
{
    BugReportUpload::Report report;
    report.systemProfile = QStringLiteral("profile");
    report.appVersion = QStringLiteral("1.2.3");
    report.sysVersion = QStringLiteral("Linux X");
    report.name = QStringLiteral(" Ann ");
    report.email = QStringLiteral("ann@example.org ");
    report.crashLog = QStringLiteral("log");
    report.featureName = QStringLiteral("Editor");
    report.featureID = QStringLiteral("0");
    const BugReportUpload::Fields fields = BugReportUpload::FieldsOf(report);
    const BugReportUpload::Fields expected = {
        {QStringLiteral("systemprofile"), QStringLiteral("profile")},
        {QStringLiteral("appname"), QStringLiteral("Cantrelo")},
        {QStringLiteral("appversion"), QStringLiteral("1.2.3")},
        {QStringLiteral("sysversion"), QStringLiteral("Linux X")},
        {QStringLiteral("name"), QStringLiteral(" Ann ")},
        {QStringLiteral("email"), QStringLiteral("ann@example.org ")},
        {QStringLiteral("reporttype"), QStringLiteral("bugreport")},
        {QStringLiteral("crashlog"), QStringLiteral("log")},
        {QStringLiteral("featurebroken"), QStringLiteral("Editor")},
        {QStringLiteral("featurebrokenid"), QStringLiteral("0")},
        {QStringLiteral("message"), QStringLiteral("No information from the user provided.")},
    };
    EXPECT_EQ(fields, expected);

    report.message = QStringLiteral("   ");
    EXPECT_EQ(BugReportUpload::FieldsOf(report).last().second, QStringLiteral("   "));
}

TEST(BugReportUploadTest, OnlyA2xxReplyWithTheWordSuccessIsAccepted)
{
    const struct
    {
        int status;
        const char* content;
        bool accepted;
    } cases[] = {
        {200, "success", true},
        {201, "Your report was stored: SUCCESS.", true},
        {200, "Submitted successfully", true},
        {200, "unsuccessful", false},
        {200, "UNSUCCESSFUL: database down", false},
        {200, "Unsuccessful at first, then success", true},
        {200, "failed", false},
        {200, "", false},
        {299, "success", true},
        {300, "success", false},
        {404, "success", false},
        {500, "success", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BugReportUpload::IsSuccessReply(c.status, QString::fromUtf8(c.content)), c.accepted)
            << c.status << " " << c.content;
}

} // namespace
