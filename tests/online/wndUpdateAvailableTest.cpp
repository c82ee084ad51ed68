/*
 * Tests for the update-available window. The fixture fixes the reported short version and swaps
 * the URL opener for a recorder, and Offer fills a window the way an update check does and shows
 * it. The tests cover the window's texts and resizing, how its two check boxes write preferences
 * and reach open software update panes, and which download link btnClose hands to the opener for
 * each kind of address.
 */
#include "OnlineFixture.h"
#include "support/QtTestPrinters.h"

#include "core/CorePreferences.h"
#include "core/PreferenceKeys.h"
#include "online/ccSoftwareUpdate.h"
#include "online/wndUpdateAvailable.h"
#include "platform/ApplicationInfo.h"
#include "platform/URLOpener.h"
#include "support/WaitFor.h"
#include "ui/controls/edit/HTMLViewerVLX.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace {

class wndUpdateAvailableTest : public OnlineFixture
{
protected:
    void SetUp() override
    {
        OnlineFixture::SetUp();
        // A fixed short version makes the "This Version" label predictable; TearDown clears it
        // again.
        ApplicationInfo::SetShortVersion(QStringLiteral("2.0.3"));
        // Each URL handed to the opener is appended to opened, and true is returned as a
        // successful open.
        URLOpener::SetOpener([this](const QString& url) {
            opened.append(url);
            return true;
        });
    }

    void TearDown() override
    {
        // Both static replacements are undone here so that later tests do not inherit the recorder
        // or the version.
        URLOpener::SetOpener({});
        ApplicationInfo::SetShortVersion(QString());
        OnlineFixture::TearDown();
    }

    // Filled as the update check fills it, and shown.
    wndUpdateAvailable* Offer(const QString& version, const QString& link, QList<SoftwareUpdatePaneVLX*> panes = {})
    {
        // The panes are captured by value, so the window's provider still returns them after Offer
        // has returned.
        auto* window = new wndUpdateAvailable([panes] { return panes; });
        QLabel* label = window->lblCurrentVersion();
        // The label's text carries a "^0" placeholder, which is replaced by the found version as
        // an update check would.
        label->setText(label->text().replace(QLatin1String("^0"), version));
        window->downloadURL = link;
        window->foundVersion = version;
        window->Show(true);
        return window;
    }

    // URLs passed to the opener, in order; tests clear it when they need to count per case.
    QStringList opened;
};

} // namespace

TEST_F(wndUpdateAvailableTest, OpeningNamesTheProductAndBothVersions)
{
    wndUpdateAvailable* window = Offer(QStringLiteral("2.1.0"), {});
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Update Available"));
    EXPECT_EQ(window->lblMessage()->text(),
        QStringLiteral("There is an update for Cantrelo available and ready for download!"));
    EXPECT_EQ(window->lblCurrentVersion()->text(), QStringLiteral("What's new in Cantrelo 2.1.0:"));
    EXPECT_EQ(window->lblThixVersionName()->text(), QStringLiteral("This Version: 2.0.3"));
    EXPECT_TRUE(window->lblDetails()->text().startsWith(QStringLiteral("Before downloading please carefully read")));
    // The central widget starts at 550 by 500, the size that the later resize offsets are measured
    // from.
    EXPECT_EQ(window->centralWidget()->size(), QSize(550, 500));
    // The notes' frame, one pixel around the view.
    EXPECT_EQ(window->htmlReleaseNotes()->geometry(), QRect(104, 170, 426, 215));
    // The frame grows the view by one pixel on every side: 104,170 becomes 103,169, and 426 by 215
    // becomes 428 by 217.
    EXPECT_EQ(window->ReleaseNotesFrame(), QRect(103, 169, 428, 217));

    // The view takes up every change of size; the buttons keep to their edges.
    window->resize(650, 560);
    // The resize reaches the central widget asynchronously, so the test waits until the width has
    // followed.
    CANTRELO_WAIT_EQ(window->centralWidget()->width(), 650);
    // The view takes the whole change: 650 - 550 = 100 added to 426 gives 526, and the height
    // grows by the same amount as the central widget's growth beyond 500.
    EXPECT_EQ(window->htmlReleaseNotes()->size(), QSize(526, 215 + window->centralWidget()->height() - 500));
    // The Close button keeps a 20-pixel right margin, using the same right() arithmetic as in the
    // pane test.
    EXPECT_EQ(window->btnClose()->geometry().right(), 650 - 20 - 1);
    EXPECT_EQ(window->btnIgnore()->y(), window->centralWidget()->height() - 40);
}

TEST_F(wndUpdateAvailableTest, TheCheckBoxesWriteOnlyWhenChangedAndIgnoreWritesNothing)
{
    // The startup check is stored as off, so chkUpdates opens unticked.
    CorePreferences::SetPrefsValue(PreferenceKeys::CheckUpdatesAtStartup, false, false);
    wndUpdateAvailable* window = Offer(QStringLiteral("2.1.0"), {});
    EXPECT_FALSE(window->chkUpdates()->isChecked());
    EXPECT_FALSE(window->chkDoNotRemind()->isChecked());
    EXPECT_FALSE(Stored(PreferenceKeys::SoftwareUpdateIgnoreVersion).isValid());

    // Ticking "do not remind" stores the found version; unticking removes the key instead of
    // storing an empty value.
    window->chkDoNotRemind()->click();
    EXPECT_EQ(Stored(PreferenceKeys::SoftwareUpdateIgnoreVersion).toString(), QStringLiteral("2.1.0"));
    window->chkDoNotRemind()->click();
    EXPECT_FALSE(Stored(PreferenceKeys::SoftwareUpdateIgnoreVersion).isValid()) << "unticked leaves no key";

    // Ignore only hides the window: nothing is opened and neither preference changes.
    window->btnIgnore()->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_FALSE(Stored(PreferenceKeys::SoftwareUpdateIgnoreVersion).isValid());
    EXPECT_FALSE(Stored(PreferenceKeys::CheckUpdatesAtStartup).toBool());
}

TEST_F(wndUpdateAvailableTest, TheLaunchCheckBoxReachesOnlyTheFrontmostPane)
{
    ccSoftwareUpdate front;
    ccSoftwareUpdate back;
    front.LoadSettings();
    back.LoadSettings();
    // Front is first in the list the window's provider returns, which is what makes it the
    // frontmost pane here.
    wndUpdateAvailable* window = Offer(QStringLiteral("2.1.0"), {}, {&front, &back});
    ASSERT_TRUE(window->chkUpdates()->isChecked());
    // Unticking in the window updates the preference and the first pane's box, while the second
    // pane keeps its stale tick.
    window->chkUpdates()->click();
    EXPECT_FALSE(front.chkSUCheckAtStartup()->isChecked());
    EXPECT_TRUE(back.chkSUCheckAtStartup()->isChecked());
    EXPECT_EQ(Stored(PreferenceKeys::CheckUpdatesAtStartup), QVariant(false));

    // Without a Preferences window only the preference changes.
    wndUpdateAvailable* alone = Offer(QStringLiteral("2.1.0"), {});
    alone->chkUpdates()->click();
    EXPECT_EQ(Stored(PreferenceKeys::CheckUpdatesAtStartup), QVariant(true));
}

TEST_F(wndUpdateAvailableTest, DownloadOpensOnlyAnAbsoluteWebLinkElseTheHomePage)
{
    // The fallback for every rejected link is the server base followed by one slash.
    const QString home = ApplicationInfo::ServerBaseURL() + QLatin1Char('/');
    const struct
    {
        QString link;
        QString opened;
    } cases[] = {
        {QStringLiteral("https://example.invalid/Cantrelo-2.1.tar.gz"),
            QStringLiteral("https://example.invalid/Cantrelo-2.1.tar.gz")},
        {QStringLiteral("HTTP://example.invalid/get?a=1"), QStringLiteral("http://example.invalid/get?a=1")},
        {QString(), home},
        {QStringLiteral("/downloads/cantrelo.tgz"), home},
        {QStringLiteral("file:///usr/bin/sh"), home},
        {QStringLiteral("javascript:alert(1)"), home},
        {QStringLiteral("ftp://example.invalid/c.tgz"), home},
        {QStringLiteral("https:///nohost"), home},
        {QStringLiteral("not a url at all"), home},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link.toStdString());
        // Cleared for each case so that the comparison sees exactly the one URL opened by that
        // case's click.
        opened.clear();
        wndUpdateAvailable* window = Offer(QStringLiteral("2.1.0"), c.link);
        window->btnClose()->click();
        EXPECT_EQ(opened, QStringList{c.opened});
        EXPECT_FALSE(window->isVisible());
    }
}
