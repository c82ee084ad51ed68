/*
 * Runs the setup assistant's behaviour: moving between panes, storing the two options, the help
 * link and version label, closing, and painting the backdrop. ChangePane is the one place that
 * switches panes, sets Back and Continue and redraws the four step marks, and currentIndex records
 * its result for btnForward_Action and btnBack_Action to step from. The agreement sheet,
 * CancelClose and AskQuitOrResume share HasAgreed, Finished and wMsg to decide whether a close
 * goes through and what is stored for CompletedInitialSetup. assigningValues keeps the check
 * boxes' handlers from writing preferences while ConfigureControls sets them.
 */
#include "setup/wndInitialSetup.h"

#include "core/CorePreferences.h"
#include "core/GlobalImages.h"
#include "core/GlobalMethods.h"
#include "core/PictureVLX.h"
#include "core/PreferenceKeys.h"
#include "core/Questions.h"
#include "files/FolderItemPaths.h"
#include "platform/ApplicationInfo.h"
#include "setup/SetupLabels.h"
#include "setup/wndAgreementConfirm.h"
#include "ui/controls/drawn/CanvasVLX.h"
#include "ui/controls/edit/HTMLViewerVLX.h"
#include "ui/controls/edit/TextAreaUndo.h"
#include "ui/images/ProjectImages.h"
#include "ui/windows/UniversalWidgetExtension.h"
#include "ui/windows/WindowListVLX.h"

#include <QtCore/QUrl>
#include <QtGui/QPainter>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>

#include <array>
#include <memory>

namespace {

// The help link's colour at rest and while the mouse is held down on it.
const QColor kLinkColour(0x00, 0x00, 0xFF);
const QColor kLinkPressedColour(0xFF, 0x00, 0x00);

// The three looks of a step mark in the sidebar.
enum class StepState { Active, Finished, NotFinished };

// Makes a new picture, normal and 2x, on each call; a state not matched by the switch falls
// through to the not-finished picture.
std::shared_ptr<const PictureVLX> StepPicture(StepState state)
{
    switch (state) {
    case StepState::Active:
        return std::make_shared<PictureVLX>(ProjectImages::picSetupActive(), ProjectImages::picSetupActive2x());
    case StepState::Finished:
        return std::make_shared<PictureVLX>(ProjectImages::picSetupFinished(), ProjectImages::picSetupFinished2x());
    case StepState::NotFinished:
        break;
    }
    return std::make_shared<PictureVLX>(ProjectImages::picSetupFinishedNot(), ProjectImages::picSetupFinishedNot2x());
}

QString VersionText()
{
    return QStringLiteral("Version ") + GlobalMethods::ShortVersion();
}

// The text that lblAppVersion_MouseDown swaps with VersionText on each click.
QString EasterEggText()
{
    return QStringLiteral("Kerfunkle! Easter-Egg Alert!");
}

// Changes only the WindowText role, so the label's other palette roles stay as they were.
void SetTextColour(QLabel* label, const QColor& colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

} // namespace

wndInitialSetup::~wndInitialSetup() = default;

// The server address with the path /support/, fully percent-encoded.
QString wndInitialSetup::SupportPageURL()
{
    return ApplicationInfo::ServerURL(QStringLiteral("/support/")).toString(QUrl::FullyEncoded);
}

QString wndInitialSetup::ReleaseNotesUnavailablePage()
{
    return QStringLiteral("<html><head><title></title></head><body>Release notes are unavailable.</body></html>");
}

void wndInitialSetup::ConfigureControls()
{
    // assigningValues is saved and restored rather than cleared, so a caller that was already
    // assigning stays in that mode; while it is set, the setChecked calls below do not write the
    // preferences back.
    const bool wasAssigning = assigningValues;
    assigningValues = true;
    mLblApplicationName->setText(QStringLiteral("Cantrelo"));
    mLblAppVersion->setText(VersionText());
    mChkDebugEnabled->setChecked(CorePreferences::GetPrefsBoolValue(PreferenceKeys::ShowDebugMenu));
    mChkSUCheckAtStartup->setChecked(CorePreferences::GetPrefsBoolValue(PreferenceKeys::CheckUpdatesAtStartup));
    // The title's "[*]" shows the unfinished setup as unsaved changes.
    SetWindowFileVLX(ApplicationInfo::BundleFolder());
    setWindowTitle(QStringLiteral("Cantrelo Setup[*]"));
    setWindowModified(true);
    // Every mark and label starts as not finished and disabled; ChangePane(0) below then makes
    // pane 0 active and enables its label.
    for (CanvasVLX* mark : {mCvsIntroduction, mCvsReleaseNotes, mCvsLicenseAgreement, mCvsAdditional})
        mark->SetBackdropVLX(StepPicture(StepState::NotFinished));
    for (QLabel* label : {mLblIntroduction, mLblReleaseNotes, mLblLicenseAgreement, mLblAdditional})
        label->setEnabled(false);
    ResetUndo();
    ChangePane(0);
    assigningValues = wasAssigning;
}

void wndInitialSetup::ChangePane(int index)
{
    const std::array<CanvasVLX*, 4> marks{mCvsIntroduction, mCvsReleaseNotes, mCvsLicenseAgreement, mCvsAdditional};
    const std::array<QLabel*, 4> labels{mLblIntroduction, mLblReleaseNotes, mLblLicenseAgreement, mLblAdditional};

    // Pane indices map onto panMain's three pages and the HTML viewer: 0 is page 0, 1 is the
    // viewer, and 2 and 3 are pages 1 and 2, so index 3 gives page 2, the Additional page.
    if (index == 1) {
        mPanMain->setVisible(false);
        // The viewer takes panMain's place while panMain is hidden, and its notes are reloaded
        // each time this pane is entered.
        mHtmlPage->move(mPanMain->pos());
        LoadReleaseNotes();
    } else {
        mPanMain->setCurrentIndex(index == 0 ? 0 : index - 1);
        mPanMain->setVisible(true);
        // Hidden by placing it outside the content area, never by its visibility.
        if (index == 0)
            mHtmlPage->move(kContentWidth, kContentHeight);
        else
            mHtmlPage->move(-mHtmlPage->width(), -mHtmlPage->height());
    }

    mBtnBack->setVisible(index != 0);
    const bool last = index == 3;
    mBtnForward->setText(last ? QStringLiteral("Done") : QStringLiteral("Continue"));
    // Done on the last pane is the default button; on the other panes there is none.
    SetDefaultButtonVLX(last ? mBtnForward : nullptr);
    for (int pane = 0; pane < 4; ++pane) {
        // Panes before index are finished, the one at index is active and the rest are not
        // finished; for example index 2 gives Finished, Finished, Active, NotFinished and enables
        // labels 0 to 2.
        const StepState state =
            pane < index ? StepState::Finished : (pane == index ? StepState::Active : StepState::NotFinished);
        marks.at(pane)->SetBackdropVLX(StepPicture(state));
        labels.at(pane)->setEnabled(pane <= index);
    }
    currentIndex = index;
}

void wndInitialSetup::LoadReleaseNotes()
{
    const QString notes =
        FolderItemExtension::GetLocalSupportFile(false, {QStringLiteral("HTML"), QStringLiteral("releasenotes.html")});
    // An empty path and a failed load both fall back to the built-in unavailable page.
    if (notes.isEmpty() || !mHtmlPage->LoadOwnPageVLX(notes))
        mHtmlPage->LoadTemporaryPageVLX(ReleaseNotesUnavailablePage());
}

void wndInitialSetup::btnForward_Action()
{
    switch (currentIndex) {
    case 0:
        ChangePane(1);
        break;
    case 1:
        ChangePane(2);
        break;
    case 2:
        // The sheet runs modally within this window and is destroyed when the block ends; Agree
        // sets HasAgreed before it closes, which is why HasAgreed is tested again afterwards. Read
        // License and Disagree leave it false, and the pane stays.
        if (!HasAgreed) {
            auto sheet = std::make_unique<wndAgreementConfirm>();
            sheet->wParent = this;
            sheet->ShowModalWithin(this);
        }
        if (HasAgreed)
            ChangePane(3);
        break;
    case 3:
        // Finished lets CancelClose store the setup as completed and let the window close.
        Finished = true;
        close();
        break;
    default:
        break;
    }
}

void wndInitialSetup::btnBack_Action()
{
    // Does nothing on pane 0, where Back is hidden anyway.
    if (currentIndex > 0)
        ChangePane(currentIndex - 1);
}

void wndInitialSetup::chkSUCheckAtStartup_Action()
{
    // Skipped while ConfigureControls loads the stored value, so loading does not write it
    // straight back.
    if (!assigningValues)
        CorePreferences::SetPrefsValue(PreferenceKeys::CheckUpdatesAtStartup, mChkSUCheckAtStartup->isChecked(), false);
}

void wndInitialSetup::chkDebugEnabled_Action()
{
    if (!assigningValues)
        CorePreferences::SetPrefsValue(PreferenceKeys::ShowDebugMenu, mChkDebugEnabled->isChecked(), false);
}

bool wndInitialSetup::lblHelpURL_MouseDown(int, int)
{
    // Returning true asks for the release, which SetupMouseLabel delivers wherever the mouse is
    // let go, so the link opens and takes its resting colour again even if the mouse left the
    // label.
    SetTextColour(mLblHelpURL, kLinkPressedColour);
    return true;
}

void wndInitialSetup::lblHelpURL_MouseUp(int, int)
{
    GlobalMethods::OpenURLInBrowser(mHelpURL);
    SetTextColour(mLblHelpURL, kLinkColour);
}

// A text that is neither of the two is left alone; returning false means no release is wanted.
bool wndInitialSetup::lblAppVersion_MouseDown(int, int)
{
    const QString text = mLblAppVersion->text();
    if (text == VersionText())
        mLblAppVersion->setText(EasterEggText());
    else if (text == EasterEggText())
        mLblAppVersion->setText(VersionText());
    return false;
}

bool wndInitialSetup::CancelClose()
{
    // A close request made while the question is open is refused, so a second question is never
    // stacked on the first.
    if (wMsg)
        return true;

    // Any visible agreement sheet belonging to this assistant is closed before the assistant
    // itself decides.
    const QList<WindowVLX*> windows = WindowListVLX::Windows();
    for (qsizetype i = windows.size() - 1; i >= 0; --i) {
        auto* sheet = qobject_cast<wndAgreementConfirm*>(windows.at(i));
        if (sheet != nullptr && sheet->wParent == this && sheet->isVisible())
            sheet->close();
    }

    // Returning false lets the close proceed; returning true cancels it.
    if (Finished) {
        CorePreferences::SetPrefsValue(PreferenceKeys::CompletedInitialSetup, true, false);
        return false;
    }
    // Quit stores the setup as not completed and lets the close go through; Resume Setup cancels
    // the close and keeps the current pane.
    if (AskQuitOrResume()) {
        CorePreferences::SetPrefsValue(PreferenceKeys::CompletedInitialSetup, false, false);
        return false;
    }
    return true;
}

bool wndInitialSetup::AskQuitOrResume()
{
    using Role = Question::Button::Role;
    Question question;
    question.icon = Question::Icon::Critical;
    question.text = QStringLiteral("If you cancel setup this software will exit.");
    question.informativeText = QStringLiteral("Setup will resume next time this software is launched.");
    question.buttons = {{Role::Reject, QStringLiteral("Quit")}, {Role::Accept, QStringLiteral("Resume Setup")}};
    // Button 0, Quit, is also the answer when the question is cancelled; button 1, Resume Setup,
    // is the default.
    question.defaultButton = 1;
    question.cancelButton = 0;
    question.modality = Question::Modality::Window;
    question.over = this;
    // wMsg points at this local question only while Ask runs and is cleared before the function
    // returns.
    wMsg = &question;
    const int pressed = Questions::Ask(question);
    wMsg = nullptr;
    return pressed == 0;
}

void wndInitialSetup::Event_Paint(QPainter& g)
{
    const QRect pane = mPanMain->geometry();
    // The whole content is filled grey, then the pane a lighter grey that stops 5 pixels short of
    // the pane's bottom; with the pane at 181, 37, 418 by 336 the light area runs from 181 to 598
    // across and from 37 to 367 down.
    g.fillRect(QRect(0, 0, mContent->width() - 1, mContent->height() - 1), QColor(232, 232, 232));
    g.fillRect(QRect(pane.left(), pane.top(), pane.width(), pane.height() - 5), QColor(245, 245, 245));

    // The application icon is drawn greyed with its left edge at -114, so only 270 of its 384
    // pixels show; for a content height of 418 its top is (418 - 384) / 2 = 17.
    const PictureVLX icon(GlobalImages::MakeDisabledVLX(ProjectImages::picAppIcon_384x384(), true),
        GlobalImages::MakeDisabledVLX(ProjectImages::picAppIcon_384x3842x(), true));
    const int scale = static_cast<int>(UniversalExtension::BackingScaleFactorVLX(this));
    GlobalImages::DrawPictureVLX(g, icon, -114, static_cast<int>((mContent->height() - 384) / 2.0), scale);

    // With the same pane the outline rectangle is 180, 36, 419 by 332, which the pen draws out to
    // 599 and 368, one pixel outside the lighter fill on every side.
    g.setPen(palette().color(QPalette::Dark));
    g.setBrush(Qt::NoBrush);
    // A pen of width 1 draws the outline one pixel right of and below the
    // rectangle's edge, so the width and height are one less.
    g.drawRect(QRect(pane.left() - 1, pane.top() - 1, pane.width() + 2, pane.height() - 3).adjusted(0, 0, -1, -1));
}
