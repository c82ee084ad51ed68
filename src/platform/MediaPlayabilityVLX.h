#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>
#include <memory>

// Whether a file can be played as a song: the media backend that the game
// screen's player uses opens it and finds sound in it. The answer comes
// later, through Checked, since the backend loads a file only while the event
// loop runs; one file at a time. Tests install a fake through
// SetFactoryForTesting.
class MediaPlayabilityVLX : public QObject
{
    Q_OBJECT

public:
    using Factory = std::function<std::unique_ptr<MediaPlayabilityVLX>()>;

    explicit MediaPlayabilityVLX(QObject* parent = nullptr);
    ~MediaPlayabilityVLX() override;

    // A new test: the test factory's when one is installed, else the
    // Qt Multimedia one of the media module, or one that finds nothing
    // playable when that module cannot be loaded.
    static std::unique_ptr<MediaPlayabilityVLX> Create();
    // An empty factory restores the Qt Multimedia test.
    static void SetFactoryForTesting(Factory factory);

    // Starts testing the file, dropping any test still running.
    virtual void Check(const QString& path) = 0;

Q_SIGNALS:
    void Checked(const QString& path, bool playable);
};
