#include "platform/MediaPlayabilityVLX.h"

#include "platform/MediaModule.h"
#include "platform/QtModuleVLX.h"
#include "platform/UnavailableMediaVLX.h"

namespace {

MediaPlayabilityVLX::Factory& PlayabilityTestFactory()
{
    static MediaPlayabilityVLX::Factory factory;
    return factory;
}

} // namespace

MediaPlayabilityVLX::MediaPlayabilityVLX(QObject* parent)
    : QObject(parent)
{
}

MediaPlayabilityVLX::~MediaPlayabilityVLX() = default;

std::unique_ptr<MediaPlayabilityVLX> MediaPlayabilityVLX::Create()
{
    if (PlayabilityTestFactory())
        return PlayabilityTestFactory()();
    const auto create = reinterpret_cast<MediaModule::CreatePlayabilityEntry>(
        QtModuleVLX::Entry(MediaModule::Name(), MediaModule::kCreatePlayability));
    if (create == nullptr)
        return std::make_unique<UnavailableMediaPlayabilityVLX>();
    return std::unique_ptr<MediaPlayabilityVLX>(create());
}

void MediaPlayabilityVLX::SetFactoryForTesting(Factory factory)
{
    PlayabilityTestFactory() = std::move(factory);
}
