/*
 * Builds and drives the Software Update pane. The constructor lays out fixed design coordinates
 * for a 481 by 215 panel. The checkers call ShowChecking, then ShowProgress, then ShowCheckEnded
 * or ShowOutcome. PlaceOutcome fits an optional multi-line reason under the outcome, moves the
 * date or progress bar beneath it, and resizes the panel to match. Check Now does not run a check
 * itself; it calls a process-wide hook that every pane shares.
 */
#include "online/ccSoftwareUpdate.h"

#include "core/CorePreferences.h"
#include "core/GlobalMethods.h"
#include "core/PreferenceKeys.h"
#include "files/XMLExtension.h"
#include "ui/windows/PlacedControlsVLX.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>

#include <algorithm>

namespace {

// The reason's line under the outcome, and the top of what lies beneath it.
constexpr int kReasonTop = 172;
// The date and the progress bar share this top when there is no reason, so only one of them is
// shown at a time.
constexpr int kBelowOutcomeTop = 176;

// A function-local static, so every pane calls the same hook; Check Now does nothing until
// SetCheckNowHook has run.
std::function<void(bool)>& CheckNowHook()
{
    static std::function<void(bool)> hook;
    return hook;
}

} // namespace

ccSoftwareUpdate::ccSoftwareUpdate(QWidget* parent)
    : ContainerVLX(parent)
{
    setObjectName(QStringLiteral("ccSoftwareUpdate"));
    resize(PanelWidth, PanelHeight);

    // Wrapping lets the label report a height for its width, which the reason label depends on.
    const LabelStyleVLX wrapped{.Alignment = Qt::AlignLeft | Qt::AlignTop, .MultiLine = true};
    mDescription = PlacedLabelVLX(this, QStringLiteral("lblDescription"),
        QStringLiteral("Software Update checks for new and updated versions of [PRODUCT_NAME] by requesting "
                       "information from our website."),
        QRect(20, 14, 441, 34), wrapped);

    mCheckAtStartup = PlacedCheckBoxVLX(this, QStringLiteral("chkSUCheckAtStartup"),
        QStringLiteral("Check for updates on launch"), QRect(20, 68, 441, 20));

    mUpdateCheck = new QPushButton(QStringLiteral("Check Now"), this);
    mUpdateCheck->setObjectName(QStringLiteral("btnUpdateCheck"));
    mUpdateCheck->setGeometry(185, 104, 110, 20);

    mSeparator = new QFrame(this);
    mSeparator->setObjectName(QStringLiteral("Separator1"));
    mSeparator->setFrameShape(QFrame::HLine);
    mSeparator->setFrameShadow(QFrame::Sunken);
    mSeparator->setGeometry(20, 140, 441, 2);

    mLastCheckCaption = PlacedLabelVLX(this, QStringLiteral("lblBigInfo"), QStringLiteral("Last check:"),
        QRect(20, 154, 74, 17), {.Alignment = Qt::AlignRight | Qt::AlignVCenter});
    // The index property matches the only index that lblBigInfo returns a label for.
    mLastCheckCaption->setProperty("index", 1);

    mLastThisCheck = PlacedLabelVLX(
        this, QStringLiteral("lblLastThisCheck"), QStringLiteral("Not checked."), QRect(102, 154, 359, 17), {});

    mProgress = new QProgressBar(this);
    mProgress->setObjectName(QStringLiteral("progUpdates"));
    mProgress->setGeometry(103, 176, 358, 20);
    mProgress->setRange(0, 100);
    mProgress->setValue(0);
    mProgress->setTextVisible(false);
    mProgress->hide();

    QFont small = font();
    // Scales the font by 11/13; for example, 13 points becomes 11.
    small.setPointSizeF(small.pointSizeF() * 11.0 / 13.0);
    mLastChecked = PlacedLabelVLX(this, QStringLiteral("lblLastChecked"), QStringLiteral("Last Checked: Never"),
        QRect(102, 176, 359, 14), {.Font = small});

    LabelStyleVLX reason = wrapped;
    reason.Font = small;
    // The reason label starts zero pixels tall and hidden; PlaceOutcome gives it height only when
    // it has text.
    mLastReason =
        PlacedLabelVLX(this, QStringLiteral("lblLastReason"), QString(), QRect(102, kReasonTop, 359, 0), reason);
    mLastReason->hide();

    connect(mCheckAtStartup, &QCheckBox::toggled, this, &ccSoftwareUpdate::chkSUCheckAtStartup_Action);
    connect(mUpdateCheck, &QPushButton::clicked, this, &ccSoftwareUpdate::btnUpdateCheck_Action);
    connect(this, &ContainerVLX::Open, this, &ccSoftwareUpdate::Event_Open);
    // Both the live resize and the final resize re-anchor the controls.
    connect(this, &ContainerVLX::Resizing, this, &ccSoftwareUpdate::Event_Resized);
    connect(this, &ContainerVLX::Resized, this, &ccSoftwareUpdate::Event_Resized);
}

void ccSoftwareUpdate::SetCheckNowHook(std::function<void(bool)> check)
{
    CheckNowHook() = std::move(check);
}

void ccSoftwareUpdate::LoadSettings()
{
    // The previous flag value is saved and restored, so nested calls keep the outer guard, and
    // setting the check box does not write the preference.
    const bool saved = assigningValues;
    assigningValues = true;
    // Replaces the placeholder token with a fixed name; on later calls the token is gone and the
    // text stays the same.
    mDescription->setText(mDescription->text().replace(QLatin1String("[PRODUCT_NAME]"), QLatin1String("Cantrelo")));
    mLastThisCheck->setText(CorePreferences::GetPrefsStrValue(PreferenceKeys::SoftwareUpdateLastMsg));
    const double seconds = CorePreferences::GetPrefsNumberValue(PreferenceKeys::SoftwareUpdateLastCheck);
    // A stored 0 means no check has ever been made; it and any invalid date show "Never".
    const QDateTime checked = seconds != 0 ? CorePreferences::DateFromTotalSeconds(seconds) : QDateTime();
    mLastChecked->setText(checked.isValid() ? XMLExtension::NiceDateVLX(checked, true) : QStringLiteral("Never"));
    mCheckAtStartup->setChecked(CorePreferences::GetPrefsBoolValue(PreferenceKeys::CheckUpdatesAtStartup));
    assigningValues = saved;
}

void ccSoftwareUpdate::ShowChecking()
{
    mLastChecked->hide();
    // The range is reset because ShowProgress may have left a different maximum from the last
    // check.
    mProgress->setRange(0, 100);
    mProgress->setValue(0);
    mProgress->show();
    mUpdateCheck->setEnabled(false);
    mLastThisCheck->setText(QStringLiteral("Checking..."));
    mLastReason->clear();
    PlaceOutcome();
}

void ccSoftwareUpdate::ShowProgress(int value, int maximum)
{
    mProgress->setRange(0, maximum);
    // A maximum of 0 gives a 0 to 0 range, which a QProgressBar shows as a busy indicator.
    // Otherwise the value is clamped: 150 of 100 shows 100, and -5 shows 0.
    mProgress->setValue(maximum == 0 ? 0 : std::clamp(value, 0, maximum));
}

void ccSoftwareUpdate::ShowCheckEnded(const QString& outcome, const QString& lastChecked)
{
    mProgress->hide();
    mUpdateCheck->setEnabled(true);
    ShowOutcome(outcome, lastChecked);
    mLastChecked->show();
}

// The first line is the outcome; lines after it give the reason.
void ccSoftwareUpdate::ShowOutcome(const QString& outcome, const QString& lastChecked)
{
    // For example, "Failed<eol>Timed out" shows "Failed" as the outcome and "Timed out" as the
    // reason. Text with no line end leaves the reason empty and hidden.
    const QString eol = GlobalMethods::EndOfLine();
    mLastThisCheck->setText(outcome.section(eol, 0, 0));
    mLastReason->setText(outcome.section(eol, 1));
    PlaceOutcome();
    // An empty date leaves the date label's current text as it is.
    if (!lastChecked.isEmpty())
        mLastChecked->setText(lastChecked);
}

int ccSoftwareUpdate::ReasonHeight() const
{
    // Uses the label's current width, so the height has to be measured again whenever that width
    // changes.
    return mLastReason->text().isEmpty() ? 0 : mLastReason->heightForWidth(mLastReason->width());
}

void ccSoftwareUpdate::PlaceOutcome()
{
    const int reason = ReasonHeight();
    mLastReason->resize(mLastReason->width(), reason);
    mLastReason->setVisible(reason > 0);
    // For example, a reason 28 pixels tall gives 172 + 28 + 4 = 204; with no reason it is 176.
    const int below = reason > 0 ? kReasonTop + reason + 4 : kBelowOutcomeTop;
    mProgress->move(mProgress->x(), below);
    mLastChecked->move(mLastChecked->x(), below);
    // The panel grows by as much as the controls moved down: 215 + (204 - 176) = 243 in that
    // example, or 215 with no reason.
    const int wanted = PanelHeight + (below - kBelowOutcomeTop);
    // HeightChanged is only emitted when the height really changes, so repeated calls do not
    // trigger needless relayouts of the container.
    if (height() == wanted)
        return;
    resize(width(), wanted);
    Q_EMIT HeightChanged();
}

void ccSoftwareUpdate::SetCheckAtStartup(bool value)
{
    mCheckAtStartup->setChecked(value);
}

void ccSoftwareUpdate::chkSUCheckAtStartup_Action()
{
    if (assigningValues)
        return;
    CorePreferences::SetPrefsValue(PreferenceKeys::CheckUpdatesAtStartup, mCheckAtStartup->isChecked(), false);
}

void ccSoftwareUpdate::btnUpdateCheck_Action()
{
    if (CheckNowHook())
        CheckNowHook()(true);
}

void ccSoftwareUpdate::Event_Open()
{
    // Opening starts from the design height, and PlaceOutcome then grows the panel again if a
    // reason is showing.
    resize(width(), PanelHeight);
    PlaceOutcome();
}

// Check Now stays centred; the anchored controls keep their right margin.
void ccSoftwareUpdate::Event_Resized()
{
    // For example, at width 581 the growth is 100: Check Now moves to x = (581 - 110) / 2 = 235,
    // and the description becomes 541 wide. A negative growth shrinks widths, but never below 0.
    const int grow = width() - PanelWidth;
    auto widen = [grow](QWidget* control, int designWidth) {
        control->resize(std::max(0, designWidth + grow), control->height());
    };
    mUpdateCheck->move((width() - mUpdateCheck->width()) / 2, mUpdateCheck->y());
    widen(mDescription, 441);
    widen(mSeparator, 441);
    widen(mLastThisCheck, 359);
    widen(mProgress, 358);
    widen(mLastChecked, 359);
    // The reason's wrapped height depends on its width, so a width change re-measures it and moves
    // the controls below.
    if (mLastReason->width() != mLastChecked->width()) {
        widen(mLastReason, 359);
        PlaceOutcome();
    }
}
