/*
 * Builds the advanced settings panel: a tab widget whose pages hold check boxes bound to boolean
 * preferences, help labels under them, and the proxy address and port fields. Each box is recorded
 * with its key in mBoxes. A toggle writes the key's value unless assigningValues is set;
 * LoadSettings sets that flag while it fills the controls from CorePreferences. The proxy box also
 * enables or disables the two proxy fields, and text typed into them is written as it changes.
 */
#include "prefs/ccDebugSettings.h"

#include "core/CorePreferences.h"
#include "core/PreferenceKeys.h"
#include "prefs/PreferencesLabels.h"
#include "ui/controls/edit/TextFieldUndo.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QTabWidget>

namespace {

// x positions of boxes and help labels in panel coordinates, before OnPage shifts them.
constexpr int kBoxLeft = 32;
constexpr int kHelpLeft = 52;
// The layout is in the panel's coordinates; a tab page starts inside the tab
// panel's frame, below its tab bar.
constexpr int kPageLeft = 21;
constexpr int kPageTop = 32;

QRect OnPage(int left, int top, int width, int height)
{
    // Example: a box at (32, 47) lands at (11, 15) on its tab page; a help label at (52, 71) lands
    // at (31, 39).
    return QRect(left - kPageLeft, top - kPageTop, width, height);
}

// The order in which LoadSettings reads the boxes.
const QLatin1StringView kLoadOrder[] = {
    PreferenceKeys::EnableLiveSearch,
    PreferenceKeys::ResolveFileLocationsExtensively,
    PreferenceKeys::CompletedInitialSetup,
    PreferenceKeys::WebNoticesCheckEnabled,
    PreferenceKeys::SavePreferencesForAllUsers,
    PreferenceKeys::AppStoreRateDontAskAgain,
    PreferenceKeys::AppStoreRateHasRated,
    PreferenceKeys::WarnLargeXML,
    PreferenceKeys::SkipLargeXML,
    PreferenceKeys::ShowUnsupportedWarning,
    PreferenceKeys::ShowDebugMenu,
    PreferenceKeys::UltraDebugMode,
    PreferenceKeys::ProxyEnabled,
};

} // namespace

ccDebugSettings::ccDebugSettings(QWidget* parent)
    : ContainerVLX(parent)
{
    setObjectName(QStringLiteral("ccDebugSettings"));
    // PanelWidth and PanelHeight come from the class, and Event_Open restores the same height.
    resize(PanelWidth, PanelHeight);

    mTabs = new QTabWidget(this);
    mTabs->setObjectName(QStringLiteral("tabAdvanced"));
    mTabs->setGeometry(20, 6, 441, 415);

    QWidget* general = AddTab(QStringLiteral("General"));
    AddCheckBox(general, PreferenceKeys::EnableLiveSearch, QStringLiteral("Live search"), 47, 417);
    // Help indices are passed explicitly and only set each label's index and object name. The Web
    // tab adds 3 and 14 last, so the order of mSmallInfo is not the order of the indices.
    AddHelp(general, 0,
        QStringLiteral("When searching a list will search live instead of waiting for the enter key to be pressed."),
        kHelpLeft, 71, 397, 28);
    AddCheckBox(general, PreferenceKeys::ResolveFileLocationsExtensively,
        QStringLiteral("Resolve file locations extensively"), 103, 417);
    AddHelp(general, 1,
        QStringLiteral("Will go above and beyond the call of duty when trying to locate files. Will mount disks, "
                       "connect to servers, etc. to try and find them."),
        kHelpLeft, 127, 397, 28);
    AddCheckBox(general, PreferenceKeys::CompletedInitialSetup, QStringLiteral("Initial setup complete"), 159, 417);
    AddHelp(general, 2,
        QStringLiteral("Unchecking this box will prompt the user with the initial setup dialog on the next restart "
                       "(non-App Store copies only)."),
        kHelpLeft, 183, 397, 28);
    AddCheckBox(general, PreferenceKeys::SavePreferencesForAllUsers, QStringLiteral("Save preferences for all users"),
        215, 417);
    AddHelp(general, 4,
        QStringLiteral("If possible, will attempt to read and write preferences in a global location usable to all "
                       "users."),
        kHelpLeft, 239, 397, 28);

    QWidget* appStore = AddTab(QStringLiteral("App Store"));
    AddCheckBox(appStore, PreferenceKeys::AppStoreRateDontAskAgain, QStringLiteral("Do not ask to rate product again"),
        47, 417);
    AddHelp(appStore, 5,
        QStringLiteral("Will no longer ask the user to rate the product on the App Store after a period of time "
                       "passes."),
        kHelpLeft, 71, 397, 28);
    AddCheckBox(appStore, PreferenceKeys::AppStoreRateHasRated,
        QStringLiteral("User has rated this product on App Store"), 103, 417);
    AddHelp(appStore, 6,
        QStringLiteral("If the user has clicked the button to rate this app on the App Store. Enabling this feature "
                       "will prevent the prompt from being shown again."),
        kHelpLeft, 127, 397, 28);

    QWidget* errors = AddTab(QStringLiteral("Errors"));
    AddCheckBox(errors, PreferenceKeys::WarnLargeXML, QStringLiteral("Prompt for large XML Files"), 47, 416);
    AddHelp(errors, 10,
        QStringLiteral("If the program tries to load a very large XML file (which could make the program appear as "
                       "it has stalled), prompt the user for a decision."),
        kHelpLeft, 71, 396, 28);
    AddCheckBox(errors, PreferenceKeys::SkipLargeXML, QStringLiteral("Skip large XML files"), 103, 416);
    AddHelp(errors, 11,
        QStringLiteral("If the prompt has been disabled, this feature determines if the file should be "
                       "automatically read or ignored."),
        kHelpLeft, 127, 396, 28);
    AddCheckBox(errors, PreferenceKeys::ShowUnsupportedWarning,
        QStringLiteral("Alert if being run on an unsupported system"), 159, 416);
    AddHelp(errors, 12,
        QStringLiteral("Will display a warning if the application is being run on an operating system which is not "
                       "offically supported."),
        kHelpLeft, 183, 396, 28);

    QWidget* debugging = AddTab(QStringLiteral("Debugging"));
    AddCheckBox(debugging, PreferenceKeys::ShowDebugMenu, QStringLiteral("Debugging mode"), 47, 417);
    AddHelp(debugging, 13,
        QStringLiteral("May require a restart. Will show more errors and log more detail to the system console and "
                       "show this panel in Preferences. Additionally, a Debug menu might be shown."),
        kHelpLeft, 71, 397, 42);
    AddCheckBox(debugging, PreferenceKeys::UltraDebugMode, QStringLiteral("Ultra debugging mode"), 117, 417);

    BuildWebTab(AddTab(QStringLiteral("Web")));
    // Selects the General page; tabs keep the order they were added in.
    mTabs->setCurrentIndex(0);

    // Event_Open runs on every Open signal, not only the first.
    connect(this, &ContainerVLX::Open, this, &ccDebugSettings::Event_Open);
}

QWidget* ccDebugSettings::AddTab(const QString& title)
{
    // addTab puts the page under the tab widget, which then owns it.
    auto* tab = new QWidget(mTabs);
    mTabs->addTab(tab, title);
    return tab;
}

QCheckBox* ccDebugSettings::AddCheckBox(QWidget* tab, const QString& key, const QString& caption, int top, int width)
{
    auto* box = new QCheckBox(caption, tab);
    // Example: the key ProxyEnabled names its box "chk" followed by that key's text, until
    // BuildWebTab renames the proxy box.
    box->setObjectName(QStringLiteral("chk") + key);
    box->setGeometry(OnPage(kBoxLeft, top, width, 20));
    // The lambda captures a copy of the key and box, so the handler does not depend on where
    // mBoxes keeps its elements after later appends.
    const KeyedBox entry{key, box};
    mBoxes.append(entry);
    connect(box, &QCheckBox::toggled, this, [this, entry] { CheckBoxAction(entry); });
    return box;
}

void ccDebugSettings::AddHelp(QWidget* tab, int index, const QString& text, int left, int top, int width, int height)
{
    // The tab owns the label; mSmallInfo only keeps the pointer.
    auto* label = new lblSmallInfo(index, text, tab);
    label->setGeometry(OnPage(left, top, width, height));
    mSmallInfo.append(label);
}

void ccDebugSettings::BuildWebTab(QWidget* tab)
{
    AddCheckBox(tab, PreferenceKeys::WebNoticesCheckEnabled, QStringLiteral("Allow checking for web notices"), 47, 417);
    // The Web tab's help labels start at x 53 rather than kHelpLeft.
    AddHelp(tab, 3,
        QStringLiteral("Web notices are news items from Velmora Software's web server that are displayed in-program "
                       "as they become available."),
        53, 71, 396, 28);
    // Kept so CheckBoxAction can recognise this box and chkEnableProxy_Action can read its state.
    mEnableProxy = AddCheckBox(
        tab, PreferenceKeys::ProxyEnabled, QStringLiteral("Enable proxy support for HTTP Sockets"), 103, 417);
    mEnableProxy->setObjectName(QStringLiteral("chkEnableProxy"));
    AddHelp(tab, 14,
        QStringLiteral("Used when checking for web notices, software updates, reporting bugs, and virtually any other "
                       "time this product needs to connect to the web."),
        53, 127, 396, 28);

    auto* address = new lblBigInfo(2, QStringLiteral("Address:"), tab);
    address->setGeometry(OnPage(53, 170, 60, 17));
    mBigInfo.append(address);
    mProxyAddress = new TextFieldUndo(tab);
    mProxyAddress->setObjectName(QStringLiteral("txtProxyAddress"));
    mProxyAddress->setGeometry(OnPage(121, 167, 217, 22));
    // Disabled until the proxy box is checked; LoadSettings brings both fields in line with the
    // loaded state.
    mProxyAddress->setEnabled(false);

    auto* port = new lblBigInfo(3, QStringLiteral("Port:"), tab);
    port->setGeometry(OnPage(350, 170, 33, 17));
    mBigInfo.append(port);
    mProxyPort = new TextFieldUndo(tab);
    mProxyPort->setObjectName(QStringLiteral("txtProxyPort"));
    mProxyPort->setGeometry(OnPage(391, 167, 58, 22));
    mProxyPort->setMaxLength(6);
    // Digits only, up to six: "8080" and "" are accepted, "80a" is not. The validator is parented
    // to the field, which deletes it.
    mProxyPort->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), mProxyPort));
    mProxyPort->setEnabled(false);

    // Each change to the address or port text is written through to the preferences unless a load
    // is running.
    connect(mProxyAddress, &TextFieldUndo::TextChange, this, &ccDebugSettings::txtProxyAddress_TextChange);
    connect(mProxyPort, &TextFieldUndo::TextChange, this, &ccDebugSettings::txtProxyPort_TextChange);
}

QCheckBox* ccDebugSettings::CheckBoxForKey(const QString& key) const
{
    // Linear search; with duplicate keys the first box wins, and an unknown key gives nullptr.
    for (const KeyedBox& entry : mBoxes) {
        if (entry.key == key)
            return entry.box;
    }
    return nullptr;
}

void ccDebugSettings::CheckBoxAction(const KeyedBox& entry)
{
    // Runs even during a load, so the proxy fields follow the box whether or not the value is
    // written.
    if (entry.box == mEnableProxy)
        chkEnableProxy_Action();
    if (!assigningValues)
        CorePreferences::SetPrefsValue(entry.key, entry.box->isChecked(), false);
}

void ccDebugSettings::chkEnableProxy_Action()
{
    mProxyAddress->setEnabled(mEnableProxy->isChecked());
    mProxyPort->setEnabled(mEnableProxy->isChecked());
}

void ccDebugSettings::txtProxyAddress_TextChange()
{
    if (!assigningValues)
        CorePreferences::SetPrefsValue(PreferenceKeys::ProxyAddress, mProxyAddress->text());
}

void ccDebugSettings::txtProxyPort_TextChange()
{
    if (!assigningValues)
        CorePreferences::SetPrefsValue(PreferenceKeys::ProxyPort, mProxyPort->text());
}

void ccDebugSettings::LoadSettings()
{
    // The earlier flag is restored at the end rather than cleared, so a load started while the
    // flag is already set leaves it set.
    const bool wasAssigning = assigningValues;
    assigningValues = true;
    // Keys with no box are skipped; each box is set in this order while writes are suppressed.
    for (const QLatin1StringView key : kLoadOrder) {
        if (QCheckBox* box = CheckBoxForKey(key))
            box->setChecked(CorePreferences::GetPrefsBoolValue(key));
    }
    // Setting a box to the value it has raises no toggle.
    chkEnableProxy_Action();
    mProxyAddress->setText(CorePreferences::GetPrefsStrValue(PreferenceKeys::ProxyAddress));
    // The port is read as a number and shown as its decimal text, though typed changes are stored
    // as text.
    mProxyPort->setText(QString::number(CorePreferences::GetPrefsNumberValue(PreferenceKeys::ProxyPort)));
    // Reset after the loaded text is in place, so the load itself is not part of either field's
    // history.
    mProxyAddress->ResetHistory();
    mProxyPort->ResetHistory();
    assigningValues = wasAssigning;
}

void ccDebugSettings::Event_Open()
{
    // Only the height is reset; the current width is kept.
    resize(width(), PanelHeight);
}
