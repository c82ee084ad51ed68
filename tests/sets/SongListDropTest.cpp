// Files dropped on a song list become its songs, through the list's own drop
// event and the songs' model that it shows.
#include "sets/SongMediaImporter.h"
#include "sets/TriviaSongListbox.h"
#include "sets/TriviaSongListboxModel.h"
#include "sets/TriviaSongMediaRows.h"
#include "sets/TriviaSongModel.h"

#include "MediaTestSupport.h"
#include "core/Questions.h"
#include "support/QuestionAnswers.h"
#include "support/WaitFor.h"

#include <QtCore/QMimeData>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtGui/QDropEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

namespace {

// A drag-enter and a drop sent to the list's viewport go through the list's drop handling and its
// DropObject signal into the importer's DropFiles. The two WAV files must become rows 1 and 2
// after the existing song and be copied into media. The selection must stay put, and the change
// callback must run once for the whole drop.
TEST(SongListDrop, DroppedFilesBecomeRowsWithTheirSongsAndMarkTheSetChanged)
{
    QTemporaryDir dir;
    const QString set = dir.path() + QStringLiteral("/Party");
    QDir().mkpath(set + QStringLiteral("/media"));
    CantreloTest::QuestionAnswers answered;
    const QStringList& messages = answered.messages;
    // Messages the importer would show are recorded in `messages` instead. The asker is cleared
    // again at the end.
    Questions::SetAsker(answered.Answerer());

    QWidget window;
    TriviaSongModel songs;
    CNLSong existing;
    existing.SongName = QStringLiteral("Existing");
    songs.AppendSong(existing);
    TriviaSongListboxModel rows(songs);
    auto* list = new TriviaSongListbox(rows, &window);
    list->resize(200, 200);
    list->SetListIndex(0);
    list->AcceptFileDrop(QStringLiteral("special/any"));
    int changed = 0;
    // The rows adapter wraps the same model the list shows and calls the lambda on each change.
    // The set folder comes from the second lambda.
    auto* importer = new SongMediaImporter(
        std::make_unique<TriviaSongMediaRows>(songs, [&changed] { ++changed; }), [&set] { return set; }, &window);
    // The row index the signal carries is ignored, so dropped files are always appended.
    QObject::connect(list, &SidebarListbox::DropObject, importer,
        [importer](const QStringList& files, qint32) { importer->DropFiles(files); });

    QMimeData mime;
    mime.setUrls(
        {QUrl::fromLocalFile(MediaTest::Write(dir.path() + QStringLiteral("/in/One.wav"), MediaTest::WavBytes())),
            QUrl::fromLocalFile(MediaTest::Write(dir.path() + QStringLiteral("/in/Two.wav"), MediaTest::WavBytes()))});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &enter);
    // The drop event reaches the handler only if the enter event was accepted.
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &drop);
    // Copying and checking run in the background, so the test waits up to 30 seconds for the
    // importer to finish.
    CANTRELO_WAIT_TRUE_FOR(!importer->IsBusy(), 30000);

    EXPECT_TRUE(messages.isEmpty());
    ASSERT_EQ(list->ListCount(), 3);
    EXPECT_EQ(list->Model().Text(1, 0), QStringLiteral("One"));
    EXPECT_EQ(list->Model().Text(2, 0), QStringLiteral("Two"));
    EXPECT_EQ(songs.SongAt(2).MediaFileName, QStringLiteral("Two.wav"));
    EXPECT_EQ(list->ListIndex(), 0) << "the selection stays";
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(MediaTest::Items(set + QStringLiteral("/media")),
        (QStringList{QStringLiteral("One.wav"), QStringLiteral("Two.wav")}));
    Questions::SetAsker({});
}

} // namespace
