// Every window of the program on a 1600 × 1000 and a 1366 × 768 screen at the
// usual display scales: it opens wholly inside the screen's available area,
// each control shows whole (inside its window, or inside what a scroll area
// scrolls) and each label holds its letters whole.
#include "ShellFixture.h"

#include "app/wndAbout.h"
#include "bugreport/BugReporter.h"
#include "bugreport/ccBugReporter.h"
#include "bugreport/wndBugReporter.h"
#include "bugreport/wndBugReporterInteractive.h"
#include "bugreport/wndReportContents.h"
#include "game/wndGame.h"
#include "game/wndGameAddTeam.h"
#include "game/wndGameAwardTeam.h"
#include "game/wndGameEnterSongName.h"
#include "game/wndGameHostPanel.h"
#include "game/wndGameSetup.h"
#include "online/wndUpdateAvailable.h"
#include "online/wndWebNotice.h"
#include "prefs/wndPreferences.h"
#include "sets/wndNewTriviaSet.h"
#include "sets/wndServerSync.h"
#include "sets/wndTriviaEditor.h"
#include "setup/wndAgreementConfirm.h"
#include "setup/wndInitialSetup.h"
#include "setup/wndSuggestUpgrade.h"
#include "ui/windows/FrameExtentsVLX.h"
#include "ui/windows/LabelFitVLX.h"
#include "ui/windows/MsgBoxWindowVLX.h"
#include "ui/windows/WindowListVLX.h"
#include "ui/windows/WindowMetricsVLX.h"
#include "ui/windows/wndWarnXMLSize.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QToolBar>

#include <functional>

namespace {

// A title bar, thin sides and a resize handle along the bottom.
constexpr QMargins kFrame(1, 24, 1, 6);
// What a window manager may report once a window is mapped, where the
// program could only assume a frame before.
constexpr QMargins kTallerFrame(4, 34, 4, 12);
constexpr int kPanel = 30; // a desktop panel along the top of the screen

struct ScreenCase
{
    QSize device;
    qreal scale;
};

const ScreenCase kScreens[] = {
    {{1600, 1000}, 1.0},
    {{1600, 1000}, 1.5},
    {{1600, 1000}, 2.0},
    {{1600, 1000}, 3.0},
    {{1366, 768}, 1.0},
    {{1366, 768}, 1.5},
    {{1366, 768}, 2.0},
    {{1366, 768}, 3.0},
};

QString Describe(const QWidget* widget)
{
    QString name = widget->objectName();
    if (name.isEmpty())
        name = QString::fromLatin1(widget->metaObject()->className());
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        name += QStringLiteral(" \"") + label->text().left(40) + QLatin1Char('"');
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        name += QStringLiteral(" \"") + button->text() + QLatin1Char('"');
    return name;
}

bool IsControl(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return !label->text().isEmpty();
    return qobject_cast<const QAbstractButton*>(widget) != nullptr || qobject_cast<const QLineEdit*>(widget) != nullptr
        || qobject_cast<const QComboBox*>(widget) != nullptr
        || qobject_cast<const QAbstractScrollArea*>(widget) != nullptr;
}

// Inside something that lays out or scrolls its own parts (a list's cell
// editor, a text view's viewport, a toolbar's overflow, the menu bar).
bool InsideSelfManagedPart(const QWidget* widget, const QWidget* window)
{
    for (const QWidget* p = widget->parentWidget(); p != nullptr && p != window; p = p->parentWidget()) {
        if (qobject_cast<const QMenuBar*>(p) != nullptr || qobject_cast<const QToolBar*>(p) != nullptr)
            return true;
        if (qobject_cast<const QAbstractScrollArea*>(p) != nullptr && qobject_cast<const QScrollArea*>(p) == nullptr)
            return true;
    }
    return false;
}

// The widget that a scroll area scrolls, when p is one.
bool IsScrolledContent(const QWidget* p)
{
    const QWidget* viewport = p->parentWidget();
    const auto* scroller = viewport != nullptr ? qobject_cast<const QScrollArea*>(viewport->parentWidget()) : nullptr;
    return scroller != nullptr && scroller->widget() == p;
}

// The controls that a person cannot see whole: cut by an edge of their
// window or of a panel that holds them, and not inside what a scroll area
// scrolls. A control wholly outside its panel is one put out of the way on
// purpose; a button never is.
QStringList CutControls(const QWidget& window)
{
    QStringList cut;
    const QList<QWidget*> widgets = window.findChildren<QWidget*>();
    for (const QWidget* widget : widgets) {
        if (!IsControl(widget) || !widget->isVisibleTo(&window) || InsideSelfManagedPart(widget, &window))
            continue;
        const bool button = qobject_cast<const QAbstractButton*>(widget) != nullptr;
        for (const QWidget* child = widget; child != &window && !IsScrolledContent(child);
             child = child->parentWidget()) {
            const QRect inner = child->parentWidget()->rect();
            const QRect place = child->geometry();
            if (!inner.contains(place) && (button || inner.intersects(place))) {
                cut.append(Describe(widget) + QStringLiteral(" cut by ") + Describe(child->parentWidget())
                    + QStringLiteral(" (%1,%2 %3x%4 in %5x%6)")
                          .arg(place.x())
                          .arg(place.y())
                          .arg(place.width())
                          .arg(place.height())
                          .arg(inner.width())
                          .arg(inner.height()));
                break;
            }
        }
    }
    return cut;
}

// Labels whose lines do not all show with their letters whole.
QStringList LabelsWithCutLetters(const QWidget& window)
{
    QStringList cut;
    const QList<QLabel*> labels = window.findChildren<QLabel*>();
    for (const QLabel* label : labels) {
        if (label->text().isEmpty() || !label->isVisibleTo(&window) || InsideSelfManagedPart(label, &window))
            continue;
        if (!LabelFitVLX::TextFits(label)) {
            cut.append(Describe(label)
                + QStringLiteral(" %1x%2 font height %3")
                      .arg(label->width())
                      .arg(label->height())
                      .arg(label->fontMetrics().height()));
        }
    }
    return cut;
}

class EveryWindowFitsTest : public ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        services.System.Window.Frame = kFrame;
        Composition::Install(services);
    }

    // One screen of the given device size at the scale; its available area.
    QRect UseScreen(const ScreenCase& screen)
    {
        const QRect geometry(QPoint(0, 0), (QSizeF(screen.device) / screen.scale).toSize());
        const QRect available = geometry.adjusted(0, kPanel, 0, 0);
        services.System.Window.Screens =
            QList<WindowMetricsVLX::ScreenVLX>{{geometry, available, screen.scale, nullptr}};
        Composition::Install(services);
        return available;
    }

    static void ExpectFits(const WindowVLX& window, const QRect& area, const QMargins& frame = kFrame)
    {
        ASSERT_TRUE(window.isVisible());
        if (!window.isWindow()) {
            // A sheet inside its window.
            const QRect host = window.parentWidget()->rect();
            EXPECT_TRUE(host.contains(window.geometry())) << "sheet " << window.width() << "x" << window.height()
                                                          << " in " << host.width() << "x" << host.height();
        }
        const QRect framed = window.window()->geometry().marginsAdded(frame);
        EXPECT_TRUE(area.contains(framed))
            << "framed window " << framed.x() << "," << framed.y() << " " << framed.width() << "x" << framed.height()
            << " in " << area.x() << "," << area.y() << " " << area.width() << "x" << area.height();
        const QStringList cut = CutControls(window);
        EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral("\n")).toStdString();
        const QStringList letters = LabelsWithCutLetters(window);
        EXPECT_TRUE(letters.isEmpty()) << letters.join(QStringLiteral("\n")).toStdString();
    }

    // Opens each window at every screen case and checks it; each window is
    // made anew for each case, as the program makes it.
    void CheckAtEveryScale(const char* name, const std::function<WindowVLX*()>& open)
    {
        for (const ScreenCase& screen : kScreens) {
            SCOPED_TRACE(testing::Message() << name << " on " << screen.device.width() << "x" << screen.device.height()
                                            << " at scale " << screen.scale);
            const QRect area = UseScreen(screen);
            WindowVLX* window = open();
            ASSERT_NE(window, nullptr);
            ExpectFits(*window, area);
            CloseAllWindows();
        }
    }

    template <typename T> static T* Shown(T* window)
    {
        window->Show(true);
        return window;
    }

    // The newest open window of a type.
    template <typename T> static T* Newest()
    {
        for (WindowVLX* window : WindowListVLX::Windows()) {
            if (auto* typed = qobject_cast<T*>(window); typed != nullptr && typed->isVisible())
                return typed;
        }
        return nullptr;
    }
};

} // namespace

TEST_F(EveryWindowFitsTest, TheShellsAndTheBugReportersWindows)
{
    CheckAtEveryScale("About", [] { return Shown(new wndAbout()); });
    CheckAtEveryScale("Report a Bug", [] {
        BugReporter::ShowInteractiveBugReporter(true, 0, QString());
        return Newest<wndBugReporterInteractive>();
    });
    CheckAtEveryScale("the crash window", [] {
        auto* window = new wndBugReporter();
        window->myBugReporter()->FromCrash = true;
        window->myBugReporter()->ConfigureControls();
        return Shown(window);
    });
    CheckAtEveryScale("the report's contents", [] {
        auto* window = new wndReportContents();
        window->SetReportBody(QByteArray("Report body\n").repeated(80));
        return Shown(window);
    });
    CheckAtEveryScale("a message box", [] {
        auto* box = new wndMsgBox();
        box->FillAndSizeVLX(QStringLiteral("The trivia set could not be saved."),
            QStringLiteral("The disk is full. Free some space and save the set again; until then its changes "
                           "stay in this window only."));
        return Shown(box);
    });
    CheckAtEveryScale("the large-XML warning", [] { return Shown(new wndWarnXMLSize()); });
}

// The window manager tells a window's frame only once it has mapped the
// window, placed by the frame the program assumed: a taller one refits it.
TEST_F(EveryWindowFitsTest, AFrameReportedTallerThanAssumedRefitsTheWindow)
{
    services.System.Window.Frame.reset();
    Composition::Install(services);
    const struct
    {
        const char* name;
        std::function<WindowVLX*()> open;
    } windows[] = {
        {"About", [] { return Shown(new wndAbout()); }},
        {"Report a Bug",
            [] {
                BugReporter::ShowInteractiveBugReporter(true, 0, QString());
                return Newest<wndBugReporterInteractive>();
            }},
    };
    for (const auto& w : windows) {
        for (const ScreenCase& screen : kScreens) {
            SCOPED_TRACE(testing::Message() << w.name << " on " << screen.device.width() << "x"
                                            << screen.device.height() << " at scale " << screen.scale);
            const QRect area = UseScreen(screen);
            WindowVLX* window = w.open();
            ASSERT_NE(window, nullptr);
            FrameExtentsVLX::SetReportedForTesting(window, kTallerFrame);
            ExpectFits(*window, area, kTallerFrame);
            CloseAllWindows();
        }
    }
}

TEST_F(EveryWindowFitsTest, TheSetupAndOnlineWindows)
{
    CheckAtEveryScale("the setup assistant", [] {
        auto* setup = new wndInitialSetup();
        setup->ConfigureControls();
        return Shown(setup);
    });
    CheckAtEveryScale("the agreement", [] {
        auto* setup = Shown(new wndInitialSetup());
        auto* sheet = new wndAgreementConfirm(setup);
        sheet->ShowWithin(setup);
        return sheet;
    });
    CheckAtEveryScale("the upgrade suggestion", [] { return Shown(new wndSuggestUpgrade()); });
    CheckAtEveryScale("update available", [] { return Shown(new wndUpdateAvailable()); });
    CheckAtEveryScale("a web notice", [] { return Shown(new wndWebNotice()); });
    CheckAtEveryScale("Preferences", [] {
        auto* preferences = new wndPreferences();
        preferences->ConfigureControls();
        return Shown(preferences);
    });
}

TEST_F(EveryWindowFitsTest, TheGameAndTriviaSetWindows)
{
    CheckAtEveryScale("New Game", [] {
        auto* setup = new wndGameSetup();
        setup->ConfigureControls();
        return Shown(setup);
    });
    CheckAtEveryScale("the game screen", [] {
        // Fitted to its screen as the New Game window opens it.
        auto* screen = new wndGame();
        screen->FitToScreen(WindowMetricsVLX::Screens().first().Available.size());
        return Shown(screen);
    });
    CheckAtEveryScale("the host panel", [] { return Shown(new wndGameHostPanel()); });
    CheckAtEveryScale("Add Team", [] { return Shown(new wndGameAddTeam()); });
    CheckAtEveryScale("Award Team", [] { return Shown(new wndGameAwardTeam()); });
    CheckAtEveryScale("Enter Answer", [] { return Shown(new wndGameEnterSongName()); });
    CheckAtEveryScale("New Trivia Set", [] { return Shown(new wndNewTriviaSet()); });
    const QString folder = MakeFolder(QStringLiteral("Fit Set"), true, true);
    CheckAtEveryScale("the trivia editor", [folder] {
        auto* editor = new wndTriviaEditor();
        editor->SetWindowFileVLX(folder);
        editor->ToolbarInitialize();
        editor->ConfigureControls();
        return Shown(editor);
    });
    CheckAtEveryScale("the sync", [folder] {
        auto* editor = new wndTriviaEditor();
        editor->SetWindowFileVLX(folder);
        editor->ToolbarInitialize();
        editor->ConfigureControls();
        Shown(editor)->SyncWithServer();
        return static_cast<WindowVLX*>(editor->findChild<wndServerSync*>());
    });
}
