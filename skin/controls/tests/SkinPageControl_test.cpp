#include "skin/controls/SkinPageControl.h"
