#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>
#include <memory>

// Whether a file can be played as a song: the media backend that the game
// screen's player uses opens it and finds sound in it. The answer comes
// later, through Checked, since the backend loads a file only while the event
// loop runs; one file at a time. The program's composition installs the
// factory that makes the tests; tests of the program install fakes.
class MediaPlayabilityVLX : public QObject
{
    Q_OBJECT

public:
    using Factory = std::function<std::unique_ptr<MediaPlayabilityVLX>()>;

    explicit MediaPlayabilityVLX(QObject* parent = nullptr);
    ~MediaPlayabilityVLX() override;

    // A new test: the installed factory's, or without one CreateFromModule's.
    static std::unique_ptr<MediaPlayabilityVLX> Create();
    // The Qt Multimedia test of the media module, made once the media
    // warm-up has readied the backend (a check waits for it meanwhile), or
    // one that finds nothing playable when that module cannot be loaded.
    static std::unique_ptr<MediaPlayabilityVLX> CreateFromModule();
    // An empty factory restores CreateFromModule.
    static void SetFactory(Factory factory);

    // Starts testing the file, dropping any test still running.
    virtual void Check(const QString& path) = 0;

Q_SIGNALS:
    void Checked(const QString& path, bool playable);
};
