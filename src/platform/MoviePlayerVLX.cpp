/*
 * Makes song players: Create uses the factory set by SetFactory and otherwise CreateFromModule,
 * which looks up the media module's creation entry. The default PrepareMovie and
 * DiscardPreparedMovie do nothing.
 */
#include "platform/MoviePlayerVLX.h"

#include "platform/MediaModule.h"
#include "platform/QtModuleVLX.h"
#include "platform/UnavailableMediaVLX.h"

namespace {

MoviePlayerVLX::Factory& InstalledPlayerFactory()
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
    return InstalledPlayerFactory() ? InstalledPlayerFactory()() : CreateFromModule();
}

std::unique_ptr<MoviePlayerVLX> MoviePlayerVLX::CreateFromModule()
{
    const auto create = reinterpret_cast<MediaModule::CreateMoviePlayerEntry>(
        QtModuleVLX::Entry(MediaModule::Name(), MediaModule::kCreateMoviePlayer));
    // Without the module entry, the player returned opens nothing.
    if (create == nullptr)
        return std::make_unique<UnavailableMoviePlayerVLX>();
    // The entry returns a new object that the caller owns.
    return std::unique_ptr<MoviePlayerVLX>(create());
}

void MoviePlayerVLX::SetFactory(Factory factory)
{
    InstalledPlayerFactory() = std::move(factory);
}
