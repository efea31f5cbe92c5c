#pragma once
// Small Qt stand-ins for the VCL, Tnt and Flat components of the window designs: just the
// properties the windows use (a Tag, a picture that sizes the control, a wide caption, a
// border colour, ...) and their events as plain callbacks.

#include <functional>
#include <string_view>

#include <QAbstractButton>
#include <QColor>
#include <QImage>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyle>
#include <QWidget>

#include "core/editor/TabStrip.h"

namespace Mendrova {

QColor ToQColor(TRgb rgb);
inline QRect ToQRect(const TRect& r) { return QRect(r.Left, r.Top, r.Width(), r.Height()); }
inline TPoint ToTPoint(QPoint p) { return {p.x(), p.y()}; }
// The colour a plain widget fills its background with.
void SetBackground(QWidget* widget, const QColor& color);
inline QString ToQString(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// The system colours the designs name.
inline const QColor clBtnFace(236, 233, 216);
inline const QColor clSilver(192, 192, 192);
inline const QColor clGray(128, 128, 128);

enum class TAlignment { Left, Right, Center };

// Mouse events as the designs' handlers take them: the button and the point in the
// control's client coordinates.
struct TMouseEvents {
    std::function<void(Qt::MouseButton, QPoint)> OnMouseDown;
    std::function<void(QPoint)> OnMouseMove;
    std::function<void(Qt::MouseButton, QPoint)> OnMouseUp;
    std::function<void()> OnDblClick;
    std::function<void()> OnClick;
};

// A picture component (TFlatImage, TImage, TTntImage).
class TFlatImage : public QWidget, public TMouseEvents {
public:
    explicit TFlatImage(QWidget* parent, const QString& name = {});

    int Tag = 0;
    const QImage& Picture() const { return FPicture; }
    // The control takes a copy of the picture; with AutoSize it takes the picture's size too. A
    // see-through control draws seeThrough where one is given: the picture's SeeThroughCopy,
    // made already; otherwise it makes that copy at its first paint.
    void SetPicture(const QImage& picture, const QImage& seeThrough = {});
    void SetAutoSize(bool value);
    // The picture's bottom-left pixel's colour does not draw.
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);
    void SetStretch(bool value);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;

private:
    void TakeSize();
    QImage FPicture;
    QImage FSeeThrough;
    QImage FShown;  // the picture as drawn, its transparent colour cleared: made at the first paint
    bool FAutoSize = false;
    bool FTransparent = false;
    bool FStretch = false;
    bool FPressed = false;
};

// A label with a wide caption (TLabel, TTntLabel); a line break in it starts a new line.
class TTntLabel : public QWidget, public TMouseEvents {
public:
    explicit TTntLabel(QWidget* parent, const QString& name = {});

    int Tag = 0;
    QString Caption() const { return FCaption; }
    void SetCaption(const QString& caption);
    void SetAlignment(TAlignment alignment);
    void SetTextColor(const QColor& color);
    // A label that is not transparent fills its rectangle with this colour first.
    void SetTransparent(bool value);
    void SetColor(const QColor& color);
    // The control takes the size of its caption.
    void AdjustSize();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;

private:
    QString FCaption;
    TAlignment FAlignment = TAlignment::Left;
    QColor FTextColor = Qt::black;
    QColor FColor = Qt::white;
    bool FTransparent = true;
};

// A flat panel: a filled rectangle with a one-pixel border and an optional centred caption.
class TFlatPanel : public QWidget {
public:
    explicit TFlatPanel(QWidget* parent, const QString& name = {});

    int Tag = 0;
    void SetColor(const QColor& color);
    void SetColorBorder(const QColor& color);
    void SetCaption(const QString& caption);
    QString Caption() const { return FCaption; }
    void SetTextColor(const QColor& color);
    void SetCaptionAlignment(TAlignment alignment);
    // Called after the panel has painted its background and border.
    std::function<void(QPainter&)> OnPaint;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor FColor = clBtnFace;
    QColor FColorBorder = Qt::black;
    QColor FTextColor = Qt::black;
    QString FCaption;
    TAlignment FCaptionAlignment = TAlignment::Center;
};

// A shape (TShape): a rectangle, rounded rectangle or circle with a pen and a brush.
class TShape : public QWidget {
public:
    enum class TKind { Rectangle, RoundRect, Circle };
    explicit TShape(QWidget* parent, const QString& name = {});

    void SetKind(TKind kind);
    void SetPenColor(const QColor& color);
    // An invalid colour is the clear brush.
    void SetBrushColor(const QColor& color);
    QColor BrushColor() const { return FBrush; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    TKind FKind = TKind::Rectangle;
    QColor FPen = Qt::black;
    QColor FBrush = Qt::white;
};

// A flat button that shows a picture or a caption (TFlatSpeedButton, TFlatButton).
class TFlatButton : public QAbstractButton {
public:
    explicit TFlatButton(QWidget* parent, const QString& name = {});

    // The glyph draws with its bottom-left pixel's colour transparent.
    void SetGlyph(const QImage& glyph);
    void SetColors(const QColor& focused, const QColor& border, const QColor& shadow);
    void SetFaceColor(const QColor& color);
    std::function<void()> OnClick;
    int ModalResult = 0;

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QImage FGlyph;
    QColor FFocused = Qt::lightGray;
    QColor FBorder = Qt::black;
    QColor FShadow = Qt::black;
    QColor FFace = clBtnFace;
};

// A horizontal flat scroll bar: an arrow button at each end and the thumb, each a flat button with
// a white highlight and a black shadow, on the track; OnScroll fires whenever the user moves it.
class TFlatScrollbar : public QScrollBar {
public:
    explicit TFlatScrollbar(QWidget* parent, const QString& name = {});

    // The buttons and the track take the one colour, the thumb the other.
    void SetColors(const QColor& buttons, const QColor& thumb);
    std::function<void(int)> OnScroll;
    // Sets range and position without firing OnScroll.
    void SetParams(int position, int min, int max);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QStyle::SubControl PartAt(QPoint at) const;
    QColor FButtons = clBtnFace;
    QColor FThumb = clBtnFace;
    // The arrow button held down, shown pressed while the pointer stays on it.
    QStyle::SubControl FPressed = QStyle::SC_None;
    bool FPointerOnPressed = false;
};

// A progress gauge that clamps its progress to its range and shows the percentage.
class TFlatGauge : public QWidget {
public:
    explicit TFlatGauge(QWidget* parent, const QString& name = {});

    int Min() const { return FMin; }
    int Max() const { return FMax; }
    int Progress() const { return FProgress; }
    void SetMin(int value);
    void SetMax(int value);
    void SetProgress(int value);
    void SetColors(const QColor& bar, const QColor& border);
    void SetTextColor(const QColor& color);
    int Percent() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int FMin = 0, FMax = 100, FProgress = 0;
    QColor FBar = QColor(51, 102, 153);
    QColor FBorder = QColor(0, 128, 255);
    QColor FText = Qt::white;
};

// A memo of wide plain text (TTntMemo) that the user may edit. A paste takes the text the
// clipboard offers, and nothing where it offers none.
class TTntMemo : public QPlainTextEdit {
public:
    explicit TTntMemo(QWidget* parent, const QString& name = {});

protected:
    void insertFromMimeData(const QMimeData* source) override;
};

}  // namespace Mendrova
