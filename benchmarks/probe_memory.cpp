// The program as the memory benchmark (benchmarks/app_memory.cpp) starts it:
// the program's own start routine over the build tree's bundle, with the
// private root that the benchmark names in CANTRELO_BENCH_ROOT. Without an
// argument it waits the given milliseconds after main (CANTRELO_BENCH_AFTER_MS)
// and prints "resident <KiB>"; with a set folder it opens that set as the
// desktop does, saves it once every song is in (as the Save command does),
// waits as long again and prints "resident <KiB> <KiB before the save>".
// Then it quits.
#include "BenchEnvironment.h"

#include "app/Composition.h"
#include "app/ProgramEntry.h"
#include "platform/AudioCheckProcess.h"
#include "sets/wndTriviaEditor.h"
#include "ui/windows/WindowListVLX.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>

#include <cstdio>

namespace {

constexpr const char* kRootVariable = "CANTRELO_BENCH_ROOT";
constexpr const char* kAfterVariable = "CANTRELO_BENCH_AFTER_MS";

int gAfterMs = 6000;
bool gSaves = false;

void Print(qint64 beforeSave)
{
    if (beforeSave < 0)
        std::printf("resident %lld\n", static_cast<long long>(BenchEnvironment::ResidentMemoryKiB()));
    else
        std::printf("resident %lld %lld\n", static_cast<long long>(BenchEnvironment::ResidentMemoryKiB()),
            static_cast<long long>(beforeSave));
    std::fflush(stdout);
    QCoreApplication::exit(0);
}

wndTriviaEditor* ReadEditor()
{
    for (WindowVLX* window : WindowListVLX::Windows()) {
        auto* editor = qobject_cast<wndTriviaEditor*>(window);
        if (editor != nullptr && editor->isVisible() && !editor->IsReadingSongs())
            return editor;
    }
    return nullptr;
}

void Watch()
{
    auto* poll = new QTimer(QCoreApplication::instance());
    poll->setInterval(50);
    QObject::connect(poll, &QTimer::timeout, poll, [poll] {
        wndTriviaEditor* editor = ReadEditor();
        if (editor == nullptr)
            return;
        poll->stop();
        const qint64 before = BenchEnvironment::ResidentMemoryKiB();
        if (!editor->SaveConfig()) {
            std::printf("not saved\n");
            std::fflush(stdout);
            QCoreApplication::exit(3);
            return;
        }
        QTimer::singleShot(gAfterMs, [before] { Print(before); });
    });
    if (gSaves)
        poll->start();
    else
        QTimer::singleShot(gAfterMs, [] { Print(-1); });
}

} // namespace

int main(int argc, char** argv)
{
    if (AudioCheckProcess::IsChild(argc, argv))
        return ProgramEntry::Main(argc, argv, Composition::Compose());
    const QByteArray root = qgetenv(kRootVariable);
    if (root.isEmpty()) {
        std::fprintf(stderr, "%s runs only as the memory benchmark's child, with %s set\n", argv[0], kRootVariable);
        return 2;
    }
    if (qEnvironmentVariableIsSet(kAfterVariable))
        gAfterMs = qEnvironmentVariableIntValue(kAfterVariable);
    gSaves = argc > 1;
    BenchEnvironment::UsePrivateRoot(QString::fromLocal8Bit(root));
    qAddPreRoutine(&Watch);
    return ProgramEntry::Main(argc, argv, Composition::Compose());
}
