#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>
#include <memory>

// Plays one media file at a time, sound only: the song player of the game
// screen. OpenMovie refuses a file that is missing or unreadable at once;
// a file the media backend cannot decode is reported later through
// MovieFailed, since decoding starts only once the event loop runs. Stop
// halts where the song stands, Play goes on from there (or from the start
// after OpenMovie); SoundBegan says when the room first hears the movie, and
// how long it has been heard by then.
// Beside the current movie the player can hold the next one, due at a given
// moment (PrepareMovie), so that it is heard from its beginning then. The
// program's composition installs the factory that makes players; tests
// install one that makes fakes.
class MoviePlayerVLX : public QObject
{
    Q_OBJECT

public:
    using Factory = std::function<std::unique_ptr<MoviePlayerVLX>()>;

    explicit MoviePlayerVLX(QObject* parent = nullptr);
    ~MoviePlayerVLX() override;

    // A new player: the installed factory's, or without one CreateFromModule's.
    static std::unique_ptr<MoviePlayerVLX> Create();
    // The Qt Multimedia player of the media module, or one that opens nothing
    // when that module cannot be loaded.
    static std::unique_ptr<MoviePlayerVLX> CreateFromModule();
    // An empty factory restores CreateFromModule.
    static void SetFactory(Factory factory);

    // Replaces the current movie (stopped) with the file; false, and no
    // movie held, when the file cannot be opened.
    virtual bool OpenMovie(const QString& path) = 0;
    virtual bool HasMovie() const = 0;
    virtual void Play() = 0;
    virtual void Stop() = 0;
    // Drops the movie and the prepared one; the player is silent afterwards.
    virtual void CloseMovie() = 0;
    // Makes the file the next movie, to be heard from its beginning dueInMs
    // from now, without touching the current one: the player starts it ahead
    // by the time its sound takes to come out. An OpenMovie of the same file
    // then makes it current as it stands (a Play starts it at once if it has
    // not started yet), an OpenMovie of another file drops it. A file that
    // cannot be prepared is opened afresh by OpenMovie, which reports what is
    // wrong with it. The default player prepares nothing.
    virtual void PrepareMovie(const QString& path, int dueInMs);
    // Drops the prepared movie, if there is one.
    virtual void DiscardPreparedMovie();
    // Whether the movie starts again from its beginning when it ends.
    virtual void SetLooping(bool loop) = 0;

Q_SIGNALS:
    // The movie that OpenMovie accepted cannot be played after all.
    void MovieFailed(const QString& path);
    // The current movie is heard: once per movie that OpenMovie accepted,
    // when its sound first comes out after Play. The news can come late (the
    // backend's first movie, a busy event loop): heardForMs says how long the
    // sound had been coming out when it was sent.
    void SoundBegan(int heardForMs);
};
