/*
 * A two-page New Game wizard: the first page gathers team names in an editable list, the second
 * lists the trivia sets found in the user's support folder and in the application bundle's. Next
 * turns to the sets page and renames itself Begin; a second press stores any name still being
 * typed and calls CreateGame, while Previous goes back. Every control is given in window
 * coordinates, and OnPage shifts those on the pages into the page panel's own. ReloadTriviaSetList
 * rebuilds the set rows and keeps the selected set by its path. Teams are removed with the minus
 * button or with Backspace or Delete, both going through RemoveSelectedTeams.
 */
#include "game/wndGameSetup.h"

#include "core/PictureVLX.h"
#include "core/Questions.h"
#include "files/FolderItemPaths.h"
#include "platform/ApplicationInfo.h"
#include "sets/TriviaSetFormat.h"
#include "ui/controls/drawn/SidebarListbox.h"
#include "ui/controls/drawn/UtilityButtonBar.h"
#include "ui/images/ProjectImages.h"
#include "ui/windows/ApplicationIconCanvasFactory.h"
#include "ui/windows/PlacedControlsVLX.h"

#include <QtCore/QCollator>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>

#include <algorithm>

namespace {

// The window's fixed size: the constructor sets it with setFixedSize and turns resizing and the
// maximize box off.
constexpr int kWidth = 500;
constexpr int kHeight = 377;
// The page panel's origin; its controls are placed in window coordinates.
const QPoint kPanelOrigin(88, 85);

// The source list of the wizard: it hands the keys it does not use itself
// (Backspace and Delete among them) to the window.
class WizardListbox : public SidebarListbox
{
public:
    using SidebarListbox::SidebarListbox;
    // Returns true when it has used the key; while unset, every key goes back unused.
    std::function<bool(const QString&)> KeyHandler;

protected:
    // Overrides the list's key handling: with no KeyHandler it returns false for every key, so the
    // trivia set list, which gets none, hands all its keys on.
    bool KeyDown(const QString& key) override { return KeyHandler ? KeyHandler(key) : false; }
};

// Turns window coordinates into page coordinates by subtracting the panel's origin: OnPage(96, 93,
// 384, 16) gives a 384 by 16 rectangle at (8, 8) on the page.
QRect OnPage(int left, int top, int width, int height)
{
    return QRect(QPoint(left, top) - kPanelOrigin, QSize(width, height));
}

// Both lists share this setup: one column with no heading, single selection that may be empty,
// 22-pixel rows, type-to-search on column 0, and no horizontal scroll bar.
void ConfigureList(SidebarListbox& list)
{
    list.setFrameShape(QFrame::StyledPanel);
    list.SetColumnCount(1);
    list.SetHasHeading(false);
    list.SetMultipleSelection(false);
    list.RequiresSelection = false;
    list.SetRowHeight(22);
    list.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list.SetHierarchical(false);
    list.SetEnableDrag(false);
    list.SetEnableDragReorder(false);
    list.SetTextFont(QStringLiteral("System"));
    list.setAttribute(Qt::WA_MacShowFocusRect, false);
    list.SearchOnKeydown = true;
    list.DefaultSearchColumn = 0;
    list.SetBackgroundStyle(1);
    list.SetSelectionStyle(0);
    list.HandleMouseDown = false;
    list.HandleUpDownArrows = false;
    list.SetHasRightBorder(false);
    list.CompareRowsCellTag = false;
    list.SkipDefaultIndent = false;
    list.CustomRowPictureColumn = -1;
}

// isButton false makes a plain strip. The borders are chosen so neighbours share lines: the add
// button has both sides, the delete button between it and the strip has neither, and the strip has
// both.
void ConfigureBar(UtilityButtonBar& bar, bool isButton, bool left, bool right)
{
    bar.IsButton = isButton;
    bar.IsResizerHandle = false;
    bar.IsPopupButton = false;
    bar.HasLeftBorder = left;
    bar.HasBottomBorder = true;
    bar.HasRightBorder = right;
    bar.HasTopBorder = false;
    bar.SetBorderColor(QColor(0xB8, 0xB8, 0xB8));
    bar.SetDrawPressed(false);
    bar.setFocusPolicy(Qt::NoFocus);
}

// The entries by name as the desktop's file manager lists them: in the
// collation of the user's locale, numbers by their value ("Set 9" before
// "Set 10"). The C locale has no collation of its own; the default Unicode
// order, which English uses, stands in for it.
void SortByName(QFileInfoList& entries)
{
    QLocale locale;
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::English);
    QCollator collator(locale);
    collator.setNumericMode(true);
    std::stable_sort(entries.begin(), entries.end(), [&collator](const QFileInfo& a, const QFileInfo& b) {
        const int order = collator.compare(a.fileName(), b.fileName());
        // Names the collator ranks equal fall back to plain string order, so the sort stays total
        // and gives the same order on each run.
        return order != 0 ? order < 0 : a.fileName() < b.fileName();
    });
}

} // namespace

// Builds every control at once; the trivia set list stays empty until ConfigureControls fills it.
wndGameSetup::wndGameSetup(QWidget* parent)
    : WindowVLX(parent)
{
    setObjectName(QStringLiteral("wndGameSetup"));
    setWindowTitle(QStringLiteral("New Game"));
    SetFrameType(FrameTypeVLX::Document);
    SetResizeableVLX(false);
    SetHasMaximizeBoxVLX(false);
    setFixedSize(kWidth, kHeight);
    CreateControls();
}

// A small label drops one point only when the font has a point size, since a pixel-sized font
// reports a negative one. A label taller than 20 pixels wraps: the 46-high introduction does,
// while the 16- and 17-high headings stay on one line.
QLabel* wndGameSetup::AddLabel(
    QWidget* parent, const QString& name, const QRect& geometry, const QString& text, bool small, bool bold)
{
    QFont font = parent->font();
    if (small && font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() - 1);
    font.setBold(bold);
    return PlacedLabelVLX(parent, name, text, geometry,
        {.Font = font,
            .Alignment = Qt::AlignLeft | Qt::AlignTop,
            .MultiLine = geometry.height() > 20,
            .TextColor = QColor(Qt::black)});
}

void wndGameSetup::CreateControls()
{
    auto* content = new QWidget(this);
    setCentralWidget(content);

    mAppIcon = CreateApplicationIconCanvasVLX(content);
    mAppIcon->setObjectName(QStringLiteral("cvsAppIcon"));
    mAppIcon->setGeometry(20, 14, 64, 64);
    mBigInfo = AddLabel(content, QStringLiteral("lblBigInfo"), QRect(96, 14, 384, 17),
        QStringLiteral("Welcome to Velmora Software's Cantrelo!"), false, true);
    mSmallInfo[0] = AddLabel(content, QStringLiteral("lblSmallInfo0"), QRect(96, 39, 384, 46),
        QStringLiteral("Cantrelo tests your ultimate knowledge of pop culture. Listen to theme "
                       "songs, and award your team points based on how few hints are needed to "
                       "determine the title of a song!"),
        true, false);

    // Spans (88, 85) to (488, 329), which ends above the row of buttons at y 337.
    mPages = new QStackedWidget(content);
    mPages->setObjectName(QStringLiteral("panGame"));
    mPages->setGeometry(QRect(kPanelOrigin, QSize(400, 244)));
    auto* teamsPage = new QWidget(mPages);
    auto* setsPage = new QWidget(mPages);
    mPages->addWidget(teamsPage);
    mPages->addWidget(setsPage);

    mSmallInfo[1] = AddLabel(
        teamsPage, QStringLiteral("lblSmallInfo1"), OnPage(96, 93, 384, 16), QStringLiteral("Team Names"), true, true);
    // Only the teams list gets a key handler, so Backspace and Delete remove teams there and
    // nowhere else.
    auto* teams = new WizardListbox(mTeamRows, teamsPage);
    teams->KeyHandler = [this](const QString& key) { return lstTeams_KeyDown(key); };
    mTeams = teams;
    mTeams->setObjectName(QStringLiteral("lstTeams"));
    mTeams->setGeometry(OnPage(96, 111, 384, 187));
    ConfigureList(*mTeams);
    mAddTeam = new UtilityButtonBar(teamsPage);
    mAddTeam->setObjectName(QStringLiteral("btnAddTeam"));
    mAddTeam->setGeometry(OnPage(96, 298, 33, 23));
    ConfigureBar(*mAddTeam, true, true, true);
    mAddTeam->SetIcon(std::make_shared<PictureVLX>(ProjectImages::picGlyphAdd(), ProjectImages::picGlyphAdd2x()));
    mDeleteTeam = new UtilityButtonBar(teamsPage);
    mDeleteTeam->setObjectName(QStringLiteral("btnDeleteTeam"));
    mDeleteTeam->setGeometry(OnPage(129, 298, 32, 23));
    ConfigureBar(*mDeleteTeam, true, false, false);
    mDeleteTeam->SetIcon(
        std::make_shared<PictureVLX>(ProjectImages::picGlyphRemove(), ProjectImages::picGlyphRemove2x()));
    mDeleteTeam->setEnabled(false);
    mBarTeam = new UtilityButtonBar(teamsPage);
    mBarTeam->setObjectName(QStringLiteral("barTeam"));
    mBarTeam->setGeometry(OnPage(161, 298, 319, 23));
    ConfigureBar(*mBarTeam, false, true, true);

    mSmallInfo[2] = AddLabel(
        setsPage, QStringLiteral("lblSmallInfo2"), OnPage(96, 93, 384, 16), QStringLiteral("Trivia Set"), true, true);
    mSmallInfo[3] = AddLabel(setsPage, QStringLiteral("lblSmallInfo3"), OnPage(96, 111, 384, 16),
        QStringLiteral("Trivia Sets can be created and edited under the game menu."), true, false);
    mTriviaSets = new WizardListbox(mTriviaSetRows, setsPage);
    mTriviaSets->setObjectName(QStringLiteral("lstTriviaSet"));
    mTriviaSets->setGeometry(OnPage(96, 133, 384, 188));
    ConfigureList(*mTriviaSets);

    mCancel = new QPushButton(QStringLiteral("Cancel"), content);
    mCancel->setObjectName(QStringLiteral("btnCancel"));
    mCancel->setGeometry(96, 337, 80, 20);
    mPrevious = new QPushButton(QStringLiteral("Previous"), content);
    mPrevious->setObjectName(QStringLiteral("btnPrevious"));
    mPrevious->setGeometry(302, 337, 86, 20);
    mPrevious->setEnabled(false);
    mNext = new QPushButton(QStringLiteral("Next"), content);
    mNext->setObjectName(QStringLiteral("btnNext"));
    mNext->setGeometry(400, 337, 80, 20);
    SetDefaultButtonVLX(mNext);
    SetCancelButtonVLX(mCancel);
    mPages->setCurrentIndex(0);

    // The button bars emit Action with two integers that these handlers ignore.
    connect(mNext, &QPushButton::clicked, this, [this] { btnNext_Action(); });
    connect(mCancel, &QPushButton::clicked, this, [this] { btnCancel_Action(); });
    connect(mPrevious, &QPushButton::clicked, this, [this] { btnPrevious_Action(); });
    connect(mAddTeam, &UtilityButtonBar::Action, this, [this](qint32, qint32) { btnAddTeam_Action(); });
    connect(mDeleteTeam, &UtilityButtonBar::Action, this, [this](qint32, qint32) { btnDeleteTeam_Action(); });
    connect(mTeams, &SidebarListbox::Change, this, [this] { lstTeams_Change(); });
    // Centred each time the window opens, not only at construction.
    connect(this, &WindowVLX::Open, this, [this] { SetWindowCenterVLX(); });
}

QLabel* wndGameSetup::lblBigInfo(int index) const
{
    // Only index 0 exists; any other index gives null.
    return index == 0 ? mBigInfo : nullptr;
}

QLabel* wndGameSetup::lblSmallInfo(int index) const
{
    // Four small labels are made, at indexes 0 to 3; any index outside that range gives null.
    return index >= 0 && index < 4 ? mSmallInfo[index] : nullptr;
}

void wndGameSetup::ConfigureControls()
{
    ReloadTriviaSetList();
}

void wndGameSetup::ReloadTriviaSetList()
{
    // The selection is remembered by its row tag, the set's absolute path, because the rows are
    // rebuilt from scratch below.
    const qint32 selected = mTriviaSets->ListIndex();
    const QString remembered = selected >= 0 ? mTriviaSetRows.RowTag(selected).toString() : QString();
    mTriviaSetRows.RemoveAllRows();
    // The user's support folder is created when missing; the bundle's folder is only read.
    ProcessTriviaSetFolder(FolderItemExtension::GetLocalSupportFile(true), true);
    const QString bundle = ApplicationInfo::BundleFolder();
    if (!bundle.isEmpty())
        ProcessTriviaSetFolder(QDir(bundle).filePath(QStringLiteral("Local Support")), false);
    for (qint32 row = 0; row < mTriviaSetRows.RowCount() && !remembered.isEmpty(); ++row) {
        // Compared as files rather than as strings, so two spellings of the same path still match.
        if (FolderItemExtension::IsSameFileVLX(mTriviaSetRows.RowTag(row).toString(), remembered)) {
            mTriviaSets->SetListIndex(row);
            break;
        }
    }
    // When the remembered set is gone, or none was selected, the first row is chosen, so a
    // non-empty list always has a selection.
    if (mTriviaSets->ListIndex() < 0 && mTriviaSetRows.RowCount() > 0)
        mTriviaSets->SetListIndex(0);
}

void wndGameSetup::ProcessTriviaSetFolder(const QString& folder, bool create)
{
    if (folder.isEmpty())
        return;
    // The folder is created only when create is set, and the isDir check below still guards
    // against a path that could not be made or is a file.
    if (create && !QFileInfo::exists(folder))
        QDir().mkpath(folder);
    if (!QFileInfo(folder).isDir())
        return;
    const QString sets = QDir(folder).filePath(QString::fromLatin1(TriviaSetFormat::kSetsFolderName));
    if (create && !QFileInfo::exists(sets))
        QDir().mkdir(sets);
    // "Trivia Sets" may itself be a link to a folder kept elsewhere: it is
    // the user's own choice. The entries inside are taken as they are.
    if (!QFileInfo(sets).isDir())
        return;
    // Hidden and system entries are included, and the listing is left unsorted because SortByName
    // orders it.
    QFileInfoList entries =
        QDir(sets).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    SortByName(entries);
    // One picture is shared by every row this folder adds.
    const auto picture = std::make_shared<PictureVLX>(ProjectImages::picTriviaSet(), ProjectImages::picTriviaSet2x());
    for (const QFileInfo& entry : entries) {
        // A link is taken as itself: it is no folder, so no set.
        if (entry.isSymLink() || !entry.isDir() || !TriviaSetFormat::IsTriviaSet(entry.absoluteFilePath()))
            continue;
        // The row's tag is the set's absolute path, which ReloadTriviaSetList matches against.
        mTriviaSetRows.AddFolderSmartVLX(entry.fileName(), false, entry.absoluteFilePath(), picture, 0);
    }
}

void wndGameSetup::btnAddTeam_Action()
{
    // Adds a blank row, makes its only cell a text field and opens it for typing, so the host
    // names the team at once.
    mTeamRows.AddRowSmartVLX(QString(), false, QVariant(),
        std::make_shared<PictureVLX>(ProjectImages::picTeamIcon(), ProjectImages::picTeamIcon2x()), 0);
    const qint32 row = mTeamRows.LastIndex();
    mTeamRows.ChangeCell(row, 0, [](SidebarListboxCell& cell) { cell.Type = SidebarListboxCellType::TextField; });
    mTeams->EditCell(row, 0);
}

// Afterwards no team is selected, so a second press removes nothing until
// the host picks another team.
void wndGameSetup::RemoveSelectedTeams()
{
    // Walks from the last row up, so removing a row never shifts the rows still to be checked:
    // with rows 1 and 2 selected, 2 goes first and 1 is still row 1.
    for (qint32 row = mTeamRows.RowCount() - 1; row >= 0; --row) {
        if (mTeams->Selected(row))
            mTeamRows.RemoveRow(row);
    }
    mTeams->SetListIndex(-1);
    lstTeams_Change();
}

void wndGameSetup::btnDeleteTeam_Action()
{
    RemoveSelectedTeams();
}

bool wndGameSetup::lstTeams_KeyDown(const QString& key)
{
    if (key.size() != 1)
        return false;
    // Code 8 is Backspace and 127 is Delete; any other single character, and any longer key name,
    // is left to the list.
    const char16_t code = key.at(0).unicode();
    if (code != 8 && code != 127)
        return false;
    RemoveSelectedTeams();
    return true;
}

void wndGameSetup::lstTeams_Change()
{
    // The minus button is live only while at least one team is selected.
    mDeleteTeam->setEnabled(mTeams->SelCount() > 0);
}

void wndGameSetup::btnNext_Action()
{
    // Page 0 moves on to the sets page and turns Next into Begin; only a press on page 1 starts
    // the game.
    if (mPages->currentIndex() == 0) {
        mPrevious->setEnabled(true);
        mNext->setText(QStringLiteral("Begin"));
        mPages->setCurrentIndex(1);
        return;
    }
    // A name still being typed is stored before the teams are read.
    mNext->setFocus();
    CreateGame();
}

void wndGameSetup::btnPrevious_Action()
{
    // Only from the sets page; on the teams page Previous does nothing.
    if (mPages->currentIndex() != 1)
        return;
    mPrevious->setEnabled(false);
    mNext->setText(QStringLiteral("Next"));
    mPages->setCurrentIndex(0);
}

void wndGameSetup::btnCancel_Action()
{
    close();
}

// A question asks Yes or No with a critical icon and returns false only when Questions::Ask
// returns 1; a plain alert shows OK with a warning icon and always returns true.
bool wndGameSetup::Alert(const QString& text, bool question)
{
    using Role = Question::Button::Role;
    Question alert;
    alert.icon = question ? Question::Icon::Critical : Question::Icon::Warning;
    alert.windowTitle = QStringLiteral("Cantrelo");
    alert.text = text;
    if (question)
        alert.buttons = {{Role::Yes, {}}, {Role::No, {}}};
    else
        alert.buttons = {{Role::OK, {}}};
    // Over the window that asks, where the window system keeps it in view.
    alert.over = QApplication::activeWindow();
    const int answer = Questions::Ask(alert);
    return !question || answer != 1;
}
