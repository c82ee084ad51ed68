#include "platform/MediaPlayabilityVLX.h"

#include "platform/MediaModule.h"
#include "platform/QtModuleVLX.h"
#include "platform/UnavailableMediaVLX.h"

namespace {

MediaPlayabilityVLX::Factory& InstalledPlayabilityFactory()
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
    return InstalledPlayabilityFactory() ? InstalledPlayabilityFactory()() : CreateFromModule();
}

std::unique_ptr<MediaPlayabilityVLX> MediaPlayabilityVLX::CreateFromModule()
{
    const auto create = reinterpret_cast<MediaModule::CreatePlayabilityEntry>(
        QtModuleVLX::Entry(MediaModule::Name(), MediaModule::kCreatePlayability));
    if (create == nullptr)
        return std::make_unique<UnavailableMediaPlayabilityVLX>();
    return std::unique_ptr<MediaPlayabilityVLX>(create());
}

void MediaPlayabilityVLX::SetFactory(Factory factory)
{
    InstalledPlayabilityFactory() = std::move(factory);
}
