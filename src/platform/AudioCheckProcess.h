#pragma once

#include <functional>
#include <optional>

class QObject;

// The check for an audio back-end runs in a short-lived child of the program,
// the program's own executable started with kArgument: the child loads the
// media module, asks it for a back-end and, when there is one, readies the
// backend once (GStreamer's registry file, the sound server, the system's
// caches of the libraries), then ends. The program itself loads the module
// and the backend's libraries only when it plays or tests a file.
namespace AudioCheckProcess {

inline constexpr const char* kArgument = "--cantrelo-audio-check";

// Exit codes of the child; any other, such as the 1 of a failure the runtime
// reports, is no answer.
inline constexpr int kAvailable = 0;
inline constexpr int kUnavailable = 75;

// The command line is the child's: the executable and kArgument alone.
bool IsChild(int argc, char** argv);

// The child's main.
int RunChild(int argc, char** argv);

// Starts the child of the running executable; `answered` runs on the thread
// of `context` when it ends, with its answer, or with none when it did not
// start or ended otherwise (a signal, another exit code). Destroying the
// context ends a child still running, unheard.
void Start(QObject* context, std::function<void(std::optional<bool> available)> answered);

} // namespace AudioCheckProcess
