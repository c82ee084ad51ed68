#pragma once

#include "ui/windows/WindowVLX.h"

#include <QtCore/QList>

class CrossToolbarVLX;
class KelToolbarVLX;
class PopupMenuVLX;
class QCheckBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class ccDebugSettings;
class ccSoftwareUpdate;
struct CrossToolbarItemVLX;

// The Preferences window: the General pane of game options and screens, the
// Software Update pane and the Debug pane of advanced settings, one at a time
// on a page panel, chosen with a toolbar. The window fits its height to the
// pane, animated when the user picks one, and remembers the pane under
// "WindowPreferences". Every setting is stored as soon as it changes.
class wndPreferences : public WindowVLX
{
    Q_OBJECT

public:
    enum Pane { General = 0, SoftwareUpdate = 1, Debug = 2 };

    explicit wndPreferences(QWidget* parent = nullptr);

    static constexpr int ContentWidth = 481;
    static constexpr int ContentHeight = 431;

    // Builds the toolbar from the stored placement: General and Software
    // Update, and Debug while debugging mode is on.
    void ToolbarInitialize();
    // Fills the General pane from the store; writes nothing.
    void ConfigureControls();
    // Shows a pane: title, toolbar selection, the window's height (animated
    // when asked) and then the pane's page.
    void ChangeTitle(int pane, bool animate);
    // The panes that have a toolbar item, in order.
    QList<int> ShownPanes() const;
    // The height of the pane's content.
    int PaneHeight(int pane) const;

    QStackedWidget* panMain() const { return mPages; }
    ccDebugSettings* ccDebugSettings1() const { return mDebugSettings; }
    ccSoftwareUpdate* ccSoftwareUpdate1() const { return mSoftwareUpdate; }
    CrossToolbarVLX* xToolbar() const { return mToolbar; }

    QCheckBox* chkFullScreen() const { return mFullScreen; }
    PopupMenuVLX* popGameScreen() const { return mGameScreen; }
    QCheckBox* chkHostPanelEnabled() const { return mHostPanelEnabled; }
    PopupMenuVLX* popHostPanelScreen() const { return mHostPanelScreen; }
    QCheckBox* chkPickSongsAtRandom() const { return mPickSongsAtRandom; }
    QCheckBox* chkShowAnswerIfCorrect() const { return mShowAnswerIfCorrect; }
    QCheckBox* chkPauseThemeWhenPausingTimer() const { return mPauseTheme; }
    QCheckBox* chkMustTypeSongNameToAward() const { return mMustTypeSongName; }
    QPushButton* btnRescanDisplays() const { return mRescanDisplays; }

    bool assigningValues = false;

    // The page shown while the window's frame is animated.
    static constexpr int BlankPage = 3;

protected:
    void AddMenuHandlers() override;

private:
    void BuildGeneralPane(QWidget* page);
    QLabel* AddCaption(QWidget* page, const QString& name, const QString& text, int top);
    QCheckBox* AddCheckBox(QWidget* page, const QString& name, const QString& caption, int top, int width);
    void ConnectGeneralPane();
    void RefreshScreensLists();
    void StoreCheckBox(QCheckBox* box, const QString& key);
    void StoreScreen(PopupMenuVLX* popup, const QString& key);
    void btnRescanDisplays_Action();

    void xToolbar_Action(const CrossToolbarItemVLX& item);
    bool ViewHideShowToolbar_Action();
    void OnEnableMenuItems();
    // Sets the window's size so that its content is width by height.
    void SetContentSize(int width, int height);
    void SavePlacement();

    QStackedWidget* mPages = nullptr;
    ccSoftwareUpdate* mSoftwareUpdate = nullptr;
    ccDebugSettings* mDebugSettings = nullptr;
    CrossToolbarVLX* mToolbar = nullptr;
    KelToolbarVLX* mKelToolbar = nullptr;
    int mContentHeight = ContentHeight;
    int mPane = General;

    QCheckBox* mFullScreen = nullptr;
    PopupMenuVLX* mGameScreen = nullptr;
    QCheckBox* mHostPanelEnabled = nullptr;
    PopupMenuVLX* mHostPanelScreen = nullptr;
    QCheckBox* mPickSongsAtRandom = nullptr;
    QCheckBox* mShowAnswerIfCorrect = nullptr;
    QCheckBox* mPauseTheme = nullptr;
    QCheckBox* mMustTypeSongName = nullptr;
    QPushButton* mRescanDisplays = nullptr;
};
