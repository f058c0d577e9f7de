// The frame's menu, accelerators and icons.
#include "resources/frame_resources.h"
#include "resources/resources.h"

void RegisterFrameResources()
{
    RegisterFrameMenu();
    RegisterFrameAccelerators();
    RegisterFrameIcons();
}
