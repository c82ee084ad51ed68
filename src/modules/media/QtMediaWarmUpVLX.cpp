/*
 * Keeps a sound output and a player in a function-local static between steps. Step 0 makes the
 * output, step 1 makes a player tied to it, and step 2 destroys both.
 */
#include "modules/media/QtMediaWarmUpVLX.h"

#include <QtMultimedia/QAudioOutput>
#include <QtMultimedia/QMediaPlayer>

#include <memory>

namespace {

// What the steps made, kept from one step to the next.
struct WarmObjects
{
    std::unique_ptr<QAudioOutput> output;
    std::unique_ptr<QMediaPlayer> player;
};

WarmObjects& Objects()
{
    static WarmObjects objects;
    return objects;
}

} // namespace

namespace QtMediaWarmUpVLX {

bool Step(int step)
{
    WarmObjects& objects = Objects();
    switch (step) {
    case 0:
        objects.output = std::make_unique<QAudioOutput>();
        return true;
    case 1:
        objects.player = std::make_unique<QMediaPlayer>();
        objects.player->setAudioOutput(objects.output.get());
        return true;
    case 2:
        // The player goes first, since it was given a pointer to the output.
        objects.player.reset();
        objects.output.reset();
        return true;
    // Any other step, 3 or above or negative, returns false and leaves the objects as they are.
    default:
        return false;
    }
}

} // namespace QtMediaWarmUpVLX
