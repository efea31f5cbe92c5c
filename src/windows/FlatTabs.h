#pragma once
// The tab strip control: a window around a TDefineTab model. It measures captions in its font,
// draws the model's paint plan, places its pages in the page area and hands presses and
// accelerator keys to the model.

#include <memory>
#include <optional>
#include <vector>

#include <QFont>
#include <QPointer>
#include <QWidget>

#include "core/editor/TabStrip.h"

class QPainter;

namespace Mendrova {

// A caption as a wide string, drawn with its top left corner at (x, y).
void WideTextOut(QPainter& canvas, int x, int y, const QString& text);

class TFlatTab : public QWidget {
public:
    // A strip with a model of its own.
    explicit TFlatTab(QWidget* parent = nullptr, const QString& name = {});
    // A strip on a model owned elsewhere (the main window's core owns its strips' models). The
    // strip and the model keep one size: a size given to the model is the strip's at once, one
    // given to the strip reaches the model with Qt's resize event (for a strip not yet shown:
    // when it is shown, grabbed or given a page). A model that outlives the strip keeps working
    // without it; the strip's destructor does not touch the model, so a window may destroy its
    // core before its child widgets.
    // A font given here is the strip's from the start, so that the captions are not measured
    // in the parent's font first.
    TFlatTab(QWidget* parent, TDefineTab& model, const QString& name = {}, const std::optional<QFont>& font = {});
    ~TFlatTab() override;

    TDefineTab& Model() { return *FModel; }
    const TDefineTab& Model() const { return *FModel; }

    // Makes page a child of the strip; a page aligned to the client area fills the page area.
    void AddPage(QWidget* page, bool alignClient = true);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void Attach(const QString& name, const std::optional<QFont>& font = {});
    void AlignControls();
    void TellParentColor();
    void UpdateAccelerators();
    void DrawParentPicture(QPainter& canvas, const QRect& band);
    void DrawParentImage(QPainter& canvas, const QRect& band);
    void DrawRotatedCaption(QPainter& canvas, const QString& caption, const TRect& r);

    std::unique_ptr<TDefineTab> FOwnModel;
    TDefineTab* FModel;
    struct TPage {
        QPointer<QWidget> Widget;
        bool AlignClient;
    };
    std::vector<TPage> FPages;
    std::vector<char32_t> FAccelerators;
    std::vector<int> FShortcutIds;
};

}  // namespace Mendrova
