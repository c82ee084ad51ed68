#pragma once

#include "platform/MediaPlayabilityVLX.h"

class QMediaPlayer;
class QTimer;

// The playability test on Qt Multimedia: a silent QMediaPlayer of its own loads the file;
// loaded with an audio stream is playable, invalid media, an error or no
// answer within the time-out is not.
class QtMediaPlayabilityVLX final : public MediaPlayabilityVLX
{
    Q_OBJECT

public:
    explicit QtMediaPlayabilityVLX(QObject* parent = nullptr);
    ~QtMediaPlayabilityVLX() override;

    void Check(const QString& path) override;

    static constexpr int kTimeoutMilliseconds = 15000;

private:
    void StartPlayer();
    void Answer(bool playable);
    // Silences and lets go of the player of the last file.
    void DropPlayer();

    QMediaPlayer* mPlayer = nullptr;
    QTimer* mTimeout;
    QString mPath;
    bool mRetried = false;
};
