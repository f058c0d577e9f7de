// The message box's stand-in for programs without windows: the tools print the messages.
#include "metal/metal.h"

METALMSGHOOK MetalMsgBoxHook;

METALMSGHOOK SetMetalMsgBoxHook(METALMSGHOOK hook)
{
    METALMSGHOOK previous = MetalMsgBoxHook;
    MetalMsgBoxHook = hook;
    return previous;
}
