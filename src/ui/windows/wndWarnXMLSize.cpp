/*
 * Builds a modal question window of fixed size with an icon, two wrapped labels, a checkbox and
 * Yes/No buttons. The checkbox keeps RememberDecision in step with its state, and each button sets
 * StillLoad and closes the window. The window has no close box, so only these buttons close it.
 * Ask builds one window, replaces the placeholders in lblWarning, shows it modally and returns the
 * two fields once ShowModal has returned.
 */
#include "ui/windows/wndWarnXMLSize.h"

#include "ui/windows/ApplicationIconCanvasFactory.h"
#include "ui/windows/PlacedControlsVLX.h"
#include "ui/windows/UniversalWidgetExtension.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

wndWarnXMLSize::wndWarnXMLSize(QWidget* parent)
    : WindowVLX(parent)
{
    SetFrameType(FrameTypeVLX::MovableModal);
    SetHasCloseBoxVLX(false);
    SetHasMinimizeBoxVLX(false);
    SetHasMaximizeBoxVLX(false);
    setWindowTitle(QString());
    resize(500, 173);
    SetResizeableVLX(false);

    auto* content = new QWidget(this);
    setCentralWidget(content);
    mIcon = CreateApplicationIconCanvasVLX(content);
    mIcon->setObjectName(QStringLiteral("cvsAppIcon"));
    // The icon takes the 64-pixel square at the left; the texts start at x 92, to its right.
    mIcon->setGeometry(16, 14, 64, 64);
    QFont bold = UniversalExtension::SystemFontVLX();
    bold.setBold(true);
    // Both labels are aligned to the top left and wrap. The warning copies this style and adds the
    // bold system font; the info label uses the small system font.
    const LabelStyleVLX wrapped{.Alignment = Qt::AlignLeft | Qt::AlignTop, .MultiLine = true};
    LabelStyleVLX warning = wrapped;
    warning.Font = bold;
    // [FILENAME] and [FILESIZE] stay in the text until Ask replaces them through
    // LargeXMLQuestion::FillPlaceholders.
    mWarning = PlacedLabelVLX(content, QStringLiteral("lblWarning"),
        QStringLiteral(
            "The XML file \"[FILENAME]\" is over 50 MB in size ([FILESIZE]). Are you sure you wish to load it?"),
        QRect(92, 14, 388, 51), warning);
    LabelStyleVLX smallInfo = wrapped;
    smallInfo.Font = UniversalExtension::SmallSystemFontVLX();
    mSmallInfo = PlacedLabelVLX(content, QStringLiteral("lblSmallInfo"),
        QStringLiteral("Loading files too large into memory can cause significant computer slowdown, or even "
                       "crashes. If you choose not to load this file, defaults will be used."),
        QRect(92, 71, 388, 42), smallInfo);
    mRemember = PlacedCheckBoxVLX(
        content, QStringLiteral("chkRemember"), QStringLiteral("Remember this decision"), QRect(92, 135, 183, 18));
    mYes = PlacedPushButtonVLX(content, QStringLiteral("btnYes"), QStringLiteral("Yes"), QRect(314, 133, 75, 20));
    mNo = PlacedPushButtonVLX(content, QStringLiteral("btnNo"), QStringLiteral("No"), QRect(401, 133, 75, 20));
    // "No" is the default button and starts the tab order, so the safe answer is the one that is
    // easiest to take.
    SetDefaultButtonVLX(mNo);
    setTabOrder(mNo, mYes);
    setTabOrder(mYes, mRemember);

    // Every toggle updates RememberDecision, so the state is current whichever button closes the
    // window.
    connect(mRemember, &QCheckBox::toggled, this, &wndWarnXMLSize::chkRemember_Action);
    connect(mYes, &QPushButton::clicked, this, &wndWarnXMLSize::btnYes_Action);
    connect(mNo, &QPushButton::clicked, this, &wndWarnXMLSize::btnNo_Action);
}

QWidget* wndWarnXMLSize::cvsAppIcon() const
{
    return mIcon;
}

QLabel* wndWarnXMLSize::lblWarning() const
{
    return mWarning;
}

QLabel* wndWarnXMLSize::lblSmallInfo() const
{
    return mSmallInfo;
}

QCheckBox* wndWarnXMLSize::chkRemember() const
{
    return mRemember;
}

QPushButton* wndWarnXMLSize::btnYes() const
{
    return mYes;
}

QPushButton* wndWarnXMLSize::btnNo() const
{
    return mNo;
}

void wndWarnXMLSize::chkRemember_Action()
{
    // Reads the checkbox instead of the toggled argument; both give the same state.
    RememberDecision = mRemember->isChecked();
}

void wndWarnXMLSize::btnYes_Action()
{
    StillLoad = true;
    close();
}

void wndWarnXMLSize::btnNo_Action()
{
    StillLoad = false;
    close();
}

LargeXMLQuestion::Answer wndWarnXMLSize::Ask(const QString& fileName, const QString& fileSize)
{
    // The window lives on the stack, so it is destroyed when Ask returns, after its fields have
    // been read.
    wndWarnXMLSize question;
    question.lblWarning()->setText(
        LargeXMLQuestion::FillPlaceholders(question.lblWarning()->text(), fileName, fileSize));
    question.ShowModal();
    return LargeXMLQuestion::Answer{question.StillLoad, question.RememberDecision};
}
