#pragma once
// Where the main window puts its tool buttons and the record-setup dialog its drag icon: fixed places,
// so that the tests press what a user sees where the user sees it.
namespace chatvault_layout {

constexpr int kToolBarHeight = 52;
constexpr int kToolButtonLeft = 4;
constexpr int kToolButtonTop = 2;
constexpr int kToolButtonWidth = 64;
constexpr int kToolButtonHeight = 46;
// The buttons from the left.
enum TToolButton { tbRecord, tbStop, tbPlay, tbOptions, tbAbout, tbUpload, kToolButtonCount };

// The status panel's width beside the preview while a recording shows.
constexpr int kInfoWidthBesidePreview = 200;
// The status text's height above the tips while no recording runs.
constexpr int kInfoTextHeight = 150;

// The record-setup dialog's drag icon, in its panel.
constexpr int kDragIconLeft = 16;
constexpr int kDragIconTop = 34;
constexpr int kDragIconSize = 40;

// The About box's text lines, in its client area: left edge and width, and the tops of the version
// line and of the translator's two lines.
constexpr int kAboutTextLeft = 110;
constexpr int kAboutTextWidth = 260;
constexpr int kAboutVersionTop = 40;
constexpr int kAboutTranslatorTop = 104;

}  // namespace chatvault_layout
