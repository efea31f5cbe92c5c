#include "windows/artwork/Artwork.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <type_traits>
#include <vector>

#include <QBitmap>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "windows/artwork/BakedPictures.h"
#include "windows/platform/Fonts.h"
#include "windows/platform/SeeThrough.h"

namespace Mendrova::Artwork {

namespace {

// ---- Colours ----------------------------------------------------------------------------------

// The see-through colours of the palette tiles: a tile's bottom-left pixel.
constexpr QRgb Silver = 0xFFC0C0C0u;       // (192, 192, 192)
constexpr QRgb AlmostWhite = 0xFFFFFFFEu;  // (255, 255, 254)
// The window colour behind the row headers, which also draw see-through.
constexpr QRgb WindowGrey = 0xFFE6E6E6u;   // (230, 230, 230)
constexpr QRgb RoutineColor = 0xFFC9E5FDu; // (201, 229, 253)

struct TTint {
    QColor Top, Bottom, Border, Ink;
};

const TTint MotionBlue{{86, 152, 240}, {22, 82, 196}, {10, 46, 128}, Qt::white};
const TTint TimeYellow{{255, 243, 140}, {250, 204, 36}, {176, 134, 0}, Qt::black};
const TTint SensorGreen{{204, 242, 178}, {142, 212, 112}, {66, 136, 56}, Qt::black};
const TTint CalibrationGreen{{56, 148, 74}, {18, 92, 40}, {6, 52, 20}, Qt::white};
const TTint RepeatPurple{{182, 124, 222}, {116, 58, 168}, {64, 26, 104}, Qt::white};
const TTint Sub1Blue{{176, 224, 255}, {106, 182, 246}, {42, 106, 176}, QColor(8, 36, 96)};
const TTint Sub2Blue{{70, 128, 236}, {20, 66, 178}, {8, 36, 112}, Qt::white};
const TTint TouchGreen{{104, 200, 104}, {34, 136, 48}, {12, 76, 24}, Qt::white};

// ---- Plates and see-through colours -----------------------------------------------------------

// A rounded plate with a one-pixel border and a top-to-bottom shade.
struct TPlate {
    QRect Rect;
    TTint Tint;
};

QPainterPath RoundedPath(const QRectF& rect, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

// Draws plates on the key colour, then the content over them. The plates are filled without
// anti-aliasing so that everything outside them is the key colour exactly; a content pixel that
// happens to hit the key colour is moved off it, or it would draw see-through.
QImage Plated(QSize size, QRgb key, const std::vector<TPlate>& plates, qreal radius,
              const std::function<void(QPainter&)>& content)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(key);
    QImage inside(size, QImage::Format_Grayscale8);
    inside.fill(0);
    {
        QPainter painter(&image);
        QPainter mask(&inside);
        for (const auto& plate : plates) {
            const QRectF outer(plate.Rect);
            mask.fillPath(RoundedPath(outer, radius), Qt::white);
            painter.fillPath(RoundedPath(outer, radius), plate.Tint.Border);
            QLinearGradient shade(outer.topLeft(), outer.bottomLeft());
            shade.setColorAt(0, plate.Tint.Top);
            shade.setColorAt(1, plate.Tint.Bottom);
            painter.fillPath(RoundedPath(outer.adjusted(1, 1, -1, -1), radius - 1), shade);
        }
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        content(painter);
    }
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const uchar* in = inside.constScanLine(y);
        for (int x = 0; x < size.width(); ++x) {
            if (!in[x])
                line[x] = key;
            else if (line[x] == key)
                line[x] = key ^ 1u;
        }
    }
    return image;
}

QImage Tile(QRgb key, const TTint& tint, const std::function<void(QPainter&)>& content)
{
    return Plated({55, 55}, key, {{QRect(0, 0, 55, 55), tint}}, 7, content);
}

QImage Plain(QSize size, QColor color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// A picture drawn with anti-aliasing on a plain background.
QImage Drawn(QSize size, QColor background, const std::function<void(QPainter&)>& content)
{
    QImage image = Plain(size, background);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    content(painter);
    return image;
}

// ---- Lettering --------------------------------------------------------------------------------

// The pictures share a few sizes of lettering: each new size costs a font engine.
constexpr int SmallSize = 9;     // the markers and the header strips
constexpr int ReadableSize = 9;  // the smallest bold lettering of the header strips
constexpr int CaptionSize = 11;  // the tiles' captions
constexpr int LargeSize = 17;    // the circled digits, the instructions, the version line

// The largest size up to pixelSize at which the text fits the width, with a slightly tighter
// spacing tried before a smaller size. Widths grow about linearly with the size, so one
// measurement finds the size and a second one checks it; each new size costs a font engine.
// Nothing when the size found would be below smallest: the first measurement tells, and the
// smaller size is not tried.
std::optional<QFont> Fitting(const char* family, int pixelSize, bool bold, const QString& text, int width,
                             int smallest)
{
    QFont font = DesignFont(family, pixelSize, bold);
    const qreal full = QFontMetricsF(font).horizontalAdvance(text);
    if (full <= width)
        return font;
    pixelSize = std::max(6, int(pixelSize * width / full));
    if (pixelSize < smallest)
        return std::nullopt;
    font = DesignFont(family, pixelSize, bold);
    if (QFontMetricsF(font).horizontalAdvance(text) <= width)
        return font;
    font.setLetterSpacing(QFont::AbsoluteSpacing, -0.5);
    if (pixelSize == 6 || QFontMetricsF(font).horizontalAdvance(text) <= width)
        return font;
    if (pixelSize - 1 < smallest)
        return std::nullopt;
    return DesignFont(family, pixelSize - 1, bold);
}

QFont Fitting(const char* family, int pixelSize, bool bold, const QString& text, int width)
{
    return *Fitting(family, pixelSize, bold, text, width, 0);
}

void Text(QPainter& painter, const QRectF& box, const QString& text, QColor ink, const QFont& font,
          int flags = Qt::AlignCenter)
{
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(box, flags | Qt::TextSingleLine, text);
}

// A tile's caption in small bold lettering, shrunk to fit the box.
void Caption(QPainter& painter, const QRectF& box, const QString& text, QColor ink, int pixelSize = CaptionSize,
             int flags = Qt::AlignCenter)
{
    Text(painter, box, text, ink, Fitting("MS UI Gothic", pixelSize, true, text, int(box.width())), flags);
}

// Lettering that reads from the bottom up, centred in the box. It is drawn level and then
// turned a quarter, so that it keeps the crisp shapes of level lettering.
void UprightText(QPainter& painter, const QRect& box, const QString& text, QColor ink, int pixelSize, bool bold)
{
    QImage level(box.height(), box.width(), QImage::Format_ARGB32_Premultiplied);
    level.fill(Qt::transparent);
    {
        QPainter p(&level);
        p.setRenderHint(QPainter::TextAntialiasing);
        // Bold where it fits at a readable size, plain where only plain lettering fits.
        const int room = level.width() - 3;
        std::optional<QFont> font;
        if (bold)
            font = Fitting("MS Sans Serif", pixelSize, true, text, room, ReadableSize);
        if (!font)
            font = Fitting("MS Sans Serif", pixelSize, false, text, room);
        Text(p, QRectF(0, 0, level.width(), level.height()), text, ink, *font);
    }
    painter.drawImage(box.topLeft(), level.transformed(QTransform().rotate(-90)));
}

// ---- Signs ------------------------------------------------------------------------------------

// A sign drawn twice: a wider dark stroke under a white one, so it stands out on any tile.
void OutlinedStroke(QPainter& painter, const QPainterPath& path, qreal width, QColor outline, QColor fill)
{
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(outline, width + 2, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    painter.drawPath(path);
    painter.setPen(QPen(fill, width, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    painter.drawPath(path);
}

void OutlinedShape(QPainter& painter, const QPainterPath& path, QColor outline, QColor fill, qreal pen = 1)
{
    painter.setPen(QPen(outline, pen, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(fill);
    painter.drawPath(path);
}

QPainterPath Polygon(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    path.closeSubpath();
    return path;
}

// An arrowhead with its tip at `tip`, pointing along the angle (degrees, 0 to the right,
// 90 downward), `length` long and `width` wide.
QPainterPath Head(QPointF tip, qreal degrees, qreal length, qreal width)
{
    const qreal a = degrees * M_PI / 180;
    const QPointF along(std::cos(a), std::sin(a));
    const QPointF across(-along.y(), along.x());
    const QPointF base = tip - along * length;
    return Polygon({tip, base + across * (width / 2), base - across * (width / 2)});
}

void UpArrow(QPainter& painter, QColor outline)
{
    QPainterPath arrow = Polygon({{27.5, 4}, {43, 19}, {33, 19}, {33, 34}, {22, 34}, {22, 19}, {12, 19}});
    OutlinedShape(painter, arrow, outline, Qt::white, 1.2);
}

// The turn arrows: up from the bottom, then bending over to the left.
void TurnArrow(QPainter& painter, bool left, QColor outline)
{
    painter.save();
    if (!left) {
        painter.translate(55, 0);
        painter.scale(-1, 1);
    }
    QPainterPath path;
    path.moveTo(33, 35);
    path.lineTo(33, 22);
    path.cubicTo(33, 15, 29, 12, 22, 12);
    path.lineTo(20, 12);
    OutlinedStroke(painter, path, 7, outline, Qt::white);
    OutlinedShape(painter, Head({7, 12}, 180, 13, 17), outline, Qt::white, 1.2);
    // The stroke's end lies under the head; paint the seam over once more.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(18, 8.5, 4, 7));
    painter.restore();
}

void Stopwatch(QPainter& painter)
{
    const QPointF centre(35, 22);
    const QColor red(214, 28, 28);
    const QColor dark(110, 0, 0);
    painter.setPen(QPen(dark, 1));
    painter.setBrush(red);
    painter.drawRoundedRect(QRectF(32, 4.5, 6, 4), 1, 1);   // the crown
    painter.drawRoundedRect(QRectF(44, 8, 4, 4), 1, 1);     // the side button
    painter.drawEllipse(centre, 13, 13);
    painter.setPen(QPen(QColor(120, 0, 0), 0.8));
    painter.setBrush(Qt::white);
    painter.drawEllipse(centre, 9.5, 9.5);
    painter.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 12; ++i) {
        const qreal a = i * M_PI / 6;
        const QPointF d(std::sin(a), -std::cos(a));
        painter.drawLine(centre + d * 8, centre + d * (i % 3 ? 7.2 : 6.2));
    }
    painter.setPen(QPen(Qt::black, 1.6, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(centre, centre + QPointF(0, -6.5));
    painter.setPen(QPen(red, 1.2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(centre, centre + QPointF(4.5, 2.5));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawEllipse(centre, 1.4, 1.4);
}

// Two arrows chasing each other round a circle.
void CirclingArrows(QPainter& painter, QPointF centre, qreal radius, qreal width, qreal head, QColor outline)
{
    const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    for (int half = 0; half < 2; ++half) {
        const qreal start = 200 + 180 * half;  // degrees, counter-clockwise as Qt counts them
        QPainterPath arc;
        arc.arcMoveTo(box, start);
        arc.arcTo(box, start, -125);
        OutlinedStroke(painter, arc, width, outline, Qt::white);
        // The head continues the arc clockwise (on screen) at its end.
        const qreal end = (start - 125) * M_PI / 180;
        const QPointF at(centre.x() + radius * std::cos(end), centre.y() - radius * std::sin(end));
        const qreal direction = -(start - 125 - 90);  // screen angle of the clockwise tangent
        const QPointF tip = at + QPointF(std::cos(direction * M_PI / 180), std::sin(direction * M_PI / 180)) * head * 0.7;
        OutlinedShape(painter, Head(tip, direction, head, head * 1.25), outline, Qt::white, 1);
    }
}

// A hook on the left and a straight run to an arrowhead on the right.
void HookedArrow(QPainter& painter, QRectF box, qreal width, QColor outline)
{
    const qreal r = box.height() / 2 - width;
    QPainterPath path;
    const qreal y = box.bottom() - width;
    path.moveTo(box.left() + r + width, box.top() + width);
    path.arcTo(QRectF(box.left() + width, box.top() + width, 2 * r, 2 * r + width / 2), 90, 180);
    path.lineTo(box.right() - box.height() * 0.45, y);
    OutlinedStroke(painter, path, width, outline, Qt::white);
    const qreal head = box.height() * 0.5;
    OutlinedShape(painter, Head({box.right(), y}, 0, head, head * 1.15), outline, Qt::white, 1);
}

// One sensor's square: what it must see (white, black, or either, crossed).
enum class TSees { White, Black, Either };

void SensorSquare(QPainter& painter, QRectF box, TSees sees)
{
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(sees == TSees::White ? QColor(Qt::white) : sees == TSees::Black ? QColor(Qt::black) : QColor(168, 168, 168));
    painter.drawRect(box);
    if (sees == TSees::Either) {
        painter.setPen(QPen(QColor(200, 0, 0), 1.8, Qt::SolidLine, Qt::RoundCap));
        const QRectF in = box.adjusted(2.5, 2.5, -2.5, -2.5);
        painter.drawLine(in.topLeft(), in.bottomRight());
        painter.drawLine(in.topRight(), in.bottomLeft());
    }
}

// The light a sensor throws down and reads back: a lamp and the waves under it.
void SignalSign(QPainter& painter, QPointF at, QColor ink)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawEllipse(at, 2, 2);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(ink, 1.3, Qt::SolidLine, Qt::RoundCap));
    for (int i = 1; i <= 3; ++i) {
        const qreal r = 1.5 + 3.2 * i;
        painter.drawArc(QRectF(at.x() - r, at.y() - r, 2 * r, 2 * r), (270 - 32) * 16, 64 * 16);
    }
}

// A fist with its forefinger pointing to the right.
void PointingHand(QPainter& painter, QPointF origin, QColor outline)
{
    painter.save();
    painter.translate(origin);
    const QColor skin(255, 226, 190);
    QPainterPath finger = RoundedPath(QRectF(12, 1, 19, 6), 3);
    QPainterPath palm = RoundedPath(QRectF(0, 3, 15, 19), 4);
    OutlinedShape(painter, palm, outline, skin, 1.1);
    for (int i = 0; i < 3; ++i)
        OutlinedShape(painter, RoundedPath(QRectF(11, 8 + 4.6 * i, 7, 5), 2.4), outline, skin, 1.1);
    OutlinedShape(painter, finger, outline, skin, 1.1);
    OutlinedShape(painter, RoundedPath(QRectF(4, 0, 10, 5), 2.5), outline, skin, 1.1);  // the thumb
    // The cuff.
    OutlinedShape(painter, QPainterPath(RoundedPath(QRectF(-5, 5, 6, 15), 1.5)), outline, Qt::white, 1.1);
    painter.restore();
}

// ---- The palette tiles ------------------------------------------------------------------------

QImage MotionTile(int motion)
{
    static const char* const captions[] = {"Go", "Left turn", "Right turn", "Pause"};
    const TTint& t = MotionBlue;
    return Tile(Silver, t, [&](QPainter& p) {
        switch (motion) {
        case 0: UpArrow(p, t.Border); break;
        case 1: TurnArrow(p, true, t.Border); break;
        case 2: TurnArrow(p, false, t.Border); break;
        default:
            p.setPen(QPen(t.Border, 1.2));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(19.5, 11.5, 16, 16));
            break;
        }
        Caption(p, QRectF(2, 37, 51, 15), QString::fromLatin1(captions[motion]), t.Ink);
    });
}

QImage TimeTile(int setting)
{
    return Tile(AlmostWhite, TimeYellow, [&](QPainter& p) {
        Stopwatch(p);
        Text(p, QRectF(2, 1, 20, 20), QString(QChar(0x2460 + setting)), Qt::black, DesignFont("MS UI Gothic", LargeSize, true));
        // The lower left stays free for the value label the window lays over it.
        Caption(p, QRectF(28, 40, 25, 13), QStringLiteral("Sec."), Qt::black, CaptionSize, Qt::AlignLeft | Qt::AlignVCenter);
    });
}

QImage SensorTile(int condition)
{
    struct TLook {
        const char* Caption;
        TSees Left, Right;
    };
    // Tiles 3 and 5 show each other's test: the listing words them the other way round.
    static constexpr TLook looks[] = {
        {"Both", TSees::White, TSees::White},
        {"One side", TSees::White, TSees::White},
        {"Both", TSees::Black, TSees::Black},
        {"Left side", TSees::Black, TSees::Either},
        {"Left side", TSees::White, TSees::Either},
        {"One side", TSees::Black, TSees::Black},
        {"Right side", TSees::Either, TSees::White},
        {"Right side", TSees::Either, TSees::Black},
        {"Sensor calibration", TSees::White, TSees::White},
    };
    const TLook& look = looks[condition];
    const bool calibration = condition == int(TSensorCondition::Calibrate);
    const TTint& t = calibration ? CalibrationGreen : SensorGreen;
    return Tile(Silver, t, [&](QPainter& p) {
        SensorSquare(p, QRectF(6.5, 6.5, 15, 15), look.Left);
        SensorSquare(p, QRectF(33.5, 6.5, 15, 15), look.Right);
        SignalSign(p, {27.5, 8}, t.Ink);
        if (calibration) {
            Caption(p, QRectF(2, 25, 51, 13), QStringLiteral("Sensor"), t.Ink);
            Caption(p, QRectF(2, 38, 51, 13), QStringLiteral("calibration"), t.Ink);
        } else {
            Caption(p, QRectF(2, 30, 51, 18), QString::fromLatin1(look.Caption), t.Ink);
        }
    });
}

QImage RepeatEndTile()
{
    const TTint& t = RepeatPurple;
    return Tile(Silver, t, [&](QPainter& p) {
        CirclingArrows(p, {27.5, 16}, 10, 3.6, 7, t.Border);
        // The count stands at the lower left, before "times".
        Caption(p, QRectF(28, 31, 26, 13), QStringLiteral("times"), t.Ink, CaptionSize, Qt::AlignLeft | Qt::AlignVCenter);
        Caption(p, QRectF(2, 42, 51, 12), QStringLiteral("repeat"), t.Ink);
    });
}

QImage RepeatStartTile()
{
    const TTint& t = RepeatPurple;
    return Tile(Silver, t, [&](QPainter& p) {
        HookedArrow(p, QRectF(8, 5, 40, 22), 4, t.Border);
        Caption(p, QRectF(2, 28, 51, 12), QStringLiteral("Repeat"), t.Ink);
        Caption(p, QRectF(2, 40, 51, 12), QStringLiteral("start"), t.Ink);
    });
}

QImage SubroutineTile(int number)
{
    const TTint& t = number == 1 ? Sub1Blue : Sub2Blue;
    return Tile(Silver, t, [&](QPainter& p) {
        Text(p, QRectF(2, 1, 51, 35), QString::number(number), t.Ink, DesignFont("MS UI Gothic", 32, true));
        Caption(p, QRectF(2, 37, 51, 15), QStringLiteral("Subroutine"), t.Ink);
    });
}

QImage TouchTile()
{
    const TTint& t = TouchGreen;
    return Tile(Silver, t, [&](QPainter& p) {
        PointingHand(p, {12, 5}, t.Border);
        // What the finger touches.
        p.setPen(QPen(t.Border, 1));
        p.setBrush(QColor(250, 220, 60));
        p.drawRoundedRect(QRectF(44.5, 3.5, 5, 14), 1.5, 1.5);
        Caption(p, QRectF(2, 28, 51, 12), QStringLiteral("Touch"), t.Ink);
        Caption(p, QRectF(2, 40, 51, 12), QStringLiteral("sensor"), t.Ink);
    });
}

QImage PaletteTile(int number)
{
    if (number >= MotionIconNumber(0) && number < MotionIconNumber(MotionCount))
        return MotionTile(number - MotionIconNumber(0));
    if (number >= TimeIconNumber(0) && number < TimeIconNumber(TimeSettingCount))
        return TimeTile(number - TimeIconNumber(0));
    if (number >= SensorIconNumber(0) && number < SensorIconNumber(SensorConditionCount))
        return SensorTile(number - SensorIconNumber(0));
    switch (number) {
    case RepeatEndIconNumber: return RepeatEndTile();
    case RepeatStartIconNumber: return RepeatStartTile();
    case Sub1IconNumber: return SubroutineTile(1);
    case Sub2IconNumber: return SubroutineTile(2);
    case TouchIconNumber: return TouchTile();
    default: break;
    }
    return QImage();
}

// ---- Cells, markers, headers, target -----------------------------------------------------------

QImage EmptyCellPicture(QSize size, QColor frame, bool blocked)
{
    QImage image = Plain(size, Qt::white);
    QPainter painter(&image);
    const int right = size.width() - 1, bottom = size.height() - 1;
    painter.setPen(frame);
    painter.drawLine(1, 0, right - 1, 0);
    painter.drawLine(1, bottom, right - 1, bottom);
    painter.drawLine(0, 1, 0, bottom - 1);
    painter.drawLine(right, 1, right, bottom - 1);
    if (blocked)
        painter.drawLine(1, bottom - 1, right - 1, 1);
    return image;
}

// The small repeat markers of the Routine's top row, on the Routine's colour.
QImage RepeatEndMarker()
{
    const TTint& t = RepeatPurple;
    return Plated({28, 28}, RoutineColor, {{QRect(0, 0, 28, 28), t}}, 4, [&](QPainter& p) {
        CirclingArrows(p, {14, 10.5}, 6, 2.2, 4.5, t.Border);
        Caption(p, QRectF(1, 18, 26, 9), QStringLiteral("repeat"), t.Ink, SmallSize);
    });
}

QImage RepeatStartMarker()
{
    const TTint& t = RepeatPurple;
    return Plated({30, 30}, RoutineColor, {{QRect(0, 0, 30, 30), t}}, 4, [&](QPainter& p) {
        HookedArrow(p, QRectF(4, 3, 22, 14), 2.6, t.Border);
        Caption(p, QRectF(1, 19, 28, 10), QStringLiteral("start"), t.Ink, SmallSize);
    });
}

const TTint OrderStrip{{178, 222, 255}, {120, 188, 248}, {44, 104, 170}, Qt::black};
const TTint RepeatStrip{{134, 74, 186}, {90, 36, 140}, {52, 16, 88}, Qt::white};
const TTint MotionStrip = MotionBlue;
const TTint TouchStrip{{60, 150, 64}, {20, 104, 32}, {8, 64, 16}, Qt::white};
const TTint TimeStrip = TimeYellow;
const TTint OpticalStrip = SensorGreen;

// Two upright strips side by side, each with its word reading upward.
QImage TwoStrips(QSize size, const TTint& left, const char* leftWord, const TTint& right, const char* rightWord)
{
    const int w = (size.width() - 1) / 2;
    const QRect a(0, 0, w, size.height()), b(size.width() - w, 0, w, size.height());
    return Plated(size, WindowGrey, {{a, left}, {b, right}}, 3, [&](QPainter& p) {
        UprightText(p, a.adjusted(1, 1, -1, -1), QString::fromLatin1(leftWord), left.Ink, SmallSize, true);
        UprightText(p, b.adjusted(1, 1, -1, -1), QString::fromLatin1(rightWord), right.Ink, SmallSize, true);
    });
}

QImage OneStrip(QSize size, const TTint& tint, const char* word, int pixelSize)
{
    const QRect all(QPoint(0, 0), size);
    return Plated(size, WindowGrey, {{all, tint}}, 3, [&](QPainter& p) {
        UprightText(p, all.adjusted(1, 1, -1, -1), QString::fromLatin1(word), tint.Ink, pixelSize, true);
    });
}

TTint Flat(QColor color, QColor ink)
{
    return {color, color, color.darker(150), ink};
}

QImage Target()
{
    return Drawn({110, 109}, Qt::black, [](QPainter& p) {
        p.setPen(QPen(QColor(214, 214, 214), 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(54.5, 54.5), 18, 18);
    });
}

QImage DrawPicture(TPicture picture)
{
    if (IsPaletteIcon(picture))
        return PaletteTile(int(picture));
    switch (picture) {
    case TPicture::FlatImage32: return EmptyCellPicture({57, 56}, QColor(103, 107, 104), false);
    case TPicture::FlatImage40: return EmptyCellPicture({57, 56}, QColor(103, 107, 104), true);
    case TPicture::FlatImage33: return EmptyCellPicture({29, 28}, QColor(97, 95, 94), false);
    case TPicture::FlatImage41: return EmptyCellPicture({29, 28}, QColor(97, 95, 94), true);
    case TPicture::FlatImage35: return RepeatEndMarker();
    case TPicture::FlatImage39: return RepeatStartMarker();
    case TPicture::FlatImage42: return TwoStrips({29, 29}, OrderStrip, "Order", RepeatStrip, "Repeat");
    case TPicture::FlatImage43: return TwoStrips({29, 57}, MotionStrip, "Motion", TouchStrip, "Touch sensor");
    case TPicture::FlatImage30: return TwoStrips({29, 57}, TimeStrip, "Time", OpticalStrip, "Optical sensor");
    case TPicture::FlatImage36: return OneStrip({30, 30}, Flat(QColor(150, 206, 253), Qt::black), "Order", 11);
    case TPicture::FlatImage45: return OneStrip({30, 30}, Flat(QColor(100, 183, 253), Qt::black), "Order", 11);
    case TPicture::FlatImage44: return OneStrip({29, 58}, Flat(QColor(0, 127, 255), Qt::white), "Motion", 13);
    case TPicture::FlatImage46: return Plain({31, 30}, QColor(201, 229, 253));
    case TPicture::FlatImage37: return Target();
    case TPicture::None: break;
    }
    return QImage();
}

// ---- Dialog pictures --------------------------------------------------------------------------

QImage DialogBackground()
{
    return Drawn({298, 298}, QColor(230, 230, 230), [](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing, false);
        QLinearGradient gloss(0, 1, 0, 37);
        gloss.setColorAt(0, QColor(226, 241, 255));
        gloss.setColorAt(0.5, QColor(176, 216, 250));
        gloss.setColorAt(0.51, QColor(132, 190, 242));
        gloss.setColorAt(1, QColor(170, 214, 252));
        p.fillRect(QRect(1, 1, 296, 36), gloss);
        QLinearGradient highlight(0, 37, 0, 69);
        highlight.setColorAt(0, Qt::white);
        highlight.setColorAt(1, QColor(242, 242, 242));
        p.fillRect(QRect(1, 37, 296, 32), highlight);
        p.setPen(QColor(150, 180, 210));
        p.drawLine(1, 37, 296, 37);
        p.setPen(QColor(40, 52, 72));
        p.drawRect(0, 0, 297, 297);
        p.setPen(QColor(150, 160, 176));
        p.drawRect(1, 1, 295, 295);
    });
}

QImage Face(QSize size, const char* word)
{
    return Drawn(size, QColor(204, 204, 204), [&](QPainter& p) {
        Text(p, QRectF(QPointF(0, 0), size), QString::fromLatin1(word), Qt::black, DesignFont("DotumChe", 16, true));
    });
}

QImage Sign(QSize size, QRect bar, bool plus)
{
    QImage image = Plain(size, Qt::white);
    QPainter p(&image);
    p.fillRect(bar, Qt::black);
    if (plus)
        p.fillRect(bar.transposed().translated(bar.center() - bar.transposed().center()), Qt::black);
    return image;
}

// The transfer overlay's cancel button: a raised grey face. Its outer ring is the see-through
// silver, which the button's own border covers anyway.
QImage CancelButtonFace()
{
    return Drawn({98, 26}, QColor(Silver), [](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing, false);
        const QRect face(1, 1, 96, 24);
        QLinearGradient shade(0, 1, 0, 25);
        shade.setColorAt(0, QColor(238, 238, 238));
        shade.setColorAt(1, QColor(200, 200, 200));
        p.fillRect(face, shade);
        p.setPen(Qt::white);
        p.drawLine(face.topLeft(), face.topRight());
        p.drawLine(face.topLeft(), face.bottomLeft());
        p.setPen(QColor(128, 128, 128));
        p.drawLine(face.bottomLeft(), face.bottomRight());
        p.drawLine(face.topRight(), face.bottomRight());
        p.setRenderHint(QPainter::TextAntialiasing);
        Text(p, QRectF(face), QStringLiteral("Cancel"), Qt::black, DesignFont("DotumChe", 16, true));
    });
}

QImage Instructions()
{
    static const char* const steps[] = {
        "Darken the room as much as possible.",
        "If the vehicle is switched on, switch it off and wait at least five seconds.",
        "Switch the vehicle on and wait until the long beep has ended.",
        "Click OK to start the data transfer.",
    };
    return Drawn({586, 337}, QColor(242, 245, 247), [](QPainter& p) {
        QFont title = DesignFont("MS UI Gothic", 21, true);
        title.setUnderline(true);
        Text(p, QRectF(22, 16, 430, 30), QStringLiteral("How to transfer a Control program"), Qt::black, title,
             Qt::AlignLeft | Qt::AlignVCenter);
        const QFont font = DesignFont("MS UI Gothic", LargeSize, true);
        p.setFont(font);
        const QFontMetrics metrics(font);
        int top = 66;
        for (int i = 0; i < 4; ++i) {
            const QRect number(28, top, 26, metrics.height());
            p.drawText(number, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("%1.").arg(i + 1));
            const QRect box(56, top, 392, 200);
            QRect used;
            p.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, QString::fromLatin1(steps[i]), &used);
            top = used.bottom() + 16;
        }
    });
}

QImage Warning()
{
    return Drawn({489, 83}, Qt::white, [](QPainter& p) {
        const QPainterPath triangle = Polygon({{30, 18}, {50, 57}, {10, 57}});
        p.setPen(QPen(QColor(96, 72, 0), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(QColor(255, 206, 0));
        p.drawPath(triangle);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawPath(Polygon({{27.6, 29}, {32.4, 29}, {31.2, 46}, {28.8, 46}}));
        p.drawEllipse(QPointF(30, 51), 2.2, 2.2);
    });
}

// ---- About ------------------------------------------------------------------------------------

// The vehicle from above, its two sensors reading a flashing square.
void Logo(QPainter& p, QPointF centre)
{
    p.save();
    p.translate(centre);
    const QColor blue(0, 92, 161);
    p.setPen(QPen(Qt::white, 2.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(0, 0), 40, 40);
    // Wheels, body, sensors.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(-27, -12, 7, 22), 2, 2);
    p.drawRoundedRect(QRectF(20, -12, 7, 22), 2, 2);
    p.drawRoundedRect(QRectF(-18, -20, 36, 42), 8, 8);
    p.setBrush(blue);
    p.drawRect(QRectF(-11, -14, 8, 8));
    p.drawRect(QRectF(3, -14, 8, 8));
    p.drawRoundedRect(QRectF(-9, 2, 18, 12), 2, 2);
    p.restore();
}

QImage About()
{
    return Drawn({417, 311}, QColor(0, 92, 161), [](QPainter& p) {
        // Everything stays inside the 415 x 310 that the box shows, and the band from 205 to
        // 248 stays free for the OK button.
        Logo(p, {207.5, 60});
        Text(p, QRectF(0, 106, 415, 50), QStringLiteral("Mendrova"), Qt::white, DesignFont("MS UI Gothic", 40, true));
        Text(p, QRectF(0, 160, 415, 24), QStringLiteral("Version 1.0"), Qt::white, DesignFont("MS UI Gothic", LargeSize, true));
        p.setPen(QPen(QColor(255, 255, 255, 120), 1));
        p.drawLine(QPointF(40, 259.5), QPointF(375, 259.5));
        Text(p, QRectF(0, 268, 415, 22), QStringLiteral("Programs for the two-sensor vehicle, sent by light"), Qt::white,
             DesignFont("MS UI Gothic", 13, true));
    });
}

// ---- Icon and cursors -------------------------------------------------------------------------

QImage Icon()
{
    const QImage drawn = Drawn({32, 32}, QColor(0, 0, 128), [](QPainter& p) {
        const QString men = QStringLiteral("Men");
        Text(p, QRectF(0, 1, 32, 17), men, Qt::white, Fitting("MS UI Gothic", LargeSize, true, men, 28));
        Text(p, QRectF(0, 17, 32, 13), QStringLiteral("drova"), Qt::white, DesignFont("MS UI Gothic", CaptionSize, true));
    });
    // Sixteen steps from navy to white.
    QList<QRgb> ramp;
    for (int i = 0; i < 16; ++i)
        ramp << qRgb(17 * i, 17 * i, 128 + (127 * i) / 15);
    return drawn.convertToFormat(QImage::Format_Indexed8, ramp, Qt::ThresholdDither);
}

// The arrow of both cursors: 'o' the outline, 'i' the inside, its tip at the top left.
constexpr const char* ArrowShape[] = {
    "o",
    "oo",
    "oio",
    "oiio",
    "oiiio",
    "oiiiio",
    "oiiiiio",
    "oiiiiiio",
    "oiiiiiiio",
    "oiiiiiiiio",
    "oiiiiiiiiio",
    "oiiiiiiooooo",
    "oiiioiio",
    "oiio oiio",
    "oio  oiio",
    "oo    oiio",
    "o     oiio",
    "       oiio",
    "       oo",
};

struct TCursorBits {
    QBitmap Bitmap, Mask;
};

// A 32 x 32 monochrome cursor with its hot spot at (0, 0) and the arrow's tip at `tip`.
TCursorBits ArrowCursor(QPoint tip, bool blackInside)
{
    QImage bits(32, 32, QImage::Format_Mono), mask(32, 32, QImage::Format_Mono);
    // Index 1 is black in the bitmap and opaque in the mask.
    for (QImage* image : {&bits, &mask}) {
        image->setColor(0, qRgb(255, 255, 255));
        image->setColor(1, qRgb(0, 0, 0));
        image->fill(0);
    }
    int y = tip.y();
    for (const char* row : ArrowShape) {
        for (int x = 0; row[x]; ++x) {
            if (row[x] == ' ')
                continue;
            const bool black = (row[x] == 'i') == blackInside;
            mask.setPixel(tip.x() + x, y, 1);
            bits.setPixel(tip.x() + x, y, black ? 1 : 0);
        }
        ++y;
    }
    return {QBitmap::fromImage(bits), QBitmap::fromImage(mask)};
}

// ---- The cache --------------------------------------------------------------------------------

// The keys of the pictures: an editor picture's is its TPicture number, the others' lie above.
enum class TArt {
    About = 1000, DialogBackground, OkFace, CancelFace, Plus, Minus, TransferCancel, Instructions,
    Warning, GreyBand, ProgramIcon, End
};

QImage DrawArt(TArt art)
{
    switch (art) {
    case TArt::About: return About();
    case TArt::DialogBackground: return DialogBackground();
    case TArt::OkFace: return Face({103, 30}, "OK");
    case TArt::CancelFace: return Face({103, 30}, "Cancel");
    case TArt::Plus: return Sign({26, 26}, QRect(5, 11, 16, 4), true);
    case TArt::Minus: return Sign({32, 20}, QRect(8, 8, 16, 4), false);
    case TArt::TransferCancel: return CancelButtonFace();
    case TArt::Instructions: return Instructions();
    case TArt::Warning: return Warning();
    case TArt::GreyBand: return Plain({473, 58}, QColor(236, 236, 236));
    case TArt::ProgramIcon: return Icon();
    case TArt::End: break;
    }
    return QImage();
}

// A picture's see-through copy is kept under the picture's key moved by this.
constexpr int SeeThroughKeys = 2000;

// The pictures the window shows see-through: the palette tiles, which the dragged image shows too,
// and the row headers.
bool ShownSeeThrough(TPicture picture)
{
    switch (picture) {
    case TPicture::FlatImage30:
    case TPicture::FlatImage36:
    case TPicture::FlatImage42:
    case TPicture::FlatImage43:
    case TPicture::FlatImage44:
    case TPicture::FlatImage45: return true;
    default: return IsPaletteIcon(picture);
    }
}

const QImage& Cached(int key);

QImage Draw(int key)
{
    if (key >= SeeThroughKeys)
        return SeeThroughCopy(Cached(key - SeeThroughKeys));
    return key < int(TArt::About) ? DrawPicture(TPicture(key)) : DrawArt(TArt(key));
}

bool DrawingLive = false;

// The picture the build baked under the key, over the linked bytes; a null picture where it
// baked none.
QImage Baked(int key)
{
    const std::span<const unsigned char> baked = BakedPictures();
    std::uint32_t count = 0;
    if (baked.size() < sizeof count)
        return QImage();
    std::memcpy(&count, baked.data(), sizeof count);
    for (std::uint32_t i = 0; i < count; ++i) {
        TBakedPicture entry;
        std::memcpy(&entry, baked.data() + sizeof count + i * sizeof entry, sizeof entry);
        if (entry.Key != key)
            continue;
        QImage image(baked.data() + entry.Pixels, entry.Width, entry.Height, entry.BytesPerLine,
                     QImage::Format(entry.Format));
        if (entry.ColorCount > 0) {
            QList<QRgb> colors(entry.ColorCount);
            std::memcpy(colors.data(), baked.data() + entry.Colors, colors.size() * sizeof(QRgb));
            image.setColorTable(colors);
        }
        return image;
    }
    return QImage();
}

std::map<int, QImage>& Cache()
{
    static std::map<int, QImage> cache;
    return cache;
}

const QImage& Cached(int key)
{
    QImage& image = Cache()[key];
    if (image.isNull() && !DrawingLive)
        image = Baked(key);
    if (image.isNull())
        image = Draw(key);
    return image;
}

const QImage& Cached(TArt art) { return Cached(int(art)); }

std::map<int, TCursorBits>& Cursors()
{
    static std::map<int, TCursorBits> cursors;
    return cursors;
}

QCursor CachedCursor(int key, QPoint tip, bool blackInside)
{
    auto found = Cursors().find(key);
    if (found == Cursors().end())
        found = Cursors().emplace(key, ArrowCursor(tip, blackInside)).first;
    return QCursor(found->second.Bitmap, found->second.Mask, 0, 0);
}

}  // namespace

const QImage& Picture(TPicture picture) { return Cached(int(picture)); }
const QImage& SeeThroughPicture(TPicture picture) { return Cached(SeeThroughKeys + int(picture)); }

const QImage& ProgramIcon() { return Cached(TArt::ProgramIcon); }
QCursor DragCursor() { return CachedCursor(35, {0, 4}, true); }
QCursor PaletteCursor() { return CachedCursor(36, {2, 4}, false); }
const QImage& AboutPicture() { return Cached(TArt::About); }
const QImage& ValueDialogBackground() { return Cached(TArt::DialogBackground); }
const QImage& OkFace() { return Cached(TArt::OkFace); }
const QImage& CancelFace() { return Cached(TArt::CancelFace); }
const QImage& PlusGlyph() { return Cached(TArt::Plus); }
const QImage& MinusGlyph() { return Cached(TArt::Minus); }
const QImage& TransferCancelGlyph() { return Cached(TArt::TransferCancel); }
const QImage& InstructionPicture() { return Cached(TArt::Instructions); }
const QImage& WarningBand() { return Cached(TArt::Warning); }
const QImage& GreyBand() { return Cached(TArt::GreyBand); }

void ForEachPicture(const std::function<void(int key, const QImage& picture)>& use)
{
    // The editor's pictures are the values of TPicture that have a size.
    for (int n = 1; n <= std::numeric_limits<std::underlying_type_t<TPicture>>::max(); ++n)
        if (PictureSize(TPicture(n)).Width > 0)
            use(n, Picture(TPicture(n)));
    for (int n = 1; n <= std::numeric_limits<std::underlying_type_t<TPicture>>::max(); ++n)
        if (ShownSeeThrough(TPicture(n)))
            use(SeeThroughKeys + n, SeeThroughPicture(TPicture(n)));
    for (int art = int(TArt::About); art < int(TArt::End); ++art)
        use(art, Cached(art));
}

void DropCache()
{
    Cache().clear();
    Cursors().clear();
}

TLiveDrawing::TLiveDrawing()
{
    DropCache();
    DrawingLive = true;
}

TLiveDrawing::~TLiveDrawing()
{
    DrawingLive = false;
    DropCache();
}

}  // namespace Mendrova::Artwork
