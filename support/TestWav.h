/*
 * Writes a mono 16-bit or 8-bit PCM WAV of silence that lasts the given milliseconds. It returns
 * false if the file cannot be opened or any write fails.
 */
#pragma once

#include <QByteArray>
#include <QDataStream>
#include <QFile>
#include <QString>

// A mono PCM WAV of silence, milliseconds long.
inline bool writeWav(const QString &path, qint64 milliseconds, int sampleRate = 8000,
                     quint16 bitsPerSample = 16)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const quint16 bytesPerSample = bitsPerSample / 8;
    // For example, 8000 Hz, 16 bits and 500 ms give 8000 × 500 / 1000 × 2 = 8000 data bytes.
    const quint32 dataSize = quint32(sampleRate * milliseconds / 1000 * bytesPerSample);
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    // The RIFF size counts everything after its own 8 bytes: the 36 bytes of format header plus
    // the data.
    out << quint32(36 + dataSize);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(sampleRate)
        << quint32(sampleRate * bytesPerSample) << bytesPerSample << bitsPerSample;
    out.writeRawData("data", 4);
    out << dataSize;
    // 8-bit PCM samples are unsigned, so silence is their midpoint 0x80. 16-bit samples are
    // signed, so silence is 0.
    const char silence = bitsPerSample == 8 ? char(0x80) : '\0';
    file.write(QByteArray(qsizetype(dataSize), silence));
    return out.status() == QDataStream::Ok && file.error() == QFileDevice::NoError;
}
