#pragma once
// The screen cursor that the skin library's programs carry for dragging with a copy: the resource
// "SP_CAT_DRAG_COPY", put into the screen's cursor table at program start.
#include "toolkit/controls/Control.h"

constexpr TCursor crSkinDragCopy = -23;
