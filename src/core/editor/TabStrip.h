#pragma once
// The model of the program's own tab strip: captions, hidden tabs, the tab rectangles, the
// selection, the colour derivation and what a paint draws. The control around it (TFlatTab)
// measures text, draws the paint plan, holds the pages and forwards the mouse and accelerator
// keys here.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/editor/DataType.h"

namespace Mendrova {

struct TRgb {
    std::uint8_t R = 0, G = 0, B = 0;
    friend constexpr bool operator==(const TRgb&, const TRgb&) = default;
};

constexpr TRgb Rgb(int r, int g, int b) { return {std::uint8_t(r), std::uint8_t(g), std::uint8_t(b)}; }

enum class TFlatTabPosition : std::uint8_t { fpTop, fpBottom, fpLeft };

// What became of an accelerator character offered to the strip.
enum class TDialogCharResult : std::uint8_t { Handled, NotHandled, PassToChildren };

// ---- What one paint of the strip draws, in drawing order ---------------------------------------

enum class TCaptionStyle : std::uint8_t {
    None,
    Horizontal,    // WideTextOut, centred in the tab
    Rotated,       // DrawRotatedCaption: turned 90 degrees, reading upward
    DisabledText,  // centred single line in ColorUnselectedTab; an ampersand underlines
    Ellipse,       // a left tab's selected caption while disabled: an ellipse outline in Rect
};

struct TTabPaint {
    int Position = 0;
    TRect Rect;                   // the position's rectangle of TabRects
    bool Selected = false;
    std::optional<TRgb> Fill;     // none: the parent's picture stays
    TRect FillRect;
    std::vector<TPoint> Outline;  // polyline in ColorBorder; empty when none
    TCaptionStyle Caption = TCaptionStyle::None;
    TRgb CaptionColor;
    std::string Text;             // the caption of the tab shown at this position
};

struct TStripPaint {
    // With tabs the parent's picture lies under the strip and shows within Band, the only place
    // the strip may leave undrawn; without tabs the client area is filled with Color first.
    bool ParentBackground = false;
    TRect Band;
    std::vector<std::vector<TPoint>> Lines;  // band line pieces and the page frame, in ColorBorder
    TRect PageFill;                          // filled with Color
    std::vector<TTabPaint> Tabs;
};

// The pixels a polyline covers: each segment includes its first point and excludes its last.
// The strip draws only horizontal and vertical segments.
std::vector<TRect> PolylinePixels(const std::vector<TPoint>& points);

// Where a caption of the given text size starts: centred in the tab (integer halves truncate
// towards zero). For a rotated caption the point is the text's start at the bottom, as it reads
// upward with the tops of its letters to the left.
TPoint HorizontalCaptionOrigin(const TRect& tab, int textWidth, int textHeight);
TPoint RotatedCaptionOrigin(const TRect& tab, int textWidth, int textHeight);

// The fixed tab colour of a visible position, when it has one.
std::optional<TRgb> FixedTabColor(int position);

// ---- The strip ------------------------------------------------------------------------------------

class TDefineTab {
public:
    TDefineTab();

    // What the control around the model provides. Each may be left empty: a model without a
    // control measures every caption as 0 pixels wide and paints nothing.
    std::function<int(std::string_view)> MeasureText;  // width of a caption in the strip's font
    std::function<void()> Invalidate;                  // a repaint is requested
    std::function<void()> RealignChildren;             // the pages are to be aligned again
    std::function<void(int dx, int dy)> MoveChildren;  // every page moves by (dx, dy)
    std::function<void()> TakeFocus;
    std::function<void(int width, int height)> Resize;  // the control takes the model's new size

    // Fired by every assignment of TabIndex, inside it, after the new value is stored.
    std::function<void()> OnChange;

    // Captions. SetTabs replaces the list (trimmed, TabIndex brought into range without
    // OnChange); the in-place edits run TabsChanged only.
    const std::vector<std::string>& Tabs() const { return FTabs; }
    void SetTabs(const std::vector<std::string>& tabs);
    void AddTab(std::string caption);
    void TabsChanged();
    // The control is complete (its font and size are known): lay out and repaint.
    void Loaded();

    // Selection: TabIndex is a visible position, not a tab number.
    int TabIndex() const { return FTabIndex; }
    void SetTabIndex(int value);
    int SelectedTabNumber() const;

    // Hidden tabs: never renumber, never move rectangles, never change the selection.
    void HideTab(std::uint8_t number);
    void ShowTab(std::uint8_t number);
    bool IsHidden(int number) const;
    int HiddenCount() const { return int(FHiddenTabs.size()); }
    int VisibleCount() const { return int(FTabs.size()) - HiddenCount(); }
    // The tab number shown at visible position p, or -1.
    int TabAtPosition(int position) const;
    const std::vector<std::string>& HiddenTabs() const { return FHiddenTabs; }

    // Layout. Rectangles are in the strip's client coordinates; one per caption.
    const std::vector<TRect>& TabRects() const { return FTabRects; }
    void CalcTabRects();
    TRect PageArea() const;

    TFlatTabPosition TabPosition() const { return FTabPosition; }
    void SetTabPosition(TFlatTabPosition value);
    int TabHeight() const { return FTabHeight; }
    void SetTabHeight(int value);
    int TabWidth() const { return FTabWidth; }
    void SetTabWidth(int value);
    int TabSpacing() const { return FTabSpacing; }
    void SetTabSpacing(int value);
    int BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int value);

    // The client size; a change realigns the pages and lays the tabs out again.
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetSize(int width, int height);
    bool RightToLeft() const { return FRightToLeft; }
    void SetRightToLeft(bool value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value);

    // Colours. Assigning Color switches ParentColor off; with ParentColor on the strip takes
    // the colour its parent reports through ParentColorChanged.
    TRgb Color() const { return FColor; }
    void SetColor(TRgb value);
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool value);
    TRgb ColorBorder() const { return FColorBorder; }
    void SetColorBorder(TRgb value);
    TRgb ColorUnselectedTab() const { return FColorUnselectedTab; }
    void SetColorUnselectedTab(TRgb value);
    bool UseAdvColors() const { return FUseAdvColors; }
    void SetUseAdvColors(bool value);
    int AdvColorBorder() const { return FAdvColorBorder; }
    void SetAdvColorBorder(int value);  // 0 to 100
    void CalcAdvColors();
    // Notifications of the colour of the parent and of the system.
    void ParentColorChanged(TRgb parentColor);
    void SystemColorsChanged();

    // Input: a press of any button at a point in client coordinates, and an accelerator
    // character offered to the window's controls.
    void MouseDown(TPoint client);
    TDialogCharResult DialogChar(char32_t character);

    // What a paint draws now.
    TStripPaint PaintPlan() const;

private:
    int TextWidthOf(const std::string& caption) const;

    std::vector<std::string> FTabs;
    std::vector<std::string> FHiddenTabs;
    std::vector<TRect> FTabRects;
    int FTabIndex = 0;
    TFlatTabPosition FTabPosition = TFlatTabPosition::fpTop;
    int FTabHeight = 16;
    int FTabWidth = 8;
    int FTabSpacing = 4;
    int FBorderWidth = 0;
    int FWidth = 289;
    int FHeight = 193;
    bool FRightToLeft = false;
    bool FEnabled = true;
    TRgb FColor = Rgb(235, 234, 225);
    bool FParentColor = true;
    TRgb FParentColorValue = Rgb(235, 234, 225);
    TRgb FColorBorder = Rgb(160, 150, 131);
    TRgb FColorUnselectedTab = Rgb(51, 102, 153);
    bool FUseAdvColors = false;
    int FAdvColorBorder = 50;
};

// The accelerator of a caption by the platform's hot-key rule (the character after a single
// ampersand, "&&" standing for a literal one, the last of several counting), or 0.
char32_t CaptionAccelerator(std::string_view caption);

// The border colour that CalcAdvColors derives from a colour and a darkening amount.
TRgb DeriveBorderColor(TRgb color, int amount);

}  // namespace Mendrova
