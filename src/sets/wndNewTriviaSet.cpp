/*
 * Builds a fixed-size window with an icon, three labels, a name field and Cancel and Create
 * buttons at set positions, then hands the typed name to TriviaSetCreation when Create is pressed.
 * The returned status decides what follows. Success closes the window, opens the new set's folder
 * and has the trivia lists reloaded. An empty or unusable name only beeps, a setup-file failure
 * shows nothing from this window, and any other status shows TriviaSetCreation's text for it. In
 * every case but success the window stays open with the name as typed.
 */
#include "sets/wndNewTriviaSet.h"

#include "core/AppHooks.h"
#include "core/GlobalMethods.h"
#include "sets/TriviaSetCreation.h"
#include "ui/controls/edit/TextFieldUndo.h"
#include "ui/windows/ApplicationIconCanvasFactory.h"
#include "ui/windows/FrontScreenVLX.h"
#include "ui/windows/PlacedControlsVLX.h"
#include "ui/windows/UniversalWidgetExtension.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>
#include <QtWidgets/QPushButton>

namespace {

// Used both as the content's fixed size and as the size the window is centred by.
constexpr int kNewSetWidth = 439;
constexpr int kNewSetHeight = 163;

} // namespace

wndNewTriviaSet::wndNewTriviaSet(QWidget* parent)
    : WindowVLX(parent)
{
    setObjectName(QStringLiteral("wndNewTriviaSet"));
    setWindowTitle(QStringLiteral("Create Trivia Set"));
    SetHasMinimizeBoxVLX(false);
    SetHasMaximizeBoxVLX(false);
    resize(kNewSetWidth, kNewSetHeight);
    SetResizeableVLX(false);

    // The content keeps its size; the window grows by the menu bar that the
    // program gives its document windows.
    auto* content = new QWidget(this);
    content->setFixedSize(kNewSetWidth, kNewSetHeight);
    setCentralWidget(content);
    // With SetFixedSize the window takes the size its layout asks for, so it fits around the fixed
    // content and the menu bar instead of squeezing the content.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    mIcon = CreateApplicationIconCanvasVLX(content);
    mIcon->setObjectName(QStringLiteral("cvsIcon"));
    mIcon->setGeometry(20, 14, 64, 64);
    mIcon->setFocusPolicy(Qt::NoFocus);
    const QFont system = UniversalExtension::SystemFontVLX();
    const QFont small = UniversalExtension::SmallSystemFontVLX();
    // The font is taken by value, so making one label bold leaves the shared system font
    // untouched; every label is black.
    const auto style = [](QFont font, bool bold) {
        font.setBold(bold);
        return LabelStyleVLX{.Font = font, .TextColor = QColor(Qt::black)};
    };
    mBigInfo = PlacedLabelVLX(content, QStringLiteral("lblBigInfo"),
        QStringLiteral("Choose a unique name for the new trivia set."), QRect(96, 14, 323, 17), style(system, true));
    mSmallInfo[0] = PlacedLabelVLX(content, QStringLiteral("lblSmallInfo0"),
        QStringLiteral("This set can later be renamed on the hard disk."), QRect(96, 37, 323, 14), style(small, false));
    mSmallInfo[1] = PlacedLabelVLX(
        content, QStringLiteral("lblSmallInfo1"), QStringLiteral("Name"), QRect(96, 71, 323, 14), style(small, true));
    mName = new TextFieldUndo(content);
    mName->setObjectName(QStringLiteral("txtName"));
    mName->setGeometry(96, 89, 323, 22);
    mName->setMaxLength(255);
    mCancel =
        PlacedPushButtonVLX(content, QStringLiteral("btnCancel"), QStringLiteral("Cancel"), QRect(247, 123, 80, 20));
    mCreate =
        PlacedPushButtonVLX(content, QStringLiteral("btnCreate"), QStringLiteral("Create"), QRect(339, 123, 80, 20));
    SetDefaultButtonVLX(mCreate);
    setTabOrder(mName, mCancel);
    setTabOrder(mCancel, mCreate);
    mName->setFocus();

    connect(mCreate, &QPushButton::clicked, this, [this] { btnCreate_Action(); });
    connect(mCancel, &QPushButton::clicked, this, [this] { btnCancel_Action(); });
    // Centred by the content's size rather than the window's final size.
    CentreOnFrontScreenVLX(*this, QSize(kNewSetWidth, kNewSetHeight));
}

QLabel* wndNewTriviaSet::lblSmallInfo(int index) const
{
    // Only indexes 0 and 1 exist; any other index gives null.
    return index >= 0 && index < 2 ? mSmallInfo[index] : nullptr;
}

void wndNewTriviaSet::btnCreate_Action()
{
    const TriviaSetCreation::Result result = TriviaSetCreation::Create(mName->text());
    switch (result.Kind) {
    case TriviaSetCreation::Status::Created:
        // The window closes before the set is opened as a document and the lists reload.
        close();
        AppHooks::OpenDocument(result.Folder);
        AppHooks::ReloadTriviaLists();
        return;
    case TriviaSetCreation::Status::EmptyName:
    case TriviaSetCreation::Status::NotAName:
        QApplication::beep();
        return;
    case TriviaSetCreation::Status::SetupFileFailed:
        // Nothing is shown from this window for this status; it just stays open.
        return;
    default:
        // Every status not handled above gets TriviaSetCreation's text for it in a message box.
        GlobalMethods::MsgBoxVLX(TriviaSetCreation::MessageFor(result.Kind), false, true);
        return;
    }
}

void wndNewTriviaSet::btnCancel_Action()
{
    close();
}
