#include "platform/MoviePlayerVLX.h"

#include "platform/QtMoviePlayerVLX.h"

namespace {

MoviePlayerVLX::Factory& TestFactory()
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

std::unique_ptr<MoviePlayerVLX> MoviePlayerVLX::Create()
{
    if (TestFactory())
        return TestFactory()();
    return std::make_unique<QtMoviePlayerVLX>();
}

void MoviePlayerVLX::SetFactoryForTesting(Factory factory)
{
    TestFactory() = std::move(factory);
}
