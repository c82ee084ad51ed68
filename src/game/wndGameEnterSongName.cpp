/*
 * Builds and drives the answer dialog: a label, a centred field, and Cancel and Guess buttons.
 * Setup pauses a running game. Guess compares the typed text with the current song through
 * AnswerMatcher. On a match it closes this dialog and opens the Award Team dialog within the same
 * parent, passing it the game still paused. Cancel, and a close from outside, resume the clock
 * only when Setup paused it.
 */
#include "game/wndGameEnterSongName.h"

#include "core/GlobalMethods.h"
#include "engine/CNLGame.h"
#include "game/AnswerMatcher.h"
#include "game/GameDialogSupport.h"
#include "game/wndGameAwardTeam.h"
#include "ui/controls/edit/TextFieldUndo.h"

#include <QtGui/QFontMetrics>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

wndGameEnterSongName::wndGameEnterSongName(QWidget* parent)
    : WindowVLX(parent)
{
    setObjectName(QStringLiteral("wndGameEnterSongName"));
    GameDialogSupport::ApplyDialogSettings(*this, QStringLiteral("Enter Answer"), 418, 142);
    auto* content = new QWidget(this);
    setCentralWidget(content);

    mLabel = new QLabel(QStringLiteral("Your Guess"), content);
    mLabel->setObjectName(QStringLiteral("lblGuess"));
    // Tall enough for the letters of its large font, above the field.
    mLabel->setGeometry(20, 10, 378, 34);
    mLabel->setTextFormat(Qt::PlainText);
    mLabel->setAlignment(Qt::AlignCenter);
    QFont labelFont = mLabel->font();
    labelFont.setPointSize(18);
    labelFont.setBold(true);
    mLabel->setFont(labelFont);

    mGuessField = new TextFieldUndo(content);
    mGuessField->setObjectName(QStringLiteral("txtGuess"));
    mGuessField->setGeometry(20, 46, 378, 34);
    mGuessField->setAlignment(Qt::AlignCenter);
    QFont fieldFont = mGuessField->font();
    fieldFont.setPointSize(24);
    fieldFont.setBold(true);
    mGuessField->setFont(fieldFont);
    // The field is fixed to black on white, whatever palette the style would give it.
    QPalette palette = mGuessField->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    mGuessField->setPalette(palette);

    mCancel = new QPushButton(QStringLiteral("Cancel"), content);
    mCancel->setObjectName(QStringLiteral("btnCancel"));
    mCancel->setGeometry(20, 102, 80, 20);
    mGuess = new QPushButton(QStringLiteral("Guess"), content);
    mGuess->setObjectName(QStringLiteral("btnGuess"));
    mGuess->setGeometry(318, 102, 80, 20);
    SetCancelButtonVLX(mCancel);
    SetDefaultButtonVLX(mGuess);
    // Tab goes from the field to Cancel to Guess, left to right.
    setTabOrder(mGuessField, mCancel);
    setTabOrder(mCancel, mGuess);

    connect(mCancel, &QPushButton::clicked, this, [this] { btnCancel_Action(); });
    connect(mGuess, &QPushButton::clicked, this, [this] { btnGuess_Action(); });
    // A close from outside (the window manager's close button) is a Cancel.
    connect(this, &WindowVLX::Close, this, [this] { btnCancel_Action(); });
}

// Only forwards to AnswerMatcher's own cleaning.
QString wndGameEnterSongName::CleanSongName(const QString& text)
{
    return AnswerMatcher::CleanSongName(text);
}

// Each height is fitted to its font: the field gets its line height plus 6 px, so a 29 px line
// gives a 35 px field. Focus goes to the field here, so typing lands in it as soon as the dialog
// shows.
void wndGameEnterSongName::Setup(CNLGame* game)
{
    Game = game;
    Resume = GameDialogSupport::PauseUnlessPaused(game);
    mGuessField->setFixedHeight(QFontMetrics(mGuessField->font()).height() + 6);
    mGuessField->setFocus();
    mLabel->setFixedHeight(QFontMetrics(mLabel->font()).height());
}

// Resume is cleared, so a second call (a button, then the Close signal) resumes the clock only
// once. The close() is skipped once bClosedForSure is set.
void wndGameEnterSongName::btnCancel_Action()
{
    if (Resume && Game)
        Game->ResumeTimer();
    Resume = false;
    if (!bClosedForSure)
        close();
}

void wndGameEnterSongName::btnGuess_Action()
{
    // There is no song when there is no game or the engine has no current song.
    const std::optional<CNLSong> song = Game ? Game->CurrentSong() : std::nullopt;
    if (!song || Game->GameIsOver()) {
        // The game ended while the dialog was open: nothing is left to award.
        Resume = false;
        close();
        return;
    }
    if (!AnswerMatcher::Matches(song->SongName, mGuessField->text())) {
        // The message box runs while the dialog stays open, so self is checked before the field is
        // touched again.
        QPointer<wndGameEnterSongName> self(this);
        GlobalMethods::MsgBoxVLX(QStringLiteral("Incorrect!") + GlobalMethods::EndOfLine() + GlobalMethods::EndOfLine()
                + QStringLiteral("Please try again!"),
            false, true);
        if (!self)
            return;
        mGuessField->clear();
        mGuessField->setFocus();
        return;
    }
    // Closed first: closing shows again the floating windows it hid, and the
    // Award Team dialog within the same window is to hide them once more.
    const QPointer<QWidget> parent = wParent;
    // Copies are taken because no member is read after close(). The new dialog has no Qt parent;
    // the copied pointers are all it gets from this one.
    const QPointer<CNLGame> game = Game;
    // The Award Team dialog finds the game paused and leaves it so on Cancel.
    Resume = false;
    close();
    auto* award = new wndGameAwardTeam();
    award->wParent = parent;
    award->Setup(game);
    award->ShowWithin(parent, -1);
}

// Modality is set before the window becomes visible, because Qt ignores a modality change on a
// window already shown.
void wndGameEnterSongName::setVisible(bool visible)
{
    if (visible)
        setWindowModality(Qt::ApplicationModal);
    WindowVLX::setVisible(visible);
}
