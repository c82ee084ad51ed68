// A large set in the editor: read on a worker with the window responsive, a
// progress window after a moment whose Cancel closes the editor, and every
// song listed once the read is done.
#include "TriviaEditorFixture.h"
#include "support/LargeTriviaSet.h"
#include "support/WaitFor.h"

#include "sets/TriviaSetReadProgress.h"
#include "sets/TriviaSetReader.h"
#include "sets/TriviaSongListbox.h"
#include "sets/wndTriviaEditor.h"
#include "ui/controls/drawn/CanvasVLX.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QProgressDialog>
#include <QtWidgets/QPushButton>

#include <algorithm>

#include <time.h>

namespace {

class wndTriviaEditorLargeSetTest : public TriviaEditorFixture
{
protected:
    // The most work the main thread did without letting the event loop turn
    // while the condition was awaited, measured by a timer of 20 ms. Counted
    // in the thread's own processor time, so that a busy machine taking the
    // processor from it is not taken for a stall.
    template <typename Condition> qint64 LongestStall(Condition done, int timeoutMs)
    {
        qint64 lastTick = ThreadMilliseconds();
        qint64 longest = 0;
        QTimer tick;
        tick.setInterval(20);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            const qint64 now = ThreadMilliseconds();
            longest = std::max(longest, now - lastTick);
            lastTick = now;
        });
        tick.start();
        static_cast<void>(QTest::qWaitFor(done, timeoutMs));
        return std::max(longest, ThreadMilliseconds() - lastTick);
    }

    static qint64 ThreadMilliseconds()
    {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
    }
};

TEST_F(wndTriviaEditorLargeSetTest, TheWindowStaysResponsiveWithProgressAndCancelClosesTheEditor)
{
    const QString set = LargeTriviaSet::Make(scratch.path(), QStringLiteral("Huge"), 200'000);
    ASSERT_FALSE(set.isEmpty());
    ASSERT_TRUE(TriviaSetReader::WantsWorker(set));

    // Opened as the fixture does, the clock started once the window is built.
    QPointer<wndTriviaEditor> editor = new wndTriviaEditor();
    editors.append(editor);
    editor->SetWindowFileVLX(set);
    editor->ToolbarInitialize();
    QElapsedTimer clock;
    clock.start();
    editor->ConfigureControls();
    editor->Show(true);
    bool turned = false;
    QTimer::singleShot(0, [&] { turned = true; });
    CANTRELO_WAIT_TRUE(turned);
    EXPECT_LT(clock.elapsed(), 500) << "the event loop turns at once";
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(editor->IsReadingSongs());
    EXPECT_FALSE(editor->panMain()->isEnabled()) << "nothing is edited before every song is in";

    const auto progressShown = [&] {
        return editor && editor->ReadProgressDialog() != nullptr && editor->ReadProgressDialog()->isVisible();
    };
    const qint64 stall = LongestStall(progressShown, 5000);
    ASSERT_TRUE(progressShown());
    EXPECT_GE(clock.elapsed(), TriviaSetReadProgress::kDelayMs - 50);
    EXPECT_LT(stall, 400) << "the event loop turned all the while";
    QProgressDialog* progress = editor->ReadProgressDialog();
    EXPECT_EQ(progress->labelText(), QStringLiteral("Reading the songs of \u201CHuge\u201D\u2026"));
    EXPECT_TRUE(editor->IsReadingSongs());

    QPushButton* cancel = progress->findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), QStringLiteral("Cancel"));
    clock.restart();
    cancel->click();
    CANTRELO_WAIT_TRUE(editor.isNull());
    EXPECT_LT(clock.elapsed(), 3000) << "the read stops rather than runs to its end";
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_FALSE(window->isVisible()) << "left open: " << window->metaObject()->className();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(questions.isEmpty());
}

TEST_F(wndTriviaEditorLargeSetTest, EverySongIsListedOnceTheReadIsDone)
{
    constexpr int kSongs = 8'000;
    const QString set = LargeTriviaSet::Make(scratch.path(), QStringLiteral("Big"), kSongs);
    ASSERT_TRUE(TriviaSetReader::WantsWorker(set));
    QPointer<wndTriviaEditor> editor = Open(set);
    EXPECT_TRUE(editor->IsReadingSongs());
    // The most rows listed between two turns of the event loop.
    qint32 listed = 0;
    qint32 mostInOneTurn = 0;
    QTimer everyTurn;
    everyTurn.setInterval(0);
    QObject::connect(&everyTurn, &QTimer::timeout, [&] {
        const qint32 count = editor ? editor->lstSongs()->ListCount() : listed;
        mostInOneTurn = std::max(mostInOneTurn, count - listed);
        listed = count;
    });
    everyTurn.start();
    const qint64 stall = LongestStall([&] { return !editor->IsReadingSongs(); }, 30000);
    everyTurn.stop();
    ASSERT_FALSE(editor->IsReadingSongs());
    EXPECT_LE(mostInOneTurn, kSongs / 4) << "the rows are listed a part at a time";
    EXPECT_LT(stall, 400) << "the event loop turned all the while";
    const QStringList rows = Rows(*editor);
    ASSERT_EQ(rows.size(), kSongs);
    EXPECT_EQ(rows.first(), QStringLiteral("Song 1"));
    EXPECT_EQ(rows.last(), QStringLiteral("Song 8000"));
    EXPECT_EQ(editor->SongAt(kSongs - 1).Hint3, QStringLiteral("Hint 3 of 8000"));
    EXPECT_TRUE(editor->panMain()->isEnabled());
    EXPECT_FALSE(editor->ContentsChanged());
    CANTRELO_WAIT_TRUE(editor->ReadProgressDialog() == nullptr);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(questions.isEmpty());
}

} // namespace
