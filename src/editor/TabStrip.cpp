/*
 * Keeps the tabs, selection, geometry and colours of a tab strip and reaches the widget around it
 * through optional callbacks. Setters store a value, recompute the rectangles or border colour
 * that depend on it, then ask for a repaint or a realignment of the children. Hiding a tab leaves
 * it in the list, so SelectedTabNumber turns a position among the visible tabs into a tab number.
 * Mouse and hot-key selection both go through SetTabIndex, which reports the change.
 */
#include "editor/TabStrip.h"

#include <algorithm>
#include <cmath>

namespace Mendrova {

namespace {

void Call(const std::function<void()>& f)
{
    if (f)
        f();
}

std::string Trimmed(const std::string& text)
{
    // The unsigned cast keeps bytes above 127 from counting as negative, and being trimmed, where
    // char is signed.
    const auto isControlOrBlank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    auto first = std::find_if_not(text.begin(), text.end(), isControlOrBlank);
    // The backward search stops at first, so a caption of blanks alone gives an empty string.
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

char32_t LowerAscii(char32_t c) { return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c; }

// The platform's hot-key rule: the character after a single ampersand; "&&" is a literal
// ampersand; of several accelerators the last counts.
bool IsAccelerator(char32_t character, const std::string& caption)
{
    char32_t accelerator = 0;
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&')
            continue;
        if (caption[i + 1] == '&') {
            // Steps over the pair so that its second ampersand cannot start an accelerator: in
            // "A&&B&C" only C counts.
            ++i;
            continue;
        }
        accelerator = static_cast<unsigned char>(caption[i + 1]);
    }
    return accelerator != 0 && LowerAscii(accelerator) == LowerAscii(character);
}

}  // namespace

TDefineTab::TDefineTab() = default;

// Without a MeasureText callback the text counts as 0 wide, leaving a top or bottom tab just its
// 20 pixels of padding.
int TDefineTab::TextWidthOf(const std::string& caption) const
{
    return MeasureText ? MeasureText(WithoutFirstAmpersand(caption)) : 0;
}

void TDefineTab::SetTabs(const std::vector<std::string>& tabs)
{
    FTabs = tabs;
    // An index past the new end moves to the last tab, 4 becoming 2 for three tabs, without a call
    // to OnChange. Hidden numbers are kept and apply to the new list.
    if (FTabs.empty())
        FTabIndex = 0;
    else if (FTabIndex > int(FTabs.size()) - 1)
        FTabIndex = int(FTabs.size()) - 1;
    for (auto& caption : FTabs)
        caption = Trimmed(caption);
    CalcTabRects();
    Call(Invalidate);
}

// Stores the caption as given, where SetTabs trims its ends.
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

void TDefineTab::SetTabIndex(int value)
{
    const int count = int(FTabs.size());
    if (value > count - 1)
        value = count - 1;
    else if (value < 0)
        value = 0;
    FTabIndex = value;
    // Runs even when the index is unchanged, and after the new value is stored.
    Call(OnChange);
    Call(Invalidate);
}

// A position without a visible tab gives the tab count: with three tabs, one hidden, position 2
// gives 3.
int TDefineTab::SelectedTabNumber() const
{
    const int number = TabAtPosition(FTabIndex);
    return number < 0 ? int(FTabs.size()) : number;
}

// Hidden tabs are not counted: with tab 1 of 0, 1 and 2 hidden, position 1 gives number 2.
int TDefineTab::TabAtPosition(int position) const
{
    if (position < 0)
        return -1;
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
    if (IsHidden(number))
        return;
    FHiddenTabs.push_back(std::to_string(number));
    // The numbers are text and sort as text, "10" before "2"; the lookups do not rely on the
    // order.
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
                // Here x is the right edge and moves left: width 200, text 30 and spacing 4 give
                // 150 to 200, and the next tab ends at 146.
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

// The border and one more pixel come off each side, plus the strip on its own side: 200 by 100
// with top tabs 20 high and border 2 gives 3, 23, 197, 97.
TRect TDefineTab::PageArea() const
{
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
    FBorderWidth = value;
    Call(RealignChildren);
}

void TDefineTab::SetSize(int width, int height)
{
    if (width == FWidth && height == FHeight)
        return;
    // Both sizes are stored before the rectangles are computed, since right-to-left tabs start
    // from the width and bottom tabs from the height.
    FWidth = width;
    FHeight = height;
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
    // Ends the following of the parent's colour; with advanced colours on, the next parent or
    // system colour change links it again.
    FParentColor = false;
    Call(Invalidate);
}

void TDefineTab::SetParentColor(bool value)
{
    FParentColor = value;
    if (FParentColor)
        FColor = FParentColorValue;
    Call(Invalidate);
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
    FUseAdvColors = value;
    // FColor must hold the parent's colour before the border is derived from it. Switching off
    // ends the following and keeps the last derived border.
    SetParentColor(value);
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
    // An amount of 0 leaves the border colour as it is.
    if (!FUseAdvColors || FAdvColorBorder == 0)
        return;
    FColorBorder = DeriveBorderColor(FColor, FAdvColorBorder);
}

void TDefineTab::ParentColorChanged(TRgb parentColor)
{
    // Remembered even while not followed, so that SetParentColor can adopt it later.
    FParentColorValue = parentColor;
    if (FParentColor)
        FColor = parentColor;
    if (FUseAdvColors) {
        SetParentColor(true);
        CalcAdvColors();
    }
    Call(Invalidate);
}

void TDefineTab::SystemColorsChanged()
{
    if (FUseAdvColors) {
        SetParentColor(true);
        CalcAdvColors();
    }
    Call(Invalidate);
}

void TDefineTab::MouseDown(TPoint client)
{
    if (FTabs.empty())
        return;
    for (int p = 0; p < VisibleCount() && p < int(FTabRects.size()); ++p) {
        // A press on the selected tab neither repeats OnChange nor takes the focus.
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
    for (int number = 0; number < int(FTabs.size()); ++number) {
        if (!IsAccelerator(character, FTabs[number]))
            continue;
        // The key counts as handled even when its tab is already selected; only the callbacks are
        // skipped.
        if (number != FTabIndex) {
            SetTabIndex(number);
            Call(TakeFocus);
        }
        return TDialogCharResult::Handled;
    }
    return TDialogCharResult::NotHandled;
}

// Shifts the lightness by 10 - amount on a scale of 240, so 10 keeps it, more darkens and less
// lightens. Grey 192 with amount 50 goes from lightness 181 to 141 and comes out as 150.
TRgb DeriveBorderColor(TRgb color, int amount)
{
    // RGB to HSL, scaled to the platform's 0..239 hue and 0..240 saturation and lightness.
    const double r = color.R / 255.0, g = color.G / 255.0, b = color.B / 255.0;
    const double max = std::max({r, g, b}), min = std::min({r, g, b});
    double hue = 0, saturation = 0;
    const double lightness = (max + min) / 2;
    if (max != min) {
        const double d = max - min;
        saturation = lightness < 0.5 ? d / (max + min) : d / (2 - max - min);
        if (r == max)
            hue = (g - b) / d;
        else if (g == max)
            hue = (b - r) / d + 2;
        else
            hue = (r - g) / d + 4;
        hue /= 6;
        // With red highest and blue above green the hue is negative; a full turn brings it into
        // range.
        if (hue < 0)
            hue += 1;
    }
    // Halves round to the even neighbour, as the default rounding mode does.
    const long h = std::lrint(hue * 239);
    const long s = std::lrint(saturation * 240);
    // A lightness beyond the scale would feed the back conversion values it cannot represent.
    const long l = std::clamp(std::lrint(lightness * 240) + 10 - amount, 0L, 240L);

    // And back.
    const double hh = h / 239.0, ss = s / 240.0, ll = l / 240.0;
    const auto channel = [](double value) { return std::uint8_t(std::clamp(std::lrint(value * 255), 0L, 255L)); };
    if (ss == 0)
        return {channel(ll), channel(ll), channel(ll)};
    // The highest and lowest channel levels for this lightness and saturation: pure red at
    // lightness 0.5 gives 1 and 0.
    const double m2 = ll <= 0.5 ? ll * (1 + ss) : ll + ss - ll * ss;
    const double m1 = 2 * ll - m2;
    const auto component = [&](double x) {
        // Red and blue are read a third of a turn either side of the hue, so x can leave 0..1 and
        // must wrap.
        if (x < 0)
            x += 1;
        else if (x > 1)
            x -= 1;
        // Around the circle a channel rises for a sixth, stays high up to a half, falls until two
        // thirds, then stays low.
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
