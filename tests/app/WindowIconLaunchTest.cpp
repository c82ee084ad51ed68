// The window icon that the start routine gives the program: every window
// hands all of its pictures to the X server as _NET_WM_ICON when it is made,
// so it holds the sizes a window manager shows and nothing larger.
#include "ProgramLaunch.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QSize>
#include <QtCore/QTemporaryDir>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

TEST(WindowIconLaunchTest, TheProgramsWindowIconHoldsOnlyTheSizesAWindowManagerShows)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const ProgramLaunch::Run run = ProgramLaunch::Launch(root.path(), "icon");
    ASSERT_TRUE(run.finished && run.exitCode == 0) << run.output.toStdString();
    const QRegularExpressionMatch line =
        QRegularExpression(QStringLiteral("^icon((?: [0-9]+x[0-9]+)+)$"), QRegularExpression::MultilineOption)
            .match(run.output);
    ASSERT_TRUE(line.hasMatch()) << run.output.toStdString();

    QList<QSize> sizes;
    for (const QString& word : line.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList sides = word.split(QLatin1Char('x'));
        sizes.append(QSize(sides.at(0).toInt(), sides.at(1).toInt()));
    }
    // _NET_WM_ICON: width, height and a 32-bit word per pixel, per picture.
    qint64 propertyBytes = 0;
    int largest = 0;
    for (const QSize& size : sizes) {
        propertyBytes += 4 * (2 + qint64(size.width()) * size.height());
        largest = std::max({largest, size.width(), size.height()});
    }
    EXPECT_LE(largest, 256);
    EXPECT_LT(propertyBytes, 400'000);
    // The small sizes of title bars and task lists are pictures of their own.
    for (int side : {16, 32, 48})
        EXPECT_TRUE(sizes.contains(QSize(side, side))) << side << " in " << line.captured(1).toStdString();
}

} // namespace
