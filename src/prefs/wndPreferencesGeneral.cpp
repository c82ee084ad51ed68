// The General pane of the Preferences window: game options and screens.

#include "prefs/wndPreferences.h"

#include "core/CorePreferences.h"
#include "core/PreferenceKeys.h"
#include "ui/controls/edit/PopupMenuVLX.h"
#include "ui/windows/PlacedControlsVLX.h"
#include "ui/windows/WindowMetricsVLX.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace {

// Captions are right-aligned in a column from x 20 to 144 (20 + 124), and controls start at 156,
// leaving a 12-pixel gap.
constexpr int kCaptionLeft = 20;
constexpr int kCaptionWidth = 124;
constexpr int kControlLeft = 156;

} // namespace

// Captions are 17 high and placed one pixel below their control's top, for example caption 13
// beside check box 12, so that they sit roughly centred against the 20-high controls.
QLabel* wndPreferences::AddCaption(QWidget* page, const QString& name, const QString& text, int top)
{
    return PlacedLabelVLX(page, name, text, QRect(kCaptionLeft, top, kCaptionWidth, 17),
        {.Alignment = Qt::AlignRight | Qt::AlignVCenter});
}

QCheckBox* wndPreferences::AddCheckBox(QWidget* page, const QString& name, const QString& caption, int top, int width)
{
    return PlacedCheckBoxVLX(page, name, caption, QRect(kControlLeft, top, width, 20));
}

void wndPreferences::BuildGeneralPane(QWidget* page)
{
    // Popups start 54 wide and grow to fit their items once RefreshScreensLists fills them.
    auto addPopup = [page](const QString& name, int top) {
        auto* popup = new PopupMenuVLX(page);
        popup->setObjectName(name);
        popup->setGeometry(kControlLeft, top, 54, 20);
        popup->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        return popup;
    };
    AddCaption(page, QStringLiteral("Label3"), QStringLiteral("Game Window:"), 13);
    mFullScreen = AddCheckBox(page, QStringLiteral("chkFullScreen"), QStringLiteral("Fullscreen"), 12, 310);
    AddCaption(page, QStringLiteral("Label1"), QStringLiteral("Game Screen:"), 45);
    mGameScreen = addPopup(QStringLiteral("popGameScreen"), 44);
    AddCaption(page, QStringLiteral("Label4"), QStringLiteral("Host Panel:"), 77);
    mHostPanelEnabled = AddCheckBox(page, QStringLiteral("chkHostPanelEnabled"), QStringLiteral("Enabled"), 76, 233);
    AddCaption(page, QStringLiteral("Label5"), QStringLiteral("Host Panel Screen:"), 107);
    mHostPanelScreen = addPopup(QStringLiteral("popHostPanelScreen"), 106);
    AddCaption(page, QStringLiteral("Label6"), QStringLiteral("Game Setup:"), 139);
    mPickSongsAtRandom =
        AddCheckBox(page, QStringLiteral("chkPickSongsAtRandom"), QStringLiteral("Pick songs at random"), 138, 310);
    mShowAnswerIfCorrect =
        AddCheckBox(page, QStringLiteral("chkShowAnswerIfCorrect"), QStringLiteral("Show answer if correct"), 162, 310);
    mPauseTheme = AddCheckBox(page, QStringLiteral("chkPauseThemeWhenPausingTimer"),
        QStringLiteral("Pause song when pausing game"), 186, 310);
    mMustTypeSongName = AddCheckBox(page, QStringLiteral("chkMustTypeSongNameToAward"),
        QStringLiteral("Must type in song name to award points"), 210, 310);
    // Neither default nor auto-default, so pressing Return in the window does not start a rescan.
    mRescanDisplays = new QPushButton(QStringLiteral("Rescan Displays"), page);
    mRescanDisplays->setObjectName(QStringLiteral("btnRescanDisplays"));
    mRescanDisplays->setGeometry(328, 250, 138, 20);
    mRescanDisplays->setAutoDefault(false);
    mRescanDisplays->setDefault(false);
}

void wndPreferences::ConnectGeneralPane()
{
    // Each box stores its value under its key on every toggle, including toggles made by code;
    // StoreCheckBox drops those made while assigningValues is set.
    const auto store = [this](QCheckBox* box, QLatin1StringView key) {
        connect(box, &QCheckBox::toggled, this, [this, box, key] { StoreCheckBox(box, key); });
    };
    store(mHostPanelEnabled, PreferenceKeys::HostPanelEnabled);
    store(mFullScreen, PreferenceKeys::FullScreen);
    store(mPauseTheme, PreferenceKeys::PauseThemeWhenPausingTimer);
    store(mPickSongsAtRandom, PreferenceKeys::PickSongsAtRandom);
    store(mShowAnswerIfCorrect, PreferenceKeys::ShowAnswerIfCorrect);
    store(mMustTypeSongName, PreferenceKeys::MustTypeSongNameToAward);
    // currentIndexChanged also fires when RefreshScreensLists clears and refills the lists;
    // assigningValues keeps those changes from being stored.
    connect(mGameScreen, &QComboBox::currentIndexChanged, this,
        [this] { StoreScreen(mGameScreen, PreferenceKeys::GameScreen); });
    connect(mHostPanelScreen, &QComboBox::currentIndexChanged, this,
        [this] { StoreScreen(mHostPanelScreen, PreferenceKeys::HostPanelScreen); });
    connect(mRescanDisplays, &QPushButton::clicked, this, &wndPreferences::btnRescanDisplays_Action);
}

void wndPreferences::StoreCheckBox(QCheckBox* box, const QString& key)
{
    if (!assigningValues)
        CorePreferences::SetPrefsValue(key, box->isChecked(), false);
}

void wndPreferences::StoreScreen(PopupMenuVLX* popup, const QString& key)
{
    // With nothing selected (index -1, for example when no screen is listed), nothing is stored.
    if (assigningValues || popup->currentIndex() < 0)
        return;
    // The row's tag is the screen index, stored as a number, so choosing row "1" stores 1.0.
    const qint32 screen = popup->itemData(popup->currentIndex()).toInt();
    CorePreferences::SetPrefsValue(key, double(screen), false);
}

void wndPreferences::ConfigureControls()
{
    // The flag is saved and restored rather than cleared, so a caller that is already assigning
    // values is still assigning when this returns.
    const bool wasAssigning = assigningValues;
    assigningValues = true;
    // Screens come first; RefreshScreensLists reads their selection from the store itself.
    RefreshScreensLists();
    mMustTypeSongName->setChecked(CorePreferences::GetPrefsBoolValue(PreferenceKeys::MustTypeSongNameToAward));
    mFullScreen->setChecked(CorePreferences::GetPrefsBoolValue(PreferenceKeys::FullScreen));
    mHostPanelEnabled->setChecked(CorePreferences::GetPrefsBoolValue(PreferenceKeys::HostPanelEnabled));
    mPickSongsAtRandom->setChecked(CorePreferences::GetPrefsBoolValue(PreferenceKeys::PickSongsAtRandom));
    mShowAnswerIfCorrect->setChecked(CorePreferences::GetPrefsBoolValue(PreferenceKeys::ShowAnswerIfCorrect));
    mPauseTheme->setChecked(CorePreferences::GetPrefsBoolValue(PreferenceKeys::PauseThemeWhenPausingTimer));
    assigningValues = wasAssigning;
}

void wndPreferences::RefreshScreensLists()
{
    // Saved and restored for the same reason as in ConfigureControls; this function is also called
    // on its own from the rescan button.
    const bool wasAssigning = assigningValues;
    assigningValues = true;
    // Clearing fires index changes, and the flag set above keeps them from overwriting the stored
    // screens.
    mGameScreen->clear();
    mHostPanelScreen->clear();
    // The list the game creation places its windows by, so the indices agree.
    const qsizetype screens = WindowMetricsVLX::Screens().size();
    // There is one row per screen, captioned and tagged with its index, so two screens give rows
    // "0" and "1" in both lists.
    for (qint32 i = 0; i < screens; ++i) {
        mGameScreen->AddRowWithTagVLX(QString::number(i), i);
        mHostPanelScreen->AddRowWithTagVLX(QString::number(i), i);
    }
    // Selects the row whose tag matches the stored screen number.
    mGameScreen->SetPopupSelectionVLX(
        CorePreferences::GetPrefsNumberValue(PreferenceKeys::GameScreen), true, qint32(0), true);
    mHostPanelScreen->SetPopupSelectionVLX(
        CorePreferences::GetPrefsNumberValue(PreferenceKeys::HostPanelScreen), true, qint32(0), true);
    assigningValues = wasAssigning;
}

void wndPreferences::btnRescanDisplays_Action()
{
    // Rebuilds both lists from the current screens and selects the stored screens again; each
    // choice is stored as soon as it is made, so the user's choice is what gets selected.
    RefreshScreensLists();
}
