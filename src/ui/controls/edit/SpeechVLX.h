#pragma once

#include <QtCore/QString>

// Speaks texts for the Speech commands of the editing controls. The shared
// speaker is the installed one, or without one the system's, which uses the
// text-to-speech engine when one is installed and does nothing otherwise.
class SpeechVLX
{
public:
    virtual ~SpeechVLX();

    // Speaks the text, interrupting any speech in progress.
    virtual void Speak(const QString& text) = 0;
    // Ends the speech in progress.
    virtual void Stop() = 0;

    static SpeechVLX& Shared();
    static SpeechVLX& System();
    // Replaces the shared speaker (not owned); null restores the system's.
    static void Install(SpeechVLX* speech);
};
