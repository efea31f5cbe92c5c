/*
 * Keeps the captions, selection, hidden set, layout and colours of a tab strip and turns them into
 * a list of things to draw, leaving measuring and drawing to callbacks. Two numberings run through
 * it: a tab number indexes FTabs, while a position counts visible tabs only, and TabAtPosition
 * leads from position to number. The selection is a position, and painting and hit testing look up
 * FTabRects by position too, although layout makes one rectangle per caption, hidden ones
 * included. Setters store the value first, then redo the layout or derived colours that depend on
 * it, then fire the callbacks.
 */
#include "core/editor/TabStrip.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Mendrova {

namespace {

void Call(const std::function<void()>& f)
{
    // Calling an empty std::function throws, so an unset callback is skipped here.
    if (f)
        f();
}

std::string Trimmed(const std::string& text)
{
    // Without the cast, UTF-8 bytes above 127 would be negative where char is signed and would be
    // trimmed as blanks.
    const auto isControlOrBlank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    auto first = std::find_if_not(text.begin(), text.end(), isControlOrBlank);
    // The backward search stops at first, so a text of blanks only gives an empty range instead of
    // one that ends before it begins.
    auto last = std::find_if_not(text.rbegin(), std::string::const_reverse_iterator(first), isControlOrBlank).base();
    return std::string(first, last);
}

// The caption as it is measured: without its first ampersand.
std::string WithoutFirstAmpersand(std::string caption)
{
    if (const auto at = caption.find('&'); at != std::string::npos)
        caption.erase(at, 1);
    return caption;
}

// Folds A to Z only; accented and other letters must match exactly.
char32_t LowerAscii(char32_t c) { return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c; }

// The code point that starts at text[at] (UTF-8), or 0 when none starts there.
char32_t CodePointAt(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    // The top bits of the lead byte give the sequence length: 0xC3 >> 5 is 6, so two bytes. A
    // continuation byte matches no case and yields 0. The caller must pass an index inside the
    // text.
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
    if (length == 0 || at + length > text.size())
        return 0;
    if (length == 1)
        return lead;
    // Keeps the payload bits of the lead byte. For C3 A9 the mask is 0x1F, leaving 3; the loop
    // then forms (3 << 6) | 0x29 = 0xE9.
    char32_t c = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        if ((byte(at + i) >> 6) != 2)
            return 0;
        c = (c << 6) | (byte(at + i) & 0x3F);
    }
    return c;
}

// numerator / denominator (both not negative, denominator above 0), a half to the even neighbour.
long RoundHalfEven(long numerator, long denominator)
{
    // Comparing twice the remainder with the denominator keeps the tie test in integers: 5/2 is a
    // tie on an even 2 and stays 2, 7/2 is a tie on an odd 3 and becomes 4.
    const long quotient = numerator / denominator, twiceRest = 2 * (numerator % denominator);
    if (twiceRest > denominator || (twiceRest == denominator && quotient % 2 != 0))
        return quotient + 1;
    return quotient;
}

}  // namespace

TDefineTab::TDefineTab() = default;

int TDefineTab::TextWidthOf(const std::string& caption) const
{
    return MeasureText ? MeasureText(WithoutFirstAmpersand(caption)) : 0;
}

void TDefineTab::SetTabs(const std::vector<std::string>& tabs)
{
    FTabs = tabs;
    if (FTabs.empty())
        FTabIndex = 0;
    else if (FTabIndex > int(FTabs.size()) - 1)
        FTabIndex = int(FTabs.size()) - 1;
    // Trimming has to precede CalcTabRects, which measures the stored captions.
    for (auto& caption : FTabs)
        caption = Trimmed(caption);
    CalcTabRects();
    Call(Invalidate);
}

void TDefineTab::AddTab(std::string caption)
{
    FTabs.push_back(std::move(caption));
    TabsChanged();
}

void TDefineTab::TabsChanged()
{
    CalcTabRects();
    Call(Invalidate);
}

void TDefineTab::Loaded()
{
    CalcTabRects();
    Call(Invalidate);
}

void TDefineTab::SetTabIndex(int value)
{
    const int count = int(FTabs.size());
    if (value > count - 1)
        value = count - 1;
    else if (value < 0)
        value = 0;
    FTabIndex = value;
    // Runs even when the value is unchanged, which is why MouseDown and DialogChar compare with
    // FTabIndex before they call this.
    Call(OnChange);
    Call(Invalidate);
}

int TDefineTab::SelectedTabNumber() const
{
    // When no visible tab stands at the selected position the result is the tab count, one past
    // the last valid index, so check it before indexing Tabs().
    const int number = TabAtPosition(FTabIndex);
    return number < 0 ? int(FTabs.size()) : number;
}

int TDefineTab::TabAtPosition(int position) const
{
    if (position < 0)
        return -1;
    // With four tabs and number 1 hidden, positions 0, 1 and 2 give numbers 0, 2 and 3.
    int visible = 0;
    for (int number = 0; number < int(FTabs.size()); ++number) {
        if (IsHidden(number))
            continue;
        if (visible == position)
            return number;
        ++visible;
    }
    return -1;
}

bool TDefineTab::IsHidden(int number) const
{
    return std::find(FHiddenTabs.begin(), FHiddenTabs.end(), std::to_string(number)) != FHiddenTabs.end();
}

void TDefineTab::HideTab(std::uint8_t number)
{
    // VisibleCount subtracts the length of this list, so a number entered twice would hide one
    // position too many.
    if (IsHidden(number))
        return;
    FHiddenTabs.push_back(std::to_string(number));
    // The entries are decimal strings and sort as text, \"10\" before \"2\". The lookups search
    // linearly and do not rely on the order.
    std::sort(FHiddenTabs.begin(), FHiddenTabs.end());
    Call(Invalidate);
}

void TDefineTab::ShowTab(std::uint8_t number)
{
    const auto entry = std::find(FHiddenTabs.begin(), FHiddenTabs.end(), std::to_string(number));
    if (entry == FHiddenTabs.end())
        return;
    FHiddenTabs.erase(entry);
    Call(Invalidate);
}

void TDefineTab::CalcTabRects()
{
    FTabRects.clear();
    // Left tabs are stacked downward from the left edge whatever the reading direction.
    const bool rightToLeft = FRightToLeft && FTabPosition != TFlatTabPosition::fpLeft;
    int x = rightToLeft ? FWidth : 0;
    int y = FTabPosition == TFlatTabPosition::fpBottom ? FHeight - FTabHeight : 0;
    for (const auto& caption : FTabs) {
        const int w = TextWidthOf(caption);
        TRect rect;
        switch (FTabPosition) {
        case TFlatTabPosition::fpTop:
        case TFlatTabPosition::fpBottom: {
            const int top = FTabPosition == TFlatTabPosition::fpTop ? 0 : y;
            if (rightToLeft) {
                // Here x is the right edge of the next tab. With width 289, a caption 30 wide and
                // spacing 4, the first tab spans 239 to 289 and x moves to 235; left to right it
                // would span 0 to 50 and x would move to 54.
                rect = {x - w - 20, top, x, top + FTabHeight};
                x -= w + 20 + FTabSpacing;
            } else {
                rect = {x, top, x + w + 20, top + FTabHeight};
                x += w + 20 + FTabSpacing;
            }
            break;
        }
        case TFlatTabPosition::fpLeft:
            rect = {x, y, x + FTabWidth, y + FTabHeight};
            y += FTabHeight + FTabSpacing;
            break;
        }
        FTabRects.push_back(rect);
    }
}

TRect TDefineTab::PageArea() const
{
    // The extra 1 on each side leaves room for the frame line. With no border this is the same
    // rectangle as PageFill in PaintPlan.
    const int b = FBorderWidth;
    switch (FTabPosition) {
    case TFlatTabPosition::fpTop: return {1 + b, FTabHeight + 1 + b, FWidth - 1 - b, FHeight - 1 - b};
    case TFlatTabPosition::fpBottom: return {1 + b, 1 + b, FWidth - 1 - b, FHeight - FTabHeight - 1 - b};
    case TFlatTabPosition::fpLeft: break;
    }
    return {FTabWidth + 1 + b, 1 + b, FWidth - 1 - b, FHeight - 1 - b};
}

void TDefineTab::SetTabPosition(TFlatTabPosition value)
{
    if (value == FTabPosition)
        return;
    if (MoveChildren) {
        switch (value) {
        case TFlatTabPosition::fpTop: MoveChildren(0, FTabHeight); break;
        case TFlatTabPosition::fpBottom: MoveChildren(0, -FTabHeight); break;
        case TFlatTabPosition::fpLeft: MoveChildren(FTabWidth, 0); break;
        }
    }
    FTabPosition = value;
    CalcTabRects();
    Call(Invalidate);
    // Comes after the new side is stored, so a handler that asks for PageArea gets the new area.
    Call(RealignChildren);
}

void TDefineTab::SetTabHeight(int value)
{
    FTabHeight = std::max(value, 0);
    CalcTabRects();
    Call(RealignChildren);
    Call(Invalidate);
}

void TDefineTab::SetTabWidth(int value)
{
    FTabWidth = std::max(value, 0);
    CalcTabRects();
    Call(RealignChildren);
    Call(Invalidate);
}

void TDefineTab::SetTabSpacing(int value)
{
    FTabSpacing = std::max(value, 0);
    CalcTabRects();
    Call(Invalidate);
}

void TDefineTab::SetBorderWidth(int value)
{
    if (value == FBorderWidth)
        return;
    // The border enters PageArea only, so the tab rectangles stay valid.
    FBorderWidth = value;
    Call(RealignChildren);
}

void TDefineTab::SetSize(int width, int height)
{
    if (width == FWidth && height == FHeight)
        return;
    FWidth = width;
    FHeight = height;
    // The new size is already stored, so if the control answers by calling SetSize with the same
    // numbers, that call returns at the comparison above.
    if (Resize)
        Resize(width, height);
    Call(RealignChildren);
    CalcTabRects();
    Call(Invalidate);
}

void TDefineTab::SetRightToLeft(bool value)
{
    if (value == FRightToLeft)
        return;
    FRightToLeft = value;
    CalcTabRects();
    Call(Invalidate);
}

void TDefineTab::SetEnabled(bool value)
{
    if (value == FEnabled)
        return;
    FEnabled = value;
    Call(Invalidate);
}

void TDefineTab::SetColor(TRgb value)
{
    FColor = value;
    FParentColor = false;
    Call(Invalidate);
}

void TDefineTab::SetParentColor(bool value)
{
    if (value == FParentColor)
        return;
    FParentColor = value;
    // The platform tells the control of its parent's colour whenever ParentColor changes.
    ParentColorChanged(FParentColorValue);
}

void TDefineTab::SetColorBorder(TRgb value)
{
    FColorBorder = value;
    Call(Invalidate);
}

void TDefineTab::SetColorUnselectedTab(TRgb value)
{
    FColorUnselectedTab = value;
    Call(Invalidate);
}

void TDefineTab::SetUseAdvColors(bool value)
{
    if (value == FUseAdvColors)
        return;
    // Must be stored before SetParentColor: ParentColorChanged reads it, and on switching off, a
    // value still true would turn FParentColor straight back on.
    FUseAdvColors = value;
    SetParentColor(value);
    // Needed although ParentColorChanged also derives the colours, because SetParentColor returns
    // early when its flag does not change.
    CalcAdvColors();
    Call(Invalidate);
}

void TDefineTab::SetAdvColorBorder(int value)
{
    FAdvColorBorder = std::clamp(value, 0, 100);
    CalcAdvColors();
    Call(Invalidate);
}

void TDefineTab::CalcAdvColors()
{
    // An amount of 0 means no derivation at all: the border colour keeps its present value, such
    // as one given to SetColorBorder.
    if (!FUseAdvColors || FAdvColorBorder == 0)
        return;
    FColorBorder = DeriveBorderColor(FColor, FAdvColorBorder);
}

void TDefineTab::ParentColorChanged(TRgb parentColor)
{
    FParentColorValue = parentColor;
    // With derived colours the strip always follows its parent, even after ParentColor was
    // switched off.
    if (FUseAdvColors)
        FParentColor = true;
    if (FParentColor)
        FColor = parentColor;
    CalcAdvColors();
    Call(Invalidate);
}

void TDefineTab::SystemColorsChanged()
{
    if (FUseAdvColors) {
        FParentColor = true;
        // No new parent colour arrives with this notification, so the last one reported is used.
        FColor = FParentColorValue;
        CalcAdvColors();
    }
    Call(Invalidate);
}

void TDefineTab::MouseDown(TPoint client)
{
    if (FTabs.empty())
        return;
    // Bounded by both counts, since rectangles exist for hidden tabs too and may lag behind
    // captions edited in place. Pressing the selected tab changes nothing and fires no OnChange.
    for (int p = 0; p < VisibleCount() && p < int(FTabRects.size()); ++p) {
        if (FTabRects[p].Contains(client.X, client.Y) && p != FTabIndex) {
            SetTabIndex(p);
            Call(TakeFocus);
            return;
        }
    }
}

TDialogCharResult TDefineTab::DialogChar(char32_t character)
{
    if (FTabs.empty())
        return TDialogCharResult::PassToChildren;
    // A hidden tab cannot be chosen, and a visible one is selected at its position: with no tab
    // hidden the position is the tab's number.
    int position = 0;
    for (int number = 0; number < int(FTabs.size()); ++number) {
        if (IsHidden(number))
            continue;
        const char32_t accelerator = CaptionAccelerator(FTabs[number]);
        // The first visible match wins. If it is already selected, the character still counts as
        // handled but nothing fires.
        if (accelerator != 0 && LowerAscii(accelerator) == LowerAscii(character)) {
            if (position != FTabIndex) {
                SetTabIndex(position);
                Call(TakeFocus);
            }
            return TDialogCharResult::Handled;
        }
        ++position;
    }
    return TDialogCharResult::NotHandled;
}

char32_t CaptionAccelerator(std::string_view caption)
{
    char32_t accelerator = 0;
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&')
            continue;
        // Stepping over the second character keeps \"&&\" from starting another pair: \"A&&B&C\"
        // yields C. The loop bound leaves out an ampersand at the very end.
        ++i;
        if (caption[i] != '&')
            accelerator = CodePointAt(caption, i);
    }
    return accelerator;
}

// ---- Painting -----------------------------------------------------------------------------------

std::optional<TRgb> FixedTabColor(int position)
{
    switch (position) {
    case 0: return Rgb(201, 229, 253);
    case 1: return Rgb(150, 206, 253);
    case 2: return Rgb(100, 183, 253);
    default: return std::nullopt;
    }
}

TPoint HorizontalCaptionOrigin(const TRect& tab, int textWidth, int textHeight)
{
    return {tab.Left + (tab.Width() - textWidth) / 2, tab.Top + (tab.Height() - textHeight) / 2};
}

TPoint RotatedCaptionOrigin(const TRect& tab, int textWidth, int textHeight)
{
    // Turned text swaps its sizes: its height lies across the tab and its width along it. For a
    // tab 20 wide and 60 high at the origin and text of 40 by 12, the start is (4, 50).
    return {tab.Left + (tab.Width() - textHeight) / 2, tab.Bottom - (tab.Height() - textWidth) / 2};
}

std::vector<TRect> PolylinePixels(const std::vector<TPoint>& points)
{
    std::vector<TRect> pixels;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const TPoint a = points[i], b = points[i + 1];
        // A backward segment is shifted by one to keep its first point and drop its last: from X 5
        // to 2 it covers 5, 4 and 3, the rectangle 3 to 6. Slanted and zero-length segments add
        // nothing.
        if (a.Y == b.Y && a.X != b.X)
            pixels.push_back(a.X < b.X ? TRect{a.X, a.Y, b.X, a.Y + 1} : TRect{b.X + 1, a.Y, a.X + 1, a.Y + 1});
        else if (a.X == b.X && a.Y != b.Y)
            pixels.push_back(a.Y < b.Y ? TRect{a.X, a.Y, a.X + 1, b.Y} : TRect{a.X, b.Y + 1, a.X + 1, a.Y + 1});
    }
    return pixels;
}

TStripPaint TDefineTab::PaintPlan() const
{
    using enum TFlatTabPosition;
    TStripPaint plan;
    const TRect cr{0, 0, FWidth, FHeight};
    const int th = FTabHeight, tw = FTabWidth;
    // The rows of the frame line between strip and page. With height 193 and tab height 16 they
    // are 16 for top tabs and 176 for bottom tabs.
    const int yt = cr.Top + th, yb = cr.Bottom - th - 1;

    switch (FTabPosition) {
    case fpTop: plan.PageFill = {cr.Left + 1, yt + 1, cr.Right - 1, cr.Bottom - 1}; break;
    case fpBottom: plan.PageFill = {cr.Left + 1, cr.Top + 1, cr.Right - 1, yb}; break;
    case fpLeft: plan.PageFill = {cr.Left + tw + 1, cr.Top + 1, cr.Right - 1, cr.Bottom - 1}; break;
    }

    if (FTabs.empty()) {
        plan.Lines.push_back({{cr.Left, cr.Top}, {cr.Right - 1, cr.Top}, {cr.Right - 1, cr.Bottom - 1},
                              {cr.Left, cr.Bottom - 1}, {cr.Left, cr.Top}});
        return plan;
    }

    // A selection without a rectangle (captions removed in place) draws as a closed band.
    const int count = int(std::min(FTabs.size(), FTabRects.size()));
    const TRect s = FTabIndex >= 0 && FTabIndex < count ? FTabRects[FTabIndex] : TRect{cr.Left, cr.Top, cr.Left, cr.Top};
    const int xl = s.Left + tw;

    plan.ParentBackground = true;
    switch (FTabPosition) {
    case fpTop:
    case fpBottom: {
        const int y = FTabPosition == fpTop ? yt : yb;
        // The line is drawn in two pieces so that it stays open at the selected tab. For a tab
        // from 54 to 104 in a strip 289 wide they cover 0 to 53 and 103 to 288.
        if (s.Left != cr.Left)
            plan.Lines.push_back({{cr.Left, y}, {s.Left, y}});
        plan.Lines.push_back({{s.Right - 1, y}, {cr.Right, y}});
        if (FTabPosition == fpTop) {
            plan.Lines.push_back({{cr.Left, yt}, {cr.Left, cr.Bottom - 1}, {cr.Right - 1, cr.Bottom - 1}, {cr.Right - 1, yt}});
            plan.Band = {cr.Left, cr.Top, cr.Right, yt};
        } else {
            plan.Lines.push_back({{cr.Left, yb}, {cr.Left, cr.Top}, {cr.Right - 1, cr.Top}, {cr.Right - 1, yb}});
            plan.Band = {cr.Left, yb + 1, cr.Right, cr.Bottom};
        }
        break;
    }
    case fpLeft:
        if (s.Left == cr.Left)
            plan.Lines.push_back({{xl, s.Bottom - 1}, {xl, cr.Bottom - 1}});
        // Runs from the lower left corner round the page and down to the top of the selected tab;
        // the piece above covers the part below that tab, so the side between tab and page stays
        // open.
        plan.Lines.push_back({{xl, cr.Bottom - 1}, {cr.Right - 1, cr.Bottom - 1}, {cr.Right - 1, cr.Top}, {xl, cr.Top}, {xl, s.Top}});
        plan.Band = {cr.Left, cr.Top, xl, cr.Bottom};
        break;
    }

    const int visible = VisibleCount();
    for (int p = 0; p < count; ++p) {
        TTabPaint tab;
        const TRect r = FTabRects[p];
        tab.Position = p;
        tab.Rect = r;
        tab.Selected = p == FTabIndex;
        if (tab.Selected) {
            // The fixed colours apply to a selected tab only when tabs are on top; unselected tabs
            // use them on every side.
            tab.Fill = FTabPosition == fpTop ? FixedTabColor(p).value_or(FColor) : FColor;
            switch (FTabPosition) {
            case fpTop:
                // One row more than the tab's rectangle, filling the gap in the frame line so that
                // tab and page join.
                tab.FillRect = {r.Left, r.Top, r.Right - 1, r.Bottom + 1};
                tab.Outline = {{r.Left, r.Bottom}, {r.Left, r.Top}, {r.Right - 1, r.Top}, {r.Right - 1, r.Bottom}};
                break;
            case fpBottom:
                tab.FillRect = {r.Left, r.Top - 1, r.Right - 1, r.Bottom};
                tab.Outline = {{r.Left, r.Top - 1}, {r.Left, r.Bottom - 1}, {r.Right - 1, r.Bottom - 1}, {r.Right - 1, r.Top - 1}};
                break;
            case fpLeft: {
                // The last tab's fill and outline reach one row further down.
                const int k = p == int(FTabs.size()) - 1 ? 0 : 1;
                // The column at Right is the frame line's, so filling it joins the tab to the
                // page.
                tab.FillRect = {r.Left, r.Top, r.Right + 1, r.Bottom - k};
                tab.Outline = {{r.Right, r.Top}, {r.Left, r.Top}, {r.Left, r.Bottom - k}, {r.Right, r.Bottom - k}};
                break;
            }
            }
        } else if (p < visible) {
            tab.Fill = FixedTabColor(p).value_or(FColorUnselectedTab);
            tab.FillRect = r;
        }
        // Rectangle and fill go by position, the text by tab number: with tab 1 hidden, position 1
        // draws the caption of tab 2 in rectangle 1. Positions past the visible ones get no
        // caption.
        const int number = p < visible ? TabAtPosition(p) : -1;
        if (number >= 0) {
            tab.Text = FTabs[number];
            const bool left = FTabPosition == fpLeft;
            // Disabling the strip changes the look of the selected caption only.
            if (FEnabled || !tab.Selected) {
                tab.Caption = left ? TCaptionStyle::Rotated : TCaptionStyle::Horizontal;
                tab.CaptionColor = tab.Selected ? Rgb(255, 0, 0) : Rgb(0, 0, 0);
            } else {
                tab.Caption = left ? TCaptionStyle::Ellipse : TCaptionStyle::DisabledText;
                tab.CaptionColor = left ? FColorBorder : FColorUnselectedTab;
            }
        }
        plan.Tabs.push_back(std::move(tab));
    }
    return plan;
}

// Lightness moves by 10 minus amount on the 0 to 240 scale, so an amount of 10 keeps it and a
// smaller one lightens. For (235, 234, 225) and 50 it goes from 216 to 176.
TRgb DeriveBorderColor(TRgb color, int amount)
{
    // RGB to HSL, scaled to the platform's 0..239 hue and 0..240 saturation and lightness. The
    // scaled values are exact fractions of the channels, so they are rounded exactly: a half
    // goes to the even neighbour, which floating point would decide by its last bit.
    const int r = color.R, g = color.G, b = color.B;
    const int max = std::max({r, g, b}), min = std::min({r, g, b});
    long h = 0, s = 0;
    const long lightness = RoundHalfEven(long(max + min) * 240, 510);
    if (max != min) {
        const int d = max - min;
        s = RoundHalfEven(long(d) * 240, max + min < 255 ? max + min : 510 - max - min);
        // hue * 6 * d, then brought into one turn.
        long turn = r == max ? g - b : g == max ? b - r + 2 * d : r - g + 4 * d;
        // Hues just below red come out negative. For (255, 0, 128) turn is -128, plus 1530 gives
        // 1402, and the hue becomes 219.
        if (turn < 0)
            turn += 6L * d;
        h = RoundHalfEven(turn * 239, 6L * d);
    }
    // A lightness beyond the scale would feed the back conversion values it cannot represent.
    const long l = std::clamp(lightness + 10 - amount, 0L, 240L);

    // And back.
    const double hh = h / 239.0, ss = s / 240.0, ll = l / 240.0;
    const auto channel = [](double value) { return std::uint8_t(std::clamp(std::lrint(value * 255), 0L, 255L)); };
    // A grey has no hue, so its three channels are simply the lightness.
    if (ss == 0)
        return {channel(ll), channel(ll), channel(ll)};
    // m1 and m2 are the lowest and highest channel values, with the lightness midway between them.
    const double m2 = ll <= 0.5 ? ll * (1 + ss) : ll + ss - ll * ss;
    const double m1 = 2 * ll - m2;
    const auto component = [&](double x) {
        // The hue lies within 0 to 1 and is shifted by a third at most, so one correction is
        // enough.
        if (x < 0)
            x += 1;
        else if (x > 1)
            x -= 1;
        if (6 * x < 1)
            return m1 + (m2 - m1) * 6 * x;
        if (2 * x < 1)
            return m2;
        if (3 * x < 2)
            return m1 + (m2 - m1) * (2.0 / 3 - x) * 6;
        return m1;
    };
    return {channel(component(hh + 1.0 / 3)), channel(component(hh)), channel(component(hh - 1.0 / 3))};
}

}  // namespace Mendrova
