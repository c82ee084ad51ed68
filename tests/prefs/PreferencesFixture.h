#pragma once

#include "core/CorePreferences.h"
#include "platform/PreferencesDomain.h"
#include "support/CloseAllWindows.h"

#include <QtCore/QDir>
#include <QtCore/QStandardPaths>

#include <gtest/gtest.h>

class wndPreferences;

// A fresh preferences store for each test; every window is freed afterwards.
class PreferencesFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CorePreferences::ResetForTesting();
        QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)).removeRecursively();
        PreferencesDomain::SetFilePath(PreferencesDomain::Scope::CurrentUser, QString());
        PreferencesDomain::ForgetForTesting(PreferencesDomain::Scope::CurrentUser);
        CorePreferences::Load();
    }

    void TearDown() override
    {
        CantreloTest::CloseAllWindows(CantreloTest::WindowsToClose::EveryTopLevelWidget);
        CorePreferences::ResetForTesting();
    }

    // What the preferences file holds under the key; invalid when nothing.
    static QVariant Stored(const QString& key)
    {
        return PreferencesDomain::CopyValue(key, PreferencesDomain::Scope::CurrentUser);
    }

    // A window as the Preferences command builds it, not yet shown.
    static wndPreferences* NewWindow();
};
