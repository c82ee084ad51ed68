#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <optional>

// Renders a melody in the note notation of SampleSong to a 16-bit mono WAV file
// image, with a soft piano-like voice and a quiet octave-lower echo.
namespace MelodySynth {

constexpr int kSampleRate = 22050;

// MIDI note number of a pitch such as "C#4" or "Bb3"; nothing for malformed text.
std::optional<int> MidiNote(const QString& pitch);

// The WAV file bytes, or an empty array when the melody cannot be parsed.
QByteArray RenderWav(const QString& melody, int beatsPerMinute);

} // namespace MelodySynth
