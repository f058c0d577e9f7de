// The program's command numbers: what the menu, the accelerators and the panels send as
// WM_COMMAND, and what the frame (MainCommand) and the views (BITMAPPROC) take. Each is named
// after its menu item; the few without one say where they come from. Ranges that code steps
// through (modes, pen styles, options, patterns, recent files) are kept in one run.
#pragma once

#include <windows.h>

// File
constexpr UINT IDM_NEW = 101;            // "&New Bitmap"
constexpr UINT IDM_OPEN = 102;           // "&Open File..."
constexpr UINT IDM_SAVE = 103;           // "&Save"
constexpr UINT IDM_SAVEAS = 104;         // "Save &As..."
constexpr UINT IDM_REVERT = 105;         // "&Revert"
constexpr UINT IDM_PRINT = 106;          // "&Print..."
constexpr UINT IDM_EXIT = 107;           // "E&xit"
constexpr UINT IDM_OPENCLIPBOARD = 108;  // "Open From &Clipboard"
constexpr UINT IDM_OPENVIEW = 109;       // "Open Another &View"
constexpr UINT IDM_SAVECLIPBOARD = 110;  // "Save &To Clipboard"
constexpr UINT IDM_RECENT1 = 111;        // the recent files, added after "E&xit" at run time
constexpr UINT IDM_RECENT2 = 112;
constexpr UINT IDM_RECENT3 = 113;
constexpr UINT IDM_RECENT4 = 114;

// Edit
constexpr UINT IDM_BITMAPSIZE = 151;  // "Bitmap &Size..."
constexpr UINT IDM_CUT = 201;         // "Cu&t"
constexpr UINT IDM_COPY = 202;        // "&Copy"
constexpr UINT IDM_PASTE = 203;       // "&Paste"
constexpr UINT IDM_ACCEPT = 210;      // "&Accept Changes", enabled while an edit is pending
constexpr UINT IDM_REJECT = 211;      // "&Reject Changes"
constexpr UINT IDM_UNDO = 212;        // "&Undo": a pending edit rejected, else the last accepted step back
constexpr UINT IDM_REDO = 213;        // "&Redo"

// Edit, Mode: the nine drawing modes in the mode panel's order
constexpr UINT IDM_OUTLINE = 401;    // "&Outline"
constexpr UINT IDM_TEXT = 402;       // "&Text"
constexpr UINT IDM_DRAW = 403;       // "&Draw"
constexpr UINT IDM_ERASE = 404;      // "&Erase"
constexpr UINT IDM_PAINT = 405;      // "&Paint"
constexpr UINT IDM_LINE = 406;       // "&Line"
constexpr UINT IDM_BOX = 407;        // "&Box"
constexpr UINT IDM_IRREGULAR = 408;  // "&Irregular"
constexpr UINT IDM_CIRCLE = 409;     // "&Circle"
constexpr UINT IDM_FIRSTMODE = IDM_OUTLINE, IDM_LASTMODE = IDM_CIRCLE;

// Edit, Color Patterns: the four custom patterns
constexpr UINT IDM_PATTERN1 = 451;  // "Pattern &1"
constexpr UINT IDM_PATTERN2 = 452;
constexpr UINT IDM_PATTERN3 = 453;
constexpr UINT IDM_PATTERN4 = 454;

// Line
constexpr UINT IDM_THICKER = 351;  // "&Thicker"
constexpr UINT IDM_THINNER = 352;  // "Thi&nner"
constexpr UINT IDM_SOLID = 353;    // "&Solid": the four line styles in the pen panel's order
constexpr UINT IDM_DOTTED = 354;   // "D&otted"
constexpr UINT IDM_DASHED = 355;   // "D&ashed"
constexpr UINT IDM_DOTDASH = 356;  // "&Dot Dash"

// Outline
constexpr UINT IDM_FLIPHORZ = 371;    // "Flip &Horizontal"
constexpr UINT IDM_FLIPVERT = 372;    // "Flip &Vertical"
constexpr UINT IDM_UPSIDEDOWN = 373;  // "Turn &Upside-down"
constexpr UINT IDM_TURNLEFT = 374;    // "Turn &Left"
constexpr UINT IDM_TURNRIGHT = 375;   // "Turn &Right"

// Text
constexpr UINT IDM_FONT = 421;            // "&Font..."
constexpr UINT IDM_TEXTNORMAL = 422;      // "&Normal"
constexpr UINT IDM_TEXTUPSIDEDOWN = 423;  // "Upside-Do&wn"
constexpr UINT IDM_TEXTUPWARD = 424;      // "&Upward"
constexpr UINT IDM_TEXTDOWNWARD = 425;    // "&Downward"
constexpr UINT IDM_TEXTLEVEL = 426;       // "&Level"
constexpr UINT IDM_TEXTRAISED = 427;      // "&Raised"
constexpr UINT IDM_TEXTSUNKEN = 428;      // "&Sunken"

// Window
constexpr UINT IDM_TILE = 301;            // "&Tile"
constexpr UINT IDM_CASCADE = 302;         // "&Cascade"
constexpr UINT IDM_PINUP = 303;           // "&Pin Up": the four options in the option panel's order
constexpr UINT IDM_GRIDLINES = 304;       // "&Grid Lines"
constexpr UINT IDM_SCROLLCHAINED = 305;   // "&Scroll Chained"
constexpr UINT IDM_LOCKAUTOSCROLL = 306;  // "&Lock Auto-Scroll"
constexpr UINT IDM_ZOOMIN = 307;          // "Zoom &In"
constexpr UINT IDM_ZOOMOUT = 308;         // "Zoom &Out"
constexpr UINT IDM_ZOOMSETTINGS = 309;    // "&Zoom Settings..."
constexpr UINT IDM_PALETTE = 310;         // "256 Color P&alette"
constexpr UINT IDM_FIRSTCHILD = 500;      // the open views, listed by the platform

// Help
constexpr UINT IDM_HELPINDEX = 491;     // "&Index"
constexpr UINT IDM_USINGHELP = 492;     // "Using &Help"
constexpr UINT IDM_HELPCOMMANDS = 495;  // "&Commands"
constexpr UINT IDM_ABOUT = 499;         // "&About Dravelin"

// Without a menu item: accelerators only
constexpr UINT IDM_GRADIENT = 90;     // Ctrl+Shift+G: gradient fill
constexpr UINT IDM_NEXTHANDLE = 471;  // Tab: the cursor to a pending shape's next handle
constexpr UINT IDM_PREVHANDLE = 472;  // Shift+Tab: to its previous handle
constexpr UINT IDM_PREVVIEW = 473;    // Ctrl+Tab
constexpr UINT IDM_NEXTVIEW = 474;    // Ctrl+Shift+Tab
constexpr UINT IDM_CLOSEVIEW = 475;   // Ctrl+F4

// Private: sent by the colour panels when a mouse button's colour changed
constexpr UINT IDM_LEFTCOLOR = 901;
constexpr UINT IDM_RIGHTCOLOR = 902;
