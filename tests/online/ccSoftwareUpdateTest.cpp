/*
 * Tests for the software update pane, each building its own pane on the OnlineFixture and reading
 * preferences back through its Stored helper. LoadSettings fills the labels and the startup check
 * box from stored preferences. ShowChecking, ShowProgress and ShowCheckEnded move the pane into
 * and out of its checking layout, while ShowOutcome changes only texts. The Check Now button
 * reaches a static hook, and the layout keeps the button centred and the status label at a fixed
 * right margin.
 */
#include "OnlineFixture.h"
#include "support/QtTestPrinters.h"

#include "core/CorePreferences.h"
#include "core/PreferenceKeys.h"
#include "files/XMLExtension.h"
#include "online/ccSoftwareUpdate.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>

namespace {

using ccSoftwareUpdateTest = OnlineFixture;

} // namespace

TEST_F(ccSoftwareUpdateTest, LoadSettingsShowsTheStoredCheckAndWritesNothing)
{
    // With nothing stored, the first LoadSettings shows the defaults: checking at startup on,
    // never checked, and no progress bar.
    ccSoftwareUpdate pane;
    pane.LoadSettings();
    EXPECT_EQ(pane.lblDescription()->text(),
        QStringLiteral("Software Update checks for new and updated versions of "
                       "Cantrelo by requesting information from our website."));
    EXPECT_EQ(pane.lblLastThisCheck()->text(), QStringLiteral("Not checked."));
    EXPECT_EQ(pane.lblLastChecked()->text(), QStringLiteral("Never"));
    EXPECT_TRUE(pane.chkSUCheckAtStartup()->isChecked());
    // The pane is never shown here, so isVisible would be false anyway; isVisibleTo tells whether
    // the pane itself hides the bar.
    EXPECT_FALSE(pane.progUpdates()->isVisibleTo(&pane));
    EXPECT_EQ(pane.lblBigInfo(1)->text(), QStringLiteral("Last check:"));

    const QDateTime when(QDate(2025, 11, 2), QTime(9, 41));
    CorePreferences::SetPrefsValue(PreferenceKeys::CheckUpdatesAtStartup, false, false);
    // A stored message that contains markup, used to check how the label renders it.
    CorePreferences::SetPrefsValue(PreferenceKeys::SoftwareUpdateLastMsg, QStringLiteral("Error: <b>x</b>"));
    CorePreferences::SetPrefsValue(
        PreferenceKeys::SoftwareUpdateLastCheck, CorePreferences::DateToTotalSeconds(when), false);
    pane.LoadSettings();
    EXPECT_FALSE(pane.chkSUCheckAtStartup()->isChecked());
    EXPECT_EQ(pane.lblLastThisCheck()->text(), QStringLiteral("Error: <b>x</b>"));
    // The stored message is shown as plain text, so its tags appear literally and are not
    // interpreted as bold.
    EXPECT_EQ(pane.lblLastThisCheck()->textFormat(), Qt::PlainText);
    EXPECT_EQ(pane.lblLastChecked()->text(), XMLExtension::NiceDateVLX(when, true));
    // LoadSettings only reads; the startup preference keeps the value stored before it.
    EXPECT_EQ(Stored(PreferenceKeys::CheckUpdatesAtStartup), QVariant(false));

    // By hand, the box is stored at once.
    pane.chkSUCheckAtStartup()->click();
    EXPECT_EQ(Stored(PreferenceKeys::CheckUpdatesAtStartup), QVariant(true));
}

TEST_F(ccSoftwareUpdateTest, TheCheckingStateComesAndGoesOnTheCheckersWord)
{
    ccSoftwareUpdate pane;
    pane.LoadSettings();
    // Checking replaces the date with a progress bar running to 100 and disables the button so
    // that a second check cannot start.
    pane.ShowChecking();
    EXPECT_EQ(pane.lblLastThisCheck()->text(), QStringLiteral("Checking..."));
    EXPECT_FALSE(pane.lblLastChecked()->isVisibleTo(&pane));
    EXPECT_TRUE(pane.progUpdates()->isVisibleTo(&pane));
    EXPECT_EQ(pane.progUpdates()->maximum(), 100);
    EXPECT_FALSE(pane.btnUpdateCheck()->isEnabled());
    pane.ShowProgress(40, 100);
    EXPECT_EQ(pane.progUpdates()->value(), 40);
    // A range of zero to zero turns the bar into Qt's busy indicator, for progress whose total is
    // unknown.
    pane.ShowProgress(0, 0);
    EXPECT_EQ(pane.progUpdates()->maximum(), 0);

    // An error keeps the date of the last successful check.
    pane.ShowCheckEnded(QStringLiteral("Error: TimeoutError (Code 111)"), QString());
    EXPECT_EQ(pane.lblLastThisCheck()->text(), QStringLiteral("Error: TimeoutError (Code 111)"));
    EXPECT_EQ(pane.lblLastChecked()->text(), QStringLiteral("Never"));
    EXPECT_TRUE(pane.lblLastChecked()->isVisibleTo(&pane));
    EXPECT_FALSE(pane.progUpdates()->isVisibleTo(&pane));
    EXPECT_TRUE(pane.btnUpdateCheck()->isEnabled());

    // The framework's outcome changes the texts alone.
    pane.btnUpdateCheck()->setEnabled(false);
    // The button is disabled by hand first, so that staying disabled proves ShowOutcome leaves the
    // enabled state alone.
    pane.ShowOutcome(QStringLiteral("No updates are available."), QStringLiteral("today"));
    EXPECT_EQ(pane.lblLastChecked()->text(), QStringLiteral("today"));
    EXPECT_FALSE(pane.btnUpdateCheck()->isEnabled());
}

TEST_F(ccSoftwareUpdateTest, CheckNowAsksAsTheUserAndStaysCentred)
{
    QList<bool> asked;
    // The hook is static and outlives the pane, so it is cleared again before any assertion can
    // end the test early.
    ccSoftwareUpdate::SetCheckNowHook([&asked](bool userAsked) { asked.append(userAsked); });
    ccSoftwareUpdate pane;
    pane.show();
    pane.btnUpdateCheck()->click();
    ccSoftwareUpdate::SetCheckNowHook({});
    EXPECT_EQ(asked, QList<bool>{true});

    // The expected left edges fit a button 110 pixels wide placed at (width - 110) / 2 and rounded
    // down, e.g. (481 - 110) / 2 = 185.5 gives 185 and (600 - 110) / 2 gives 245.
    for (const auto& [width, left] : {std::pair{481, 185}, {480, 185}, {482, 186}, {600, 245}}) {
        pane.resize(width, ccSoftwareUpdate::PanelHeight);
        EXPECT_EQ(pane.btnUpdateCheck()->x(), left) << width;
        // QRect::right is left + width - 1, so this value leaves a 20-pixel margin at the right
        // edge.
        EXPECT_EQ(pane.lblLastThisCheck()->geometry().right(), width - 20 - 1) << width;
    }
}
