#pragma once

#include "core/PreferencesTestScope.h"
#include "support/QuestionAnswers.h"

#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

// Fresh, loaded preferences, message boxes recorded instead of shown, and a
// bundle folder of the test's own whose Resources hold the real images but
// only the release notes a test writes. Modal windows, the quit-or-resume
// question and the browser are answered by hooks that each test sets; all of
// them are removed afterwards.
class SetupFixture : public ::testing::Test, public CantreloTest::QuestionAnswers
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes Resources/HTML/releasenotes.html of the test's bundle.
    void WriteReleaseNotes(const QByteArray& html);
    QString ResourcesFolder() const;

    QStringList openedURLs;
    QTemporaryDir bundle;

private:
    PreferencesTestScope mPreferences;
};
