/*
 * Tests for the game window wndGame's layout and drawing: where its anchored controls land at two
 * window sizes, its minimum size with and without a menu bar, the digit pictures, the painted
 * faces of the pause and award buttons, and the score ticker's scrolling, rests, framing in
 * several fonts, one-time rendering and line width. Most tests start a game through the fixture's
 * StartGame and drive the ticker by calling AnimTimer_Action directly instead of waiting on the
 * timer. An interval of 2000 marks a rest and 31 a moving step. Several tests delete the fixture's
 * window and call StartGame again to rebuild it under new conditions.
 */
#include "GameScreenFixture.h"

#include "core/GlobalImages.h"
#include "game/ButtonCanvas.h"
#include "game/GameCanvas.h"
#include "ui/images/ProjectImages.h"
#include "ui/windows/UniversalWidgetExtension.h"

#include <QtCore/QTimer>
#include <QtGui/QFontInfo>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenuBar>

using wndGameLayoutTest = GameScreenFixture;

TEST_F(wndGameLayoutTest, ControlsFollowTheEdgesTheyAreAnchoredTo)
{
    // One window size and the geometry expected for ten controls, in the order they are read into
    // actual below.
    struct Case
    {
        QSize size;
        QList<QRect> expected;
    };
    // The bottom row hugs the lower edge, for example y=579 is 768-189 and y=891 is 1080-189. The
    // award button hugs the right edge at 1024-196=828. RemainingText keeps a 224 margin on each
    // side (1024-448=576), and the middle push button stays centred ((1920-176)/2=872).
    const Case cases[] = {
        {{1024, 768},
            {QRect(0, 0, 1024, 50), QRect(0, 102, 1024, 120), QRect(0, 234, 1024, 120), QRect(0, 366, 1024, 120),
                QRect(224, 565, 576, 59), QRect(0, 579, 196, 189), QRect(828, 579, 196, 189), QRect(224, 636, 176, 132),
                QRect(424, 636, 176, 132), QRect(624, 636, 176, 132)}},
        {{1920, 1080},
            {QRect(0, 0, 1920, 50), QRect(0, 102, 1920, 120), QRect(0, 234, 1920, 120), QRect(0, 366, 1920, 120),
                QRect(224, 565, 1472, 59), QRect(0, 891, 196, 189), QRect(1724, 891, 196, 189),
                QRect(224, 948, 176, 132), QRect(872, 948, 176, 132), QRect(1520, 948, 176, 132)}},
    };
    for (const Case& c : cases) {
        // The width alone tells the two cases apart in a failure message.
        SCOPED_TRACE(c.size.width());
        wndGame window;
        // On the screen that has room for the size.
        for (QScreen* screen : QGuiApplication::screens()) {
            if (screen->name() == QLatin1String("main"))
                window.SetScreenVLX(screen);
        }
        window.resize(c.size);
        window.show();
        const QList<QRect> actual{window.ScoreScroller()->geometry(), window.Hint1()->geometry(),
            window.Hint2()->geometry(), window.Hint3()->geometry(), window.RemainingText()->geometry(),
            window.btnPause()->geometry(), window.btnAward()->geometry(), window.btnEndGamePush()->geometry(),
            window.btnAddTeamPush()->geometry(), window.btnSkipSongPush()->geometry()};
        EXPECT_EQ(actual, c.expected);
        window.close();
    }
}

TEST_F(wndGameLayoutTest, TheWindowNeverGetsSmallerThanItsDesign)
{
    wndGame window;
    window.resize(600, 400);
    // A request below the design size is clamped to the 1024x768 minimum.
    EXPECT_EQ(window.size(), QSize(1024, 768));
}

TEST_F(wndGameLayoutTest, AVisibleMenuBarStandsAboveTheDesignSizeAndStaysLegible)
{
    wndGame window;
    auto* bar = new QMenuBar(&window);
    bar->addMenu(QStringLiteral("File"));
    window.setMenuBar(bar);
    window.show();
    // The bar is added above the design area: the central widget and the pause button keep their
    // 1024x768 geometry.
    EXPECT_EQ(window.centralWidget()->size(), QSize(1024, 768));
    EXPECT_EQ(window.btnPause()->geometry(), QRect(0, 579, 196, 189));
    const QPalette palette = bar->palette();
    // Text and background colours must differ, or the menu would be unreadable.
    EXPECT_NE(palette.color(QPalette::ButtonText), palette.color(QPalette::Button));
    EXPECT_NE(palette.color(QPalette::WindowText), palette.color(QPalette::Window));

    // In full screen the minimum is only the design size; windowed, it also counts the bar's
    // hinted height.
    window.SetFullScreenVLX(true);
    EXPECT_EQ(window.minimumSize(), QSize(1024, 768));
    window.SetFullScreenVLX(false);
    EXPECT_EQ(window.minimumSize(), QSize(1024, 768 + bar->sizeHint().height()));
    window.close();
}

TEST_F(wndGameLayoutTest, PictureForNumberKnowsSingleDigitsOnly)
{
    // Both the string and the int overloads resolve to the same numeral images, in both the 1x and
    // the 2x form.
    EXPECT_EQ(wndGame::PictureForNumber(QStringLiteral("0"))->Pic, ProjectImages::numeral_0());
    EXPECT_EQ(wndGame::PictureForNumber(0)->Pic2x, ProjectImages::numeral_02x());
    EXPECT_EQ(wndGame::PictureForNumber(9)->Pic, ProjectImages::numeral_9());
    // Only the single digits 0 to 9 have a picture; longer, non-digit and empty text give an empty
    // optional.
    for (const QString& text : {QStringLiteral("12"), QStringLiteral("a"), QString()})
        EXPECT_FALSE(wndGame::PictureForNumber(text).has_value()) << text.toStdString();
    EXPECT_FALSE(wndGame::PictureForNumber(-3).has_value());
    EXPECT_FALSE(wndGame::PictureForNumber(10).has_value());
}

TEST_F(wndGameLayoutTest, TheCountdownAndPointsDigitsStandOnTheFaceOfTheState)
{
    StartGame({Song("One")});
    TickSeconds(31); // 9 seconds left, 1 point
    ASSERT_EQ(screen->Game()->SecondsRemaining(), 9);
    // The reference images are drawn at the same integer scale that the window uses.
    const int scale = static_cast<int>(UniversalExtension::BackingScaleFactorVLX(screen.data()));
    // Both images start from the same magenta fill, so pixels that a paint leaves untouched match
    // only if both leave them untouched.
    const auto paint = [](const std::function<void(QPainter&)>& draw) {
        QImage image(196, 189, QImage::Format_ARGB32);
        image.fill(Qt::magenta);
        QPainter g(&image);
        draw(g);
        return image;
    };
    const PictureVLX zero(ProjectImages::numeral_0(), ProjectImages::numeral_02x());
    const PictureVLX nine(ProjectImages::numeral_9(), ProjectImages::numeral_92x());
    // Without this check, null numeral images would make the comparisons below pass trivially.
    ASSERT_FALSE(zero.Pic.isNull());

    struct Case
    {
        const char* name;
        bool paused;
        PictureVLX face;
    };
    const Case cases[] = {
        {"running", false, PictureVLX(ProjectImages::btnPauseRegular(), ProjectImages::btnPauseRegular2x())},
        {"paused", true, PictureVLX(ProjectImages::btnResumeRegular(), ProjectImages::btnResumeRegular2x())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The toggle runs only when the state differs, so the running case leaves the game as it
        // is and the paused case toggles once.
        if (screen->Game()->IsPaused() != c.paused)
            screen->TogglePause();
        // The expected face is a black fill, the state's button picture at the origin, then the
        // countdown as two digits, "0" and "9", at y=90. The second digit starts one 1x digit
        // width after the first.
        const QImage drawn = paint([&](QPainter& g) { screen->btnPause_Paint(g); });
        const QImage expected = paint([&](QPainter& g) {
            g.fillRect(QRect(0, 0, 196, 189), Qt::black);
            GlobalImages::DrawPictureVLX(g, c.face, 0, 0, scale);
            GlobalImages::DrawPictureVLX(g, zero, 28, 90, scale);
            GlobalImages::DrawPictureVLX(g, nine, 28 + zero.Pic.width(), 90, scale);
        });
        // The images must match pixel for pixel.
        EXPECT_TRUE(drawn == expected);
    }

    // The award face shows the single point digit "1" at x=112.
    const QImage award = paint([&](QPainter& g) { screen->btnAward_Paint(g); });
    const QImage awardExpected = paint([&](QPainter& g) {
        g.fillRect(QRect(0, 0, 196, 189), Qt::black);
        GlobalImages::DrawPictureVLX(
            g, PictureVLX(ProjectImages::btnAwardRegular(), ProjectImages::btnAwardRegular2x()), 0, 0, scale);
        GlobalImages::DrawPictureVLX(
            g, PictureVLX(ProjectImages::numeral_1(), ProjectImages::numeral_12x()), 112, 90, scale);
    });
    EXPECT_TRUE(award == awardExpected);
}

TEST_F(wndGameLayoutTest, TheTickerRestsEachTimeItHasMovedByTheStripsHeight)
{
    StartGame({Song("One")}, {"Reds", "Blues", "Greens"});
    ASSERT_NE(screen->ScorePic(), nullptr);
    const int pictureHeight = screen->ScorePic()->Pic.height();
    ASSERT_GT(pictureHeight, 100);
    // A new ticker starts 50 pixels down, one strip height, and moves on a 31 ms interval.
    EXPECT_EQ(screen->Offset(), 50);
    EXPECT_TRUE(screen->AnimTimer()->isActive());
    EXPECT_EQ(screen->AnimTimer()->interval(), 31);
    QList<int> rests;
    // This is enough steps to scroll through the whole picture from offset 50 and wrap into the
    // next cycle.
    for (int step = 0; step < 50 + pictureHeight + 60; ++step) {
        screen->AnimTimer_Action();
        // An interval of 2000 means the ticker rests. Every other step must keep the moving
        // interval.
        if (screen->AnimTimer()->interval() == 2000)
            rests.append(screen->Offset());
        else
            EXPECT_EQ(screen->AnimTimer()->interval(), 31);
        // Each offset is also painted, so the paint path runs while the picture moves.
        QImage canvas(screen->ScoreScroller()->size(), QImage::Format_ARGB32);
        QPainter g(&canvas);
        screen->ScoreScroller_Paint(g);
    }
    QList<int> expected;
    // With three lines of 50 pixels (a height of 150), the rests are 0, -50, -100 and -150, and
    // then -50 again after the wrap.
    for (int offset = 0; offset >= -pictureHeight; offset -= 50)
        expected.append(offset);
    // After wrapping, the cycle starts again at -1 and rests at -50.
    expected.append(-50);
    EXPECT_EQ(rests.mid(0, expected.size()), expected);
}

namespace {

// The interface fonts of the common desktops: Debian's default, KDE's and
// GNOME's. Their glyphs and metrics differ enough to move a ticker line.
const char* const kDesktopFonts[] = {"DejaVu Sans", "Noto Sans", "Cantarell"};

// Makes family the application's font while it lives.
class ApplicationFont
{
public:
    // The current application font is saved before the family replaces it.
    explicit ApplicationFont(const QString& family)
        : mSaved(QGuiApplication::font())
    {
        QGuiApplication::setFont(QFont(family));
    }
    // The saved font is restored, so later tests see the original font.
    ~ApplicationFont() { QGuiApplication::setFont(mSaved); }
    // The class cannot be copied, so the saved font is restored only once.
    ApplicationFont(const ApplicationFont&) = delete;
    ApplicationFont& operator=(const ApplicationFont&) = delete;

private:
    QFont mSaved;
};

// Near-black counts as empty: a row has ink only if some pixel's grey value is above 64, so the
// check finds light text on a dark ground.
bool RowHasInk(const QImage& image, int y)
{
    for (int x = 0; x < image.width(); ++x) {
        if (qGray(image.pixel(x, y)) > 64)
            return true;
    }
    return false;
}

} // namespace

TEST_F(wndGameLayoutTest, EveryRestOfTheTickerFramesOneWholeLineInEachDesktopFont)
{
    for (const char* family : kDesktopFonts) {
        SCOPED_TRACE(family);
        const ApplicationFont font{QString::fromLatin1(family)};
        // If the family is not installed, Qt would fall back to another font and the case would
        // test the wrong face.
        ASSERT_EQ(QFontInfo(QGuiApplication::font()).family(), QString::fromLatin1(family));
        // The old window is deleted so that the new game builds its ticker picture under this
        // font.
        delete screen.data();
        StartGame({Song("One")}, {"Reds", "Blues", "Greens", QStringLiteral("Jäger")});
        const QSize strip = screen->ScoreScroller()->size();
        int rests = 0;
        // This bound allows 50 steps to the first rest and 60 steps for each of the four lines;
        // the loop stops after the fourth rest.
        for (int step = 0; step < 50 + 4 * 60 && rests < 4; ++step) {
            screen->AnimTimer_Action();
            if (screen->AnimTimer()->interval() != 2000)
                continue;
            ++rests;
            SCOPED_TRACE(screen->Offset());
            QImage canvas(strip, QImage::Format_RGB32);
            QPainter g(&canvas);
            screen->ScoreScroller_Paint(g);
            g.end();
            // Ink in the middle, none at the edges where a neighbour line would cut in.
            EXPECT_TRUE(RowHasInk(canvas, strip.height() / 2));
            // The top two rows and the bottom two rows must stay dark.
            for (int y : {0, 1, strip.height() - 2, strip.height() - 1})
                EXPECT_FALSE(RowHasInk(canvas, y)) << "row " << y;
        }
        EXPECT_EQ(rests, 4);

        // Both pictures hold one line per strip height, so the rests fall on
        // the same lines at either scale.
        const PictureVLX& pictures = *screen->ScorePic();
        // Each team line takes exactly one strip height in the 1x picture, and the 2x picture
        // doubles that.
        ASSERT_EQ(pictures.Pic.height(), 4 * strip.height());
        ASSERT_EQ(pictures.Pic2x.height(), 2 * pictures.Pic.height());
        for (int line = 0; line < 4; ++line) {
            SCOPED_TRACE(line);
            const int top = 2 * line * strip.height();
            const int bottom = top + 2 * strip.height() - 1;
            EXPECT_TRUE(RowHasInk(pictures.Pic2x, top + strip.height()));
            for (int y : {top, top + 2, bottom - 2, bottom})
                EXPECT_FALSE(RowHasInk(pictures.Pic2x, y)) << "row " << y;
        }
    }
}

// The tall picture of many teams is drawn once, at the scale of the screen
// that shows it, however often the strip repaints.
TEST_F(wndGameLayoutTest, TheTickerDrawsItsPictureOnceAtTheScaleOfItsScreen)
{
    // Fifty teams make a tall picture, which would be costly to draw again on every repaint.
    QStringList teams;
    for (int n = 0; n < 50; ++n)
        teams.append(QStringLiteral("Team %1").arg(n));
    for (const char* name : {"main", "host"}) {
        SCOPED_TRACE(name);
        delete screen.data();
        StartGame({Song("One")}, teams);
        QScreen* shownOn = nullptr;
        for (QScreen* candidate : QGuiApplication::screens()) {
            if (candidate->name() == QLatin1String(name))
                shownOn = candidate;
        }
        ASSERT_NE(shownOn, nullptr);
        screen->SetScreenVLX(shownOn);
        screen->show();
        // To the first rest, where the strip shows the first line whole.
        for (int step = 0; step < 50; ++step)
            screen->AnimTimer_Action();
        QImage strip;
        // Every grab repaints the strip; after three grabs the ticker must still report a single
        // render.
        for (int paint = 0; paint < 3; ++paint)
            strip = screen->ScoreScroller()->grab().toImage();
        EXPECT_TRUE(RowHasInk(strip, strip.height() / 2));

        const TickerPicture* ticker = screen->Ticker();
        ASSERT_NE(ticker, nullptr);
        EXPECT_EQ(ticker->Renders(), 1);
        // On a screen with a ratio above 1, only the 2x picture is drawn; otherwise only the 1x
        // one.
        const bool twoX = shownOn->devicePixelRatio() > 1;
        EXPECT_EQ(ticker->Drawn().Pic.isNull(), twoX);
        EXPECT_EQ(ticker->Drawn().Pic2x.isNull(), !twoX);
    }
}

TEST_F(wndGameLayoutTest, TickerLinesFollowTheTeamOrderAndItsWidthTheLongestLine)
{
    StartGame({Song("One")}, {"Reds", "Blues", "Greens"});
    // A window whose only team is "Greens" gives the height and width of one line for comparison.
    const QImage oneLine = [&] {
        wndGame single;
        EXPECT_TRUE(single.Game()->Setup({Song("X")}, {CNLTeam{"Greens", 0}}));
        single.Game()->Start();
        return single.ScorePic()->Pic;
    }();
    const QImage three = screen->ScorePic()->Pic;
    // Three lines stack to three times the height of one line.
    EXPECT_EQ(three.height(), oneLine.height() * 3);
    // "Greens: 0" has the most characters and sets the width.
    EXPECT_EQ(three.width(), oneLine.width());
    EXPECT_EQ(screen->ScorePic()->Pic2x.height(), three.height() * 2);
}

// A name too long for the strip is shortened; the points always show.
TEST_F(wndGameLayoutTest, TickerLinesShortenLongNamesButNeverThePoints)
{
    const QString longName = QString(200, QLatin1Char('W'));
    // ScoreLines turns each team into "name: points" in team order, fitted to the given pixel
    // width.
    const QStringList lines = wndGame::ScoreLines(
        {CNLTeam{QStringLiteral("Reds"), 12}, CNLTeam{longName, 34}, CNLTeam{QStringLiteral("   "), 0}}, 1024);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines.at(0), "Reds: 12");
    EXPECT_TRUE(lines.at(1).startsWith("WWW"));
    // The long name is cut and ends in an ellipsis (U+2026), and the points still follow after it.
    EXPECT_TRUE(lines.at(1).endsWith(QString(QChar(0x2026)) + ": 34")) << lines.at(1).toStdString();
    // A name of spaces only is kept as it is, not trimmed.
    EXPECT_EQ(lines.at(2), "   : 0");

    StartGame({Song("One")}, {"Reds", longName});
    // With a long name in a running game, the picture is no wider than the strip.
    EXPECT_LE(screen->ScorePic()->Pic.width(), screen->ScoreScroller()->width());
}
