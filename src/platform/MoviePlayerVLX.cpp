#include "platform/MoviePlayerVLX.h"

#include "platform/MediaModule.h"
#include "platform/QtModuleVLX.h"
#include "platform/UnavailableMediaVLX.h"

namespace {

MoviePlayerVLX::Factory& PlayerTestFactory()
{
    static MoviePlayerVLX::Factory factory;
    return factory;
}

} // namespace

MoviePlayerVLX::MoviePlayerVLX(QObject* parent)
    : QObject(parent)
{
}

MoviePlayerVLX::~MoviePlayerVLX() = default;

void MoviePlayerVLX::PrepareMovie(const QString&, int)
{
}

void MoviePlayerVLX::DiscardPreparedMovie()
{
}

std::unique_ptr<MoviePlayerVLX> MoviePlayerVLX::Create()
{
    if (PlayerTestFactory())
        return PlayerTestFactory()();
    const auto create = reinterpret_cast<MediaModule::CreateMoviePlayerEntry>(
        QtModuleVLX::Entry(MediaModule::Name(), MediaModule::kCreateMoviePlayer));
    if (create == nullptr)
        return std::make_unique<UnavailableMoviePlayerVLX>();
    return std::unique_ptr<MoviePlayerVLX>(create());
}

void MoviePlayerVLX::SetFactoryForTesting(Factory factory)
{
    PlayerTestFactory() = std::move(factory);
}
