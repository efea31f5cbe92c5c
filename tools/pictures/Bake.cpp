// Draws every picture of the program once, by the program's own drawing code on Qt's offscreen
// platform with the program's fonts, and writes them into one file, which the build links into
// the program as raw pixels (windows/artwork/BakedPictures.h describes the file).
// Usage: picture_baker FILE

#include <cstdio>
#include <cstring>
#include <vector>

#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QSaveFile>

#include "windows/artwork/Artwork.h"
#include "windows/artwork/BakedPictures.h"

namespace Mendrova::Artwork {

// Nothing is baked while baking: every picture is drawn.
std::span<const unsigned char> BakedPictures() { return {}; }

}  // namespace Mendrova::Artwork

namespace {

using Mendrova::Artwork::BakedAlignment;
using Mendrova::Artwork::TBakedPicture;

std::uint32_t Aligned(qsizetype offset)
{
    return std::uint32_t((offset + BakedAlignment - 1) / BakedAlignment * BakedAlignment);
}

void Append(QByteArray& file, std::uint32_t at, const void* data, qsizetype size)
{
    file.append(at - file.size(), '\0');
    file.append(static_cast<const char*>(data), size);
}

QByteArray Baked(const std::vector<std::pair<int, QImage>>& pictures)
{
    const std::uint32_t count = std::uint32_t(pictures.size());
    QByteArray file(qsizetype(sizeof count + count * sizeof(TBakedPicture)), '\0');
    std::memcpy(file.data(), &count, sizeof count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const auto& [key, image] = pictures[i];
        const QList<QRgb> colors = image.colorTable();
        TBakedPicture entry{};
        entry.Key = key;
        entry.Width = image.width();
        entry.Height = image.height();
        entry.Format = image.format();
        entry.BytesPerLine = int(image.bytesPerLine());
        entry.ColorCount = int(colors.size());
        entry.Colors = Aligned(file.size());
        Append(file, entry.Colors, colors.constData(), colors.size() * qsizetype(sizeof(QRgb)));
        entry.Pixels = Aligned(file.size());
        Append(file, entry.Pixels, image.constBits(), image.sizeInBytes());
        std::memcpy(file.data() + sizeof count + i * sizeof entry, &entry, sizeof entry);
    }
    return file;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: picture_baker FILE\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);

    std::vector<std::pair<int, QImage>> pictures;
    Mendrova::Artwork::ForEachPicture([&](int key, const QImage& picture) { pictures.emplace_back(key, picture); });
    QSaveFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly) || out.write(Baked(pictures)) < 0 || !out.commit()) {
        std::fprintf(stderr, "picture_baker: cannot write %s: %s\n", argv[1], qPrintable(out.errorString()));
        return 1;
    }
    return 0;
}
