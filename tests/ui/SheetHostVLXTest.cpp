// Windows shown inside a window that takes sheets: no window of their own,
// the window below neither leaves full screen nor is mapped anew, its
// controls wait, and keys stay in the topmost sheet.
#include "ui/windows/SheetHostVLX.h"
#include "ui/windows/WindowMetricsVLX.h"
#include "ui/windows/WindowVLX.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace {

// Counts what the window system would see of a window: its un-maps and the
// keys that reach it.
class WindowWatch : public QObject
{
public:
    explicit WindowWatch(QWidget& window) { window.installEventFilter(this); }
    int Hides = 0;
    int Keys = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Hide)
            ++Hides;
        else if (event->type() == QEvent::KeyPress)
            ++Keys;
        return false;
    }
};

// A dialog of fixed size with a field and a Cancel button (Escape).
class Dialog : public WindowVLX
{
public:
    explicit Dialog(QWidget* parent = nullptr)
        : WindowVLX(parent)
    {
        SetFrameType(FrameTypeVLX::MovableModal);
        auto* content = new QWidget(this);
        setCentralWidget(content);
        field = new QLineEdit(content);
        field->setGeometry(10, 10, 200, 24);
        auto* cancel = new QPushButton(QStringLiteral("Cancel"), content);
        cancel->setGeometry(10, 50, 80, 20);
        SetCancelButtonVLX(cancel);
        connect(cancel, &QPushButton::clicked, this, &QWidget::close);
        setFixedSize(300, 120);
        field->setFocus();
    }
    QLineEdit* field = nullptr;
};

class SheetHostVLXTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        owner.setCentralWidget(new QWidget(&owner));
        owner.resize(1000, 700);
        QPalette black = owner.palette();
        black.setColor(QPalette::Window, Qt::black);
        black.setColor(QPalette::WindowText, Qt::white);
        owner.setPalette(black);
        SheetHostVLX::Install(owner);
        owner.show();
    }

    void TearDown() override
    {
        WindowVLX::SetModalAnswer({});
        WindowMetricsVLX::SetCompositorPlacesWindows(std::nullopt);
        WindowMetricsVLX::SetRunsOnXWayland(std::nullopt);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // What shows while sheet is up, as one line to compare.
    QString Shown(const QWidget& sheet) const
    {
        const SheetHostVLX* host = SheetHostVLX::Of(&owner);
        QStringList facts;
        facts << (sheet.isWindow() || sheet.windowHandle() != nullptr ? "own window" : "inside")
              << (sheet.window() == &owner ? "of the owner" : "elsewhere")
              << (sheet.geometry().center() == owner.rect().center() ? "centred" : "off centre")
              << (host->isVisible() && host->geometry() == owner.rect() ? "backdrop" : "no backdrop")
              << (owner.centralWidget()->isEnabled() ? "owner steers" : "owner waits")
              << (owner.isFullScreen() ? "full screen" : "windowed")
              << (sheet.autoFillBackground()
                             && sheet.palette().color(QPalette::Window)
                                 == QApplication::palette().color(QPalette::Window)
                             && sheet.palette().color(QPalette::WindowText) != Qt::white
                         ? "own colours"
                         : "the owner's colours");
        return facts.join(", ");
    }

    WindowVLX owner;
};

TEST_F(SheetHostVLXTest, EveryWayOfShowingWithinPutsTheWindowInsideItsFullScreenOwner)
{
    enum class Way { ShowWithin, ShowModalWithin, ShowModalOfAnOwnedWindow };
    struct Platform
    {
        const char* name;
        bool xwayland;
        bool compositorPlaces;
    };
    const QString expected = "inside, of the owner, centred, backdrop, owner waits, full screen, own colours";
    owner.setWindowState(Qt::WindowFullScreen);
    ASSERT_TRUE(owner.isFullScreen());
    WindowWatch watch(owner);
    for (const Platform& platform :
        {Platform{"X11", false, false}, Platform{"XWayland", true, false}, Platform{"Wayland", false, true}}) {
        WindowMetricsVLX::SetRunsOnXWayland(platform.xwayland);
        WindowMetricsVLX::SetCompositorPlacesWindows(platform.compositorPlaces);
        for (const Way way : {Way::ShowWithin, Way::ShowModalWithin, Way::ShowModalOfAnOwnedWindow}) {
            SCOPED_TRACE(testing::Message() << platform.name << ", way " << int(way));
            QString during;
            if (way == Way::ShowWithin) {
                QPointer<Dialog> dialog = new Dialog();
                dialog->ShowWithin(&owner);
                during = Shown(*dialog);
                dialog->close();
            } else {
                WindowVLX::SetModalAnswer([&](WindowVLX& shown) { during = Shown(shown); });
                Dialog dialog(way == Way::ShowModalWithin ? nullptr : &owner);
                if (way == Way::ShowModalWithin)
                    dialog.ShowModalWithin(&owner);
                else
                    dialog.ShowModal();
                WindowVLX::SetModalAnswer({});
            }
            EXPECT_EQ(during, expected);
            EXPECT_FALSE(SheetHostVLX::Of(&owner)->isVisible()) << "the backdrop goes with the sheet";
            EXPECT_TRUE(owner.centralWidget()->isEnabled());
            EXPECT_TRUE(owner.isFullScreen());
        }
    }
    EXPECT_EQ(watch.Hides, 0) << "the owner is never taken off the screen";
}

// A message over a sheet: the sheet below waits, keys go to the top one and
// never reach the owner, and closing the top gives the one below its focus
// back.
TEST_F(SheetHostVLXTest, ASheetOverASheetTakesTheKeysAndGivesThemBack)
{
    WindowWatch watch(owner);
    QPointer<Dialog> lower = new Dialog();
    lower->ShowWithin(&owner);
    EXPECT_EQ(owner.focusWidget(), lower->field);

    bool lowerWaited = false;
    QWidget* focusedInTop = nullptr;
    WindowVLX::SetModalAnswer([&](WindowVLX& shown) {
        lowerWaited = !lower->isEnabled();
        focusedInTop = owner.focusWidget();
        QTest::keyClick(&shown, Qt::Key_X); // nothing in the top sheet takes it
        QTest::keyClick(&shown, Qt::Key_Escape);
        EXPECT_FALSE(shown.isVisible());
    });
    auto* top = new Dialog(lower);
    top->ShowModal();
    WindowVLX::SetModalAnswer({});
    EXPECT_TRUE(lowerWaited);
    EXPECT_EQ(focusedInTop, top->field);
    delete top;

    ASSERT_TRUE(lower);
    EXPECT_TRUE(lower->isEnabled());
    EXPECT_EQ(owner.focusWidget(), lower->field);
    EXPECT_TRUE(SheetHostVLX::Of(&owner)->isVisible());
    EXPECT_FALSE(owner.centralWidget()->isEnabled());
    QTest::keyClick(lower.data(), Qt::Key_Escape);
    EXPECT_TRUE(lower.isNull() || !lower->isVisible());
    EXPECT_TRUE(owner.centralWidget()->isEnabled());
    EXPECT_EQ(watch.Keys, 0);
}

// Keys that reach a window the host passes keys from answer the top sheet
// while one is up, and are that window's own again once it has gone; other
// windows keep theirs.
TEST_F(SheetHostVLXTest, KeysFromAWindowItPassesFromAnswerTheTopSheet)
{
    WindowVLX panel;
    WindowVLX other;
    WindowWatch panelWatch(panel);
    WindowWatch otherWatch(other);
    SheetHostVLX::Of(&owner)->PassKeysFrom(panel);
    panel.show();
    other.show();

    QPointer<Dialog> dialog = new Dialog();
    dialog->ShowWithin(&owner);
    QTest::keyClicks(&panel, QStringLiteral("abc"));
    QTest::keyClicks(&other, QStringLiteral("xyz"));
    EXPECT_EQ(dialog->field->text(), "abc");
    EXPECT_EQ(panelWatch.Keys, 0);
    EXPECT_EQ(otherWatch.Keys, 3);
    QTest::keyClick(&panel, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isNull() || !dialog->isVisible());

    QTest::keyClick(&panel, Qt::Key_A);
    EXPECT_EQ(panelWatch.Keys, 1);
}

TEST_F(SheetHostVLXTest, ASheetStaysCentredAsItsWindowResizes)
{
    QPointer<Dialog> dialog = new Dialog();
    dialog->ShowWithin(&owner);
    for (const QSize size : {QSize(1400, 900), QSize(640, 480), QSize(200, 100)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        owner.resize(size);
        EXPECT_EQ(SheetHostVLX::Of(&owner)->geometry(), owner.rect());
        const QPoint expected(std::max(0, (size.width() - 300) / 2), std::max(0, (size.height() - 120) / 2));
        EXPECT_EQ(dialog->pos(), expected) << "a sheet larger than its window keeps its corner in view";
    }
    dialog->close();
}

} // namespace

// A window hidden for a while (its monitor gone) keeps its sheets: shown
// again, the same sheet is up, the modal loop that waits for it still runs,
// and only closing the sheet ends it.
TEST_F(SheetHostVLXTest, ASheetOutlivesItsWindowBeingHiddenAndShownAgain)
{
    QPointer<Dialog> dialog = new Dialog();
    bool stillUpAfterShowingAgain = false;
    QTimer::singleShot(0, dialog.data(), [&] {
        owner.hide();
        owner.show();
        stillUpAfterShowingAgain =
            dialog->isVisible() && SheetHostVLX::Of(&owner)->HasSheet() && !owner.centralWidget()->isEnabled();
        QTimer::singleShot(0, dialog.data(), [&] { dialog->close(); });
    });
    dialog->ShowModalWithin(&owner);
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(dialog->isVisible()) << "the hide ended the modal loop before the sheet closed";
    delete dialog.data();
    EXPECT_TRUE(stillUpAfterShowingAgain);
    EXPECT_FALSE(SheetHostVLX::Of(&owner)->HasSheet());
    EXPECT_TRUE(owner.centralWidget()->isEnabled());
}
