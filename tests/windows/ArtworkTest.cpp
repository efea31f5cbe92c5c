/*
 * Checks the program's drawn pictures and cursors by sampling their pixels, without opening a
 * window. Pictures come from the Artwork functions as references to kept images; most tests count
 * bright, dark or keyed pixels in a rectangle, so they pin down layout and colour but not the
 * exact lettering. The bake test is the strict one: it walks ForEachPicture twice, first for the
 * baked pictures and then under a TLiveDrawing, and compares the two sets pixel by pixel. Its
 * first pass has to finish before the TLiveDrawing is made.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include <QBitmap>
#include <QCursor>
#include <QImage>

#include "windows/artwork/Artwork.h"
#include "windows/artwork/BakedPictures.h"

namespace Mendrova {
namespace {

using namespace Artwork;

constexpr QRgb Silver = qRgb(192, 192, 192);
// One step of blue short of pure white, so white artwork on a tile does not match the see-through
// colour.
constexpr QRgb AlmostWhite = qRgb(255, 255, 254);

// The bottom-left pixel gives the see-through colour. The alpha byte is forced to opaque, as in
// At, so that comparisons with qRgb values depend on the colour alone.
QRgb BottomLeft(const QImage& image) { return image.pixel(0, image.height() - 1) | 0xFF000000u; }
QRgb At(const QImage& image, int x, int y) { return image.pixel(x, y) | 0xFF000000u; }
int Gray(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)); }

// Counts the pixels of a rectangle that pass the test.
int Count(const QImage& image, const QRect& area, const std::function<bool(QRgb)>& test)
{
    // QRect's right() and bottom() are the last pixels inside, so both loops include them. The
    // area must lie within the image, as pixel() needs valid coordinates.
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += test(At(image, x, y));
    return n;
}

// Greys from 90 to 200 are neither bright nor dark, so the blended edges of lettering do not count
// for either.
bool IsBright(QRgb c) { return qGray(c) > 200; }
bool IsDark(QRgb c) { return qGray(c) < 90; }

TEST(Artwork, EveryPictureHasItsSizeAndIs24Bit)
{
    struct Case {
        const char* Name;
        // A reference, so the case shows the kept picture itself; this relies on the Artwork
        // functions returning references to images that outlive the list.
        const QImage& Image;
        QSize Size;
    };
    std::vector<Case> cases;
    // Tile numbers start at 1 and include PaletteIconCount.
    for (int n = 1; n <= PaletteIconCount; ++n)
        cases.push_back({"palette tile", Picture(PaletteIconPicture(n)), {55, 55}});
    const std::pair<TPicture, QSize> stores[] = {
        {TPicture::FlatImage30, {29, 57}}, {TPicture::FlatImage32, {57, 56}}, {TPicture::FlatImage33, {29, 28}},
        {TPicture::FlatImage35, {28, 28}}, {TPicture::FlatImage36, {30, 30}}, {TPicture::FlatImage37, {110, 109}},
        {TPicture::FlatImage39, {30, 30}}, {TPicture::FlatImage40, {57, 56}}, {TPicture::FlatImage41, {29, 28}},
        {TPicture::FlatImage42, {29, 29}}, {TPicture::FlatImage43, {29, 57}}, {TPicture::FlatImage44, {29, 58}},
        {TPicture::FlatImage45, {30, 30}}, {TPicture::FlatImage46, {31, 30}},
    };
    for (const auto& [picture, size] : stores)
        cases.push_back({"store", Picture(picture), size});
    cases.push_back({"about", AboutPicture(), {417, 311}});
    cases.push_back({"dialog background", ValueDialogBackground(), {298, 298}});
    cases.push_back({"OK face", OkFace(), {103, 30}});
    cases.push_back({"Cancel face", CancelFace(), {103, 30}});
    cases.push_back({"plus", PlusGlyph(), {26, 26}});
    cases.push_back({"minus", MinusGlyph(), {32, 20}});
    cases.push_back({"transfer cancel", TransferCancelGlyph(), {98, 26}});
    cases.push_back({"instructions", InstructionPicture(), {586, 337}});
    cases.push_back({"warning band", WarningBand(), {489, 83}});
    cases.push_back({"grey band", GreyBand(), {473, 58}});
    for (const auto& c : cases) {
        EXPECT_EQ(c.Image.size(), c.Size) << c.Name;
        EXPECT_EQ(c.Image.format(), QImage::Format_RGB32) << c.Name;
    }
    // PictureSize states the sizes separately from the images, so the two have to be kept in step
    // when a picture changes.
    for (const auto& [picture, size] : stores)
        EXPECT_EQ(Picture(picture).size(), QSize(PictureSize(picture).Width, PictureSize(picture).Height)) << int(picture);

    const QImage& icon = ProgramIcon();
    EXPECT_EQ(icon.size(), QSize(32, 32));
    // An indexed image: more than 16 entries would no longer fit a 16-colour icon, and a count of
    // 0 would mean it has no colour table.
    EXPECT_LE(icon.colorCount(), 16);
    EXPECT_GT(icon.colorCount(), 1);
    EXPECT_EQ(icon.pixel(0, 0) | 0xFF000000u, qRgb(0, 0, 128)) << "navy ground";
    EXPECT_GT(Count(icon.convertToFormat(QImage::Format_RGB32), icon.rect(), IsBright), 40) << "white lettering";
}

// Every picture is taken in place from the pictures the build baked, and each is what the
// drawing code draws now: same format, colours and pixels. A stale bake fails here.
TEST(Artwork, EveryPictureIsBakedAsTheCodeDrawsIt)
{
    const std::span<const unsigned char> baked = BakedPictures();
    // True if the image's whole pixel buffer lies inside the baked bytes. constBits() is needed
    // because bits() could detach the image and return the address of a copy. The addresses are
    // compared as integers, since ordering pointers into unrelated buffers is not defined.
    const auto inBake = [&](const QImage& image) {
        const auto at = reinterpret_cast<std::uintptr_t>(image.constBits());
        const auto start = reinterpret_cast<std::uintptr_t>(baked.data());
        return at >= start && at + image.sizeInBytes() <= start + baked.size();
    };
    // QImage copies share their pixels, so keeping them here is cheap and holds the baked versions
    // for the second pass.
    std::map<int, QImage> handedOut;
    ForEachPicture([&](int key, const QImage& picture) {
        EXPECT_TRUE(inBake(picture)) << "picture " << key << " is not taken from the bake";
        // emplace ignores a key that is already there, so a key used twice makes the map too small
        // and fails the count below.
        handedOut.emplace(key, picture);
    });
    // The tiles, the 14 other editor pictures, the 10 dialog pictures and the icon, and the
    // see-through copies of the tiles and of the six row headers.
    ASSERT_EQ(int(handedOut.size()), PaletteIconCount + 14 + 10 + 1 + PaletteIconCount + 6);

    // From here to the end of the test, ForEachPicture hands out freshly drawn pictures. Made any
    // earlier, it would leave the first pass without baked ones.
    const TLiveDrawing live;
    int drawn = 0;
    ForEachPicture([&](int key, const QImage& picture) {
        ++drawn;
        EXPECT_FALSE(inBake(picture)) << key;
        // at() throws for a key the first pass did not have, so a picture known only to the live
        // drawing fails the test.
        const QImage& bakedPicture = handedOut.at(key);
        EXPECT_EQ(bakedPicture.format(), picture.format()) << key;
        // Compared by itself, so that a reordered or unused palette entry shows up even where the
        // pixels look the same.
        EXPECT_EQ(bakedPicture.colorTable(), picture.colorTable()) << key;
        EXPECT_TRUE(bakedPicture == picture) << "picture " << key << " is drawn otherwise than baked";
    });
    // Catches the opposite case, a baked picture that the live drawing no longer produces.
    EXPECT_EQ(drawn, int(handedOut.size()));
}

TEST(Artwork, PicturesAreDrawnOnceAndKept)
{
    // Equal addresses show that both calls return one stored object. Callers can therefore hold
    // the reference, and code that compares cache keys sees the same picture each time.
    EXPECT_EQ(&Picture(PaletteIconPicture(5)), &Picture(PaletteIconPicture(5)));
    EXPECT_EQ(&AboutPicture(), &AboutPicture());
    EXPECT_EQ(Picture(PaletteIconPicture(5)).cacheKey(), Picture(PaletteIconPicture(5)).cacheKey());
}

// The tiles draw see-through with their bottom-left pixel's colour: silver, or almost white for
// the time tiles. That colour must fill the rounded-off corners and appear nowhere else.
TEST(Artwork, PaletteTilesSeeThroughOnlyAtTheirRoundedCorners)
{
    for (int n = 1; n <= PaletteIconCount; ++n) {
        const QImage& tile = Picture(PaletteIconPicture(n));
        // The time tiles are the run of nine numbers from setting 0 to setting 8.
        const bool time = n >= TimeIconNumber(0) && n <= TimeIconNumber(8);
        const QRgb key = time ? AlmostWhite : Silver;
        // Stops at the first tile with a wrong key, as the remaining checks would then only repeat
        // the failure for many pixels.
        ASSERT_EQ(BottomLeft(tile), key) << "FlatImage" << n;
        for (const QPoint corner : {QPoint(0, 0), QPoint(54, 0), QPoint(54, 54)})
            EXPECT_EQ(At(tile, corner.x(), corner.y()), key) << "FlatImage" << n;
        for (int y = 0; y < 55; ++y)
            for (int x = 0; x < 55; ++x) {
                // Distances to the nearer side edge and to the nearer top or bottom edge, so one
                // condition serves all four corners. At (52, 1), dx is 2 and dy is 1.
                const int dx = std::min(x, 54 - x), dy = std::min(y, 54 - y);
                if (At(tile, x, y) == key) {
                    // A key-coloured pixel is allowed only in a small triangle at a corner:
                    // distances (3, 1) add up to 4 and pass, (3, 2) add up to 5 and fail.
                    // Elsewhere it would become a hole in the tile.
                    EXPECT_TRUE(dx < 4 && dy < 4 && dx + dy < 5) << "FlatImage" << n << " at " << x << "," << y;
                }
            }
    }
}

TEST(Artwork, ValueLabelCornersOfTimeAndRepeatTilesStayFree)
{
    // Black "1.0" lies right-justified in 31 pixels from 4 left of the tile, 40 below its top.
    for (int setting = 0; setting < TimeSettingCount; ++setting) {
        const QImage& tile = Picture(PaletteIconPicture(TimeIconNumber(setting)));
        // The value is drawn over columns 2 to 26 and rows 40 to 51. Dark artwork there would run
        // into its black digits.
        EXPECT_EQ(Count(tile, QRect(2, 40, 25, 12), IsDark), 0) << "time tile " << setting;
        EXPECT_GT(Count(tile, QRect(2, 2, 18, 18), IsDark), 20) << "circled digit of tile " << setting;
        EXPECT_GT(Count(tile, QRect(28, 40, 24, 12), IsDark), 10) << "Sec. of tile " << setting;
        // One sample inside the stopwatch: strong red with little green rules out a white, grey or
        // yellow pixel.
        const QRgb red = At(tile, 35, 10);
        EXPECT_GT(qRed(red), 150) << "stopwatch";
        EXPECT_LT(qGreen(red), 80) << "stopwatch";
    }
    // The white "005" lies 31 below the repeat-end tile's top.
    const QImage& repeatEnd = Picture(PaletteIconPicture(RepeatEndIconNumber));
    // Here the value is white, so the artwork must keep bright pixels out of its place, not dark
    // ones.
    EXPECT_EQ(Count(repeatEnd, QRect(2, 31, 25, 11), IsBright), 0);
    EXPECT_GT(Count(repeatEnd, QRect(28, 31, 25, 11), IsBright), 10) << "times";
}

TEST(Artwork, SensorTilesShowTheirSquares)
{
    // Either is the result for a square marked with a red cross, whatever the ground behind the
    // cross.
    enum Sees { White, Black, Either };
    // Tiles 3 and 5 picture the left sensor on black and one sensor on black.
    const Sees squares[9][2] = {
        {White, White}, {White, White}, {Black, Black}, {Black, Either}, {White, Either},
        {Black, Black}, {Either, White}, {Either, Black}, {White, White},
    };
    // Reads one square from its middle, x being the middle column and 14 the middle row.
    const auto sees = [](const QImage& tile, int x) {
        const QRgb middle = At(tile, x, 14), offCentre = At(tile, x - 4, 10);
        if (qRed(middle) > 150 && qGreen(middle) < 80)
            return Either;  // the red cross
        // A second sample, 4 left and 4 up, must fall on the same side of mid-grey, so a stray
        // mark in the middle is not taken for the square's colour.
        EXPECT_EQ(qGray(middle) > 128, qGray(offCentre) > 128);
        return qGray(middle) > 128 ? White : Black;
    };
    for (int condition = 0; condition < SensorConditionCount; ++condition) {
        const QImage& tile = Picture(PaletteIconPicture(SensorIconNumber(condition)));
        EXPECT_EQ(sees(tile, 14), squares[condition][0]) << "left square of tile " << condition;
        EXPECT_EQ(sees(tile, 41), squares[condition][1]) << "right square of tile " << condition;
    }
    // Light green, the calibration dark green.
    const QRgb light = At(Picture(PaletteIconPicture(SensorIconNumber(0))), 27, 52);
    const QRgb dark = At(Picture(PaletteIconPicture(CalibrationIconNumber)), 27, 52);
    EXPECT_GT(qGreen(light), qRed(light));
    EXPECT_GT(qGreen(dark), qRed(dark));
    // The gap of 60 grey levels keeps the two greens clearly apart to the eye, not merely unequal.
    EXPECT_GT(qGray(light), qGray(dark) + 60);
}

TEST(Artwork, CellPicturesHaveTheirFramesAndDiagonals)
{
    struct Case {
        TPicture Picture;
        QRgb Frame;
        bool Blocked;
    };
    const Case cases[] = {
        {TPicture::FlatImage32, qRgb(103, 107, 104), false},
        {TPicture::FlatImage40, qRgb(103, 107, 104), true},
        {TPicture::FlatImage33, qRgb(97, 95, 94), false},
        {TPicture::FlatImage41, qRgb(97, 95, 94), true},
    };
    for (const auto& c : cases) {
        const QImage& image = Picture(c.Picture);
        // The last column and row, for instance 56 and 55 in a picture of 57 x 56.
        const int r = image.width() - 1, b = image.height() - 1;
        for (const QPoint corner : {QPoint(0, 0), QPoint(r, 0), QPoint(0, b), QPoint(r, b)})
            EXPECT_EQ(At(image, corner.x(), corner.y()), qRgb(255, 255, 255)) << int(c.Picture);
        // Includes the pixels right beside two corners, so exactly the corner pixel itself may be
        // white and the frame has to begin next to it.
        for (const QPoint edge : {QPoint(1, 0), QPoint(r / 2, 0), QPoint(0, b / 2), QPoint(r, b / 2), QPoint(r / 2, b),
                                  QPoint(r - 1, b)})
            EXPECT_EQ(At(image, edge.x(), edge.y()), c.Frame) << int(c.Picture) << " at " << edge.x() << "," << edge.y();
        // The diagonal runs from the lower left up to the upper right: it crosses the middle
        // row, and the upper left and lower right stay white.
        const int onMiddleRow = Count(image, QRect(1, b / 2, r - 1, 1), [&](QRgb p) { return p == c.Frame; });
        // The counted row leaves out columns 0 and r, where the frame would give a match in
        // unblocked cells too.
        EXPECT_EQ(onMiddleRow > 0, c.Blocked) << int(c.Picture);
        EXPECT_EQ(At(image, 3, 3), qRgb(255, 255, 255));
        EXPECT_EQ(At(image, r - 3, b - 3), qRgb(255, 255, 255));
        if (c.Blocked) {
            // Every column of the inside has its diagonal pixel near the straight line.
            for (int x = 1; x < r; ++x) {
                // The straight line in whole numbers, from the inside's bottom-left to its
                // top-right. For 57 x 56, r is 56 and b is 55: x = 1 gives 54, x = 28 gives 54 -
                // 1431 / 54 = 28, and x = 55 gives 1.
                const int y = b - 1 - (x - 1) * (b - 2) / (r - 2);
                // One row above and below are accepted too, so the drawing may round the line
                // differently.
                EXPECT_GT(Count(image, QRect(x, y - 1, 1, 3), [&](QRgb p) { return p == c.Frame; }), 0)
                    << int(c.Picture) << " column " << x;
            }
        }
    }
}

TEST(Artwork, PatchTargetAndHeaders)
{
    const QImage& patch = Picture(TPicture::FlatImage46);
    // The count equals the area, 930 pixels, so the patch is one flat colour.
    EXPECT_EQ(Count(patch, patch.rect(), [](QRgb p) { return p == qRgb(201, 229, 253); }), 31 * 30);

    const QImage& target = Picture(TPicture::FlatImage37);
    // Two opposite corners, the centre, and two points outside the ring, which shows that the ring
    // is not a filled disc and that nothing surrounds it.
    for (const QPoint black : {QPoint(0, 0), QPoint(109, 108), QPoint(54, 54), QPoint(54, 20), QPoint(90, 54)})
        EXPECT_EQ(At(target, black.x(), black.y()), qRgb(0, 0, 0)) << black.x() << "," << black.y();
    // The ring: the bright pixels lie about 18 from the centre.
    int ring = 0;
    for (int y = 0; y < 109; ++y)
        for (int x = 0; x < 110; ++x)
            if (Gray(target, x, y) > 100) {
                // The band from 15 to 21 leaves room for the ring's thickness and soft edges. The
                // sample below at (72, 54) lies about 17.5 from this centre.
                const double r = std::hypot(x - 54.5, y - 54.5);
                EXPECT_TRUE(r > 15 && r < 21) << x << "," << y;
                ++ring;
            }
    EXPECT_GT(ring, 80);
    EXPECT_GT(Gray(target, 54 + 18, 54), 100);

    // Subroutine headers: "Order" on the page's colour, "Motion" on bright blue.
    EXPECT_EQ(At(Picture(TPicture::FlatImage36), 4, 15), qRgb(150, 206, 253));
    EXPECT_EQ(At(Picture(TPicture::FlatImage45), 4, 15), qRgb(100, 183, 253));
    EXPECT_EQ(At(Picture(TPicture::FlatImage44), 4, 29), qRgb(0, 127, 255));
    // The header strips carry dark or white words on coloured ground.
    for (TPicture header : {TPicture::FlatImage42, TPicture::FlatImage43, TPicture::FlatImage30}) {
        // The strips are read in two column ranges, 2 to 11 and 17 to 26, so a word missing from
        // either half is noticed.
        const QImage& image = Picture(header);
        EXPECT_GT(Count(image, QRect(2, 2, 10, image.height() - 4), [](QRgb p) { return IsDark(p) || IsBright(p); }), 10)
            << int(header);
        EXPECT_GT(Count(image, QRect(17, 2, 10, image.height() - 4), [](QRgb p) { return IsDark(p) || IsBright(p); }), 10)
            << int(header);
    }
}

TEST(Artwork, DialogPictures)
{
    const QImage& background = ValueDialogBackground();
    EXPECT_TRUE(IsDark(At(background, 0, 0)));
    EXPECT_TRUE(IsDark(At(background, 297, 150)));
    const QRgb band = At(background, 150, 20);
    // A surplus of blue over red tells the band from the neutral grey body, where both are 230.
    EXPECT_GT(qBlue(band), qRed(band) + 30) << "light-blue band behind the title";
    EXPECT_GT(qGray(At(background, 150, 45)), 240) << "white highlight";
    for (const QPoint body : {QPoint(150, 80), QPoint(20, 280), QPoint(280, 150)})
        EXPECT_EQ(At(background, body.x(), body.y()), qRgb(230, 230, 230));

    // The faces draw see-through with their grey: only the black word stays.
    for (const QImage* face : {&OkFace(), &CancelFace()}) {
        // The key colour is taken from this pixel, so lettering that reached the bottom-left
        // corner would turn the whole face opaque and the word's colour see-through.
        EXPECT_EQ(BottomLeft(*face), qRgb(204, 204, 204));
        EXPECT_EQ(At(*face, 0, 0), qRgb(204, 204, 204));
        EXPECT_GT(Count(*face, QRect(20, 5, 63, 20), IsDark), 20);
    }
    // Also catches the two faces being swapped.
    EXPECT_GT(Count(CancelFace(), QRect(0, 0, 103, 30), IsDark), Count(OkFace(), QRect(0, 0, 103, 30), IsDark))
        << "Cancel has more lettering than OK";

    const QImage& plus = PlusGlyph();
    const QImage& minus = MinusGlyph();
    EXPECT_EQ(BottomLeft(plus), qRgb(255, 255, 255));
    EXPECT_EQ(BottomLeft(minus), qRgb(255, 255, 255));
    EXPECT_EQ(At(plus, 12, 12), qRgb(0, 0, 0));
    EXPECT_EQ(At(plus, 12, 6), qRgb(0, 0, 0)) << "upright bar";
    EXPECT_EQ(At(plus, 6, 12), qRgb(0, 0, 0)) << "level bar";
    EXPECT_EQ(At(minus, 15, 9), qRgb(0, 0, 0));
    // At the same height above the bar the plus is black, so this pixel is what tells the two
    // glyphs apart.
    EXPECT_EQ(At(minus, 15, 4), qRgb(255, 255, 255)) << "no upright bar";

    // The transfer overlay's button: a grey face with a black word, its outer ring see-through.
    const QImage& cancel = TransferCancelGlyph();
    const QRgb face = At(cancel, 10, 13);
    // If the face had the key colour, it would vanish along with the ring and leave only the word.
    EXPECT_NE(face, BottomLeft(cancel));
    EXPECT_EQ(qRed(face), qBlue(face));
    EXPECT_GT(qGray(face), 150);
    EXPECT_GT(Count(cancel, QRect(20, 4, 58, 18), IsDark), 20);
}

TEST(Artwork, InstructionAndOverwriteBands)
{
    // Only 464 x 312 of the instructions show, with OK below 260: the lettering stays above it.
    const QImage& instructions = InstructionPicture();
    // The ground colour is stated here, so the ink test below counts each pixel that differs from
    // it, however faintly.
    const QRgb ground = qRgb(242, 245, 247);
    EXPECT_EQ(At(instructions, 585, 336), ground);
    const auto ink = [&](QRgb p) { return p != ground; };
    // Columns 464 to 585 are cut off in the dialog, so text there would be lost.
    EXPECT_EQ(Count(instructions, QRect(464, 0, 122, 337), ink), 0);
    // Rows 262 to 336, the button's zone and everything under it.
    EXPECT_EQ(Count(instructions, QRect(0, 262, 586, 75), ink), 0);
    EXPECT_GT(Count(instructions, QRect(0, 0, 464, 50), IsDark), 200) << "the title";
    EXPECT_GT(Count(instructions, QRect(0, 50, 464, 210), IsDark), 1000) << "the four steps";

    // The warning triangle stands left of the question, which starts at 57.
    const QImage& warning = WarningBand();
    const auto yellow = [](QRgb p) { return qRed(p) > 200 && qGreen(p) > 150 && qBlue(p) < 80; };
    EXPECT_GT(Count(warning, QRect(0, 0, 57, 83), yellow), 200);
    // The 432 columns from 57 on must be pure white, because the question is drawn over them.
    EXPECT_EQ(Count(warning, QRect(57, 0, 489 - 57, 83), [](QRgb p) { return p != qRgb(255, 255, 255); }), 0);
    const QImage& grey = GreyBand();
    // Compares each pixel with the first one, so the band is uniform whatever its shade; the next
    // two lines limit the shade to a light, neutral one.
    EXPECT_EQ(Count(grey, grey.rect(), [&](QRgb p) { return p == At(grey, 0, 0); }), 473 * 58);
    EXPECT_GT(qGray(At(grey, 0, 0)), 200);
    EXPECT_EQ(qRed(At(grey, 0, 0)), qBlue(At(grey, 0, 0)));
}

// Keeping the button's place plain matters as the real button covers it: the rectangle checked
// leaves 20 pixels on either side of the button, 12 above and 9 below.
TEST(Artwork, AboutPictureKeepsTheButtonBandFree)
{
    const QImage& about = AboutPicture();
    const QRgb blue = qRgb(0, 92, 161);
    // The ground has no red at all, so red alone separates the lettering from it, and faint edge
    // pixels are left out.
    const auto lettering = [](QRgb p) { return qRed(p) > 160; };
    EXPECT_EQ(At(about, 0, 0), blue);
    EXPECT_EQ(At(about, 416, 310), blue);
    // The OK button lies at (160, 212), 105 x 29, with some room round it.
    EXPECT_EQ(Count(about, QRect(140, 200, 145, 50), [&](QRgb p) { return p != blue; }), 0);
    // This and the next three counts split the picture into rows 0-99, 100-159, 160-194 and
    // 250-309, so each text block must stay in its own band. The width of 415 is what the box
    // shows.
    EXPECT_GT(Count(about, QRect(0, 0, 415, 100), lettering), 200) << "logo";
    EXPECT_GT(Count(about, QRect(0, 100, 415, 60), lettering), 300) << "product name";
    EXPECT_GT(Count(about, QRect(0, 160, 415, 35), lettering), 50) << "version line";
    EXPECT_GT(Count(about, QRect(0, 250, 415, 60), lettering), 100) << "bottom line";
    // What the box cuts off stays plain.
    EXPECT_EQ(Count(about, QRect(415, 0, 2, 311), [&](QRgb p) { return p != blue; }), 0);
    // The picture is 417 x 311 and the box 415 x 310, which cuts off two columns and this last
    // row.
    EXPECT_EQ(Count(about, QRect(0, 310, 417, 1), [&](QRgb p) { return p != blue; }), 0);
}

// Opaque pixels of a cursor: mask bit set. Black: bitmap bit set too.
struct TCursorPixels {
    // Both are one-bit images of equal size, so a pixel index is 0 or 1 and the same coordinates
    // address the same cursor pixel.
    QImage Bitmap, Mask;
    bool Opaque(int x, int y) const { return Mask.pixelIndex(x, y) == 1; }
    // A bitmap bit outside the mask does not count as black, since only masked pixels belong to
    // the arrow.
    bool Black(int x, int y) const { return Opaque(x, y) && Bitmap.pixelIndex(x, y) == 1; }
};

// Converts both parts to Format_Mono, so that pixelIndex reads them the same way whichever bit
// order toImage() returns.
TCursorPixels Pixels(const QCursor& cursor)
{
    // QBitmap images use index 1 for colour1, the set bit.
    return {cursor.bitmap().toImage().convertToFormat(QImage::Format_Mono),
            cursor.mask().toImage().convertToFormat(QImage::Format_Mono)};
}

// The hot spot is the image's origin for both cursors although the arrow tips lie a few pixels off
// it, so moving the hot spot to the tip would shift where clicks and drops land.
TEST(Artwork, CursorsHaveTheirHotSpotsAndTips)
{
    struct Case {
        QCursor Cursor;
        QPoint Tip;
        bool BlackArrow;
    };
    const Case cases[] = {{DragCursor(), {0, 4}, true}, {PaletteCursor(), {2, 4}, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.Cursor.shape(), Qt::BitmapCursor);
        EXPECT_EQ(c.Cursor.hotSpot(), QPoint(0, 0));
        const TCursorPixels pixels = Pixels(c.Cursor);
        ASSERT_EQ(pixels.Mask.size(), QSize(32, 32));
        ASSERT_EQ(pixels.Bitmap.size(), QSize(32, 32));
        EXPECT_TRUE(pixels.Opaque(c.Tip.x(), c.Tip.y())) << "tip";
        // 32 is one past the last index, so a cursor without an opaque pixel keeps it and fails
        // the tip checks below.
        int topmost = 32, leftmost = 32, black = 0, white = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                if (pixels.Opaque(x, y)) {
                    topmost = std::min(topmost, y);
                    leftmost = std::min(leftmost, x);
                    (pixels.Black(x, y) ? black : white) += 1;
                }
        // The tip must be both the highest row and the leftmost column of the arrow; for the drag
        // cursor that is row 4 and column 0.
        EXPECT_EQ(topmost, c.Tip.y());
        EXPECT_EQ(leftmost, c.Tip.x());
        // The arrow's inside is larger than its outline: a black arrow has more black.
        EXPECT_EQ(black > white, c.BlackArrow);
        // Well inside the arrow, below the tip, the inside colour.
        EXPECT_EQ(pixels.Black(c.Tip.x() + 2, c.Tip.y() + 6), c.BlackArrow);
    }
}

}  // namespace
}  // namespace Mendrova
