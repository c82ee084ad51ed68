#pragma once

#include "core/PreferencesTestScope.h"
#include "support/CloseAllWindows.h"
#include "support/LocalHTTPServer.h"
#include "support/QuestionAnswers.h"

#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <gtest/gtest.h>

#include <memory>

// A fresh, loaded preferences store, a local server standing in for the
// maker's, message boxes and debug-log lines recorded instead of shown, and
// short request time-outs. Every window is freed afterwards.
class OnlineFixture : public ::testing::Test, public CantreloTest::QuestionAnswers
{
protected:
    void SetUp() override;
    void TearDown() override;

    // What the preferences file holds under the key; invalid when nothing.
    static QVariant Stored(const QString& key);
    // The server's URL for a path, with a query as the program sends it.
    QString URL(const QString& path) const;

    std::unique_ptr<PreferencesTestScope> preferences;
    std::unique_ptr<CantreloTest::LocalHTTPServer> server;
    QStringList logged;
};
