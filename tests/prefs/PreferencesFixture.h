#pragma once

#include "core/CorePreferences.h"
#include "platform/PreferencesDomain.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QStandardPaths>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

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
        PreferencesDomain::SetFilePathForTesting(PreferencesDomain::Scope::CurrentUser, QString());
        CorePreferences::Load();
    }

    void TearDown() override
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            window->deleteLater();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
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
