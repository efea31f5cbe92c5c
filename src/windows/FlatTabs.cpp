#include "windows/FlatTabs.h"

#include <algorithm>
#include <typeinfo>

#include <QEvent>
#include <QFontMetrics>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QShortcutEvent>

#include "windows/platform/Components.h"
#include "windows/platform/MouseHook.h"

namespace Mendrova {

namespace {

void FillRect(QPainter& canvas, const TRect& r, TRgb color)
{
    if (r.Width() > 0 && r.Height() > 0)
        canvas.fillRect(ToQRect(r), ToQColor(color));
}

void Polyline(QPainter& canvas, const std::vector<TPoint>& points, TRgb color)
{
    for (const TRect& pixels : PolylinePixels(points))
        FillRect(canvas, pixels, color);
}

}  // namespace

void WideTextOut(QPainter& canvas, int x, int y, const QString& text)
{
    const QFontMetrics metrics(canvas.font());
    if (canvas.layoutDirection() == Qt::RightToLeft)
        x += metrics.horizontalAdvance(text) + 1;
    canvas.drawText(QPoint(x, y + metrics.ascent()), text);
}

TFlatTab::TFlatTab(QWidget* parent, const QString& name)
    : QWidget(parent), FOwnModel(std::make_unique<TDefineTab>()), FModel(FOwnModel.get())
{
    Attach(name);
}

TFlatTab::TFlatTab(QWidget* parent, TDefineTab& model, const QString& name, const std::optional<QFont>& font)
    : QWidget(parent), FModel(&model)
{
    Attach(name, font);
}

TFlatTab::~TFlatTab() = default;

void TFlatTab::Attach(const QString& name, const std::optional<QFont>& font)
{
    setObjectName(name);
    // The strip paints every pixel of itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A press reads the pointer's position from the cursor tracking, which must see the first
    // press already.
    CursorPos();

    const QPointer<TFlatTab> self(this);
    FModel->MeasureText = [self](std::string_view text) {
        return self ? QFontMetrics(self->font()).horizontalAdvance(QString::fromUtf8(text.data(), qsizetype(text.size()))) : 0;
    };
    FModel->Invalidate = [self] {
        if (self) {
            self->update();
            self->UpdateAccelerators();
        }
    };
    FModel->RealignChildren = [self] {
        if (self)
            self->AlignControls();
    };
    FModel->MoveChildren = [self](int dx, int dy) {
        if (!self)
            return;
        for (QWidget* child : self->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!child->isWindow())
                child->move(child->pos() + QPoint(dx, dy));
    };
    FModel->TakeFocus = [self] {
        if (self)
            self->setFocus(Qt::MouseFocusReason);
    };
    FModel->Resize = [self](int width, int height) {
        if (self)
            self->resize(width, height);
    };
    if (font)
        setFont(*font);

    resize(FModel->Width(), FModel->Height());
    TellParentColor();
    FModel->SetEnabled(!testAttribute(Qt::WA_ForceDisabled));
    FModel->SetRightToLeft(layoutDirection() == Qt::RightToLeft);
    // The captions may have been laid out before there was a font to measure them with.
    FModel->Loaded();
}

void TFlatTab::AddPage(QWidget* page, bool alignClient)
{
    page->setParent(this);
    FPages.push_back({page, alignClient});
    // A strip that was never shown has not told the model its size yet.
    FModel->SetSize(width(), height());
    AlignControls();
}

void TFlatTab::AlignControls()
{
    const QRect area = ToQRect(FModel->PageArea());
    for (const TPage& page : FPages)
        if (page.Widget && page.AlignClient)
            page.Widget->setGeometry(area.x(), area.y(), std::max(area.width(), 0), std::max(area.height(), 0));
}

void TFlatTab::TellParentColor()
{
    if (const QWidget* parent = parentWidget()) {
        const QColor c = parent->palette().color(parent->backgroundRole());
        FModel->ParentColorChanged(Rgb(c.red(), c.green(), c.blue()));
    }
}

void TFlatTab::UpdateAccelerators()
{
    std::vector<char32_t> accelerators;
    for (const std::string& caption : FModel->Tabs())
        if (const char32_t c = CaptionAccelerator(caption))
            accelerators.push_back(c);
    if (accelerators == FAccelerators)
        return;
    for (int id : FShortcutIds)
        releaseShortcut(id);
    FShortcutIds.clear();
    FAccelerators = accelerators;
    // The window's Alt+character keys are Qt's accelerator characters.
    for (char32_t c : FAccelerators)
        FShortcutIds.push_back(grabShortcut(QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(QChar::toUpper(c))))));
}

bool TFlatTab::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Shortcut: {
        // The caption's own character is offered, so that the model compares like with like.
        const int id = static_cast<QShortcutEvent*>(event)->shortcutId();
        const auto grabbed = std::find(FShortcutIds.begin(), FShortcutIds.end(), id);
        if (grabbed != FShortcutIds.end())
            FModel->DialogChar(FAccelerators[std::size_t(grabbed - FShortcutIds.begin())]);
        return true;
    }
    case QEvent::EnabledChange:
        // The strip's own enabled state, as a disabled parent leaves it.
        FModel->SetEnabled(!testAttribute(Qt::WA_ForceDisabled));
        break;
    case QEvent::FontChange:
        FModel->Loaded();
        break;
    case QEvent::PaletteChange:
    case QEvent::ParentChange:
        TellParentColor();
        break;
    case QEvent::LayoutDirectionChange:
        FModel->SetRightToLeft(layoutDirection() == Qt::RightToLeft);
        break;
    case QEvent::ThemeChange:
        FModel->SystemColorsChanged();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void TFlatTab::resizeEvent(QResizeEvent*) { FModel->SetSize(width(), height()); }

// The strip shows its parent's picture, which differs at the new place.
void TFlatTab::moveEvent(QMoveEvent*) { update(); }

void TFlatTab::mousePressEvent(QMouseEvent* event)
{
    // The pointer's position now, not the one the press carries.
    const QPoint client = mapFromGlobal(CursorPos());
    FModel->MouseDown({client.x(), client.y()});
    event->accept();
}

void TFlatTab::DrawParentPicture(QPainter& canvas, const QRect& band)
{
    // The parent paints into a picture of its own, as it cannot paint on the strip while the strip
    // paints; where it has nothing, the strip's colour shows.
    const qreal ratio = devicePixelRatioF();
    QPixmap picture(band.size() * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(ToQColor(FModel->Color()));
    {
        QPainter painter(&picture);
        painter.translate(-band.topLeft());
        DrawParentImage(painter, band);
    }
    canvas.drawPixmap(band.topLeft(), picture);
}

void TFlatTab::DrawParentImage(QPainter& canvas, const QRect& band)
{
    QWidget* parent = parentWidget();
    if (!parent) {
        canvas.fillRect(band, palette().color(QPalette::Window));
        return;
    }
    const QRect source = band.translated(pos()) & parent->rect();
    if (source.isEmpty())
        return;
    // The parent's background and its own painting, and the siblings that lie under the strip;
    // the strip itself and what lies above it are not part of its background. A plain parent
    // that fills its background with one colour shows just that colour: rendering it would first
    // hand every widget in its tree the move and resize events still owed to it, those of hidden
    // pages too.
    const QBrush background = parent->palette().brush(parent->backgroundRole());
    if (typeid(*parent) == typeid(QWidget) && parent->autoFillBackground() && background.style() == Qt::SolidPattern &&
        background.isOpaque() && !parent->testAttribute(Qt::WA_StyledBackground))
        canvas.fillRect(source.translated(-pos()), background.color());
    else
        parent->render(&canvas, source.topLeft() - pos(), source, QWidget::DrawWindowBackground);
    for (QObject* object : parent->children()) {
        if (object == this)
            break;
        auto* sibling = qobject_cast<QWidget*>(object);
        if (!sibling || sibling->isWindow() || !sibling->isVisibleTo(parent))
            continue;
        const QRect under = source & sibling->geometry();
        if (!under.isEmpty())
            sibling->render(&canvas, under.topLeft() - pos(), QRegion(under.translated(-sibling->pos())));
    }
}

void TFlatTab::DrawRotatedCaption(QPainter& canvas, const QString& caption, const TRect& r)
{
    const QFontMetrics metrics(canvas.font());
    const TPoint origin = RotatedCaptionOrigin(r, metrics.horizontalAdvance(caption), metrics.height());
    // Turned a quarter counter-clockwise: the text reads upward from the origin, the tops of its
    // letters to the left.
    canvas.save();
    canvas.translate(origin.X, origin.Y);
    canvas.rotate(-90);
    canvas.drawText(QPoint(0, metrics.ascent()), caption);
    canvas.restore();
}

void TFlatTab::paintEvent(QPaintEvent*)
{
    const TStripPaint plan = FModel->PaintPlan();
    const TDefineTab& m = *FModel;

    QPainter canvas(this);
    canvas.setFont(font());
    canvas.setLayoutDirection(Qt::LeftToRight);
    // Without tabs the strip shows Color; with tabs every pixel outside the band is drawn below,
    // and the fill only keeps strips of odd sizes clean.
    canvas.fillRect(rect(), ToQColor(m.Color()));
    const QRect band = ToQRect(plan.Band) & rect();
    if (plan.ParentBackground && !band.isEmpty())
        DrawParentPicture(canvas, band);
    for (const auto& line : plan.Lines)
        Polyline(canvas, line, m.ColorBorder());
    FillRect(canvas, plan.PageFill, m.Color());

    for (const TTabPaint& tab : plan.Tabs) {
        if (tab.Fill)
            FillRect(canvas, tab.FillRect, *tab.Fill);
        Polyline(canvas, tab.Outline, m.ColorBorder());

        const QString caption = ToQString(tab.Text);
        canvas.setPen(ToQColor(tab.CaptionColor));
        canvas.setBrush(Qt::NoBrush);
        switch (tab.Caption) {
        case TCaptionStyle::None: break;
        case TCaptionStyle::Horizontal: {
            const QFontMetrics metrics(canvas.font());
            const TPoint origin = HorizontalCaptionOrigin(tab.Rect, metrics.horizontalAdvance(caption), metrics.height());
            WideTextOut(canvas, origin.X, origin.Y, caption);
            break;
        }
        case TCaptionStyle::Rotated: DrawRotatedCaption(canvas, caption, tab.Rect); break;
        case TCaptionStyle::DisabledText:
            canvas.drawText(ToQRect(tab.Rect), Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic, caption);
            break;
        case TCaptionStyle::Ellipse:
            // The outline covers the rectangle's pixels as a one-pixel pen does on Windows.
            canvas.drawEllipse(QRect(tab.Rect.Left, tab.Rect.Top, tab.Rect.Width() - 1, tab.Rect.Height() - 1));
            break;
        }
    }
}

}  // namespace Mendrova
