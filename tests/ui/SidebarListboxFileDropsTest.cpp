// Files and folders dropped on the source list.
#include "ui/controls/drawn/SidebarListbox.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QMimeData>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtGui/QDropEvent>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

namespace {

// Drags the mime data into the list, moves it there and drops it; whether the
// list took the drag when it entered.
bool DragAndDrop(SidebarListbox& list, const QMimeData& mime)
{
    // The same point inside the 200x200 list is used for the enter, move and drop events.
    const QPoint at(10, 10);
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // Drag events go to the viewport, because an item view receives drops there rather than on the
    // view itself.
    QApplication::sendEvent(list.viewport(), &enter);
    const bool accepted = enter.isAccepted();
    QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &move);
    EXPECT_EQ(move.isAccepted(), accepted) << "moving over the list answers as entering it";
    QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &drop);
    // Reports whether the enter event was accepted, not the drop. The drop's effect is checked
    // through the DropObject signal.
    return accepted;
}

class SidebarListboxFileDrops : public testing::Test
{
protected:
    void SetUp() override
    {
        file = dir.path() + QStringLiteral("/song.wav");
        folder = dir.path() + QStringLiteral("/more");
        // Creates an empty file and a folder. gone.wav is never created, so one of the local URLs
        // points to nothing.
        QFile(file).open(QIODevice::WriteOnly);
        QDir().mkpath(folder);
        // The URLs are given in this order: local file, remote URL, folder, missing file. The
        // expected {file, folder} at the check below shows that the remote URL and the missing
        // file are dropped and the order is kept.
        mime.setUrls({QUrl::fromLocalFile(file), QUrl(QStringLiteral("http://127.0.0.1/remote.wav")),
            QUrl::fromLocalFile(folder), QUrl::fromLocalFile(dir.path() + QStringLiteral("/gone.wav"))});
        list.resize(200, 200);
    }

    QTemporaryDir dir;
    QString file;
    QString folder;
    QMimeData mime;
    SidebarListbox list;
};

TEST_F(SidebarListboxFileDrops, AnyFileTypeTakesTheLocalFilesAndFoldersInDragOrder)
{
    QSignalSpy dropped(&list, &SidebarListbox::DropObject);
    // "special/any" lets the list take files of any type.
    list.AcceptFileDrop(QStringLiteral("special/any"));
    EXPECT_TRUE(list.acceptDrops());
    EXPECT_TRUE(DragAndDrop(list, mime));
    ASSERT_EQ(dropped.count(), 1);
    EXPECT_EQ(dropped.at(0).at(0).toStringList(), (QStringList{file, folder}));
    // The drop only emits DropObject. Adding rows for the files is left to whoever receives the
    // signal.
    EXPECT_EQ(list.ListCount(), 0) << "the drop adds no row by itself";
}

TEST_F(SidebarListboxFileDrops, AListThatTakesNoFilesRefusesTheDrag)
{
    QSignalSpy dropped(&list, &SidebarListbox::DropObject);
    EXPECT_FALSE(DragAndDrop(list, mime)) << "no file type accepted";
    list.AcceptFileDrop(QStringLiteral("audio/x-unknown-kind"));
    // An unknown file type leaves the drag refused, just like accepting no type at all.
    EXPECT_FALSE(DragAndDrop(list, mime)) << "a type the list does not know";
    list.AcceptFileDrop(QStringLiteral("special/any"));
    QMimeData remoteOnly;
    remoteOnly.setUrls({QUrl(QStringLiteral("http://127.0.0.1/remote.wav"))});
    remoteOnly.setText(QStringLiteral("some text"));
    // A drag that carries only a remote URL and text is refused even when any file type is
    // accepted.
    EXPECT_FALSE(DragAndDrop(list, remoteOnly)) << "nothing of it is a local file";
    EXPECT_EQ(dropped.count(), 0);

    // Turning row reordering off keeps the list open for files.
    list.SetEnableDragReorder(true);
    // Switching row reordering on and then off again must not turn off the drops that file
    // acceptance needs.
    list.SetEnableDragReorder(false);
    EXPECT_TRUE(list.acceptDrops());
}

} // namespace
