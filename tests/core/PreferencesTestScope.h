#pragma once

#include "core/CorePreferences.h"
#include "platform/PreferencesDomain.h"

#include <QtCore/QTemporaryDir>

// Gives a test fresh, empty preference files for both scopes and a store that
// has not been loaded; restores the default files afterwards. Header-only
// ("core/PreferencesTestScope.h"): usable by the tests of every library that links core.
class PreferencesTestScope
{
public:
    PreferencesTestScope()
    {
        PreferencesDomain::SetFilePath(PreferencesDomain::Scope::CurrentUser, UserFile());
        PreferencesDomain::SetFilePath(PreferencesDomain::Scope::AllUsers, AllUsersFile());
        CorePreferences::ResetForTesting();
    }

    ~PreferencesTestScope()
    {
        CorePreferences::ResetForTesting();
        PreferencesDomain::SetFilePath(PreferencesDomain::Scope::CurrentUser, QString());
        PreferencesDomain::SetFilePath(PreferencesDomain::Scope::AllUsers, QString());
    }

    QString UserFile() const { return mDir.filePath(QStringLiteral("user/prefs.json")); }
    QString AllUsersFile() const { return mDir.filePath(QStringLiteral("etc/prefs.json")); }

private:
    QTemporaryDir mDir;
};
