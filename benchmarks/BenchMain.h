#pragma once

#include <QtCore/QCoreApplication>

#include <benchmark/benchmark.h>

// The end of every benchmark's main: runs the benchmarks that the command
// line names, inside the application object the caller has made.
namespace BenchMain {

inline int RunSpecified(int& argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// For benchmarks that need nothing prepared before the application object.
inline int RunInCoreApplication(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return RunSpecified(argc, argv);
}

} // namespace BenchMain
