#pragma once

#include "ui/controls/edit/SpeechVLX.h"

#include <QtCore/QStringList>

// Records what the editing controls ask to be spoken, for the life of a test.
class FakeSpeech final : public SpeechVLX
{
public:
    FakeSpeech() { SpeechVLX::Install(this); }
    ~FakeSpeech() override { SpeechVLX::Install(nullptr); }

    void Speak(const QString& text) override { calls << QStringLiteral("speak:") + text; }
    void Stop() override { calls << QStringLiteral("stop"); }

    QStringList calls;
};
