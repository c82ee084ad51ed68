// The controls of the bug-report form: kinds, pages, places, texts, fonts and
// initial states, built once in a fixed order (a later control lies above an
// earlier one where they overlap), with their events bound as they are made.
#include "bugreport/ccBugReporter.h"

#include "bugreport/BugReportSocket.h"
#include "bugreport/ProgressWheelVLX.h"
#include "ui/controls/drawn/CanvasVLX.h"
#include "ui/controls/edit/TextAreaUndo.h"
#include "ui/controls/edit/TextFieldUndo.h"
#include "ui/windows/LabelFitVLX.h"
#include "ui/windows/PlacedControlsVLX.h"
#include "ui/windows/UniversalWidgetExtension.h"

#include <QtCore/QTimer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>

namespace {

// Picks between the two system fonts that UniversalExtension supplies; FormLabelStyle maps each
// value to its font.
enum class Font { System, SmallSystem };

// Black text that greys when disabled; one line is centred vertically, more
// lines start at the top.
LabelStyleVLX FormLabelStyle(
    Font kind, bool bold, bool multiLine = false, int points = 0, Qt::Alignment alignment = Qt::AlignLeft)
{
    // The font starts from the chosen system font, and a positive points value overrides its size,
    // so the default 0 keeps the system size; the large captions pass 24, giving a 24-point font.
    QFont font = kind == Font::System ? UniversalExtension::SystemFontVLX() : UniversalExtension::SmallSystemFontVLX();
    if (points > 0)
        font.setPointSize(points);
    // Bold is set on every call, to true or false, so the style never inherits the system font's
    // own weight.
    font.setBold(bold);
    // The vertical flag is added to the caller's horizontal alignment: Qt::AlignRight with
    // multiLine false gives AlignRight | AlignVCenter, and AlignLeft with multiLine true gives
    // AlignLeft | AlignTop.
    return {.Font = font,
        .Alignment = alignment | (multiLine ? Qt::AlignTop : Qt::AlignVCenter),
        .MultiLine = multiLine,
        .TextColor = QColor(Qt::black),
        .GreyWhenDisabled = true};
}

// Creates a system-font text field owned by the page, with the given object name and bounds; the
// caller stores the returned pointer in its member.
TextFieldUndo* MakeField(QWidget* page, const QString& name, const QRect& bounds)
{
    auto* field = new TextFieldUndo(page);
    field->setObjectName(name);
    field->setFont(UniversalExtension::SystemFontVLX());
    field->setGeometry(bounds);
    return field;
}

// Canvases take no keyboard focus, so Tab never stops on the app icon or the smile.
CanvasVLX* MakeCanvas(QWidget* page, const QString& name, const QRect& bounds)
{
    auto* canvas = new CanvasVLX(page);
    canvas->setObjectName(name);
    canvas->setFocusPolicy(Qt::NoFocus);
    canvas->setGeometry(bounds);
    return canvas;
}

} // namespace

// One stacked widget of exactly FormWidth by FormHeight at the origin holds three pages: 0 is the
// form, 1 is the progress view and 2 is the thanks view. Page 0 is current from the start.
void ccBugReporter::BuildControls()
{
    mPages = new QStackedWidget(this);
    mPages->setObjectName(QStringLiteral("panMain"));
    mPages->setGeometry(0, 0, FormWidth, FormHeight);
    // Each page is added in array order, so its index in mPages matches its array index (0, 1, 2).
    QWidget* pages[3];
    for (QWidget*& page : pages) {
        page = new QWidget(mPages);
        mPages->addWidget(page);
    }
    mPages->setCurrentIndex(0);

    // The order of creation is the stacking order; it interleaves the pages.
    BuildFormPage(pages[0]);
    mBusy = new ProgressWheelVLX(pages[1]);
    mBusy->setObjectName(QStringLiteral("arwBusy"));
    // The wheel is centred horizontally: 245 + 32 / 2 = 261, which is about half of the form's
    // width of 523.
    mBusy->setGeometry(245, 210, 32, 32);
    // A 24-point bold system font on one line, centred both horizontally and vertically.
    const LabelStyleVLX large = FormLabelStyle(Font::System, true, false, 24, Qt::AlignHCenter);
    // CaptionLabel maps caption number n to index n - 2, so Label8 goes in mCaptions[6] and Label9
    // in mCaptions[7].
    mCaptions[6] = PlacedLabelVLX(
        pages[1], QStringLiteral("Label8"), QStringLiteral("Submitting report..."), QRect(20, 254, 483, 34), large);
    // Both large captions share one rectangle, 483 = 523 - 2 × 20 wide, but they sit on different
    // pages, so only one of them is ever visible.
    mCaptions[7] = PlacedLabelVLX(pages[2], QStringLiteral("Label9"), QStringLiteral("Report submitted. Thank you!"),
        QRect(20, 254, 483, 34), large);
    // The large captions keep their size where the system's font lets them.
    LabelFitVLX::ShrinkFontToFit(mCaptions[6], 16);
    LabelFitVLX::ShrinkFontToFit(mCaptions[7], 16);
    // The smile is centred like the wheel (197 + 64 = 261) and ends at y 242, just above the
    // thanks caption at y 254.
    mSmile = MakeCanvas(pages[2], QStringLiteral("cvsSmile"), QRect(197, 114, 128, 128));
    mIncludeProfile = PlacedCheckBoxVLX(pages[0], QStringLiteral("chkIncludeProfile"),
        QStringLiteral("Include system profiler report"), QRect(96, 421, 272, 18), true,
        UniversalExtension::SystemFontVLX());
    // The profile names the user and the computer: the form says so where it is chosen.
    mProfileContents = PlacedLabelVLX(pages[0], QStringLiteral("lblProfileContents"),
        QStringLiteral("Includes your computer's name, your user and full name, and the command line."),
        QRect(96, 440, 407, 16), FormLabelStyle(Font::SmallSystem, false));
    // Close sits at the left of the bottom row (y 459), which it shares with Save Report and
    // Submit Report.
    mCloseQuitLeft = PlacedPushButtonVLX(pages[0], QStringLiteral("btnCloseQuitLeft"), QStringLiteral("Close"),
        QRect(96, 459, 80, 20), UniversalExtension::SystemFontVLX());
    mCloseDone = PlacedPushButtonVLX(pages[2], QStringLiteral("btnCloseDone"), QStringLiteral("Done"),
        QRect(221, 300, 80, 20), UniversalExtension::SystemFontVLX());
    mSaveReport = PlacedPushButtonVLX(pages[0], QStringLiteral("btnSaveReport"), QStringLiteral("Save Report..."),
        QRect(250, 459, 118, 20), UniversalExtension::SystemFontVLX());
    // Save Report is created hidden.
    mSaveReport->setVisible(false);
    // Show Report shares the row of the profile check box (y 420 and 421), with its left edge
    // aligned to Submit Report at x 380.
    mShowReport = PlacedPushButtonVLX(pages[0], QStringLiteral("btnShowReport"), QStringLiteral("Show Report..."),
        QRect(380, 420, 123, 20), UniversalExtension::SystemFontVLX());

    // The socket and the timer are children of the form, so they are destroyed with it. Only the
    // timer's interval is set here; it is not started.
    mSocket = new BugReportSocket(this);
    mSocket->setObjectName(QStringLiteral("sktReport"));
    mThreadCheck = new QTimer(this);
    mThreadCheck->setObjectName(QStringLiteral("tmrThreadCheckFinished"));
    // With ThreadCheckPeriodMs at 25, a running timer polls about 40 times a second.
    mThreadCheck->setInterval(ThreadCheckPeriodMs);

    // The description area comes before the summary and id fields above it.
    QWidget* order[] = {mName, mEMail, mReproducing, mNameOfFeature, mFeatureID, mSubmit, mAlreadySubmitted,
        mIncludeProfile, mShowReport, mCloseQuitLeft, mSaveReport};
    // The loop starts at 1 and links each widget to the one before it: 11 widgets give 10
    // setTabOrder calls, and Tab follows the array order.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    // This runs last because it connects to every control pointer, along with mSocket and
    // mThreadCheck; any of them still null at this point would leave its connection unmade.
    BindEvents();
}

void ccBugReporter::BuildFormPage(QWidget* page)
{
    // Four styles: a bold multi-line heading, small multi-line help text, small bold single-line
    // captions, and small right-aligned notes.
    const LabelStyleVLX heading = FormLabelStyle(Font::System, true, true);
    const LabelStyleVLX help = FormLabelStyle(Font::SmallSystem, false, true);
    const LabelStyleVLX caption = FormLabelStyle(Font::SmallSystem, true);
    const LabelStyleVLX optional = FormLabelStyle(Font::SmallSystem, false, false, 0, Qt::AlignRight);

    mBigBoldInfo = PlacedLabelVLX(page, QStringLiteral("lblBigBoldInfo"),
        QStringLiteral("Please let us know what went wrong!"), QRect(96, 14, 407, 17), heading);
    mShortHelp = PlacedLabelVLX(page, QStringLiteral("lblShortHelp"),
        QStringLiteral("Filling out this form as completely and accurately as possible will help ensure the issue "
                       "is corrected as soon as possible."),
        QRect(96, 39, 407, 28), help);
    // The 64-pixel icon at x 20 ends at x 84, leaving a 12-pixel gap before the text column at x
    // 96.
    mAppIcon = MakeCanvas(page, QStringLiteral("cvsAppIcon"), QRect(20, 14, 64, 64));
    // Each caption is 14 pixels high with its field 4 pixels below it: the caption at y 90 ends at
    // 104, and the field starts at 108.
    mCaptions[0] =
        PlacedLabelVLX(page, QStringLiteral("Label2"), QStringLiteral("Name"), QRect(96, 90, 286, 14), caption);
    mName = MakeField(page, QStringLiteral("txtName"), QRect(96, 108, 407, 22));
    mCaptions[1] = PlacedLabelVLX(
        page, QStringLiteral("Label3"), QStringLiteral("E-Mail Address"), QRect(96, 136, 286, 14), caption);
    mEMail = MakeField(page, QStringLiteral("txtEMail"), QRect(96, 154, 407, 22));
    mCaptions[2] = PlacedLabelVLX(page, QStringLiteral("Label4"),
        QStringLiteral("Describe the bug, how to reproduce it, and any suggestions for a fix."),
        QRect(96, 228, 407, 14), caption);

    // The description takes plain text only and shows no scroll bars. Tab moves focus instead of
    // inserting a tab, so the chain set in BuildControls still works from here.
    mReproducing = new TextAreaUndo(page);
    mReproducing->setObjectName(QStringLiteral("txtReproducing"));
    mReproducing->SetStyled(false);
    mReproducing->SetMultiLine(true);
    mReproducing->setAcceptRichText(false);
    mReproducing->setFont(UniversalExtension::SystemFontVLX());
    mReproducing->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mReproducing->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mReproducing->setTabChangesFocus(true);
    mReproducing->SetKeepSelectionOnLosingFocus(false);
    mReproducing->setGeometry(96, 246, 407, 137);

    // Summary and ID share the row at y 200: 341 + 12 + 54 = 407, the width of the full-width
    // fields, so the ID field ends at x 503 like them.
    mCaptions[3] = PlacedLabelVLX(page, QStringLiteral("Label5"), QStringLiteral("Summary (or name of broken feature)"),
        QRect(96, 182, 341, 14), caption);
    mNameOfFeature = MakeField(page, QStringLiteral("txtNameOfFeature"), QRect(96, 200, 341, 22));
    // The ID label is kept outside mCaptions, so CaptionLabel has no number for it.
    mID = PlacedLabelVLX(page, QStringLiteral("lblID"), QStringLiteral("ID"), QRect(449, 182, 54, 14), caption);
    mFeatureID = MakeField(page, QStringLiteral("txtFeatureID"), QRect(449, 200, 54, 22));
    // Optional and Required are right-aligned in the span from x 380 to x 503, on the Name and
    // E-Mail caption rows (y 90 and y 136). Both start disabled, so GreyWhenDisabled draws them
    // grey.
    mCaptions[4] =
        PlacedLabelVLX(page, QStringLiteral("Label6"), QStringLiteral("Optional"), QRect(380, 90, 123, 14), optional);
    mCaptions[4]->setEnabled(false);
    mCaptions[5] =
        PlacedLabelVLX(page, QStringLiteral("Label7"), QStringLiteral("Required"), QRect(380, 136, 123, 14), optional);
    mCaptions[5]->setEnabled(false);
    mSubmit = PlacedPushButtonVLX(page, QStringLiteral("btnSubmitReport"), QStringLiteral("Submit Report"),
        QRect(380, 459, 123, 20), UniversalExtension::SystemFontVLX());
    // This check box fills the gap between the description, which ends at y 383, and the profile
    // check box at y 421.
    mAlreadySubmitted = PlacedCheckBoxVLX(page, QStringLiteral("chkAlreadySubmitted"),
        QStringLiteral("I have already submitted another report for this bug"), QRect(96, 395, 407, 18), false,
        UniversalExtension::SystemFontVLX());
}

// Each button's click and each canvas's Open event goes to the handler named after that control.
void ccBugReporter::BindEvents()
{
    connect(mAppIcon, &CanvasVLX::Open, this, &ccBugReporter::cvsAppIcon_Open);
    connect(mSubmit, &QPushButton::clicked, this, &ccBugReporter::btnSubmitReport_Action);
    connect(mSmile, &CanvasVLX::Open, this, &ccBugReporter::cvsSmile_Open);
    connect(mCloseQuitLeft, &QPushButton::clicked, this, &ccBugReporter::btnCloseQuitLeft_Action);
    connect(mCloseDone, &QPushButton::clicked, this, &ccBugReporter::btnCloseDone_Action);
    connect(mSaveReport, &QPushButton::clicked, this, &ccBugReporter::btnSaveReport_Action);
    connect(mShowReport, &QPushButton::clicked, this, &ccBugReporter::btnShowReport_Action);
    // PageReceived carries four arguments; the lambda drops the first one and the headers and
    // passes only status and content on. With this as the context object, the connection ends when
    // the form is destroyed.
    connect(mSocket, &HTTPSocketVLX::PageReceived, this,
        [this](const QString&, int status, const HTTPSocketVLX::Headers&, const QString& content) {
            sktReport_PageReceived(status, content);
        });
    connect(mSocket, &HTTPSocketVLX::Error, this, &ccBugReporter::sktReport_Error);
    // Once started, each timeout runs tmrThreadCheckFinished_Action.
    connect(mThreadCheck, &QTimer::timeout, this, &ccBugReporter::tmrThreadCheckFinished_Action);
}

QLabel* ccBugReporter::CaptionLabel(int number) const
{
    // Numbers 2 to 9 map to mCaptions[0] to mCaptions[7]; for example, 5 gives mCaptions[3], the
    // Summary caption. Any other number gives null, so the array is never read out of bounds.
    return number >= 2 && number <= 9 ? mCaptions[number - 2] : nullptr;
}
