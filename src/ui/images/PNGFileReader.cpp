#include "ui/images/PNGFileReader.h"

#include <QtCore/QFile>
#include <QtCore/QtEndian>

#include <png.h>

#include <cstring>

namespace PNGFileReader {

namespace {

constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
constexpr qsizetype kSignatureSize = 8;
constexpr int kMetresPerUnit = 1; // the unit byte of pHYs for "per metre"

quint32 Number(const char* at)
{
    return qFromBigEndian<quint32>(at);
}

struct Layout
{
    int Width = 0;
    int Height = 0;
    bool HasResolution = false;
    quint32 DotsPerMetreX = 0;
    quint32 DotsPerMetreY = 0;
};

// Walks the chunks: taken only with IHDR (8-bit RGBA, not interlaced), an
// optional pHYs, IDAT and IEND, so that nothing QImage would read from other
// chunks (gamma, colour space, texts, transparency) is lost.
std::optional<Layout> Examine(const QByteArray& bytes)
{
    if (bytes.size() < kSignatureSize || std::memcmp(bytes.constData(), kSignature, kSignatureSize) != 0)
        return std::nullopt;
    Layout layout;
    bool header = false;
    for (qsizetype at = kSignatureSize; at + 12 <= bytes.size();) {
        const char* chunk = bytes.constData() + at;
        const quint32 length = Number(chunk);
        if (length > quint32(bytes.size() - at - 12))
            return std::nullopt;
        const QByteArrayView type(chunk + 4, 4);
        const char* data = chunk + 8;
        if (type == "IHDR") {
            // width, height, bit depth, colour type, compression, filter, interlace
            if (header || length != 13 || data[8] != 8 || data[9] != 6 || data[12] != 0)
                return std::nullopt;
            layout.Width = int(Number(data));
            layout.Height = int(Number(data + 4));
            header = true;
        } else if (type == "pHYs") {
            if (length != 9)
                return std::nullopt;
            if (data[8] == kMetresPerUnit) {
                layout.HasResolution = true;
                layout.DotsPerMetreX = Number(data);
                layout.DotsPerMetreY = Number(data + 4);
            }
        } else if (type == "IEND") {
            return header ? std::optional(layout) : std::nullopt;
        } else if (type != "IDAT") {
            return std::nullopt;
        }
        at += 12 + qsizetype(length);
    }
    return std::nullopt;
}

} // namespace

std::optional<QImage> Read(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        return QImage();
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    const std::optional<Layout> layout = Examine(bytes);
    if (!layout || layout->Width <= 0 || layout->Height <= 0)
        return std::nullopt;

    png_image png = {};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.constData(), size_t(bytes.size())))
        return std::nullopt;
    if (int(png.width) != layout->Width || int(png.height) != layout->Height) {
        png_image_free(&png);
        return std::nullopt;
    }
    // B, G, R, A in memory: Format_ARGB32 on a little-endian machine, as
    // QImage's reader gives it, alpha not premultiplied.
    png.format = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
    QImage image(layout->Width, layout->Height, QImage::Format_ARGB32);
    if (image.isNull()) {
        png_image_free(&png);
        return std::nullopt;
    }
    if (!png_image_finish_read(&png, nullptr, image.bits(), png_int_32(image.bytesPerLine()), nullptr)) {
        png_image_free(&png);
        return std::nullopt;
    }
    if (layout->HasResolution) {
        image.setDotsPerMeterX(int(layout->DotsPerMetreX));
        image.setDotsPerMeterY(int(layout->DotsPerMetreY));
    }
    return image;
}

} // namespace PNGFileReader
