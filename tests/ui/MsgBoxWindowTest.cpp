/*
 * Checks the message boxes and the large-XML question through their public geometry, visibility
 * and flags. Modal windows are driven through WindowVLX::SetModalAnswer, whose hook runs on the
 * shown window during ShowModal and so must be set before that call. Tests that fake screens with
 * WindowMetricsVLX::SetScreens or turn on the debug preference undo this before returning, and the
 * fixture clears the modal hook after each test. Layout checks read back the numbers
 * FillAndSizeVLX settles on, such as a box 475 wide and at least 131 tall. When
 * CANTRELO_SCREENSHOT_DIR is set, some tests also save PNG images of the shown windows there.
 */
#include "UiTestPrinters.h"
#include "core/CorePreferences.h"
#include "core/PreferenceKeys.h"
#include "platform/DebugLog.h"
#include "ui/windows/LabelFitVLX.h"
#include "ui/windows/MsgBoxWindowVLX.h"
#include "ui/windows/WindowListVLX.h"
#include "ui/windows/WindowMetricsVLX.h"
#include "ui/windows/wndWarnXMLSize.h"

#include <QtCore/QDir>
#include <QtCore/QPointer>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

#include <gtest/gtest.h>

namespace {

// Saves what the window looks like when CANTRELO_SCREENSHOT_DIR names a folder.
void SaveScreenshot(QWidget& window, const QString& name)
{
    // An unset or empty variable gives an empty string, so nothing is written; otherwise the file
    // is the name plus .png inside that folder.
    const QString folder = qEnvironmentVariable("CANTRELO_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        window.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

class MsgBoxWindowTest : public ::testing::Test
{
protected:
    // Clears the modal hook so an answer set by one test cannot drive the modal windows of a later
    // one.
    void TearDown() override { WindowVLX::SetModalAnswer({}); }
};

TEST_F(MsgBoxWindowTest, AShortMessageGivesTheSmallestBox)
{
    wndMsgBoxModal box;
    box.FillAndSizeVLX("Short heading", "");
    // 131 is the smallest height; later tests treat it as the floor a box must reach or exceed.
    EXPECT_EQ(box.Height(), 131);
    EXPECT_EQ(box.Width(), 475);
    // With the box 131 tall, a button at y 91 sits 40 pixels above the bottom, the same 20 + 20
    // gap the long-explanation test checks.
    EXPECT_EQ(box.btnDismiss()->y(), 91) << "the icon is the tallest element";
    EXPECT_TRUE(box.lblDescription()->isVisibleTo(&box));
    // The description starts 8 pixels below the header's bottom edge and stays visible even though
    // its text is empty.
    EXPECT_EQ(box.lblDescription()->y(), box.lblHeader()->y() + box.lblHeader()->height() + 8);
}

// A file name longer than the heading's width cannot wrap: it is elided in
// the middle, on each screen of the test platform. Text is measured in
// logical pixels, the same at every scale factor.
TEST_F(MsgBoxWindowTest, ALongFileNameInTheHeadingIsElidedInTheMiddle)
{
    // The 90 x characters make the path too long for one line of the heading, so the label has to
    // elide it.
    const QString name =
        QStringLiteral("/home/host/Music/Trivia Sets/") + QString(90, QLatin1Char('x')) + QStringLiteral("/setup.xml");
    const QString heading = QStringLiteral("The file \"%1\" could not be read.").arg(name);
    // Runs once for each screen the platform offers, with a fresh box placed on that screen.
    for (QScreen* screen : QGuiApplication::screens()) {
        wndMsgBoxModal box;
        box.SetScreenVLX(screen);
        box.FillAndSizeVLX(heading, QStringLiteral("Check that the file exists."));
        // The box is shown before the checks so that its window handle exists, which the scale
        // factor in the trace and the screenshot name both read.
        box.show();
        SCOPED_TRACE(testing::Message() << "scale " << box.windowHandle()->devicePixelRatio());
        const QLabel* header = box.lblHeader();
        EXPECT_TRUE(LabelFitVLX::TextFits(header)) << header->text().toStdString();
        // U+2026 is the ellipsis; together with the kept start and end of the heading, this shows
        // the cut falls in the middle.
        EXPECT_TRUE(header->text().contains(QChar(0x2026)));
        EXPECT_TRUE(header->text().startsWith(QStringLiteral("The file \"/home")));
        EXPECT_TRUE(header->text().endsWith(QStringLiteral("could not be read.")));
        EXPECT_EQ(header->toolTip(), heading) << "the whole heading stays at hand";
        SaveScreenshot(box, QStringLiteral("long-file-name-%1x").arg(box.windowHandle()->devicePixelRatio()));
        EXPECT_TRUE(LabelFitVLX::TextFits(box.lblDescription()));
    }
}

TEST_F(MsgBoxWindowTest, ALongExplanationGrowsTheBox)
{
    wndMsgBoxModal box;
    const QString paragraph = QStringLiteral(
        "The trivia set could not be saved because the disk is full. Free some space on the disk and try again; "
        "the songs you added are kept until you close the editor.");
    // Two copies of the paragraph, separated by a blank line, push the description past four lines
    // of text.
    box.FillAndSizeVLX("The trivia set could not be saved.", paragraph + "\n\n" + paragraph);
    const QLabel* description = box.lblDescription();
    EXPECT_GT(description->height(), 4 * description->fontMetrics().lineSpacing());
    // The button sits 12 pixels below the description, and the box ends 40 pixels below the
    // button's top, written as two 20s; only the height grows while the width stays 475.
    EXPECT_EQ(box.btnDismiss()->y(), description->y() + description->height() + 12);
    EXPECT_EQ(box.Height(), box.btnDismiss()->y() + 20 + 20);
    EXPECT_GT(box.Height(), 131);
    EXPECT_EQ(box.Width(), 475);
    box.show();
    SaveScreenshot(box, "msgbox-two-paragraphs");
}

TEST_F(MsgBoxWindowTest, AnEmptyHeadingIsHiddenAndTheExplanationMovesUp)
{
    wndMsgBox box;
    box.FillAndSizeVLX("", "Only an explanation.");
    // Hiding the empty heading moves the description up to y 15, and the box still keeps the 131
    // minimum height.
    EXPECT_FALSE(box.lblHeader()->isVisibleTo(&box));
    EXPECT_EQ(box.lblDescription()->y(), 15);
    EXPECT_EQ(box.Height(), 131);
}

TEST_F(MsgBoxWindowTest, OkIsTheDefaultButtonAndEscDoesNothing)
{
    QStringList seen;
    // The hook receives the shown box and sends the keys inside the modal call; the strings it
    // collects record the state after each key and are checked once ShowModal returns.
    WindowVLX::SetModalAnswer([&seen](WindowVLX& shown) {
        auto& box = static_cast<wndMsgBoxModal&>(shown);
        seen << box.lblHeader()->text() << box.lblDescription()->text();
        QTest::keyClick(&box, Qt::Key_Escape);
        seen << (box.isVisible() ? "open after Esc" : "closed by Esc");
        // Enter is sent with the keypad modifier, as from the keypad Enter key, and the default OK
        // button answers it by closing the box.
        QTest::keyClick(&box, Qt::Key_Enter, Qt::KeypadModifier);
        seen << (box.isVisible() ? "open after Enter" : "closed by Enter");
    });
    wndMsgBoxModal box;
    box.FillAndSizeVLX("Heading", "Explanation");
    box.ShowModal();
    EXPECT_EQ(seen, (QStringList{"Heading", "Explanation", "open after Esc", "closed by Enter"}));
    EXPECT_FALSE(box.IncludeInWindowMenu);
    EXPECT_TRUE(box.bClosedForSure);
}

TEST_F(MsgBoxWindowTest, FramesDifferOnlyInModalityAndCloseBox)
{
    wndMsgBoxModal modal;
    wndMsgBox modeless;
    EXPECT_FALSE(modal.HasCloseBoxVLX());
    EXPECT_TRUE(modeless.HasCloseBoxVLX());
    // Both boxes are checked through the shared MsgBoxWindowVLX interface; only the close box is
    // checked separately, and the frame type is checked for the modeless box alone.
    for (const MsgBoxWindowVLX* box :
        {static_cast<MsgBoxWindowVLX*>(&modal), static_cast<MsgBoxWindowVLX*>(&modeless)}) {
        EXPECT_FALSE(box->ResizeableVLX());
        EXPECT_FALSE(box->HasMinimizeBoxVLX());
        EXPECT_FALSE(box->HasMaximizeBoxVLX());
        EXPECT_EQ(box->lblHeader()->textFormat(), Qt::PlainText);
        EXPECT_EQ(box->btnDismiss()->text(), "OK");
    }
    EXPECT_EQ(modeless.FrameType(), WindowVLX::FrameTypeVLX::Document);
}

TEST_F(MsgBoxWindowTest, ShowingRaisesOpenOnceAfterCheckingControlHeights)
{
    // Turns the debug-menu preference on for the height check whose log line the test looks for,
    // and turns it off again at the end.
    CorePreferences::SetPrefsValue(PreferenceKeys::ShowDebugMenu, true, false);
    QStringList log;
    // The observer captures each debug log line, and it is removed before the test returns.
    DebugLog::SetObserverForTesting([&log](const QString& line) { log << line; });
    wndMsgBoxModal modal;
    wndMsgBox modeless;
    for (MsgBoxWindowVLX* box : {static_cast<MsgBoxWindowVLX*>(&modal), static_cast<MsgBoxWindowVLX*>(&modeless)}) {
        SCOPED_TRACE(box->metaObject()->className());
        log.clear();
        // A 30-pixel-tall checkbox in the central widget is what the check must report, against an
        // expected height of 20, exactly once and naming the control.
        auto* tooTall = new QCheckBox(QStringLiteral("Tall"), box->centralWidget());
        tooTall->setObjectName(QStringLiteral("chkTooTall"));
        tooTall->setGeometry(104, 60, 100, 30);
        box->FillAndSizeVLX("Heading", "Explanation");
        // The spy is created after sizing, so it counts only the Open signals raised by the shows
        // below.
        QSignalSpy opened(box, &WindowVLX::Open);
        box->show();
        EXPECT_EQ(opened.count(), 1);
        EXPECT_FALSE(box->IncludeInWindowMenu);
        EXPECT_EQ(log.filter("Invalid Control Height (is: 30; should be: 20)").filter("chkTooTall").size(), 1)
            << log.join('\n').toStdString();
        box->hide();
        // Hiding the box and showing it again must not raise Open a second time.
        box->show();
        EXPECT_EQ(opened.count(), 1) << "Open comes once per window";
        box->hide();
    }
    DebugLog::SetObserverForTesting({});
    CorePreferences::SetPrefsValue(PreferenceKeys::ShowDebugMenu, false, false);
}

TEST_F(MsgBoxWindowTest, TheModelessBoxComesToTheFrontAndLeavesTheWindowMenu)
{
    // Created with new and shown modelessly with Show(false), after which it must lead
    // WindowListVLX::Windows() while staying out of the window menu.
    QPointer<wndMsgBox> box = new wndMsgBox;
    box->FillAndSizeVLX("Saved", "");
    box->Show(false);
    EXPECT_TRUE(box->isVisible());
    EXPECT_FALSE(box->IncludeInWindowMenu);
    EXPECT_EQ(WindowListVLX::Windows().first(), box.data());
    // Clicking OK closes the box, and the test sees this through bClosedForSure.
    box->btnDismiss()->click();
    EXPECT_TRUE(box->bClosedForSure);
}

// A box never grows past its screen: the heading and OK stay in view and
// the explanation scrolls.
TEST_F(MsgBoxWindowTest, AnExplanationTallerThanTheScreenScrolls)
{
    // One fake 1024 x 768 screen whose usable area starts at y 40 and is 728 tall; the screens are
    // reset right after FillAndSizeVLX, so the size and position checked below are the ones it
    // computed then.
    WindowMetricsVLX::SetScreens(QList<WindowMetricsVLX::ScreenVLX>{
        {QRect(0, 0, 1024, 768), QRect(0, 40, 1024, 728)},
    });
    QStringList lines;
    // 200 lines of text, enough that the test expects a scroll range above zero.
    for (int i = 1; i <= 200; ++i)
        lines << QStringLiteral("Skipped missing media file: song %1.mp3").arg(i);
    wndMsgBoxModal box;
    box.FillAndSizeVLX("Some errors occured while loading the setup file.", lines.join('\n'));
    WindowMetricsVLX::SetScreens(std::nullopt);

    // The box stays inside the usable area: its top is no higher than y 40 and its bottom no lower
    // than y 768.
    EXPECT_LE(box.Height(), 728);
    EXPECT_GE(box.Top(), 40);
    EXPECT_LE(box.Top() + box.Height(), 768);
    const QScrollArea* scroller = box.DescriptionScroller();
    ASSERT_NE(scroller, nullptr);
    EXPECT_EQ(scroller->widget(), box.lblDescription());
    EXPECT_GT(scroller->verticalScrollBar()->maximum(), 0);
    // The scroller ends above the button and the button ends inside the box, so OK stays in view
    // while the text scrolls.
    EXPECT_LE(scroller->geometry().bottom(), box.btnDismiss()->y());
    EXPECT_LE(box.btnDismiss()->geometry().bottom(), box.Height());
    EXPECT_EQ(box.lblDescription()->width(), 347) << "the text keeps its width beside the scroll bar";
    box.show();
    SaveScreenshot(box, "msgbox-scrolling");

    // A one-line explanation gets no scroller at all, so DescriptionScroller returns null.
    wndMsgBoxModal small;
    small.FillAndSizeVLX("Heading", "A line.");
    EXPECT_EQ(small.DescriptionScroller(), nullptr);
}

// Boxes stand on the screen of the window they belong to: their owner's, or
// that of the front window.
TEST_F(MsgBoxWindowTest, ABoxStandsOnItsOwnersScreen)
{
    const QRect tv(0, 0, 1920, 1080);
    const QRect desk(1920, 0, 1280, 800);
    // The desk screen is listed first and the tv screen second, and each uses its whole rectangle
    // as its usable area.
    WindowMetricsVLX::SetScreens(QList<WindowMetricsVLX::ScreenVLX>{{desk, desk}, {tv, tv}});
    WindowVLX game;
    game.setGeometry(0, 0, 1920, 1080);
    game.show();
    WindowVLX panel;
    // The panel at x 2000 lies on the desk screen, which starts at x 1920 and is 1280 wide, and it
    // is brought to the front.
    panel.setGeometry(2000, 100, 500, 364);
    panel.show();
    WindowListVLX::BringToFront(&panel);
    // Each box is sized and placed by FillAndSizeVLX and only its geometry is kept; the box itself
    // is destroyed when the lambda returns.
    const auto placed = [](const char* heading) {
        wndMsgBoxModal box;
        box.FillAndSizeVLX(heading, "Explanation");
        return box.geometry();
    };
    EXPECT_TRUE(desk.contains(placed("front window")));
    {
        // While this owner object lives, boxes belong to the game window, which covers the tv
        // screen.
        const MsgBoxOwnerVLX owner(&game);
        const QRect box = placed("owned");
        EXPECT_TRUE(tv.contains(box)) << box.x() << "," << box.y();
        EXPECT_EQ(box.center().x(), game.geometry().center().x()) << "centred over its window";
    }
    // Once the owner object goes out of scope, boxes fall back to the front window's screen.
    EXPECT_TRUE(desk.contains(placed("owner gone")));
    WindowMetricsVLX::SetScreens(std::nullopt);
}

// Answers the large-XML question through the modal hook.
struct Answer
{
    // Clicks the remember checkbox before answering.
    bool tick;
    // Clicks the checkbox a second time, leaving it unticked.
    bool untickAgain;
    const char* press; // "Yes", "No", "Return" or nothing
    // Expected value of StillLoad after the window closes.
    bool stillLoad;
    // Expected value of RememberDecision after the window closes.
    bool remember;
};

TEST_F(MsgBoxWindowTest, LargeXMLQuestionRecordsTheAnswer)
{
    // Ticking and then unticking records no remembered decision. Return picks the default No
    // button, so nothing loads. An empty press leaves the hook without pressing a button, yet the
    // window is still expected to be closed for sure, with the tick recorded.
    const Answer answers[] = {
        {false, false, "Yes", true, false}, {false, false, "No", false, false}, {true, false, "No", false, true},
        {true, false, "Yes", true, true}, {true, true, "Yes", true, false}, {false, false, "Return", false, false},
        {true, false, "", false, true}, // closed without either button
    };
    for (const Answer& a : answers) {
        // The trace names the press, with ticked added when the checkbox was clicked.
        SCOPED_TRACE(std::string(a.press) + (a.tick ? " ticked" : ""));
        WindowVLX::SetModalAnswer([&a](WindowVLX& shown) {
            auto& question = static_cast<wndWarnXMLSize&>(shown);
            if (a.tick)
                question.chkRemember()->click();
            if (a.untickAgain)
                question.chkRemember()->click();
            QTest::keyClick(&question, Qt::Key_Escape);
            // A failed ASSERT here returns only from the hook lambda, not from the test.
            ASSERT_TRUE(question.isVisible()) << "Esc does nothing";
            const QString press = QString::fromLatin1(a.press);
            if (press == "Yes")
                question.btnYes()->click();
            else if (press == "No")
                question.btnNo()->click();
            else if (press == "Return")
                QTest::keyClick(&question, Qt::Key_Return);
        });
        wndWarnXMLSize question;
        // Both answers start false before the question is shown.
        EXPECT_FALSE(question.StillLoad);
        EXPECT_FALSE(question.RememberDecision);
        question.ShowModal();
        EXPECT_TRUE(question.bClosedForSure);
        EXPECT_EQ(question.StillLoad, a.stillLoad);
        EXPECT_EQ(question.RememberDecision, a.remember);
    }
}

TEST_F(MsgBoxWindowTest, LargeXMLQuestionLayout)
{
    wndWarnXMLSize question;
    // No at x 401 and 75 wide ends at x 476, 24 pixels inside the 500 width; at y 133 and 20 tall
    // it ends 20 pixels above the bottom at 173.
    EXPECT_EQ(question.size(), QSize(500, 173));
    EXPECT_FALSE(question.HasCloseBoxVLX());
    EXPECT_FALSE(question.chkRemember()->isChecked());
    EXPECT_EQ(question.lblWarning()->text(),
        "The XML file \"[FILENAME]\" is over 50 MB in size ([FILESIZE]). Are you sure you wish to load it?");
    EXPECT_EQ(question.btnNo()->geometry(), QRect(401, 133, 75, 20));
    // No is the default button, so Return declines, as the Return case in the previous test
    // expects.
    EXPECT_TRUE(question.btnNo()->isDefault());
    EXPECT_FALSE(question.btnYes()->isDefault());
    // The placeholders are filled in by hand here only for the screenshot.
    question.lblWarning()->setText(
        question.lblWarning()->text().replace("[FILENAME]", "Huge Set.xml").replace("[FILESIZE]", "61.2 MB"));
    question.show();
    SaveScreenshot(question, "large-xml-question");
}

} // namespace

namespace {

TEST_F(MsgBoxWindowTest, TheLoaderAsksThroughTheQuestionWindow)
{
    QString shownText;
    WindowVLX::SetModalAnswer([&shownText](WindowVLX& shown) {
        auto& question = static_cast<wndWarnXMLSize&>(shown);
        shownText = question.lblWarning()->text();
        question.chkRemember()->click();
        question.btnYes()->click();
    });
    // Routes LargeXMLQuestion::Ask through the question window so the modal hook can answer it,
    // and clears that route right after the call.
    LargeXMLQuestion::SetHook(&wndWarnXMLSize::Ask);
    const LargeXMLQuestion::Answer answer = LargeXMLQuestion::Ask("Huge Set.xml", "61.2 MB");
    LargeXMLQuestion::SetHook({});
    // Ask replaced [FILENAME] and [FILESIZE] in the warning with its two arguments before showing
    // the window.
    EXPECT_EQ(
        shownText, "The XML file \"Huge Set.xml\" is over 50 MB in size (61.2 MB). Are you sure you wish to load it?");
    EXPECT_TRUE(answer.StillLoad);
    EXPECT_TRUE(answer.RememberDecision);
}

} // namespace
