// Every program of the skin library has the drag-and-copy cursor as screen cursor -23 from its start.
// This unit is linked into each program whole, with the resource it loads.
#include "skin/pixels/DragCopyCursor.h"

#include "toolkit/forms/Screen.h"

namespace {

const bool kDragCopyCursorRegistered = (RegisterStartupCursor(crSkinDragCopy, L"SP_CAT_DRAG_COPY"), true);

}  // namespace
