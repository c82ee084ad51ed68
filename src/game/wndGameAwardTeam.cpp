#include "game/wndGameAwardTeam.h"

#include "engine/CNLGame.h"
#include "game/GameDialogSupport.h"

#include <QtGui/QKeyEvent>

namespace {

constexpr int kWidth = 418;
constexpr int kTeamButtonHeight = 48;
constexpr int kCancelHeight = 40;

} // namespace

AwardTeamButton::AwardTeamButton(qint32 index, QWidget* parent)
    : QPushButton(parent)
    , Index(index)
{
    setObjectName(QStringLiteral("TeamButton"));
    setGeometry(0, 0, kWidth, kTeamButtonHeight);
    setText(QStringLiteral("TEAM NAME"));
    QFont font = this->font();
    font.setPointSize(24);
    font.setBold(true);
    setFont(font);
    setFocusPolicy(Qt::NoFocus);
    setAutoDefault(false);
}

wndGameAwardTeam::wndGameAwardTeam(QWidget* parent)
    : WindowVLX(parent)
{
    setObjectName(QStringLiteral("wndGameAwardTeam"));
    GameDialogSupport::ApplyDialogSettings(*this, QStringLiteral("Award Team"), kWidth, 400);
    auto* content = new QWidget(this);
    setCentralWidget(content);

    AddTeamButton(0);
    mCancelButton = new QPushButton(QStringLiteral("Cancel"), content);
    mCancelButton->setObjectName(QStringLiteral("CancelButton"));
    mCancelButton->setGeometry(0, 400 - kCancelHeight, kWidth, kCancelHeight);
    mCancelButton->setFocusPolicy(Qt::NoFocus);
    mCancelButton->setAutoDefault(false);
    connect(mCancelButton, &QPushButton::clicked, this, [this] { CancelButton_Action(); });
}

AwardTeamButton* wndGameAwardTeam::AddTeamButton(qint32 index)
{
    auto* button = new AwardTeamButton(index, centralWidget());
    connect(button, &QPushButton::clicked, this, [this, button] { TeamButton_Action(button); });
    mTeamButtons.append(button);
    return button;
}

AwardTeamButton* wndGameAwardTeam::TeamButton(qint32 index) const
{
    for (AwardTeamButton* button : mTeamButtons) {
        if (button->Index == index)
            return button;
    }
    return nullptr;
}

void wndGameAwardTeam::Setup(CNLGame* game)
{
    Game = game;
    Resume = GameDialogSupport::PauseUnlessPaused(game);
    const qint32 count = game != nullptr ? game->TeamCount() : 0;
    const auto caption = [game](qint32 i) {
        const auto team = game->TeamAtIndex(i);
        return GameDialogSupport::ButtonCaption(QString::number(i + 1) + QStringLiteral(": ") +
                                                (team ? team->Name : QString()));
    };
    if (count > 0)
        mTeamButtons.first()->setText(caption(0));
    for (qint32 i = 1; i < count; ++i) {
        AwardTeamButton* previous = mTeamButtons.at(i - 1);
        AwardTeamButton* button = AddTeamButton(i);
        button->setText(caption(i));
        button->move(0, previous->y() + previous->height());
        button->show();
    }
    const AwardTeamButton* last = mTeamButtons.last();
    const int height = last->y() + last->height() + kCancelHeight;
    setFixedSize(kWidth, height);
    mCancelButton->move(0, height - kCancelHeight);
}

void wndGameAwardTeam::AwardTeam(qint32 index)
{
    QPointer<wndGameAwardTeam> self(this);
    if (Game)
        Game->NextSong(Game->TeamAtIndex(index));
    if (self)
        close();
}

void wndGameAwardTeam::CancelAward()
{
    if (Resume && Game)
        Game->ResumeTimer();
    Resume = false;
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
    WindowVLX::keyPressEvent(event);
}

void wndGameAwardTeam::setVisible(bool visible)
{
    if (visible)
        setWindowModality(Qt::ApplicationModal);
    WindowVLX::setVisible(visible);
}
