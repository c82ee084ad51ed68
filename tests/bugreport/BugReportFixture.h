#pragma once

#include "core/PreferencesTestScope.h"
#include "support/LocalHTTPServer.h"
#include "support/QuestionAnswers.h"

#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// A loaded preferences store, a local server standing in for the maker's
// (the upload goes there), message boxes recorded instead of shown, the
// program's log in a temporary folder and short request time-outs. Every
// window is freed afterwards.
class BugReportFixture : public ::testing::Test, public CantreloTest::QuestionAnswers
{
protected:
    void SetUp() override;
    void TearDown() override;

    static constexpr const char* UploadPath = "/support/autocrashreporter.php";

    // The uploads that reached the server so far.
    QList<CantreloTest::LocalHTTPServer::Request> Uploads() const;
    QString LogFile() const;

    std::unique_ptr<PreferencesTestScope> preferences;
    std::unique_ptr<CantreloTest::LocalHTTPServer> server;
    QTemporaryDir temp;
};

// The fields of a form body, decoded, in order.
QList<QPair<QString, QString>> DecodedFields(const QByteArray& body);
