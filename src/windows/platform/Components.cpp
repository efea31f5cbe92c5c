#include "windows/platform/Components.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionSlider>

#include <algorithm>
#include <climits>

#include "windows/platform/SeeThrough.h"

namespace Mendrova {

QColor ToQColor(TRgb rgb) { return QColor(rgb.R, rgb.G, rgb.B); }

void SetBackground(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
    // A child widget does not fill its own background unless told to, so the palette colour alone
    // would not show.
    widget->setAutoFillBackground(true);
}

namespace {

// Calling an empty std::function throws, so a handler nobody has set is passed over here. Handlers
// with arguments make the same test where they are called.
void Call(const std::function<void()>& f)
{
    if (f)
        f();
}

int AlignmentFlags(TAlignment alignment)
{
    switch (alignment) {
    case TAlignment::Left: return Qt::AlignLeft;
    case TAlignment::Right: return Qt::AlignRight;
    case TAlignment::Center: break;
    }
    // Only the horizontal flag is chosen here; each caller adds its own vertical one, top for
    // labels and centred for panels.
    return Qt::AlignHCenter;
}

// A flat button's face: a highlight on its top and left edges and a shadow on its bottom and
// right ones, the other way round while it is held down.
void DrawFlatFace(QPainter& painter, const QRect& r, const QColor& face, bool down)
{
    const QColor highlight = down ? Qt::black : Qt::white;
    const QColor shadow = down ? Qt::white : Qt::black;
    painter.fillRect(r, face);
    painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), highlight);
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), highlight);
    // The shadow goes on after the highlight and so takes the two corners they share, top right
    // and bottom left.
    painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), shadow);
    painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), shadow);
}

// A solid arrow in the middle of a button, pointing left or right: columns of 1, 3, 5, ...
// pixels from its tip.
void DrawArrow(QPainter& painter, const QRect& button, bool left)
{
    // A button 17 pixels high gets 17 / 4 = 4 columns, 1, 3, 5 and 7 pixels high. Its middle is at
    // 8, so a left arrow fills columns 6 to 9 with its tip at 6, and a right arrow columns 10 down
    // to 7.
    const int columns = std::max(2, button.height() / 4);
    const QPoint middle(button.left() + button.width() / 2, button.top() + button.height() / 2);
    for (int i = 0; i < columns; ++i) {
        const int x = left ? middle.x() - columns / 2 + i : middle.x() + columns / 2 - i;
        painter.fillRect(QRect(x, middle.y() - i, 1, 2 * i + 1), Qt::black);
    }
}

}  // namespace

// ---- TFlatImage -------------------------------------------------------------------------------

TFlatImage::TFlatImage(QWidget* parent, const QString& name) : QWidget(parent)
{
    setObjectName(name);
}

void TFlatImage::SetPicture(const QImage& picture, const QImage& seeThrough)
{
    FPicture = picture;
    FSeeThrough = seeThrough;
    // Dropped so that the next paint chooses again; otherwise the old picture would stay on
    // screen. A null see-through image is allowed: paintEvent then makes the copy itself if it
    // needs one.
    FShown = QImage();
    TakeSize();
    update();
}

void TFlatImage::SetAutoSize(bool value)
{
    FAutoSize = value;
    TakeSize();
}

void TFlatImage::TakeSize()
{
    // Without a picture the widget keeps its size instead of shrinking to nothing. Both setters
    // come through here, so they can be called in either order.
    if (FAutoSize && !FPicture.isNull())
        resize(FPicture.size());
}

void TFlatImage::SetTransparent(bool value)
{
    FTransparent = value;
    // What is shown depends on this flag, so the kept image goes. Stretching is applied only while
    // drawing and needs no such reset.
    FShown = QImage();
    update();
}

void TFlatImage::SetStretch(bool value)
{
    FStretch = value;
    update();
}

void TFlatImage::paintEvent(QPaintEvent*)
{
    if (FPicture.isNull())
        return;
    // Chosen once and kept until SetPicture or SetTransparent clears it, so that a see-through
    // copy is not made again at each repaint.
    if (FShown.isNull())
        FShown = !FTransparent ? FPicture : !FSeeThrough.isNull() ? FSeeThrough : SeeThroughCopy(FPicture);
    QPainter painter(this);
    if (FStretch)
        painter.drawImage(rect(), FShown);
    else
        painter.drawImage(0, 0, FShown);
}

void TFlatImage::mousePressEvent(QMouseEvent* event)
{
    // Remembers that a left press began here. Pressing another button meanwhile clears it, and the
    // left release then makes no click.
    FPressed = event->button() == Qt::LeftButton;
    if (OnMouseDown)
        OnMouseDown(event->button(), event->position().toPoint());
}

void TFlatImage::mouseMoveEvent(QMouseEvent* event)
{
    if (OnMouseMove)
        OnMouseMove(event->position().toPoint());
}

void TFlatImage::mouseReleaseEvent(QMouseEvent* event)
{
    // Qt keeps sending mouse events to the widget where the press began, even when the pointer has
    // left it, so the position is tested: dragging off before releasing cancels the click. The
    // answer is taken before FPressed is cleared and before OnMouseUp runs.
    const bool click = FPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    FPressed = false;
    if (OnMouseUp)
        OnMouseUp(event->button(), event->position().toPoint());
    if (click)
        Call(OnClick);
}

// FPressed is not set here, so the release that ends a double click brings OnMouseUp but no second
// OnClick.
void TFlatImage::mouseDoubleClickEvent(QMouseEvent* event)
{
    // As on Windows: the double click first, then the second press as a mouse-down.
    if (event->button() == Qt::LeftButton)
        Call(OnDblClick);
    if (OnMouseDown)
        OnMouseDown(event->button(), event->position().toPoint());
}

// ---- TTntLabel --------------------------------------------------------------------------------

TTntLabel::TTntLabel(QWidget* parent, const QString& name) : QWidget(parent)
{
    setObjectName(name);
}

void TTntLabel::SetCaption(const QString& caption)
{
    // Setting the same text again costs no repaint.
    if (caption == FCaption)
        return;
    FCaption = caption;
    update();
}

void TTntLabel::SetAlignment(TAlignment alignment)
{
    FAlignment = alignment;
    update();
}

void TTntLabel::SetTextColor(const QColor& color)
{
    FTextColor = color;
    update();
}

void TTntLabel::SetTransparent(bool value)
{
    FTransparent = value;
    update();
}

void TTntLabel::SetColor(const QColor& color)
{
    FColor = color;
    update();
}

// Measures the caption as one line in the current font. Neither a new caption nor a new font
// resizes the label, so call this after both are set.
void TTntLabel::AdjustSize()
{
    const QFontMetrics metrics(font());
    resize(metrics.horizontalAdvance(FCaption), metrics.height());
}

void TTntLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!FTransparent)
        painter.fillRect(rect(), FColor);
    painter.setPen(FTextColor);
    painter.setFont(font());
    // A line break starts a new line as on Windows: CR LF and LF CR count once, and neither
    // character draws.
    QString shown = FCaption;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1String("\n\r"), QLatin1String("\n"));
    // Comes after the pairs are joined: "A\r\nB" is already "A\nB" by now, whereas replacing CR
    // first would have made two breaks of it.
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    painter.drawText(rect(), AlignmentFlags(FAlignment) | Qt::AlignTop, shown);
}

// Without a handler the press is ignored, which passes it on to the parent, so a label does not
// swallow clicks meant for what it lies on.
void TTntLabel::mousePressEvent(QMouseEvent* event)
{
    if (OnMouseDown)
        OnMouseDown(event->button(), event->position().toPoint());
    else
        event->ignore();
}

// ---- TFlatPanel -------------------------------------------------------------------------------

TFlatPanel::TFlatPanel(QWidget* parent, const QString& name) : QWidget(parent)
{
    setObjectName(name);
}

void TFlatPanel::SetColor(const QColor& color)
{
    FColor = color;
    update();
}

void TFlatPanel::SetColorBorder(const QColor& color)
{
    FColorBorder = color;
    update();
}

void TFlatPanel::SetCaption(const QString& caption)
{
    FCaption = caption;
    update();
}

void TFlatPanel::SetTextColor(const QColor& color)
{
    FTextColor = color;
    update();
}

void TFlatPanel::SetCaptionAlignment(TAlignment alignment)
{
    FCaptionAlignment = alignment;
    update();
}

void TFlatPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), FColor);
    painter.setPen(FColorBorder);
    // A one-pixel outline drawn by drawRect reaches one pixel beyond the rectangle's width and
    // height. On a panel 100 wide the right edge would fall on column 100, outside; less one, it
    // falls on 99. The other outlines here are shortened likewise.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (!FCaption.isEmpty()) {
        painter.setPen(FTextColor);
        painter.setFont(font());
        painter.drawText(rect(), AlignmentFlags(FCaptionAlignment) | Qt::AlignVCenter | Qt::TextSingleLine, FCaption);
    }
    // Comes last, so the handler draws over the fill, border and caption. It gets the painter with
    // the pen and font last set above and must set its own.
    if (OnPaint)
        OnPaint(painter);
}

// ---- TShape -----------------------------------------------------------------------------------

TShape::TShape(QWidget* parent, const QString& name) : QWidget(parent)
{
    setObjectName(name);
    // A shape is decoration only: clicks go through it to the widget beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TShape::SetKind(TKind kind)
{
    FKind = kind;
    update();
}

void TShape::SetPenColor(const QColor& color)
{
    FPen = color;
    update();
}

void TShape::SetBrushColor(const QColor& color)
{
    FBrush = color;
    update();
}

void TShape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(FPen);
    // An invalid colour stands for no fill, leaving only the outline.
    painter.setBrush(FBrush.isValid() ? QBrush(FBrush) : QBrush(Qt::NoBrush));
    const QRect r = rect().adjusted(0, 0, -1, -1);
    switch (FKind) {
    case TKind::Rectangle: painter.drawRect(r); break;
    case TKind::RoundRect:
        // Smoothed for the corners; the one-pixel pen runs along the pixels' centres, so that the
        // straight edges are whole pixels in the pen's colour, not two rows of half its strength.
        painter.setRenderHint(QPainter::Antialiasing);
        // For a shape 20 wide the outline runs from 0.5 to 19.5, so the pen covers exactly columns
        // 0 and 19.
        painter.drawRoundedRect(QRectF(r).translated(0.5, 0.5), 8, 8);
        break;
    case TKind::Circle:
        painter.setRenderHint(QPainter::Antialiasing);
        painter.drawEllipse(r);
        break;
    }
}

// ---- TFlatButton ------------------------------------------------------------------------------

TFlatButton::TFlatButton(QWidget* parent, const QString& name) : QAbstractButton(parent)
{
    setObjectName(name);
    setFocusPolicy(Qt::StrongFocus);
    // Mouse clicks, Space and the click() in keyPressEvent all arrive here. OnClick is looked up
    // at each click, so it can be set or replaced after construction.
    connect(this, &QAbstractButton::clicked, this, [this] { Call(OnClick); });
}

void TFlatButton::SetGlyph(const QImage& glyph)
{
    // The see-through copy is made once here, so painting only has to draw it.
    FGlyph = SeeThroughCopy(glyph);
    update();
}

void TFlatButton::SetColors(const QColor& focused, const QColor& border, const QColor& shadow)
{
    FFocused = focused;
    FBorder = border;
    FShadow = shadow;
    update();
}

void TFlatButton::SetFaceColor(const QColor& color)
{
    FFace = color;
    update();
}

void TFlatButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect r = rect();
    painter.fillRect(r, hasFocus() || underMouse() ? FFocused : FFace);
    if (!FGlyph.isNull()) {
        // Centres the glyph, which takes precedence over any text: one of 98 x 26 on a button of
        // 102 x 30 starts at (2, 2). While the button is down, glyph or text moves one pixel right
        // and down.
        const QPoint at((r.width() - FGlyph.width()) / 2, (r.height() - FGlyph.height()) / 2);
        painter.drawImage(at + (isDown() ? QPoint(1, 1) : QPoint()), FGlyph);
    } else if (!text().isEmpty()) {
        painter.setPen(Qt::black);
        painter.setFont(font());
        QString caption = text();
        // In a button's text the ampersand marks the shortcut letter. Drawn as plain text it would
        // show, so "&OK" is painted as "OK".
        caption.remove(QLatin1Char('&'));
        painter.drawText(r.translated(isDown() ? QPoint(1, 1) : QPoint()), Qt::AlignCenter | Qt::TextSingleLine, caption);
    }
    painter.setPen(FBorder);
    painter.drawRect(r.adjusted(0, 0, -1, -1));
    if (isDown()) {
        painter.setPen(FShadow);
        // Lies just inside the border: on a button 30 wide, from column 1 to column 28.
        painter.drawLine(r.left() + 1, r.top() + 1, r.right() - 1, r.top() + 1);
    }
}

void TFlatButton::keyPressEvent(QKeyEvent* event)
{
    // Return and Enter press the focused button at once, as the platform's dialogs do; Space
    // presses it as any button does. A key held down since an earlier window (Return in the
    // save dialog) must not answer the next one with its repeats.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (!event->isAutoRepeat())
            click();
        // The key counts as handled, repeats included, so it does not travel on to the parent,
        // where a dialog could press its default button with it.
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

// ---- TFlatScrollbar ---------------------------------------------------------------------------

namespace {

// Lays a flat bar's parts out, and so decides which part a click hits: a square button at each
// end, the track between them, and on it the thumb, as long as the page is of the whole but at
// least 12 pixels, where the position puts it. Anything else is the application style's.
class TFlatScrollbarStyle : public QProxyStyle {
public:
    // Given a name, the proxy makes a base style of its own; given the application's style object,
    // it would take ownership of it.
    TFlatScrollbarStyle() : QProxyStyle(QApplication::style()->name()) {}

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        // The same constants serve the layout below, so code that asks the style for these sizes
        // agrees with where the parts lie.
        switch (metric) {
        case PM_ScrollBarExtent: return ButtonSize;
        case PM_ScrollBarSliderMin: return MinThumbLength;
        default: return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }

    // The bars lie horizontally.
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override
    {
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        if (control != CC_ScrollBar || !bar)
            return QProxyStyle::subControlRect(control, option, part, widget);
        const QRect r = bar->rect;
        // On a bar 200 wide starting at 0, the buttons take columns 0 to 16 and 183 to 199, and
        // the track the 166 columns between.
        const QRect track(r.left() + ButtonSize, r.top(), r.width() - 2 * ButtonSize, r.height());
        switch (part) {
        case SC_ScrollBarSubLine: return QRect(r.left(), r.top(), ButtonSize, r.height());
        case SC_ScrollBarAddLine: return QRect(r.right() + 1 - ButtonSize, r.top(), ButtonSize, r.height());
        case SC_ScrollBarGroove: return track;
        case SC_ScrollBarSlider:
        case SC_ScrollBarSubPage:
        case SC_ScrollBarAddPage: {
            const QRect thumb = Thumb(*bar, track);
            if (part == SC_ScrollBarSlider)
                return thumb;
            // Each page area reaches onto the thumb's end pixel on its side.
            if (part == SC_ScrollBarSubPage)
                return QRect(track.topLeft(), thumb.bottomLeft());
            return QRect(thumb.topRight(), track.bottomRight());
        }
        default: return {};
        }
    }

private:
    static constexpr int ButtonSize = 17;
    static constexpr int MinThumbLength = 12;

    static QRect Thumb(const QStyleOptionSlider& bar, const QRect& track)
    {
        const int room = track.width();
        int length = room;
        // With nothing to scroll the thumb fills the track.
        if (bar.maximum != bar.minimum) {
            // Worked out in 64 bits, as the distance between two int limits, and its products, can
            // exceed an int.
            const qint64 range = qint64(bar.maximum) - bar.minimum;
            // For a range of 0 to 100, a page of 10 and 166 pixels of track, this is 1660 / 110 =
            // 15 pixels. A page of 1 would give 1 pixel, raised to 12 below; the last step keeps
            // the thumb within a track shorter than that.
            length = int(qint64(bar.pageStep) * room / (range + bar.pageStep));
            if (length < MinThumbLength || range > INT_MAX / 2)
                length = MinThumbLength;
            length = std::min(length, room);
        }
        // The position is spread over the room the thumb leaves free, 151 pixels in that example,
        // so at the maximum the thumb ends exactly at the track's end.
        const int offset = sliderPositionFromValue(bar.minimum, bar.maximum, bar.sliderPosition, room - length, bar.upsideDown);
        return QRect(track.left() + offset, track.top(), length, track.height());
    }
};

// One style serves every bar while the application lives.
QStyle* FlatScrollbarStyle()
{
    // Becomes null by itself when the application deletes the style, so a later call makes a new
    // one and does not use a dangling pointer.
    static QPointer<QStyle> style;
    if (!style) {
        style = new TFlatScrollbarStyle;
        // A widget does not own the style set on it, so the application object is made its owner.
        style->setParent(QCoreApplication::instance());
    }
    return style;
}

}  // namespace

TFlatScrollbar::TFlatScrollbar(QWidget* parent, const QString& name) : QScrollBar(Qt::Horizontal, parent)
{
    setObjectName(name);
    // The style lays the parts out; paintEvent draws them.
    setStyle(FlatScrollbarStyle());
    // Sent for the user's actions, such as buttons, page clicks and dragging, but not for
    // setValue. It comes before value() changes, so a handler that reads value() still sees the
    // old position.
    connect(this, &QScrollBar::actionTriggered, this, [this](int) {
        // The action's new position is already known here: sliderPosition.
        if (OnScroll)
            OnScroll(sliderPosition());
    });
}

void TFlatScrollbar::SetColors(const QColor& buttons, const QColor& thumb)
{
    FButtons = buttons;
    FThumb = thumb;
    update();
}

void TFlatScrollbar::paintEvent(QPaintEvent*)
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    // Takes each rectangle from the style that also answers PartAt, so what is drawn is what a
    // click hits.
    const auto part = [&](QStyle::SubControl control) {
        return style()->subControlRect(QStyle::CC_ScrollBar, &option, control, this);
    };
    QPainter painter(this);
    // Also colours the track, which gets no drawing of its own.
    painter.fillRect(rect(), FButtons);
    for (const auto& [control, left] :
         {std::pair{QStyle::SC_ScrollBarSubLine, true}, std::pair{QStyle::SC_ScrollBarAddLine, false}}) {
        const bool down = FPressed == control && FPointerOnPressed;
        const QRect button = part(control);
        DrawFlatFace(painter, button, FButtons, down);
        DrawArrow(painter, button.translated(down ? QPoint(1, 1) : QPoint()), left);
    }
    DrawFlatFace(painter, part(QStyle::SC_ScrollBarSlider), FThumb, false);
}

QStyle::SubControl TFlatScrollbar::PartAt(QPoint at) const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->hitTestComplexControl(QStyle::CC_ScrollBar, &option, at, this);
}

void TFlatScrollbar::mousePressEvent(QMouseEvent* event)
{
    QScrollBar::mousePressEvent(event);
    const QStyle::SubControl part = PartAt(event->position().toPoint());
    const bool button = part == QStyle::SC_ScrollBarSubLine || part == QStyle::SC_ScrollBarAddLine;
    // Only an arrow button can look pressed, and only on a bar that has something to scroll. The
    // scrolling itself was done by the base class above.
    FPressed = event->button() == Qt::LeftButton && button && minimum() < maximum() ? part : QStyle::SC_None;
    FPointerOnPressed = true;
    update();
}

void TFlatScrollbar::mouseMoveEvent(QMouseEvent* event)
{
    QScrollBar::mouseMoveEvent(event);
    if (FPressed == QStyle::SC_None)
        return;
    // While the mouse button is held, leaving the arrow button raises it and coming back presses
    // it again; a repaint is asked for only at the change.
    const bool on = PartAt(event->position().toPoint()) == FPressed;
    if (on != FPointerOnPressed) {
        FPointerOnPressed = on;
        update();
    }
}

void TFlatScrollbar::mouseReleaseEvent(QMouseEvent* event)
{
    QScrollBar::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton) {
        FPressed = QStyle::SC_None;
        update();
    }
}

void TFlatScrollbar::SetParams(int position, int min, int max)
{
    // Keeps the range and value signals from reaching listeners, so a position set by the program
    // is not taken for a scroll.
    const QSignalBlocker blocker(this);
    // The range must come first, because setValue limits the position to it: going from 0..10 to
    // 0..100 with position 50, the other order would leave 10. A maximum below the minimum becomes
    // the minimum.
    setRange(min, std::max(min, max));
    setValue(position);
}

// ---- TFlatGauge -------------------------------------------------------------------------------

TFlatGauge::TFlatGauge(QWidget* parent, const QString& name) : QWidget(parent)
{
    setObjectName(name);
}

void TFlatGauge::SetMin(int value)
{
    FMin = value;
    // Brings the progress within the new limit and repaints.
    SetProgress(FProgress);
}

void TFlatGauge::SetMax(int value)
{
    FMax = value;
    SetProgress(FProgress);
}

void TFlatGauge::SetProgress(int value)
{
    // std::clamp needs its lower limit not above its upper, which may not hold between SetMin and
    // SetMax; the progress is then FMin. A value cut here is not restored by a wider limit later,
    // so set the limits first.
    FProgress = std::clamp(value, FMin, std::max(FMin, FMax));
    update();
}

void TFlatGauge::SetColors(const QColor& bar, const QColor& border)
{
    FBar = bar;
    FBorder = border;
    update();
}

void TFlatGauge::SetTextColor(const QColor& color)
{
    FText = color;
    update();
}

int TFlatGauge::Percent() const
{
    const int range = FMax - FMin;
    // Rounds down, so 2 of 3 gives 66. An empty or reversed range gives 0 instead of a division by
    // zero, and the wide product cannot overflow.
    return range <= 0 ? 0 : int((long long)(FProgress - FMin) * 100 / range);
}

void TFlatGauge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect inside = rect().adjusted(1, 1, -1, -1);
    painter.fillRect(rect(), Qt::black);
    const int range = FMax - FMin;
    // Computed from the pixels, not from the rounded percentage, so a wide bar moves in finer
    // steps: 1 of 3 on 100 inner pixels fills 33, on 1000 it fills 333.
    const int filled = range <= 0 ? 0 : int((long long)inside.width() * (FProgress - FMin) / range);
    painter.fillRect(QRect(inside.left(), inside.top(), filled, inside.height()), FBar);
    painter.setPen(FBorder);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setPen(FText);
    painter.setFont(font());
    // Drawn last and in one colour over both the bar and the black rest, so that colour has to be
    // readable on both.
    painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("%1%").arg(Percent()));
}

// ---- TTntMemo ---------------------------------------------------------------------------------

TTntMemo::TTntMemo(QWidget* parent, const QString& name) : QPlainTextEdit(parent)
{
    setObjectName(name);
}

void TTntMemo::insertFromMimeData(const QMimeData* source)
{
    // Qt 6.4 reads the first of the formats offered without asking whether there is one, and the
    // X clipboard offers none while nobody owns it. The text alone goes on, in data of our own
    // whose formats cannot vanish meanwhile, as they can when the owner quits.
    const QString text = source ? source->text() : QString();
    if (text.isEmpty())
        return;
    QMimeData plain;
    plain.setText(text);
    QPlainTextEdit::insertFromMimeData(&plain);
}

}  // namespace Mendrova
