/*
 * Lists the songs of the sample trivia set, which MakeSampleSet renders and describes in
 * setup.xml. Each entry fills SampleSong in field order: file name, song name, three hints, notes,
 * beats per minute, then the melody. Every melody token puts an accidental straight after the
 * letter, as in "F#3", which is the form MidiNote reads. Any token that fails to parse makes
 * RenderWav return nothing, and the tool then stops with an error.
 */
#include "SampleSongs.h"

// Builds a new list on each call. The order of the entries is the order in which the WAV files are
// rendered and the song elements are written to setup.xml.
QList<SampleSong> SampleSongs()
{
    // Each melody's length follows from its beats and tempo. For example, the Frère Jacques melody
    // sums to 32 beats at 120 bpm, giving 11025 samples per beat. RenderWav then makes a buffer of
    // 33·11025 = 363825 samples, about 16.5 seconds, and a WAV of 44 + 2·363825 = 727694 bytes.
    // The file names become paths under media/, and the texts are percent-encoded into setup.xml,
    // so quotes and accented letters here need no escaping for the XML.
    return {
        {QStringLiteral("ode-to-joy.wav"), QStringLiteral("Ode to Joy"),
            QStringLiteral("It closes a famous ninth symphony."),
            QStringLiteral("Its composer was deaf when it was first performed, in 1824."),
            QStringLiteral("Beethoven set words by Schiller to it."),
            QStringLiteral("Beethoven, Symphony No. 9, fourth movement. Also the anthem of Europe."), 132,
            QStringLiteral(
                "E4:1 E4:1 F4:1 G4:1 G4:1 F4:1 E4:1 D4:1 C4:1 C4:1 D4:1 E4:1 E4:1.5 D4:0.5 D4:2 "
                "E4:1 E4:1 F4:1 G4:1 G4:1 F4:1 E4:1 D4:1 C4:1 C4:1 D4:1 E4:1 D4:1.5 C4:0.5 C4:2 "
                "D4:1 D4:1 E4:1 C4:1 D4:1 E4:0.5 F4:0.5 E4:1 C4:1 D4:1 E4:0.5 F4:0.5 E4:1 D4:1 C4:1 D4:1 G3:2 "
                "E4:1 E4:1 F4:1 G4:1 G4:1 F4:1 E4:1 D4:1 C4:1 C4:1 D4:1 E4:1 D4:1.5 C4:0.5 C4:2")},
        {QStringLiteral("twinkle-twinkle.wav"), QStringLiteral("Twinkle, Twinkle, Little Star"),
            QStringLiteral("A nursery rhyme about the night sky."),
            QStringLiteral("Mozart wrote twelve variations on this French tune."),
            QStringLiteral("\"How I wonder what you are\"."),
            QStringLiteral("French melody \"Ah! vous dirai-je, maman\" (1761), words by Jane Taylor (1806). "
                           "The alphabet song shares it."),
            116,
            QStringLiteral("C4:1 C4:1 G4:1 G4:1 A4:1 A4:1 G4:2 F4:1 F4:1 E4:1 E4:1 D4:1 D4:1 C4:2 "
                           "G4:1 G4:1 F4:1 F4:1 E4:1 E4:1 D4:2 G4:1 G4:1 F4:1 F4:1 E4:1 E4:1 D4:2 "
                           "C4:1 C4:1 G4:1 G4:1 A4:1 A4:1 G4:2 F4:1 F4:1 E4:1 E4:1 D4:1 D4:1 C4:2")},
        {QStringLiteral("frere-jacques.wav"), QStringLiteral("Frère Jacques"),
            QStringLiteral("A round: each voice starts the same tune later."),
            QStringLiteral("A sleepy friar is asked whether he is sleeping."),
            QStringLiteral("\"Morning bells are ringing, ding, dang, dong\"."),
            QStringLiteral("French nursery rhyme of the 18th century; Mahler quotes it in his first symphony."), 120,
            QStringLiteral("C4:1 D4:1 E4:1 C4:1 C4:1 D4:1 E4:1 C4:1 E4:1 F4:1 G4:2 E4:1 F4:1 G4:2 "
                           "G4:0.5 A4:0.5 G4:0.5 F4:0.5 E4:1 C4:1 G4:0.5 A4:0.5 G4:0.5 F4:0.5 E4:1 C4:1 "
                           "C4:1 G3:1 C4:2 C4:1 G3:1 C4:2")},
        {QStringLiteral("yankee-doodle.wav"), QStringLiteral("Yankee Doodle"),
            QStringLiteral("A marching song from the time of the American Revolution."),
            QStringLiteral("He stuck a feather in his cap."), QStringLiteral("\"... and called it macaroni\"."),
            QStringLiteral("Traditional, first sung by British soldiers to mock the colonists, "
                           "who then took it as their own. State song of Connecticut."),
            140,
            QStringLiteral("C4:1 C4:1 D4:1 E4:1 C4:1 E4:1 D4:1 G3:1 C4:1 C4:1 D4:1 E4:1 C4:2 B3:2 "
                           "C4:1 C4:1 D4:1 E4:1 F4:1 E4:1 D4:1 C4:1 B3:1 G3:1 A3:1 B3:1 C4:2 C4:2 "
                           "A3:1.5 B3:0.5 A3:1 G3:1 A3:1 B3:1 C4:2 G3:1.5 A3:0.5 G3:1 F3:1 E3:2 G3:2 "
                           "A3:1.5 B3:0.5 A3:1 G3:1 A3:1 B3:1 C4:1 A3:1 G3:1 C4:1 B3:1 D4:1 C4:2 C4:2")},
        {QStringLiteral("jingle-bells.wav"), QStringLiteral("Jingle Bells"),
            QStringLiteral("Written for a Thanksgiving programme, now sung every December."),
            QStringLiteral("Dashing through the snow."), QStringLiteral("\"... in a one-horse open sleigh\"."),
            QStringLiteral("James Lord Pierpont, 1857, first published as \"One Horse Open Sleigh\"."), 150,
            QStringLiteral("E4:1 E4:1 E4:2 E4:1 E4:1 E4:2 E4:1 G4:1 C4:1.5 D4:0.5 E4:4 "
                           "F4:1 F4:1 F4:1.5 F4:0.5 F4:1 E4:1 E4:1 E4:0.5 E4:0.5 E4:1 D4:1 D4:1 E4:1 D4:2 G4:2 "
                           "E4:1 E4:1 E4:2 E4:1 E4:1 E4:2 E4:1 G4:1 C4:1.5 D4:0.5 E4:4 "
                           "F4:1 F4:1 F4:1.5 F4:0.5 F4:1 E4:1 E4:1 E4:0.5 E4:0.5 G4:1 G4:1 F4:1 D4:1 C4:4")},
        {QStringLiteral("mountain-king.wav"), QStringLiteral("In the Hall of the Mountain King"),
            QStringLiteral("Orchestral music written for a play in 1875."),
            QStringLiteral("It creeps in quietly and grows ever louder and faster."),
            QStringLiteral("Edvard Grieg, Peer Gynt."),
            QStringLiteral("Grieg's incidental music to Ibsen's Peer Gynt: trolls chase Peer through the hall."), 150,
            QStringLiteral(
                "F#3:0.5 G#3:0.5 A3:0.5 B3:0.5 C#4:0.5 A3:0.5 C#4:1 C4:0.5 G#3:0.5 C4:1 B3:0.5 G3:0.5 B3:1 "
                "F#3:0.5 G#3:0.5 A3:0.5 B3:0.5 C#4:0.5 A3:0.5 C#4:0.5 F#4:0.5 E4:0.5 C#4:0.5 A3:0.5 C#4:0.5 E4:2 "
                "F#3:0.5 G#3:0.5 A3:0.5 B3:0.5 C#4:0.5 A3:0.5 C#4:1 C4:0.5 G#3:0.5 C4:1 B3:0.5 G3:0.5 B3:1 "
                "F#3:0.5 G#3:0.5 A3:0.5 B3:0.5 C#4:0.5 A3:0.5 C#4:0.5 F#4:0.5 E4:0.5 C#4:0.5 A3:0.5 C#4:0.5 E4:2")},
        {QStringLiteral("saints-go-marching.wav"), QStringLiteral("When the Saints Go Marching In"),
            QStringLiteral("A spiritual that became a jazz standard."),
            QStringLiteral("New Orleans brass bands play it at funerals."),
            QStringLiteral("\"Oh Lord, I want to be in that number\"."),
            QStringLiteral("Traditional American spiritual; Louis Armstrong's 1938 recording made it famous."), 160,
            QStringLiteral("C4:1 E4:1 F4:1 G4:5 C4:1 E4:1 F4:1 G4:5 C4:1 E4:1 F4:1 G4:2 E4:2 C4:2 E4:2 D4:5 "
                           "E4:1 E4:1 D4:1 C4:3 C4:1 E4:2 G4:2 G4:1 F4:4 E4:1 F4:1 G4:2 E4:2 C4:2 D4:2 C4:5")},
    };
}
