/*
 * Builds and drives the Award Team dialog: one AwardTeamButton per team, stacked from the top,
 * with Cancel below them. The constructor makes the first team button and Cancel. Setup pauses a
 * running game, captions the first button, adds one button under another for each further team and
 * fits the window's height to the stack. A team button or a digit key goes through AwardTeam,
 * which hands that team to the engine's NextSong and closes. Cancel, Escape, Backspace, Delete or
 * a close from outside go through CancelAward, which resumes the clock only when Setup paused it.
 */
#include "game/wndGameAwardTeam.h"

#include "engine/CNLGame.h"
#include "game/GameDialogSupport.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionButton>

#include <algorithm>

namespace {

// The width of the dialog and of every button in it; the two heights are those of one team button
// and of Cancel.
constexpr int kAwardWidth = 418;
constexpr int kTeamButtonHeight = 48;
constexpr int kCancelHeight = 40;

} // namespace

// The caption set here shows until SetTeamCaption replaces it. With no focus and no auto-default,
// Return and Enter cannot pick a team.
AwardTeamButton::AwardTeamButton(qint32 index, QWidget* parent)
    : QPushButton(parent)
    , Index(index)
{
    setObjectName(QStringLiteral("TeamButton"));
    setGeometry(0, 0, kAwardWidth, kTeamButtonHeight);
    setText(QStringLiteral("TEAM NAME"));
    QFont font = this->font();
    font.setPointSize(24);
    font.setBold(true);
    setFont(font);
    setFocusPolicy(Qt::NoFocus);
    setAutoDefault(false);
}

// The room is measured with the whole caption on a style option, then only the name is elided, to
// that room minus the number's width. Example: room 380 px and "3: " 40 px wide leave 340 px for
// the name. When the number alone is wider than the room, the name gets a width of 0.
void AwardTeamButton::SetTeamCaption(const QString& name)
{
    const QString number = QString::number(Index + 1) + QStringLiteral(": ");
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text = number + name;
    const int room = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this).width();
    const QFontMetrics metrics(font());
    const QString shown =
        metrics.elidedText(name, Qt::ElideRight, std::max(0, room - metrics.horizontalAdvance(number)));
    setText(GameDialogSupport::ButtonCaption(number + shown));
}

// The window starts 400 tall with Cancel at its bottom; Setup later moves Cancel and fixes the
// real height.
wndGameAwardTeam::wndGameAwardTeam(QWidget* parent)
    : WindowVLX(parent)
{
    setObjectName(QStringLiteral("wndGameAwardTeam"));
    GameDialogSupport::ApplyDialogSettings(*this, QStringLiteral("Award Team"), kAwardWidth, 400);
    auto* content = new QWidget(this);
    setCentralWidget(content);

    // The first button exists from the start, so mTeamButtons is never empty. Setup's calls to
    // first() and last() rely on that.
    AddTeamButton(0);
    mCancelButton = new QPushButton(QStringLiteral("Cancel"), content);
    mCancelButton->setObjectName(QStringLiteral("CancelButton"));
    mCancelButton->setGeometry(0, 400 - kCancelHeight, kAwardWidth, kCancelHeight);
    mCancelButton->setFocusPolicy(Qt::NoFocus);
    mCancelButton->setAutoDefault(false);
    connect(mCancelButton, &QPushButton::clicked, this, [this] { CancelButton_Action(); });
    // A close from outside (the window manager's close button) is a Cancel.
    connect(this, &WindowVLX::Close, this, [this] { CancelAward(); });
}

// Buttons are children of the central widget and sit at 0,0 until moved. The click lambda captures
// the button itself, so it reports that button's Index. Buttons are appended in index order, so in
// Setup mTeamButtons.at(i) has Index i.
AwardTeamButton* wndGameAwardTeam::AddTeamButton(qint32 index)
{
    auto* button = new AwardTeamButton(index, centralWidget());
    connect(button, &QPushButton::clicked, this, [this, button] { TeamButton_Action(button); });
    mTeamButtons.append(button);
    return button;
}

// Linear search by Index; any index no button has, such as -1 or the team count, gives nullptr.
AwardTeamButton* wndGameAwardTeam::TeamButton(qint32 index) const
{
    for (AwardTeamButton* button : mTeamButtons) {
        if (button->Index == index)
            return button;
    }
    return nullptr;
}

// Each button goes straight under the one before it. Example with three teams: buttons at y 0, 48
// and 96; height 96 + 48 + 40 = 184; Cancel at y 144. A position with no team gets an empty name.
void wndGameAwardTeam::Setup(CNLGame* game)
{
    Game = game;
    Resume = GameDialogSupport::PauseUnlessPaused(game);
    // With a null game the count is 0, so only the first button's height counts.
    const qint32 count = game != nullptr ? game->TeamCount() : 0;
    const auto name = [game](qint32 i) {
        const auto team = game->TeamAtIndex(i);
        return team ? team->Name : QString();
    };
    if (count > 0)
        mTeamButtons.first()->SetTeamCaption(name(0));
    for (qint32 i = 1; i < count; ++i) {
        AwardTeamButton* previous = mTeamButtons.at(i - 1);
        AwardTeamButton* button = AddTeamButton(i);
        button->SetTeamCaption(name(i));
        button->move(0, previous->y() + previous->height());
        // A child added to a widget that is already visible stays hidden without show().
        button->show();
    }
    const AwardTeamButton* last = mTeamButtons.last();
    const int height = last->y() + last->height() + kCancelHeight;
    setFixedSize(kAwardWidth, height);
    mCancelButton->move(0, height - kCancelHeight);
}

// The self pointer is checked after NextSong because that call runs engine code while the dialog
// could be closed or deleted. Clearing Resume before close() also keeps the Close handler's
// CancelAward from resuming the clock.
void wndGameAwardTeam::AwardTeam(qint32 index)
{
    QPointer<wndGameAwardTeam> self(this);
    // The next song starts its clock afresh: nothing is left to resume.
    Resume = false;
    if (Game)
        Game->NextSong(Game->TeamAtIndex(index));
    if (self)
        close();
}

// Resume is cleared, so a second call resumes nothing. The close() is skipped once bClosedForSure
// is set, as when the Close signal led here.
void wndGameAwardTeam::CancelAward()
{
    if (Resume && Game)
        Game->ResumeTimer();
    Resume = false;
    if (!bClosedForSure)
        close();
}

void wndGameAwardTeam::CancelButton_Action()
{
    CancelAward();
}

void wndGameAwardTeam::TeamButton_Action(AwardTeamButton* button)
{
    AwardTeam(button->Index);
}

// The key text is read as a number, so "3" picks index 2. A number with no button, such as "0"
// (index -1), is still reported as used. Codes 8, 127 and 27 are the ones keyPressEvent gives
// Backspace, Delete and Escape.
bool wndGameAwardTeam::Event_KeyDown(const QString& key, int code)
{
    bool isNumber = false;
    const int value = key.toInt(&isNumber);
    if (isNumber) {
        if (const AwardTeamButton* button = TeamButton(value - 1))
            AwardTeam(button->Index);
        return true;
    }
    if (code == 8 || code == 127 || code == 27) {
        CancelAward();
        return true;
    }
    return false;
}

void wndGameAwardTeam::keyPressEvent(QKeyEvent* event)
{
    // Every other key keeps code 0, so only its text counts.
    int code = 0;
    switch (event->key()) {
    case Qt::Key_Backspace:
        code = 8;
        break;
    case Qt::Key_Delete:
        code = 127;
        break;
    case Qt::Key_Escape:
        code = 27;
        break;
    default:
        break;
    }
    // Return and Enter do nothing here: the dialog has no default button.
    if (Event_KeyDown(event->text(), code) || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return;
    // Keys the dialog does not use go on to WindowVLX.
    WindowVLX::keyPressEvent(event);
}

// Modality is set before the window becomes visible, because Qt ignores a modality change on a
// window already shown.
void wndGameAwardTeam::setVisible(bool visible)
{
    if (visible)
        setWindowModality(Qt::ApplicationModal);
    WindowVLX::setVisible(visible);
}
