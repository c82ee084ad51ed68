/*
 * Turns a melody written as space-separated "pitch:beats" tokens into the bytes of a 16-bit mono
 * WAV file. Parse checks every token and maps pitches to MIDI numbers through MidiNote, with any
 * bad token rejecting the whole melody. RenderWav then sums the beats to size one sample buffer,
 * which is one beat longer than the melody. Each sounded note is mixed into that buffer twice by
 * AddVoice: at its pitch with gain 0.45, and an octave lower with gain 0.18. WavFile finally
 * writes a 44-byte header and the clamped samples.
 */
#include "MelodySynth.h"

#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtCore/QtEndian>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace MelodySynth {

namespace {

struct Note
{
    // Beats is always above zero once Parse has accepted the note.
    int Midi = -1; // -1: rest
    double Beats = 0;
};

std::optional<QList<Note>> Parse(const QString& melody)
{
    QList<Note> notes;
    const QStringList tokens = melody.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& token : tokens) {
        const int colon = token.indexOf(QLatin1Char(':'));
        // A missing colon gives -1 and a leading colon gives 0; both reject the melody, so a pitch
        // needs at least one character.
        if (colon <= 0)
            return std::nullopt;
        bool ok = false;
        const double beats = token.mid(colon + 1).toDouble(&ok);
        if (!ok || beats <= 0)
            return std::nullopt;
        const QString pitch = token.left(colon);
        if (pitch == QLatin1String("R")) {
            notes.append({-1, beats});
            continue;
        }
        const std::optional<int> midi = MidiNote(pitch);
        if (!midi)
            return std::nullopt;
        notes.append({*midi, beats});
    }
    return notes;
}

void AddVoice(std::vector<double>& out, std::size_t start, std::size_t length, double frequency, double gain)
{
    // Harmonics fade faster than the fundamental, as on a struck string.
    constexpr double kHarmonics[] = {1.0, 0.45, 0.22, 0.12, 0.06};
    // At 22050 samples per second, the fade-in lasts 176.4 samples and the fade-out 882 samples.
    // Both are applied within the note's own length, so notes do not ring past their beats.
    const double attack = 0.008 * kSampleRate;
    const double release = 0.04 * kSampleRate;
    // The loop also stops at the end of the buffer, so a note that would overrun it is cut off
    // rather than written past the end.
    for (std::size_t i = 0; i < length && start + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        double envelope = std::exp(-2.2 * t);
        if (i < attack)
            envelope *= i / attack;
        if (length - i < release)
            envelope *= (length - i) / release;
        double value = 0;
        for (std::size_t h = 0; h < std::size(kHarmonics); ++h) {
            // Harmonic h also decays as exp(-1.5·h·t), so the fundamental (h=0) keeps only the
            // shared envelope.
            const double decay = std::exp(-1.5 * static_cast<double>(h) * t);
            value += kHarmonics[h] * decay * std::sin(2 * std::numbers::pi * frequency * (h + 1) * t);
        }
        out[start + i] += gain * envelope * value;
    }
}

QByteArray WavFile(const std::vector<double>& samples)
{
    // Two bytes per 16-bit sample. The RIFF size written below is this plus the 36 header bytes
    // that follow the size field.
    const quint32 dataBytes = static_cast<quint32>(samples.size() * 2);
    QByteArray wav;
    wav.reserve(44 + static_cast<int>(dataBytes));
    auto put32 = [&wav](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        wav.append(b, 4);
    };
    auto put16 = [&wav](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        wav.append(b, 2);
    };
    wav.append("RIFF", 4);
    put32(36 + dataBytes);
    wav.append("WAVEfmt ", 8);
    put32(16);
    put16(1); // PCM
    put16(1); // mono
    put32(kSampleRate);
    // Byte rate is the sample rate times two bytes, and the block align is two bytes for one
    // 16-bit channel.
    put32(kSampleRate * 2);
    put16(2);
    put16(16);
    wav.append("data", 4);
    put32(dataBytes);
    for (double s : samples)
        put16(static_cast<quint16>(static_cast<qint16>(std::lround(std::clamp(s, -1.0, 1.0) * 32000))));
    return wav;
}

} // namespace

std::optional<int> MidiNote(const QString& pitch)
{
    // Semitones above C for the letters A to G, indexed by the letter minus 'A'.
    static const int kSemitones[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (pitch.size() < 2)
        return std::nullopt;
    const QChar letter = pitch.at(0);
    if (letter < QLatin1Char('A') || letter > QLatin1Char('G'))
        return std::nullopt;
    int semitone = kSemitones[letter.unicode() - 'A'];
    int pos = 1;
    // An accidental must come directly after the letter. For example, "C#4" gives 0+1 and then
    // (4+1)·12+1 = 61, while "Cb4" gives 59, the same as "B3".
    if (pitch.at(pos) == QLatin1Char('#')) {
        ++semitone;
        ++pos;
    } else if (pitch.at(pos) == QLatin1Char('b')) {
        --semitone;
        ++pos;
    }
    bool ok = false;
    const int octave = pitch.mid(pos).toInt(&ok);
    if (!ok || octave < 0 || octave > 8)
        return std::nullopt;
    // "A4" gives (4+1)·12+9 = 69, the note RenderWav maps to 440 Hz.
    return (octave + 1) * 12 + semitone;
}

QByteArray RenderWav(const QString& melody, int beatsPerMinute)
{
    const std::optional<QList<Note>> notes = Parse(melody);
    if (!notes || notes->isEmpty() || beatsPerMinute <= 0)
        return {};
    // For example, at 120 beats per minute a beat takes 60·22050/120 = 11025 samples.
    const double samplesPerBeat = 60.0 * kSampleRate / beatsPerMinute;
    double totalBeats = 0;
    for (const Note& note : *notes)
        totalBeats += note.Beats;
    // One extra beat of silence follows the last note; for example, 32 beats at 120 bpm give
    // 33·11025 = 363825 samples.
    std::vector<double> out(static_cast<std::size_t>((totalBeats + 1) * samplesPerBeat), 0.0);
    double beat = 0;
    for (const Note& note : *notes) {
        const auto start = static_cast<std::size_t>(beat * samplesPerBeat);
        const auto length = static_cast<std::size_t>(note.Beats * samplesPerBeat);
        // Rests only advance the beat position and add no sound.
        if (note.Midi >= 0) {
            // Equal temperament: each semitone multiplies the frequency by 2^(1/12), so MIDI 60
            // comes to about 261.6 Hz.
            const double frequency = 440.0 * std::pow(2.0, (note.Midi - 69) / 12.0);
            AddVoice(out, start, length, frequency, 0.45);
            AddVoice(out, start, length, frequency / 2, 0.18);
        }
        beat += note.Beats;
    }
    return WavFile(out);
}

} // namespace MelodySynth
