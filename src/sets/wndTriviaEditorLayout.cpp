// The trivia-set editor's window and controls.
#include "sets/wndTriviaEditor.h"

#include "core/PictureVLX.h"
#include "sets/TriviaSongListbox.h"
#include "ui/controls/drawn/CanvasVLX.h"
#include "ui/controls/drawn/UtilityButtonBar.h"
#include "ui/controls/edit/TextAreaUndo.h"
#include "ui/controls/edit/TextFieldUndo.h"
#include "ui/images/ProjectImages.h"
#include "ui/toolbar/CrossToolbarVLX.h"
#include "ui/toolbar/KelToolbarVLX.h"
#include "ui/windows/PlacedControlsVLX.h"
#include "ui/windows/UniversalWidgetExtension.h"

#include <QtGui/QTextCursor>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>

namespace {

// This is the starting size and also panMain's minimum, so the window never gets smaller than 600
// by 445.
constexpr int kWidth = 600;
constexpr int kHeight = 445;
// The song list keeps this width however wide the window grows. The detail stack takes the rest.
constexpr int kListWidth = 236;
// This is the height of each segment in the strip under the list: add, delete and the filler bar.
constexpr int kStripHeight = 23;
// The limit applies to the song name and the three hints. The notes have their own limit, which
// the notes' change handler enforces by hand.
constexpr int kFieldMaxLength = 255;
constexpr int kNotesMaxLength = 1024;
// This grey draws the strip segments' borders and the separator between the columns.
const QColor kBorderColor(184, 184, 184);
// This is the line colour of the notes' plain frame.
const QColor kFieldBorderColor(0xAB, 0xAB, 0xAB);

// The object name carries the index, for example "lblSmallInfo2". The same index is the caption's
// slot in mSmallInfo and what lblSmallInfo(index) returns.
QLabel* MakeCaption(QWidget* parent, int index, const QString& text)
{
    QLabel* caption = NamedLabelVLX(parent, QStringLiteral("lblSmallInfo%1").arg(index), text,
        {.Font = UniversalExtension::SmallSystemFontVLX(), .TextColor = QColor(Qt::black)});
    caption->setFixedHeight(14);
    return caption;
}

// Each name and hint field is one line, 22 pixels high, and holds at most kFieldMaxLength
// characters.
TextFieldUndo* MakeField(QWidget* parent, const QString& name)
{
    auto* field = new TextFieldUndo(parent);
    field->setObjectName(name);
    field->setMaxLength(kFieldMaxLength);
    field->setFixedHeight(22);
    field->setFont(UniversalExtension::SystemFontVLX());
    return field;
}

// This builds the large, grey, centred text for the two detail pages that show no song.
QLabel* MakeEmptyPageLabel(QWidget* parent, const QString& name, const QString& text)
{
    QFont font = UniversalExtension::SystemFontVLX();
    font.setPointSizeF(18);
    return NamedLabelVLX(
        parent, name, text, {.Font = font, .Alignment = Qt::AlignCenter, .TextColor = QColor(128, 128, 128)});
}

// isButton is true for the add and delete segments and false for the filler bar. Every segment has
// a top border and the strip's height.
UtilityButtonBar* MakeSegment(QWidget* parent, const QString& name, bool isButton)
{
    auto* segment = new UtilityButtonBar(parent);
    segment->setObjectName(name);
    segment->IsButton = isButton;
    segment->HasTopBorder = true;
    segment->SetBorderColor(kBorderColor);
    segment->TextFont = QStringLiteral("SmallSystem");
    segment->setFixedHeight(kStripHeight);
    return segment;
}

} // namespace

wndTriviaEditor::wndTriviaEditor(QWidget* parent)
    : WindowVLX(parent)
{
    // The title is set before any file, so the window has a title from the start.
    setObjectName(QStringLiteral("wndTriviaEditor"));
    UpdateTitle();
    SetHasMaximizeBoxVLX(false);
    CreateControls();
    // Connecting needs the widgets, so it must come after CreateControls; otherwise the
    // connections would point at null controls.
    ConnectControls();
    AddMenuHandlers();
    resize(kWidth, kHeight);
}

wndTriviaEditor::~wndTriviaEditor()
{
    // Before the songs go: a copy that ends now must find no songs to change,
    // and the list, going after them, tells the window nothing.
    StopMediaImport();
    // This cuts every signal from the list to the window, so nothing the list sends while it is
    // being destroyed reaches the half-destroyed editor.
    disconnect(mSongs, nullptr, this, nullptr);
}

void wndTriviaEditor::CreateControls()
{
    mMain = new CanvasVLX(this);
    mMain->setObjectName(QStringLiteral("panMain"));
    mMain->setFocusPolicy(Qt::NoFocus);
    mMain->setMinimumSize(kWidth, kHeight);
    // The minimum comes from the window's starting size, and this large maximum lets it grow.
    mMain->setMaximumSize(32000, 32000);
    setCentralWidget(mMain);

    auto* columns = new QHBoxLayout(mMain);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(0);

    // The song list with its button strip below.
    auto* left = new QVBoxLayout();
    left->setSpacing(0);
    // The list shows mSongRows, and row n of the list is row n of the song model.
    mSongs = new TriviaSongListbox(mSongRows, mMain);
    mSongs->setObjectName(QStringLiteral("lstSongs"));
    mSongs->setFixedWidth(kListWidth);
    mSongs->setFrameShape(QFrame::NoFrame);
    mSongs->setAttribute(Qt::WA_MacShowFocusRect, false);
    mSongs->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mSongs->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mSongs->SetTextFont(QStringLiteral("SmallSystem"));
    mSongs->SetRowHeight(20);
    mSongs->SetMultipleSelection(true);
    mSongs->SetEnableDragReorder(true);
    mSongs->SetBackgroundStyle(1);
    mSongs->SetSelectionStyle(0);
    mSongs->SearchOnKeydown = true;
    mSongs->DefaultSearchColumn = 0;
    mSongs->CustomRowPictureColumn = -1;
    mSongs->SkipDefaultIndent = false;
    mSongs->HandleUpDownArrows = false;
    mSongs->HandleMouseDown = false;
    mSongs->CompareRowsCellTag = false;
    mSongs->SetHasRightBorder(false);
    left->addWidget(mSongs, 1);

    auto* strip = new QHBoxLayout();
    strip->setSpacing(0);
    mAddSong = MakeSegment(mMain, QStringLiteral("btnAddSong"), true);
    mAddSong->HasRightBorder = true;
    mAddSong->setFixedWidth(32);
    mAddSong->SetIcon(std::make_shared<PictureVLX>(ProjectImages::picGlyphAdd(), ProjectImages::picGlyphAdd2x()));
    mDeleteSong = MakeSegment(mMain, QStringLiteral("btnDeleteSong"), true);
    mDeleteSong->setFixedWidth(32);
    mDeleteSong->SetIcon(
        std::make_shared<PictureVLX>(ProjectImages::picGlyphRemove(), ProjectImages::picGlyphRemove2x()));
    // Delete starts disabled, since nothing is selected when the window opens.
    mDeleteSong->setEnabled(false);
    // The filler bar has stretch 1, so it takes all of the strip's width beyond the two 32-pixel
    // buttons.
    mBarNone = MakeSegment(mMain, QStringLiteral("barNone"), false);
    mBarNone->HasLeftBorder = true;
    mBarNone->TextFont = QStringLiteral("System");
    strip->addWidget(mAddSong);
    strip->addWidget(mDeleteSong);
    strip->addWidget(mBarNone, 1);
    left->addLayout(strip);
    columns->addLayout(left);

    mSeparator = new QFrame(mMain);
    mSeparator->setObjectName(QStringLiteral("Separator1"));
    mSeparator->setFixedWidth(1);
    mSeparator->setAutoFillBackground(true);
    QPalette line = mSeparator->palette();
    line.setColor(QPalette::Window, kBorderColor);
    mSeparator->setPalette(line);
    columns->addWidget(mSeparator);

    // The pages are added in order: index 0 for no selection, 1 for several songs, and 2 for the
    // song page. Index 0 shows at the start.
    mDetails = new QStackedWidget(mMain);
    mDetails->setObjectName(QStringLiteral("panSongDetails"));
    mNoSelection = MakeEmptyPageLabel(mDetails, QStringLiteral("lblNoSelection"), QStringLiteral("No song selected"));
    mMultiSelected =
        MakeEmptyPageLabel(mDetails, QStringLiteral("lblMultiSelected"), QStringLiteral("Multiple songs selected"));
    mDetails->addWidget(mNoSelection);
    mDetails->addWidget(mMultiSelected);
    mDetails->addWidget(CreateSongPage());
    mDetails->setCurrentIndex(0);
    columns->addWidget(mDetails, 1);

    // Tab moves from the list into the song name. The rest of the chain is set in CreateSongPage.
    setTabOrder(mSongs, mSongName);

    mToolbar = new CrossToolbarVLX(this);
    mToolbar->setObjectName(QStringLiteral("xToolbar"));
    mKelToolbar = new KelToolbarVLX(this);
    mKelToolbar->setObjectName(QStringLiteral("xKelToolbar"));
    // The second toolbar is placed outside the window and hidden.
    mKelToolbar->setGeometry(-44, -56, 32, 32);
    mKelToolbar->hide();
}

// The six captions fill mSmallInfo in order: Song Name, File, First Hint, Second Hint, Third Hint
// and Notes. Each is followed by its control.
QWidget* wndTriviaEditor::CreateSongPage()
{
    auto* page = new QWidget(mDetails);
    page->setObjectName(QStringLiteral("pageSong"));
    auto* rows = new QVBoxLayout(page);
    rows->setContentsMargins(18, 14, 18, 13);
    rows->setSpacing(0);

    // Each caption is stored in its slot and followed by a 4-pixel gap.
    auto addCaption = [&](int index, const QString& text) {
        mSmallInfo[index] = MakeCaption(page, index, text);
        rows->addWidget(mSmallInfo[index]);
        rows->addSpacing(4);
    };

    addCaption(0, QStringLiteral("Song Name"));
    mSongName = MakeField(page, QStringLiteral("txtSongName"));
    rows->addWidget(mSongName);
    rows->addSpacing(4);

    addCaption(1, QStringLiteral("File"));
    // The file label starts as "--" and can be selected with the mouse but not edited.
    mFileName = NamedLabelVLX(page, QStringLiteral("lblFileName"), QStringLiteral("--"),
        {.Font = UniversalExtension::SystemFontVLX(), .Interaction = Qt::TextSelectableByMouse});
    mFileName->setFixedHeight(17);
    rows->addWidget(mFileName);
    rows->addSpacing(8);

    mChoose = new QPushButton(QStringLiteral("Choose..."), page);
    mChoose->setObjectName(QStringLiteral("btnChoose"));
    mChoose->setAutoDefault(false);
    mChoose->setFixedSize(90, 20);
    // Choose sits at the right edge of the page, with its fixed 90 by 20 size.
    rows->addWidget(mChoose, 0, Qt::AlignRight);
    rows->addSpacing(4);

    addCaption(2, QStringLiteral("First Hint"));
    mHint1 = MakeField(page, QStringLiteral("txtHint1"));
    rows->addWidget(mHint1);
    rows->addSpacing(4);
    addCaption(3, QStringLiteral("Second Hint"));
    mHint2 = MakeField(page, QStringLiteral("txtHint2"));
    rows->addWidget(mHint2);
    rows->addSpacing(4);
    addCaption(4, QStringLiteral("Third Hint"));
    mHint3 = MakeField(page, QStringLiteral("txtHint3"));
    rows->addWidget(mHint3);
    rows->addSpacing(4);

    addCaption(5, QStringLiteral("Notes"));
    mNotes = new TextAreaUndo(page);
    mNotes->setObjectName(QStringLiteral("txtNotes"));
    mNotes->SetMultiLine(true);
    mNotes->SetStyled(false);
    mNotes->setFont(UniversalExtension::SystemFontVLX());
    mNotes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mNotes->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // A plain one-line border like the text fields': the style's sunken
    // panel loses its line at fractional scale factors.
    mNotes->setFrameStyle(QFrame::Box | QFrame::Plain);
    mNotes->setLineWidth(1);
    QPalette notesPalette = mNotes->palette();
    notesPalette.setColor(QPalette::WindowText, kFieldBorderColor);
    mNotes->setPalette(notesPalette);
    // Stretch 1 gives the notes all the height left below the hints.
    rows->addWidget(mNotes, 1);

    // Tab runs name, Choose, the three hints, then notes.
    setTabOrder(mSongName, mChoose);
    setTabOrder(mChoose, mHint1);
    setTabOrder(mHint1, mHint2);
    setTabOrder(mHint2, mHint3);
    setTabOrder(mHint3, mNotes);
    return page;
}

QLabel* wndTriviaEditor::lblSmallInfo(int index) const
{
    // Any index outside 0 to 5 gives null; for example, 6 does.
    return index >= 0 && index < 6 ? mSmallInfo[index] : nullptr;
}

void wndTriviaEditor::ConnectControls()
{
    connect(mAddSong, &UtilityButtonBar::Action, this, [this] { btnAddSong_Action(); });
    connect(mDeleteSong, &UtilityButtonBar::Action, this, [this] { btnDeleteSong_Action(); });
    connect(mChoose, &QPushButton::clicked, this, [this] { btnChoose_Action(); });
    connect(mSongName, &TextFieldUndo::TextChange, this, [this] { txtSongName_TextChange(); });
    // Each hint stores its own field through a setter, so one WriteField serves all three hints
    // and the notes.
    connect(mHint1, &TextFieldUndo::TextChange, this,
        [this] { WriteField([](CNLSong& song, const QString& text) { song.Hint1 = text; }, mHint1->text()); });
    connect(mHint2, &TextFieldUndo::TextChange, this,
        [this] { WriteField([](CNLSong& song, const QString& text) { song.Hint2 = text; }, mHint2->text()); });
    connect(mHint3, &TextFieldUndo::TextChange, this,
        [this] { WriteField([](CNLSong& song, const QString& text) { song.Hint3 = text; }, mHint3->text()); });
    connect(mNotes, &TextAreaUndo::TextChange, this, [this] {
        QString text = mNotes->Text();
        if (text.size() > kNotesMaxLength) {
            // The area holds at most this many characters. What was just
            // typed or pasted, before the cursor, loses its end; the text
            // around it stays. The change that follows writes the song.
            const qsizetype excess = text.size() - kNotesMaxLength;
            QTextCursor cursor = mNotes->textCursor();
            const int end = cursor.position();
            if (end >= excess) {
                cursor.setPosition(end - int(excess));
                cursor.setPosition(end, QTextCursor::KeepAnchor);
                cursor.removeSelectedText();
            } else {
                text.truncate(kNotesMaxLength);
                mNotes->SetText(text);
            }
            return;
        }
        WriteField([](CNLSong& song, const QString& value) { song.Notes = value; }, text);
    });
    // The window's modified mark follows the model's changed flag.
    connect(&mSongModel, &TriviaSongModel::ChangedFlagSet, this, &QWidget::setWindowModified);
    connect(mSongs, &SidebarListbox::Change, this, [this] { lstSongs_Change(); });
    // Key presses and drag reordering reach the editor through callbacks the list calls, not
    // through signals.
    mSongs->OnKeyDown = [this](const QString& key) { return lstSongs_KeyDown(key); };
    mSongs->OnDragReorderRows = [this](qint32 position, qint32 parent) {
        return lstSongs_DragReorderRows(position, parent);
    };
    // The drop's second argument is dropped; only the files, in drag order, are passed on.
    connect(mSongs, &SidebarListbox::DropObject, this,
        [this](const QStringList& files, qint32) { lstSongs_DropObject(files); });
    connect(mToolbar, &CrossToolbarVLX::Action, this, &wndTriviaEditor::xToolbar_Action);
    // The menu items' enabling is done in OnEnableMenuItems whenever the window asks for it.
    connect(this, &WindowVLX::EnableMenuItems, this, &wndTriviaEditor::OnEnableMenuItems);
}
