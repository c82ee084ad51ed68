#pragma once

#include "platform/FormEncoding.h"

#include <QtCore/QString>

// What a bug report sends and how the maker's server's answer is read; no
// widgets, so the form's upload is tested on its own.
namespace BugReportUpload {

struct Report
{
    QString systemProfile;
    QString appVersion;
    QString sysVersion;
    QString name;
    QString email;
    QString crashLog;
    QString featureName;
    QString featureID;
    QString message;
};

using Fields = FormEncoding::Fields;

// The form fields in the order they are sent, as FormEncoding::Body writes
// them. An empty message becomes "No information from the user provided.";
// one of blanks goes as it is.
Fields FieldsOf(const Report& report);

// The upload's address on the maker's server.
QString UploadURL();

// Accepted: a 2xx reply whose content holds the word "success" in any letter
// case, not as part of "unsuccess" ("unsuccessful").
bool IsSuccessReply(int status, const QString& content);

} // namespace BugReportUpload
