// The program's resources, all registered at start-up before the first window is made.
#include "resources/resources.h"

// Hands over to the registration function of one resource group after another, passing nothing and
// checking no result. A new group needs its own function declared in the header and a call in this
// list.
void RegisterProgramResources()
{
    RegisterMetalResources();
    RegisterMessageBoxResources();
    RegisterAttachmentResources();
    RegisterFrameResources();
    RegisterViewResources();
    RegisterFileDialogResources();
    RegisterFontDialogResources();
    RegisterZoomDialogResources();
    RegisterSizeDialogResources();
    RegisterGradientDialogResources();
    RegisterColorDialogResources();
    RegisterPaletteDialogResources();
    RegisterColourResources();
    RegisterPrintResources();
    RegisterToolPanelResources();
    RegisterStatusLineResources();
    RegisterAboutPictures();
    RegisterAboutDialogResources();
}
