#pragma once
// Where the main window puts its tool buttons: fixed places, so that the tests press the buttons a
// user sees where the user sees them.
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

}  // namespace chatvault_layout
