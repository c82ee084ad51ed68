#include "platform/MediaPlayabilityVLX.h"

#include "platform/MediaModule.h"
#include "platform/MediaWarmUpVLX.h"
#include "platform/QtModuleVLX.h"
#include "platform/UnavailableMediaVLX.h"

#include <optional>
#include <utility>

namespace {

std::unique_ptr<MediaPlayabilityVLX> MakeModuleTest()
{
    const auto create = reinterpret_cast<MediaModule::CreatePlayabilityEntry>(
        QtModuleVLX::Entry(MediaModule::Name(), MediaModule::kCreatePlayability));
    if (create == nullptr)
        return std::make_unique<UnavailableMediaPlayabilityVLX>();
    return std::unique_ptr<MediaPlayabilityVLX>(create());
}

// The media module's test, made once the media warm-up has loaded the module
// and readied its backend: the first check of a run neither loads the module
// on the main thread nor starts the backend cold. A check asked for before
// then waits for the warm-up, which it starts if nothing else has.
class WarmedPlayabilityVLX final : public MediaPlayabilityVLX
{
public:
    void Check(const QString& path) override
    {
        if (mTest) {
            mTest->Check(path);
            return;
        }
        mWaiting = path;
        MediaWarmUpVLX::Start();
        if (!MediaWarmUpVLX::IsRunning()) {
            MakeTest();
            return;
        }
        if (!mWarmUpWatched) {
            mWarmUpWatched = true;
            connect(&MediaWarmUpVLX::Instance(), &MediaWarmUpVLX::Finished, this, [this] {
                if (!mTest)
                    MakeTest();
            });
        }
    }

private:
    void MakeTest()
    {
        mTest = MakeModuleTest();
        connect(mTest.get(), &MediaPlayabilityVLX::Checked, this, &MediaPlayabilityVLX::Checked);
        if (const std::optional<QString> path = std::exchange(mWaiting, std::nullopt))
            mTest->Check(*path);
    }

    std::unique_ptr<MediaPlayabilityVLX> mTest;
    std::optional<QString> mWaiting;
    bool mWarmUpWatched = false;
};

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
    return std::make_unique<WarmedPlayabilityVLX>();
}

void MediaPlayabilityVLX::SetFactory(Factory factory)
{
    InstalledPlayabilityFactory() = std::move(factory);
}
