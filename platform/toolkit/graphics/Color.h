#pragma once
// Colours as the toolkit passes them around: 0x00BBGGRR for plain RGB (what GDI calls a COLORREF),
// or 0x80000000 | COLOR_xxx for a system colour that follows the user's scheme. Settings store them
// as decimal text, so the value itself is the stored form and must not change meaning.
#include <cstdint>

using TColor = std::int32_t;

namespace color_detail {
constexpr TColor SystemColor(std::uint32_t index) { return static_cast<TColor>(0x80000000u | index); }
}  // namespace color_detail

constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clLtGray = clSilver;
constexpr TColor clDkGray = clGray;
constexpr TColor clWhite = 0xFFFFFF;

// The indices are those of GetSysColor (COLOR_SCROLLBAR = 0 ... COLOR_MENUBAR = 30).
constexpr TColor clScrollBar = color_detail::SystemColor(0);
constexpr TColor clBackground = color_detail::SystemColor(1);
constexpr TColor clActiveCaption = color_detail::SystemColor(2);
constexpr TColor clInactiveCaption = color_detail::SystemColor(3);
constexpr TColor clMenu = color_detail::SystemColor(4);
constexpr TColor clWindow = color_detail::SystemColor(5);
constexpr TColor clWindowFrame = color_detail::SystemColor(6);
constexpr TColor clMenuText = color_detail::SystemColor(7);
constexpr TColor clWindowText = color_detail::SystemColor(8);
constexpr TColor clCaptionText = color_detail::SystemColor(9);
constexpr TColor clActiveBorder = color_detail::SystemColor(10);
constexpr TColor clInactiveBorder = color_detail::SystemColor(11);
constexpr TColor clAppWorkSpace = color_detail::SystemColor(12);
constexpr TColor clHighlight = color_detail::SystemColor(13);
constexpr TColor clHighlightText = color_detail::SystemColor(14);
constexpr TColor clBtnFace = color_detail::SystemColor(15);
constexpr TColor clBtnShadow = color_detail::SystemColor(16);
constexpr TColor clGrayText = color_detail::SystemColor(17);
constexpr TColor clBtnText = color_detail::SystemColor(18);
constexpr TColor clInactiveCaptionText = color_detail::SystemColor(19);
constexpr TColor clBtnHighlight = color_detail::SystemColor(20);
constexpr TColor cl3DDkShadow = color_detail::SystemColor(21);
constexpr TColor cl3DLight = color_detail::SystemColor(22);
constexpr TColor clInfoText = color_detail::SystemColor(23);
constexpr TColor clInfoBk = color_detail::SystemColor(24);
constexpr TColor clHotLight = color_detail::SystemColor(26);
constexpr TColor clGradientActiveCaption = color_detail::SystemColor(27);
constexpr TColor clGradientInactiveCaption = color_detail::SystemColor(28);
constexpr TColor clMenuHighlight = color_detail::SystemColor(29);
constexpr TColor clMenuBar = color_detail::SystemColor(30);

constexpr bool IsSystemColor(TColor color) { return color < 0; }

// The plain 0x00BBGGRR value to hand to GDI: system colours are looked up in the current scheme;
// clNone and clDefault pass through unchanged, as callers compare against them.
TColor ColorToRGB(TColor color);

constexpr TColor RGBColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    return static_cast<TColor>(red | (green << 8) | (blue << 16));
}
constexpr std::uint8_t RedOf(TColor rgb) { return static_cast<std::uint8_t>(rgb & 0xFF); }
constexpr std::uint8_t GreenOf(TColor rgb) { return static_cast<std::uint8_t>((rgb >> 8) & 0xFF); }
constexpr std::uint8_t BlueOf(TColor rgb) { return static_cast<std::uint8_t>((rgb >> 16) & 0xFF); }
