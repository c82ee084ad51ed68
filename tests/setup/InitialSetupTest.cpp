/*
 * Drives the first-run setup assistant through its four panes with its Continue and Back buttons,
 * checking each pane's page, buttons, step marks and label states. Marks and EnabledLabels turn
 * the four step indicators into short strings, such as "FANN" and "1100", so a pane's whole state
 * is compared at once. The fixture builds one assistant in SetUp and destroys it in TearDown; most
 * tests call ConfigureControls through ShowConfigured before they start stepping. Agreement sheets
 * are answered through WindowVLX::SetModalAnswer, and the quit-or-resume question through the
 * fixture's whileAsked and answers, so each test scripts its dialogs before the click that shows
 * them. Stored choices are read back through CorePreferences.
 */
#include "SetupFixture.h"

#include "core/CorePreferences.h"
#include "core/PictureVLX.h"
#include "core/PreferenceKeys.h"
#include "platform/ApplicationInfo.h"
#include "setup/SetupLabels.h"
#include "setup/wndAgreementConfirm.h"
#include "setup/wndInitialSetup.h"
#include "support/SpecialFiles.h"
#include "ui/controls/drawn/CanvasVLX.h"
#include "ui/controls/edit/HTMLViewerVLX.h"
#include "ui/controls/edit/TextAreaUndo.h"
#include "ui/images/ProjectImages.h"

#include <QtCore/QDir>
#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStackedWidget>

#include <memory>

namespace {

// The step marks of panes 0 to 3: A active, F finished, N not finished, - none.
QString Marks(const wndInitialSetup& setup)
{
    QString marks;
    for (const CanvasVLX* mark :
        {setup.cvsIntroduction(), setup.cvsReleaseNotes(), setup.cvsLicenseAgreement(), setup.cvsAdditional()}) {
        // Each picture is compared with the three project images; a picture that is none of them
        // reads '?', so a wrong image shows in the string instead of passing.
        const std::shared_ptr<const PictureVLX> backdrop = mark->BackdropVLX();
        if (!backdrop)
            marks += QLatin1Char('-');
        else if (backdrop->Pic == ProjectImages::picSetupActive())
            marks += QLatin1Char('A');
        else if (backdrop->Pic == ProjectImages::picSetupFinished())
            marks += QLatin1Char('F');
        else if (backdrop->Pic == ProjectImages::picSetupFinishedNot())
            marks += QLatin1Char('N');
        else
            marks += QLatin1Char('?');
    }
    return marks;
}

// The step labels of panes 0 to 3, 1 when enabled.
QString EnabledLabels(const wndInitialSetup& setup)
{
    QString enabled;
    for (const QLabel* label :
        {setup.lblIntroduction(), setup.lblReleaseNotes(), setup.lblLicenseAgreement(), setup.lblAdditional()})
        enabled += label->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return enabled;
}

// The page is kept out of view by its place, not by hiding it: this is true only when its geometry
// overlaps the parent's area. The built window's page starts at y 427, and the tests expect that
// to be out of view.
bool HtmlPageInSight(const wndInitialSetup& setup)
{
    const QWidget* content = setup.htmlPage()->parentWidget();
    return setup.htmlPage()->geometry().intersects(content->rect());
}

class InitialSetupTest : public SetupFixture
{
protected:
    // Marks compares against these three pictures, so each must load before any test reads the
    // marks.
    void SetUp() override
    {
        SetupFixture::SetUp();
        ASSERT_FALSE(ProjectImages::picSetupActive().isNull());
        ASSERT_FALSE(ProjectImages::picSetupFinished().isNull());
        ASSERT_FALSE(ProjectImages::picSetupFinishedNot().isNull());
        setup = std::make_unique<wndInitialSetup>();
    }
    void TearDown() override
    {
        // The assistant is destroyed before the fixture tears down.
        setup.reset();
        SetupFixture::TearDown();
    }

    void ShowConfigured()
    {
        setup->ConfigureControls();
        setup->show();
    }

    // Answers every agreement sheet with the given button and counts them.
    void AnswerSheetsWith(QPushButton* (wndAgreementConfirm::*button)() const)
    {
        // Runs for every modal window that is shown: it counts the sheet, checks that the sheet
        // belongs to this assistant, and clicks the chosen button through the member pointer. A
        // failed ASSERT here returns only from the lambda.
        WindowVLX::SetModalAnswer([this, button](WindowVLX& shown) {
            auto* sheet = qobject_cast<wndAgreementConfirm*>(&shown);
            ASSERT_NE(sheet, nullptr);
            ++sheets;
            EXPECT_EQ(sheet->wParent, setup.get());
            (sheet->*button)()->click();
        });
    }

    // Answers the quit-or-resume question with the button of the caption.
    void AnswerQuestionWith(const QString& caption)
    {
        // Runs each time the question is shown: it checks the question's form and that wMsg holds
        // it while it is shown, then answers with the caption.
        whileAsked = [this, caption](const Question& question) {
            EXPECT_EQ(setup->wMsg, &question);
            // A sheet of the assistant: Quit is the cancel button, Resume Setup the default.
            EXPECT_EQ(question.icon, Question::Icon::Critical);
            EXPECT_EQ(question.modality, Question::Modality::Window);
            EXPECT_EQ(question.over, setup.get());
            ASSERT_EQ(question.buttons.size(), 2);
            EXPECT_EQ(question.buttons.at(0).Title(), QStringLiteral("Quit"));
            EXPECT_EQ(question.buttons.at(0).role, Question::Button::Role::Reject);
            EXPECT_EQ(question.buttons.at(1).Title(), QStringLiteral("Resume Setup"));
            EXPECT_EQ(question.buttons.at(1).role, Question::Button::Role::Accept);
            EXPECT_EQ(question.cancelButton, 0);
            EXPECT_EQ(question.defaultButton, 1);
            answers = QStringList{caption};
        };
    }

    std::unique_ptr<wndInitialSetup> setup;
    int sheets = 0;
};

// The whole text of the quit-or-resume question, as the tests compare it.
const QString kQuestion = QStringLiteral(
    "If you cancel setup this software will exit.\n\nSetup will resume next time this software is launched.");

} // namespace

// Before ConfigureControls the window shows its built placeholders: no step marks, all four labels
// enabled, and Continue not the default.
TEST_F(InitialSetupTest, ABuiltWindowShowsItsPlaceholdersAndTheLicence)
{
    EXPECT_EQ(setup->windowTitle(), QStringLiteral("First Time Setup"));
    setup->show();
    EXPECT_EQ(setup->centralWidget()->size(), QSize(621, 418));
    EXPECT_FALSE(setup->ResizeableVLX());
    EXPECT_TRUE(setup->HasCloseBoxVLX());
    EXPECT_FALSE(setup->HasMinimizeBoxVLX());
    EXPECT_FALSE(setup->HasMaximizeBoxVLX());
    EXPECT_EQ(setup->lblApplicationName()->text(), QStringLiteral("APPLICATION NAME"));
    EXPECT_EQ(setup->lblAppVersion()->text(), QStringLiteral("Version ^0"));
    EXPECT_EQ(setup->lblSUDescrition()->text(),
        QStringLiteral("Uses the active internet connection, if available, to contact our web site to inform you if "
                       "a new version is available."));
    EXPECT_EQ(setup->panMain()->currentIndex(), 0);
    EXPECT_TRUE(setup->btnBack()->isHidden());
    EXPECT_EQ(setup->btnForward()->text(), QStringLiteral("Continue"));
    EXPECT_FALSE(setup->btnForward()->isDefault());
    EXPECT_FALSE(setup->chkDebugEnabled()->isChecked());
    EXPECT_FALSE(setup->chkSUCheckAtStartup()->isChecked());
    EXPECT_EQ(EnabledLabels(*setup), QStringLiteral("1111"));
    EXPECT_EQ(Marks(*setup), QStringLiteral("----"));
    // The HTML page starts below the panes, out of view until the release-notes pane moves it.
    EXPECT_EQ(setup->htmlPage()->geometry(), QRect(0, 427, 418, 331));
    EXPECT_FALSE(HtmlPageInSight(*setup));
    EXPECT_EQ(setup->lblBigInfo(0)->Index, 0);
    EXPECT_EQ(setup->lblBigInfo(1)->Index, 1);

    // The agreement: the program's licence, read-only, wrapped to the width.
    TextAreaUndo* sla = setup->txtSLA();
    EXPECT_TRUE(sla->toPlainText().startsWith(QStringLiteral("CANTRELO END-USER LICENSE AGREEMENT")));
    EXPECT_GT(sla->toPlainText().size(), 10'000);
    EXPECT_TRUE(sla->isReadOnly());
    EXPECT_EQ(sla->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    const QRect pane = setup->panMain()->geometry();
    // The licence fills the pane from its top-left corner and is 5 pixels shorter.
    EXPECT_EQ(sla->mapTo(setup->centralWidget(), QPoint(0, 0)), pane.topLeft());
    EXPECT_EQ(sla->size(), QSize(pane.width(), pane.height() - 5));
    // Keys sent to the read-only text add nothing.
    QTest::keyClicks(sla, QStringLiteral("typed"));
    EXPECT_FALSE(sla->toPlainText().contains(QStringLiteral("typed")));
}

TEST_F(InitialSetupTest, ConfiguringShowsPaneZeroAndWritesNoPreference)
{
    ApplicationInfo::SetShortVersion(QStringLiteral("2.5.1"));
    // Defaults that tick both boxes; a box that wrote its value would store it.
    CorePreferences::SetPrefsDefaultValue(PreferenceKeys::ShowDebugMenu, true);
    CorePreferences::SetPrefsDefaultValue(PreferenceKeys::CheckUpdatesAtStartup, true);
    // With both defaults true, both boxes show ticked.
    setup->ConfigureControls();
    EXPECT_TRUE(setup->chkDebugEnabled()->isChecked());
    EXPECT_TRUE(setup->chkSUCheckAtStartup()->isChecked());
    // The defaults go back to false: had configuring stored the ticked values, the reads below
    // would still give true, so false shows that nothing was stored.
    CorePreferences::SetPrefsDefaultValue(PreferenceKeys::ShowDebugMenu, false);
    CorePreferences::SetPrefsDefaultValue(PreferenceKeys::CheckUpdatesAtStartup, false);
    EXPECT_FALSE(CorePreferences::GetPrefsBoolValue(PreferenceKeys::ShowDebugMenu));
    EXPECT_FALSE(CorePreferences::GetPrefsBoolValue(PreferenceKeys::CheckUpdatesAtStartup));

    EXPECT_EQ(setup->lblApplicationName()->text(), QStringLiteral("Cantrelo"));
    EXPECT_EQ(setup->lblAppVersion()->text(), QStringLiteral("Version 2.5.1"));
    // The title keeps the "[*]" placeholder, and the window is marked modified, so the asterisk
    // shows.
    EXPECT_EQ(setup->windowTitle(), QStringLiteral("Cantrelo Setup[*]"));
    EXPECT_TRUE(setup->isWindowModified());
    EXPECT_EQ(setup->GetWindowFileVLX(), bundle.path());
    EXPECT_EQ(setup->CurrentPane(), 0);
    EXPECT_TRUE(setup->btnBack()->isHidden());
    EXPECT_FALSE(setup->btnForward()->isDefault());
    // Configured, pane 0 is active and the rest are not finished; only the first label is enabled.
    EXPECT_EQ(Marks(*setup), QStringLiteral("ANNN"));
    EXPECT_EQ(EnabledLabels(*setup), QStringLiteral("1000"));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(InitialSetupTest, EachPaneSetsItsWholeLookGoingForwardAndBack)
{
    WriteReleaseNotes("<html><body><h1>Notes of this build</h1></body></html>");
    ShowConfigured();
    // Agreed in advance, so Continue from the licence pane shows no sheet.
    setup->HasAgreed = true; // the sheet has its own tests

    struct Look
    {
        int page; // of panMain; -1: hidden, page unchanged
        bool back;
        const char* forward;
        bool forwardIsDefault;
        const char* marks;
        const char* labels;
    };
    // Panes 0, 2 and 3 use pages 0, 1 and 2 of panMain; pane 1 hides panMain and shows the release
    // notes instead. Only pane 3 makes its button "Done" and the default.
    const Look looks[] = {
        {0, false, "Continue", false, "ANNN", "1000"},
        {-1, true, "Continue", false, "FANN", "1100"},
        {1, true, "Continue", false, "FFAN", "1110"},
        {2, true, "Done", true, "FFFA", "1111"},
    };
    // pageBefore is needed for pane 1, where the hidden panMain must keep the page it had.
    auto check = [&](int pane, int pageBefore) {
        SCOPED_TRACE(pane);
        const Look& look = looks[pane];
        EXPECT_EQ(setup->CurrentPane(), pane);
        if (look.page < 0) {
            EXPECT_FALSE(setup->panMain()->isVisible());
            EXPECT_EQ(setup->panMain()->currentIndex(), pageBefore);
            // The release notes move onto panMain's place at 418 by 331 pixels.
            EXPECT_EQ(setup->htmlPage()->pos(), setup->panMain()->pos());
            EXPECT_EQ(setup->htmlPage()->size(), QSize(418, 331));
            EXPECT_TRUE(setup->htmlPage()->toPlainText().contains(QStringLiteral("Notes of this build")));
        } else {
            EXPECT_TRUE(setup->panMain()->isVisible());
            EXPECT_EQ(setup->panMain()->currentIndex(), look.page);
            EXPECT_FALSE(HtmlPageInSight(*setup));
        }
        // The HTML page is visible in every pane; only its position keeps it out of view.
        EXPECT_TRUE(setup->htmlPage()->isVisible()) << "hidden by its place only";
        EXPECT_EQ(setup->btnBack()->isVisible(), look.back);
        EXPECT_EQ(setup->btnForward()->text(), QString::fromLatin1(look.forward));
        EXPECT_EQ(setup->btnForward()->isDefault(), look.forwardIsDefault);
        EXPECT_EQ(Marks(*setup), QString::fromLatin1(look.marks));
        EXPECT_EQ(EnabledLabels(*setup), QString::fromLatin1(look.labels));
    };

    check(0, 0);
    // Three presses forward and three back check every pane both ways, entering pane 1 from pane 0
    // and from pane 2.
    for (int pane = 1; pane <= 3; ++pane) {
        const int pageBefore = setup->panMain()->currentIndex();
        setup->btnForward()->click();
        check(pane, pageBefore);
    }
    for (int pane = 2; pane >= 0; --pane) {
        const int pageBefore = setup->panMain()->currentIndex();
        setup->btnBack()->click();
        check(pane, pageBefore);
    }
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(InitialSetupTest, ReleaseNotesThatCannotBeReadShowAPageOfTheirOwn)
{
    enum class InPlace { Nothing, Folder, Fifo };
    struct Case
    {
        const char* label;
        InPlace inPlace; // what stands where the file should be
    };
    const Case cases[] = {{"missing", InPlace::Nothing}, {"a folder", InPlace::Folder}, {"a FIFO", InPlace::Fifo}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The resources folder is rebuilt for each case, so the folder or FIFO of the previous
        // case does not stay.
        QDir(ResourcesFolder()).removeRecursively();
        QDir().mkpath(QDir(ResourcesFolder()).filePath(QStringLiteral("HTML")));
        const QString notes = QDir(ResourcesFolder()).filePath(QStringLiteral("HTML/releasenotes.html"));
        if (c.inPlace == InPlace::Folder)
            QDir().mkpath(notes);
        if (c.inPlace == InPlace::Fifo) {
            ASSERT_TRUE(SpecialFiles::MakeFifo(notes));
        }
        // Per the failure message, Released reporting true means the FIFO was opened; opening a
        // FIFO for reading with no writer can block.
        SpecialFiles::FifoReleaser releaser(notes);
        wndInitialSetup fresh;
        fresh.ConfigureControls();
        fresh.btnForward()->click();
        EXPECT_FALSE(releaser.Released()) << "the FIFO was opened";
        EXPECT_EQ(fresh.CurrentPane(), 1);
        // A missing file, a folder and a FIFO all give the same fallback page without a message.
        EXPECT_EQ(fresh.htmlPage()->toPlainText(), QStringLiteral("Release notes are unavailable."));
        EXPECT_TRUE(messages.isEmpty());
    }
}

TEST_F(InitialSetupTest, TheLicensePaneNeedsAnAgreementOnce)
{
    ShowConfigured();
    setup->btnForward()->click();
    setup->btnForward()->click();
    ASSERT_EQ(setup->CurrentPane(), 2);

    // Read License: the sheet closes, nothing changes; Return and Escape answer nothing.
    QList<wndAgreementConfirm*> seen;
    // Checks the sheet's form, shows that Return and Escape leave it open, and closes it with Read
    // License.
    WindowVLX::SetModalAnswer([&](WindowVLX& shown) {
        auto* sheet = qobject_cast<wndAgreementConfirm*>(&shown);
        ASSERT_NE(sheet, nullptr);
        seen.append(sheet);
        EXPECT_EQ(sheet->FrameType(), WindowVLX::FrameTypeVLX::Sheet);
        EXPECT_EQ(sheet->centralWidget()->size(), QSize(505, 178));
        EXPECT_FALSE(sheet->HasCloseBoxVLX());
        EXPECT_EQ(sheet->lblBigInfo(0)->text(),
            QStringLiteral("To continue the initial setup for this software you must agree to the terms of the "
                           "software license agreement."));
        QTest::keyClick(sheet, Qt::Key_Return);
        QTest::keyClick(sheet, Qt::Key_Escape);
        EXPECT_TRUE(sheet->isVisible());
        sheet->btnReadLicense()->click();
        EXPECT_FALSE(sheet->isVisible());
    });
    // Two presses show two sheets, and the assistant stays on the licence pane without an
    // agreement.
    setup->btnForward()->click();
    setup->btnForward()->click();
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(setup->CurrentPane(), 2);
    EXPECT_FALSE(setup->HasAgreed);

    // Agree moves on; the way back and forth again asks no more.
    AnswerSheetsWith(&wndAgreementConfirm::btnAgree);
    setup->btnForward()->click();
    EXPECT_EQ(sheets, 1);
    EXPECT_TRUE(setup->HasAgreed);
    EXPECT_EQ(setup->CurrentPane(), 3);
    // Back to pane 1 and forward past the licence pane again: no new sheet, so the count stays at
    // 1.
    setup->btnBack()->click();
    setup->btnBack()->click();
    setup->btnForward()->click();
    setup->btnForward()->click();
    EXPECT_EQ(setup->CurrentPane(), 3);
    EXPECT_EQ(sheets, 1);
    EXPECT_TRUE(questions.isEmpty());
}

TEST_F(InitialSetupTest, DisagreeStoresTheSetupUnfinishedAndAsksToQuitOrResume)
{
    ShowConfigured();
    setup->btnForward()->click();
    setup->btnForward()->click();
    // A stored False is told apart from the default by a default of True.
    CorePreferences::SetPrefsDefaultValue(PreferenceKeys::CompletedInitialSetup, true);

    // Disagree on the sheet, then Resume on the question that follows.
    AnswerSheetsWith(&wndAgreementConfirm::btnDisagree);
    AnswerQuestionWith(QStringLiteral("Resume Setup"));
    // The assistant stays on the licence pane, and CompletedInitialSetup reads false against its
    // true default, so false was stored.
    setup->btnForward()->click();
    EXPECT_EQ(questions, QStringList{kQuestion});
    EXPECT_TRUE(setup->isVisible());
    EXPECT_EQ(setup->CurrentPane(), 2);
    EXPECT_FALSE(setup->HasAgreed);
    // wMsg is cleared once the question is answered.
    EXPECT_FALSE(setup->wMsg);
    EXPECT_FALSE(CorePreferences::GetPrefsBoolValue(PreferenceKeys::CompletedInitialSetup));

    // The next Continue shows a new sheet; Disagree and Quit close the assistant.
    AnswerQuestionWith(QStringLiteral("Quit"));
    // The second press shows a second sheet; Disagree and Quit hide the assistant, and completion
    // stays false.
    setup->btnForward()->click();
    EXPECT_EQ(sheets, 2);
    EXPECT_EQ(questions.size(), 2);
    EXPECT_FALSE(setup->isVisible());
    EXPECT_FALSE(CorePreferences::GetPrefsBoolValue(PreferenceKeys::CompletedInitialSetup));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(InitialSetupTest, CloseRequestsBeforeDoneAskAndAreRefusedWhileAsking)
{
    ShowConfigured();
    setup->btnForward()->click();
    int asked = 0;
    // While the question is up, a close from code and FileClose from the menu are both refused:
    // FileClose reports it is handled, yet the assistant stays visible.
    whileAsked = [&](const Question& question) {
        ++asked;
        EXPECT_EQ(question.icon, Question::Icon::Critical);
        // Further requests, from code and from the File menu, are refused silently.
        setup->close();
        EXPECT_TRUE(setup->HandleMenuCommandVLX(MenuCommandVLX::FileClose));
        EXPECT_TRUE(setup->isVisible());
        answers = QStringList{QStringLiteral("Resume Setup")};
    };
    // Closing on pane 1 asks once; Resume keeps pane 1 and its marks.
    setup->close();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(setup->isVisible());
    EXPECT_EQ(setup->CurrentPane(), 1);
    EXPECT_EQ(Marks(*setup), QStringLiteral("FANN"));

    // A box toggled before Quit keeps its stored value.
    setup->HasAgreed = true;
    setup->btnForward()->click();
    setup->btnForward()->click();
    ASSERT_EQ(setup->CurrentPane(), 3);
    // Each box's click is stored at once, so Quit does not take it back.
    setup->chkDebugEnabled()->click();
    setup->chkSUCheckAtStartup()->click();
    EXPECT_TRUE(CorePreferences::GetPrefsBoolValue(PreferenceKeys::ShowDebugMenu));
    EXPECT_FALSE(CorePreferences::GetPrefsBoolValue(PreferenceKeys::CheckUpdatesAtStartup));
    AnswerQuestionWith(QStringLiteral("Quit"));
    // FileClose asks the same question; Quit hides the assistant and leaves completion false.
    EXPECT_TRUE(setup->HandleMenuCommandVLX(MenuCommandVLX::FileClose));
    EXPECT_FALSE(setup->isVisible());
    EXPECT_FALSE(CorePreferences::GetPrefsBoolValue(PreferenceKeys::CompletedInitialSetup));
    EXPECT_TRUE(CorePreferences::GetPrefsBoolValue(PreferenceKeys::ShowDebugMenu));
    EXPECT_FALSE(CorePreferences::GetPrefsBoolValue(PreferenceKeys::CheckUpdatesAtStartup));
}

TEST_F(InitialSetupTest, AnOpenSheetIsClosedBeforeTheQuestion)
{
    ShowConfigured();
    setup->btnForward()->click();
    setup->btnForward()->click();
    QPointer<wndAgreementConfirm> open;
    // Closes the assistant while the agreement sheet is up, as a window manager's close box would.
    WindowVLX::SetModalAnswer([&](WindowVLX& shown) {
        open = qobject_cast<wndAgreementConfirm*>(&shown);
        ASSERT_TRUE(open);
        setup->close(); // as the window manager's close box would
    });
    whileAsked = [&](const Question& question) {
        // At question time the sheet still exists but is no longer visible, and the question is
        // shown over the assistant.
        EXPECT_TRUE(open);
        EXPECT_FALSE(open && open->isVisible());
        EXPECT_EQ(question.over, setup.get());
        answers = QStringList{QStringLiteral("Quit")};
    };
    setup->btnForward()->click();
    // Quit hides the assistant, and the agreement stays unrecorded.
    EXPECT_FALSE(setup->isVisible());
    EXPECT_FALSE(setup->HasAgreed);
}

TEST_F(InitialSetupTest, DoneStoresTheCompletionAndClosesWithoutAQuestion)
{
    ShowConfigured();
    AnswerSheetsWith(&wndAgreementConfirm::btnAgree);
    AnswerQuestionWith(QStringLiteral("Resume Setup"));
    // Presses go from pane 0 to 1, to 2, then past the sheet to 3, and the fourth is Done, which
    // stores completion and closes without asking.
    for (int press = 0; press < 4; ++press)
        setup->btnForward()->click();
    EXPECT_FALSE(setup->isVisible());
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_TRUE(CorePreferences::GetPrefsBoolValue(PreferenceKeys::CompletedInitialSetup));
}

TEST_F(InitialSetupTest, TheVersionLabelTogglesAndTheHelpLinkOpensOnRelease)
{
    ApplicationInfo::SetShortVersion(QStringLiteral("1.2.3"));
    ShowConfigured();
    QLabel* version = setup->lblAppVersion();
    // Each click toggles between the easter-egg text and the version.
    QTest::mouseClick(version, Qt::LeftButton);
    EXPECT_EQ(version->text(), QStringLiteral("Kerfunkle! Easter-Egg Alert!"));
    QTest::mouseClick(version, Qt::LeftButton);
    EXPECT_EQ(version->text(), QStringLiteral("Version 1.2.3"));

    QLabel* link = setup->lblHelpURL();
    // The link is the server's base address plus "/support/", shown in blue.
    EXPECT_EQ(link->text(), ApplicationInfo::ServerBaseURL() + QStringLiteral("/support/"));
    EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    // A press only turns the link red; nothing opens yet.
    QTest::mousePress(link, Qt::LeftButton);
    EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_TRUE(openedURLs.isEmpty());
    // Released far outside the label: the link opens all the same.
    QTest::mouseRelease(link, Qt::LeftButton, {}, QPoint(-200, 300));
    // The release opens the label's text and turns it blue again.
    EXPECT_EQ(openedURLs, QStringList{link->text()});
    EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(0, 0, 255));
}
