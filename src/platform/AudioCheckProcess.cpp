/*
 * Checks for an audio back-end in a child copy of the executable. Start launches that child with
 * the marker argument, and IsChild recognises that command line. RunChild then looks up the media
 * module's entries, asks whether playback is available and runs the warm-up steps, and answers
 * only through its exit code. Start turns the child's end into an optional answer, which it
 * delivers on the context's thread.
 */
#include "platform/AudioCheckProcess.h"

#include "platform/DebugLog.h"
#include "platform/MediaModule.h"
#include "platform/QtModuleVLX.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QProcess>

#include <cstring>
#include <utility>

namespace AudioCheckProcess {

bool IsChild(int argc, char** argv)
{
    // The command line must be exactly the executable and the argument; any extra argument means a
    // normal start.
    return argc == 2 && std::strcmp(argv[1], kArgument) == 0;
}

int RunChild(int argc, char** argv)
{
    // Qt Multimedia's objects want an application object.
    const QCoreApplication application(argc, argv);
    const auto available = reinterpret_cast<MediaModule::AudioPlaybackAvailableEntry>(
        QtModuleVLX::Entry(MediaModule::Name(), MediaModule::kAudioPlaybackAvailable));
    // A missing module or entry counts as unavailable, the same as a back-end that says no.
    if (available == nullptr || !available())
        return kUnavailable;
    if (const auto step = reinterpret_cast<MediaModule::WarmUpStepEntry>(
            QtModuleVLX::Entry(MediaModule::Name(), MediaModule::kWarmUpStep))) {
        // The step entry is called with 0, 1, 2 and so on until it returns false. Without that
        // entry the warm-up is skipped, and the answer is still available.
        for (int index = 0; step(index); ++index) { }
    }
    return kAvailable;
}

void Start(QObject* context, std::function<void(std::optional<bool>)> answered)
{
    auto* child = new QProcess(context);
    child->setStandardInputFile(QProcess::nullDevice());
    child->setStandardOutputFile(QProcess::nullDevice());
    // Only standard error is forwarded, so the child's messages reach the parent's terminal.
    child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Both signal handlers share this lambda. It logs only when there is no answer, and uses
    // deleteLater because it runs inside the child's own signal.
    const auto answer = [child, answered = std::move(answered)](std::optional<bool> available) {
        if (!available)
            DebugLog::Write(QStringLiteral("The audio check gave no answer (exit code %1): %2")
                                .arg(child->exitCode())
                                .arg(child->errorString()));
        child->deleteLater();
        answered(available);
    };
    QObject::connect(child, &QProcess::errorOccurred, context, [answer](QProcess::ProcessError error) {
        // Only FailedToStart is handled here; after other errors, such as a crash, finished still
        // follows and gives the answer, so reacting here too would answer twice.
        if (error == QProcess::FailedToStart)
            answer(std::nullopt);
    });
    QObject::connect(child, &QProcess::finished, context, [answer](int code, QProcess::ExitStatus status) {
        // Exit 75 after a normal end gives false, exit 1 gives no answer, and a child killed by a
        // signal ends as a crash exit, which gives no answer.
        const bool answers = status == QProcess::NormalExit && (code == kAvailable || code == kUnavailable);
        answer(answers ? std::optional<bool>(code == kAvailable) : std::nullopt);
    });
    child->start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kArgument)});
}

} // namespace AudioCheckProcess
