/*
 * Checks the loader for the optional media module. QtModuleVLX::Entry looks up a named entry in a
 * module by name. When it fails it returns null, gives a reason through its error argument, and
 * logs one line per failing module or entry, even when asked twice. LoadInBackground loads a
 * module on another thread and answers on the context object's thread, or never if the context has
 * been destroyed. The tests also check that the factories hand out the module's Qt Multimedia
 * objects. They check that the Unavailable classes open nothing and report every file as not
 * playable, later rather than at once.
 */
#include "platform/QtModuleVLX.h"

#include "platform/DebugLog.h"
#include "platform/MediaModule.h"
#include "platform/MediaPlayabilityVLX.h"
#include "platform/MoviePlayerVLX.h"
#include "platform/UnavailableMediaVLX.h"
#include "support/WaitFor.h"
#include "support/WavBytes.h"

#include <QtCore/QFile>
#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

// A tenth of a second of a tone.
bool WriteTone(const QString& path)
{
    const QByteArray wav = Support::WavBytes(100);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(wav) == wav.size();
}

TEST(QtModuleVLX, TheMediaModuleLoadsBesideTheProgramAndMakesTheQtMultimediaObjects)
{
    // Each of the three entries the media module must export is looked up by name; a null result
    // prints the entry and the loader's error text.
    for (const char* entry :
        {MediaModule::kCreateMoviePlayer, MediaModule::kCreatePlayability, MediaModule::kAudioPlaybackAvailable}) {
        QString error;
        EXPECT_NE(QtModuleVLX::Entry(MediaModule::Name(), entry, &error), nullptr)
            << entry << " " << error.toStdString();
    }
    const std::unique_ptr<MoviePlayerVLX> player = MoviePlayerVLX::Create();
    // The factory's result must be the module's QtMoviePlayerVLX, checked through its meta-object
    // class name.
    EXPECT_STREQ(player->metaObject()->className(), "QtMoviePlayerVLX");
    // The playability test is the module's once the media warm-up has run:
    // it finds the sound of a WAV file.
    QTemporaryDir dir;
    const QString wav = dir.filePath(QStringLiteral("tone.wav"));
    ASSERT_TRUE(WriteTone(wav));
    const std::unique_ptr<MediaPlayabilityVLX> playability = MediaPlayabilityVLX::Create();
    QSignalSpy checked(playability.get(), &MediaPlayabilityVLX::Checked);
    playability->Check(wav);
    // Checked arrives asynchronously, so the spy waits up to 20 s for it; argument 1 of the signal
    // is the playable flag.
    ASSERT_TRUE(checked.wait(20000));
    EXPECT_TRUE(checked.first().at(1).toBool());
}

TEST(QtModuleVLX, AMissingModuleOrEntryGivesNothingAndSaysWhyOnce)
{
    struct Case
    {
        const char* module;
        const char* entry;
        const char* reason;
    };
    // Two failures: a module whose library file does not exist, and an existing module that lacks
    // the asked entry; reason is a substring the error must contain.
    const Case cases[] = {
        {"cantrelo_no_such_module", "anything", "libcantrelo_no_such_module.so is missing"},
        {"cantrelo_media", "cantrelo_media_NoSuchEntry", "has no entry cantrelo_media_NoSuchEntry"},
    };
    for (const Case& c : cases) {
        QStringList logged;
        // The observer collects every DebugLog line so they can be counted; it is cleared before
        // the count so later tests log normally.
        DebugLog::SetObserverForTesting([&](const QString& line) { logged.append(line); });
        // Asking twice checks that the error text comes back each time while the log gets only one
        // line per case.
        for (int ask = 0; ask < 2; ++ask) {
            QString error;
            EXPECT_EQ(QtModuleVLX::Entry(QString::fromLatin1(c.module), c.entry, &error), nullptr) << c.module;
            EXPECT_TRUE(error.contains(QLatin1StringView(c.reason))) << error.toStdString();
        }
        DebugLog::SetObserverForTesting({});
        EXPECT_EQ(logged.size(), 1) << c.module;
    }
}

TEST(QtModuleVLX, ABackgroundLoadAnswersOnTheContextsThreadUnlessTheContextIsGone)
{
    struct Case
    {
        const char* module;
        bool loads;
    };
    // A module that loads must answer true and one without a library must answer false; both
    // answers must actually arrive.
    for (const Case c : {Case{"cantrelo_media", true}, Case{"cantrelo_not_built", false}}) {
        QObject context;
        std::optional<bool> answer;
        QThread* answeredOn = nullptr;
        QtModuleVLX::LoadInBackground(QString::fromLatin1(c.module), &context, [&](bool loaded) {
            answer = loaded;
            answeredOn = QThread::currentThread();
        });
        // The wait runs the event loop, which the answer needs, since it is delivered on the
        // context's thread, here the test's own.
        CANTRELO_WAIT_TRUE_FOR(answer.has_value(), 30000);
        EXPECT_EQ(*answer, c.loads) << c.module;
        EXPECT_EQ(answeredOn, context.thread());
    }

    bool lateAnswer = false;
    // The context is destroyed while its load may still be running; its callback must then never
    // run.
    auto gone = std::make_unique<QObject>();
    QtModuleVLX::LoadInBackground(MediaModule::Name(), gone.get(), [&](bool) { lateAnswer = true; });
    gone.reset(); // waits for the worker
    QObject context;
    bool answered = false;
    // Waiting for a second load's answer runs the event loop long enough that a late answer for
    // the destroyed context would have set lateAnswer.
    QtModuleVLX::LoadInBackground(MediaModule::Name(), &context, [&](bool) { answered = true; });
    CANTRELO_WAIT_TRUE_FOR(answered, 30000);
    EXPECT_FALSE(lateAnswer);
}

TEST(QtModuleVLX, WithoutTheModuleNothingOpensAndNothingIsPlayable)
{
    UnavailableMoviePlayerVLX player;
    EXPECT_FALSE(player.OpenMovie(QStringLiteral("/tmp/any.mp3")));
    EXPECT_FALSE(player.HasMovie());

    UnavailableMediaPlayabilityVLX playability;
    QSignalSpy checked(&playability, &MediaPlayabilityVLX::Checked);
    playability.Check(QStringLiteral("/tmp/any.mp3"));
    EXPECT_EQ(checked.count(), 0); // the answer comes later, as a real test's does
    ASSERT_TRUE(checked.wait(5000));
    // Checked carries the path as argument 0 and the playable flag, here false, as argument 1.
    EXPECT_EQ(checked.at(0).at(0).toString(), QStringLiteral("/tmp/any.mp3"));
    EXPECT_FALSE(checked.at(0).at(1).toBool());
}

} // namespace
