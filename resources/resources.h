// The program's resources: menus, accelerators, dialog templates and pictures are data in this
// folder, registered with the platform once at start-up, before the first window is made.
#pragma once

// Every table below, registered by the program's start before its first window.
void RegisterProgramResources();

void RegisterMetalResources();       // the check and radio pictures 1100-1115
void RegisterMessageBoxResources();  // "WNDMSGBXDLG", "SYSMSGBXDLG", the icon pictures 1500-1503
void RegisterAttachmentResources();  // the attachment pictures 601-604, 611-614
void RegisterFrameResources();     // the menu "MENU_1", accelerators 400, the icons 300 and 302
void RegisterViewResources();        // the velvet 127 and the view cursors 401-408
void RegisterFileDialogResources();  // "FILEDLG", the open and save dialogs' layout
void RegisterFontDialogResources();  // "FONTDLG", the text tool's font
void RegisterZoomDialogResources();  // "ZOOMDLG", the zoom settings
void RegisterSizeDialogResources();  // "SIZEDLG", the bitmap size
void RegisterGradientDialogResources();  // "GRADIENTDLG", the gradient fill
void RegisterColorDialogResources();  // "COLORDLG", the custom colour of a dithered colour
void RegisterPaletteDialogResources();   // "PAL256DLG", the 256-colour palette viewer
void RegisterColourResources();      // the clear panel 120-123, the colour marks 124-126
void RegisterPrintResources();       // "PRINTDLG", "PRINTPROG", the printer picture 129
void RegisterToolPanelResources();   // the modes 101-109, commands 110-112, options 114-117, 118, 119
void RegisterStatusLineResources();  // the save light 128, the roll-over buttons 130-135, 173
void RegisterAboutPictures();        // the title picture 171 and its mask 172
void RegisterAboutDialogResources(); // "ABOUTDLG", the about box
