/*
 * Provides the shared speaker. Shared returns the speaker passed to Install, or otherwise a lazily
 * built system speaker. The system speaker speaks through Qt's text-to-speech module when that
 * header was found at build time, and does nothing otherwise.
 */
#include "ui/controls/edit/SpeechVLX.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>

#if __has_include(<QtTextToSpeech/QTextToSpeech>)
#include <QtTextToSpeech/QTextToSpeech>
#define CANTRELO_HAS_TEXT_TO_SPEECH 1
#endif

namespace {

// The system's engine, made on first use so that a program that never speaks
// never connects to the speech service.
class SystemSpeech final : public SpeechVLX
{
public:
    void Speak(const QString& text) override
    {
#ifdef CANTRELO_HAS_TEXT_TO_SPEECH
        if (QTextToSpeech* engine = Engine()) {
            // Stopping first makes the new text interrupt any speech in progress.
            engine->stop();
            engine->say(text);
        }
#else
        Q_UNUSED(text);
#endif
    }

    void Stop() override
    {
#ifdef CANTRELO_HAS_TEXT_TO_SPEECH
        if (QTextToSpeech* engine = Engine())
            engine->stop();
#endif
    }

private:
#ifdef CANTRELO_HAS_TEXT_TO_SPEECH
    QTextToSpeech* Engine()
    {
        // The engine is probed once only: when none is available, later calls do not look again
        // and Engine stays null.
        if (!mTried) {
            mTried = true;
            if (!QTextToSpeech::availableEngines().isEmpty())
                mEngine = new QTextToSpeech(QCoreApplication::instance());
        }
        return mEngine;
    }

    QPointer<QTextToSpeech> mEngine;
    bool mTried = false;
#endif
};

// The installed speaker is not owned. Install(nullptr) sends Shared back to the system speaker, so
// the caller has to uninstall a speaker before destroying it.
SpeechVLX* gInstalled = nullptr;

} // namespace

SpeechVLX::~SpeechVLX() = default;

SpeechVLX& SpeechVLX::Shared()
{
    return gInstalled ? *gInstalled : System();
}

SpeechVLX& SpeechVLX::System()
{
    static SystemSpeech system;
    return system;
}

void SpeechVLX::Install(SpeechVLX* speech)
{
    gInstalled = speech;
}
