// The faces of the game screen's five image buttons, with the countdown and
// the points digits.
#include "game/wndGame.h"

#include "game/ButtonCanvas.h"
#include "ui/images/ProjectImages.h"

#include <QtGui/QPainter>

#include <array>

namespace {

using ImageGetter = QImage (*)();

// The four face images of one button, indexed by its State(). The 2x getters sit at the same
// indexes as the 1x ones.
struct FaceFamily
{
    // Per State: 0 normal, 1 pressed, 2 hover, 3 disabled; 1x then 2x.
    std::array<ImageGetter, 4> pic;
    std::array<ImageGetter, 4> pic2x;
};

// Pause and Resume are two families for the same button; btnPause_Paint picks one by whether the
// game is paused.
const FaceFamily kPauseFaces{{ProjectImages::btnPauseRegular, ProjectImages::btnPausePressed,
                                 ProjectImages::btnPauseHover, ProjectImages::btnPauseDisabled},
    {ProjectImages::btnPauseRegular2x, ProjectImages::btnPausePressed2x, ProjectImages::btnPauseHover2x,
        ProjectImages::btnPauseDisabled2x}};
const FaceFamily kResumeFaces{{ProjectImages::btnResumeRegular, ProjectImages::btnResumePressed,
                                  ProjectImages::btnResumeHover, ProjectImages::btnResumeDisabled},
    {ProjectImages::btnResumeRegular2x, ProjectImages::btnResumePressed2x, ProjectImages::btnResumeHover2x,
        ProjectImages::btnResumeDisabled2x}};
const FaceFamily kAwardFaces{{ProjectImages::btnAwardRegular, ProjectImages::btnAwardPressed,
                                 ProjectImages::btnAwardHover, ProjectImages::btnAwardDisabled},
    {ProjectImages::btnAwardRegular2x, ProjectImages::btnAwardPressed2x, ProjectImages::btnAwardHover2x,
        ProjectImages::btnAwardDisabled2x}};
const FaceFamily kSkipSongFaces{{ProjectImages::btnSkipSongRegular, ProjectImages::btnSkipSongPressed,
                                    ProjectImages::btnSkipSongHover, ProjectImages::btnSkipSongDisabled},
    {ProjectImages::btnSkipSongRegular2x, ProjectImages::btnSkipSongPressed2x, ProjectImages::btnSkipSongHover2x,
        ProjectImages::btnSkipSongDisabled2x}};
const FaceFamily kAddTeamFaces{{ProjectImages::btnAddTeamRegular, ProjectImages::btnAddTeamPressed,
                                   ProjectImages::btnAddTeamHover, ProjectImages::btnAddTeamDisabled},
    {ProjectImages::btnAddTeamRegular2x, ProjectImages::btnAddTeamPressed2x, ProjectImages::btnAddTeamHover2x,
        ProjectImages::btnAddTeamDisabled2x}};
const FaceFamily kEndGameFaces{{ProjectImages::btnEndGameRegular, ProjectImages::btnEndGamePressed,
                                   ProjectImages::btnEndGameHover, ProjectImages::btnEndGameDisabled},
    {ProjectImages::btnEndGameRegular2x, ProjectImages::btnEndGamePressed2x, ProjectImages::btnEndGameHover2x,
        ProjectImages::btnEndGameDisabled2x}};

// Both tables are indexed by digit value, so index 0 holds the 0 numeral.
const std::array<ImageGetter, 10> kNumerals{ProjectImages::numeral_0, ProjectImages::numeral_1,
    ProjectImages::numeral_2, ProjectImages::numeral_3, ProjectImages::numeral_4, ProjectImages::numeral_5,
    ProjectImages::numeral_6, ProjectImages::numeral_7, ProjectImages::numeral_8, ProjectImages::numeral_9};
const std::array<ImageGetter, 10> kNumerals2x{ProjectImages::numeral_02x, ProjectImages::numeral_12x,
    ProjectImages::numeral_22x, ProjectImages::numeral_32x, ProjectImages::numeral_42x, ProjectImages::numeral_52x,
    ProjectImages::numeral_62x, ProjectImages::numeral_72x, ProjectImages::numeral_82x, ProjectImages::numeral_92x};

// A state outside 0 to 3 falls back to the normal face: state 5 gives index 0. The getters are
// called on every call, so each paint fetches its images anew.
PictureVLX Face(const FaceFamily& family, int state)
{
    const auto index = static_cast<std::size_t>(state < 0 || state > 3 ? 0 : state);
    return PictureVLX(family.pic.at(index)(), family.pic2x.at(index)());
}

// An empty optional draws nothing and leaves the canvas as it was.
void DrawOptional(GameCanvas& canvas, QPainter& g, const std::optional<PictureVLX>& picture, int x, int y, double scale)
{
    if (picture)
        canvas.DrawPicture(g, *picture, x, y, scale);
}

} // namespace

// Only a string of exactly one ASCII digit gives a picture. "", "12", "a" and "-" give none. The
// index is the code minus '0', so '7' gives 7.
std::optional<PictureVLX> wndGame::PictureForNumber(const QString& digit)
{
    if (digit.size() != 1 || digit.at(0) < QLatin1Char('0') || digit.at(0) > QLatin1Char('9'))
        return std::nullopt;
    const auto index = static_cast<std::size_t>(digit.at(0).unicode() - '0');
    return PictureVLX(kNumerals.at(index)(), kNumerals2x.at(index)());
}

// Only 0 to 9 give a picture: 10 becomes "10", two characters, and a negative number starts with
// '-'.
std::optional<PictureVLX> wndGame::PictureForNumber(qint32 n)
{
    return PictureForNumber(QString::number(n));
}

// The button is filled black before its face is drawn. The paused state and the seconds drawn are
// kept in mPauseDrawn.
void wndGame::btnPause_Paint(QPainter& g)
{
    const double scale = DrawScale();
    g.fillRect(QRect(QPoint(), mBtnPause->DesignSize()), Qt::black);
    mBtnPause->DrawPicture(g, Face(mGame->IsPaused() ? kResumeFaces : kPauseFaces, mBtnPause->State()), 0, 0, scale);
    mPauseDrawn = CountdownFace{mGame->IsPaused(), mGame->SecondsRemaining()};
    // The seconds are padded to two digits: 7 becomes "07". Above 99 only the first and last
    // digits are taken, so 123 draws "1" and "3".
    const QString seconds = QStringLiteral("%1").arg(mPauseDrawn.seconds, 2, 10, QLatin1Char('0'));
    const std::optional<PictureVLX> first = PictureForNumber(seconds.left(1));
    const std::optional<PictureVLX> last = PictureForNumber(seconds.right(1));
    DrawOptional(*mBtnPause, g, first, 28, 90, scale);
    // The second digit starts where the first ends, measured on the 1x image. It moves back to x
    // 28 when the first character is not a digit.
    DrawOptional(*mBtnPause, g, last, 28 + (first ? first->Pic.width() : 0), 90, scale);
}

// Points are drawn at 112,90 only for one digit; 10 or more points draw no numeral over the face.
// The value drawn is kept in mPointsDrawn.
void wndGame::btnAward_Paint(QPainter& g)
{
    const double scale = DrawScale();
    g.fillRect(QRect(QPoint(), mBtnAward->DesignSize()), Qt::black);
    mBtnAward->DrawPicture(g, Face(kAwardFaces, mBtnAward->State()), 0, 0, scale);
    mPointsDrawn = mGame->CurrentPoints();
    DrawOptional(*mBtnAward, g, PictureForNumber(mPointsDrawn), 112, 90, scale);
}

// The three plain buttons carry no digits and get no black fill before their face.
void wndGame::btnSkipSongPush_Paint(QPainter& g)
{
    mBtnSkipSongPush->DrawPicture(g, Face(kSkipSongFaces, mBtnSkipSongPush->State()), 0, 0, DrawScale());
}

void wndGame::btnAddTeamPush_Paint(QPainter& g)
{
    mBtnAddTeamPush->DrawPicture(g, Face(kAddTeamFaces, mBtnAddTeamPush->State()), 0, 0, DrawScale());
}

void wndGame::btnEndGamePush_Paint(QPainter& g)
{
    mBtnEndGamePush->DrawPicture(g, Face(kEndGameFaces, mBtnEndGamePush->State()), 0, 0, DrawScale());
}
