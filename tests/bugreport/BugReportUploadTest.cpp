/*
 * Checks the two pure steps of a bug report upload: the ordered form fields built from a report,
 * and the rule that decides whether the server's reply means the report was accepted.
 */
#include "bugreport/BugReportUpload.h"

#include <gtest/gtest.h>

namespace {

TEST(BugReportUploadTest, TheReportHasItsElevenFieldsAndADefaultMessageOnlyWhenNothingWasTyped)
{
    BugReportUpload::Report report;
    report.systemProfile = QStringLiteral("profile");
    report.appVersion = QStringLiteral("1.2.3");
    report.sysVersion = QStringLiteral("Linux X");
    // The spaces around the name and email must reach the fields as given, untrimmed.
    report.name = QStringLiteral(" Ann ");
    report.email = QStringLiteral("ann@example.org ");
    report.crashLog = QStringLiteral("log");
    report.featureName = QStringLiteral("Editor");
    report.featureID = QStringLiteral("0");
    const BugReportUpload::Fields fields = BugReportUpload::FieldsOf(report);
    // The eleven fields come in a fixed order. FieldsOf fills in appname and reporttype itself,
    // and it supplies a default message because none was set.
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

    // A message made only of spaces counts as typed, so it is sent as is instead of the default.
    report.message = QStringLiteral("   ");
    EXPECT_EQ(BugReportUpload::FieldsOf(report).last().second, QStringLiteral("   "));
}

TEST(BugReportUploadTest, OnlyA2xxReplyWithTheWordSuccessIsAccepted)
{
    // The status must lie from 200 to 299. The content must hold "success" in any letter case
    // where it is not part of "unsuccessful", so "successfully" passes, and a later plain
    // "success" passes even after an "Unsuccessful".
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
