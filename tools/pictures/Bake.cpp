// Draws every picture of the program once, by the program's own drawing code on Qt's offscreen
// platform with the program's fonts, and writes them into one file, which the build links into
// the program as raw pixels (windows/artwork/BakedPictures.h describes the file), and names what
// they are drawn with in DEPFILE, a make rule the build reads to know when to draw them again.
// Usage: picture_baker FILE DEPFILE

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QSaveFile>

#include <fontconfig/fontconfig.h>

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

// Every font file fontconfig knows, under the name it gives, by the path the file really lies at.
std::map<QString, QString> FontFiles(FcConfig* config)
{
    std::map<QString, QString> files;
    FcPattern* any = FcPatternCreate();
    FcObjectSet* file = FcObjectSetBuild(FC_FILE, nullptr);
    FcFontSet* fonts = FcFontList(config, any, file);
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcChar8* name = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &name) == FcResultMatch) {
            const QString path = QFile::decodeName(reinterpret_cast<const char*>(name));
            files.emplace(QFileInfo(path).canonicalFilePath(), path);
        }
    }
    if (fonts)
        FcFontSetDestroy(fonts);
    FcObjectSetDestroy(file);
    FcPatternDestroy(any);
    return files;
}

// The files this process holds mapped, as /proc/self/maps names them (the path is the first
// field that starts with a slash).
std::set<QString> MappedFiles()
{
    std::set<QString> files;
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        if (const auto slash = line.find('/'); slash != std::string::npos)
            files.insert(QFile::decodeName(line.substr(slash).c_str()));
    return files;
}

void AddFolder(std::set<QString>& paths, const QString& folder)
{
    if (QFileInfo::exists(folder))
        paths.insert(folder);
}

void AddFile(std::set<QString>& paths, const QString& file)
{
    const QFileInfo info(file);
    if (!info.exists())
        return;
    paths.insert(file);
    paths.insert(info.absolutePath());
    paths.insert(QFileInfo(info.canonicalFilePath()).absolutePath());
}

void AddEach(std::set<QString>& paths, FcStrList* list, void (*add)(std::set<QString>&, const QString&))
{
    while (const FcChar8* path = FcStrListNext(list))
        add(paths, QFile::decodeName(reinterpret_cast<const char*>(path)));
    FcStrListDone(list);
}

// What the pictures are drawn with besides the baker, so that the build draws them again when a
// font changes: the font files the drawing took its glyphs from, which are those FreeType holds
// mapped, as Qt keeps every face it opened until the end; fontconfig's configuration, which
// decides the file a font name finds and how its glyphs are drawn; every folder fontconfig takes
// fonts from, where a font installed later can take a name over; and the folder of each file, as
// named and where its links lead, since a package upgrade replaces a file by renaming a new one
// over it, which keeps the package's old time on the file but gives the folder a new one. Only
// what exists is named: a missing file would have every build draw the pictures again. Empty
// when no font file is found mapped.
std::set<QString> DrawnWith()
{
    FcConfig* config = FcConfigGetCurrent();  // the configuration Qt's fonts were matched in
    std::set<QString> paths;
    const std::map<QString, QString> fonts = FontFiles(config);
    for (const QString& mapped : MappedFiles())
        if (const auto font = fonts.find(mapped); font != fonts.end())
            AddFile(paths, font->second);
    if (paths.empty())
        return {};
    AddEach(paths, FcConfigGetConfigFiles(config), AddFile);
    AddEach(paths, FcConfigGetFontDirs(config), AddFolder);
    return paths;
}

// A make rule: FILE depends on each path, a space in a path escaped. The build hands the rule on
// to Ninja with a '#' or '$' unescaped, which Ninja would read as a path that never exists and
// draw the pictures at every build; such a path is left out, and said so.
QByteArray Rule(const QString& file, const std::set<QString>& paths)
{
    QByteArray rule = QFile::encodeName(file).replace(' ', "\\ ") + ':';
    for (const QString& path : paths) {
        const QByteArray name = QFile::encodeName(path);
        if (name.contains('#') || name.contains('$') || name.contains('\n')) {
            std::fprintf(stderr, "picture_baker: a change to %s will not draw the pictures again\n", name.constData());
            continue;
        }
        rule += " \\\n  " + QByteArray(name).replace(' ', "\\ ");
    }
    return rule + '\n';
}

bool Write(const char* name, const QByteArray& bytes)
{
    QSaveFile out(QString::fromLocal8Bit(name));
    if (out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit())
        return true;
    std::fprintf(stderr, "picture_baker: cannot write %s: %s\n", name, qPrintable(out.errorString()));
    return false;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: picture_baker FILE DEPFILE\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);

    std::vector<std::pair<int, QImage>> pictures;
    Mendrova::Artwork::ForEachPicture([&](int key, const QImage& picture) { pictures.emplace_back(key, picture); });
    const std::set<QString> drawnWith = DrawnWith();
    if (drawnWith.empty()) {
        std::fprintf(stderr, "picture_baker: no font file the pictures are drawn with is found mapped\n");
        return 1;
    }
    const bool written = Write(argv[1], Baked(pictures)) &&
                         Write(argv[2], Rule(QString::fromLocal8Bit(argv[1]), drawnWith));
    return written ? 0 : 1;
}
