// The program's check for an audio back-end, as its start routine runs it in
// a process of its own: the check's child answers, and the program loads the
// media module only when a game is near.
#include "ProgramLaunch.h"

#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(AudioCheckLaunchTest, TheMediaModuleLoadsIntoTheProgramOnlyOnceTheNewGameWindowTurnsToItsSets)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const ProgramLaunch::Run run = ProgramLaunch::Launch(root.path(), "audio");
    const std::string output = run.output.toStdString();
    ASSERT_TRUE(run.finished) << output;
    EXPECT_EQ(run.status, QProcess::NormalExit) << output;
    EXPECT_EQ(run.exitCode, 0) << output;
    EXPECT_TRUE(run.output.contains(QStringLiteral("audio 1 module 0\n")))
        << "the check answers without the module in the program\n"
        << output;
    EXPECT_TRUE(run.output.contains(QStringLiteral("set page module 1\n"))) << output;
    EXPECT_FALSE(run.output.contains(QStringLiteral("modal "))) << output;
}

} // namespace
