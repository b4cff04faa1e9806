#pragma once
// LoadImage: the loading spinner image of panels; it behaves exactly as an image, its type lets
// panels find their spinner.

#include "engine/ui/Image.h"

class LoadImage : public engine::ui::Image {};
