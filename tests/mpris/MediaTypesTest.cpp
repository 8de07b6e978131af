// The media types that the desktop entry and MPRIS offer are those of the
// files the engine opens: a small file of each kind, written with libsndfile
// (MIDI from its bytes) under a name that says nothing of its kind, opens in
// the engine and is told by its content in the shared MIME database; each
// type offered is one of theirs or an alias of one, and each of theirs is
// offered.

#include "FakeWindow.h"
#include "harness/PulledPlayer.h"
#include "harness/TempFolder.h"
#include "mpris/RootAdaptor.h"

#include <QFile>
#include <QMimeDatabase>
#include <QSet>
#include <QtTest>
#include <sndfile.h>

#include <cmath>
#include <fstream>
#include <vector>

namespace {

constexpr int kRate = 48000;
constexpr int kMidi = 0;  // the format of a MIDI file, which libsndfile does not write

void writeSound(const std::string& path, int format)
{
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = 1;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    QVERIFY2(file, sf_strerror(nullptr));
    std::vector<float> tone(kRate / 10);
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = 0.5f * float(std::sin(2 * M_PI * 440 * double(i) / kRate));
    QCOMPARE(sf_writef_float(file, tone.data(), sf_count_t(tone.size())), sf_count_t(tone.size()));
    QCOMPARE(sf_close(file), 0);
}

// Format 0, one track that only ends.
void writeMidi(const std::string& path)
{
    const char bytes[] = "MThd\0\0\0\x06\0\0\0\x01\0\x60"
                         "MTrk\0\0\0\x04\0\xff\x2f\0";
    std::ofstream(path, std::ios::binary).write(bytes, sizeof bytes - 1);
}

QStringList desktopEntryTypes()
{
    QFile entry(QStringLiteral(TONVALE_DESKTOP_ENTRY));
    if (!entry.open(QIODevice::ReadOnly))
        return {QStringLiteral("no desktop entry at " TONVALE_DESKTOP_ENTRY)};
    for (const QByteArray& line : entry.readAll().split('\n')) {
        if (!line.startsWith("MimeType=")) continue;
        QStringList types = QString::fromUtf8(line.mid(9)).split(u';', Qt::SkipEmptyParts);
        types.removeAll(QStringLiteral("application/x-tonvale-playlist"));  // the list file, no media
        return types;
    }
    return {};
}

QStringList mprisTypes()
{
    QObject object;
    FakeWindow window;
    mpris::IntentQueue intents(object, window, [] {});
    return mpris::RootAdaptor(&object, intents).supportedMimeTypes();
}

}  // namespace

class MediaTypesTest : public QObject {
    Q_OBJECT

private slots:
    void offeredAreTheTypesOfWhatTheEngineOpens()
    {
        const std::pair<const char*, int> kinds[] = {
            {"Wave", SF_FORMAT_WAV | SF_FORMAT_PCM_16},  {"MIDI", kMidi},
            {"FLAC", SF_FORMAT_FLAC | SF_FORMAT_PCM_16}, {"Ogg Vorbis", SF_FORMAT_OGG | SF_FORMAT_VORBIS},
            {"Opus", SF_FORMAT_OGG | SF_FORMAT_OPUS},    {"MP3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III},
            {"AIFF", SF_FORMAT_AIFF | SF_FORMAT_PCM_16}, {"Sun audio", SF_FORMAT_AU | SF_FORMAT_PCM_16},
        };
        harness::TempFolder folder;
        const QMimeDatabase database;
        QSet<QString> opened;   // the database's names of the kinds that opened
        QSet<QString> aliases;  // and their aliases
        int index = 0;
        for (const auto& [kind, format] : kinds) {
            const std::string path = folder.path("clip" + std::to_string(index++));
            if (format == kMidi)
                writeMidi(path);
            else
                writeSound(path, format);
            if (QTest::currentTestFailed()) return;
            harness::PulledPlayer player;
            QVERIFY2(player.openError(path).empty(), kind);
            const QMimeType type =
                database.mimeTypeForFile(QString::fromStdString(path), QMimeDatabase::MatchContent);
            QVERIFY2(type.name().startsWith(u"audio/"),
                     qPrintable(kind + QStringLiteral(": ") + type.name()));
            opened << type.name();
            for (const QString& alias : type.aliases()) aliases << alias;
        }

        const QStringList offered = desktopEntryTypes();
        QCOMPARE(mprisTypes(), offered);
        for (const QString& type : offered)
            QVERIFY2(opened.contains(type) || aliases.contains(type),
                     qPrintable(type + QStringLiteral(" is offered, not opened")));
        for (const QString& type : opened)
            QVERIFY2(offered.contains(type), qPrintable(type + QStringLiteral(" opens, is not offered")));
    }
};

QTEST_GUILESS_MAIN(MediaTypesTest)
#include "MediaTypesTest.moc"
