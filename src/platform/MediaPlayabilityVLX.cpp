#include "platform/MediaPlayabilityVLX.h"

#include "platform/QtMediaPlayabilityVLX.h"

namespace {

MediaPlayabilityVLX::Factory& TestFactory()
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
    if (TestFactory())
        return TestFactory()();
    return std::make_unique<QtMediaPlayabilityVLX>();
}

void MediaPlayabilityVLX::SetFactoryForTesting(Factory factory)
{
    TestFactory() = std::move(factory);
}
