// The 256-colour palette viewer "PAL256DLG": a modeless dialog in which the solid colour of the
// left or the right mouse button becomes a colour of the program's palette, picked from the
// standard sixteen, the greys and flesh tones, or a spectrum of the colour cube.
#include "colour/palette_viewer.h"

#include "metal/metal.h"

HWND hPalViewer;

namespace {

constexpr int kFirstAcross = 103, kFirstDown = 107;
constexpr int kShadeLabel = 111, kShadeBar = 112;
constexpr int kDefaultFore = 120, kDefaultBack = 121, kAllDefaults = 122;
constexpr int kShadeMax = 5;
constexpr int kSpectrumWidth = 146;   // six columns of cells in the list's border
constexpr int kSpectrumHeight = 146;  // six rows
constexpr int kSolidCount = 16;

const char* const ColorNames[4] = {"Red", "Green", "Blue", "White"};

HWND Item(HWND dialog, int id) { return GetDlgItem(dialog, id); }

// The shade's component: none while White is one of the two, white along one component, else
// the one component that is neither.
void SetShadeLabel(HWND dialog)
{
    const BOOL white = PalAcross == kWhite || PalDown == kWhite;
    EnableWindow(Item(dialog, kShadeBar), !white);
    const char* label = white ? "N/A" : PalAcross == PalDown ? "White" : ColorNames[3 - PalAcross - PalDown];
    SetDlgItemText(dialog, kShadeLabel, label);
}

void RepaintSpectrum(HWND dialog)
{
    BuildSpectrum();
    HWND list = Item(dialog, kSpectrumList);
    InvalidateRect(list, nullptr, FALSE);
    UpdateWindow(list);
}

void InitViewer(HWND dialog)
{
    hPalViewer = dialog;
    PalShade = 0;
    PalAcross = 0;
    PalDown = 2;
    CenterDialog(dialog);
    SetScrollRange(Item(dialog, kShadeBar), SB_CTL, 0, kShadeMax, FALSE);
    SetScrollPos(Item(dialog, kShadeBar), SB_CTL, PalShade, FALSE);
    SetWindowPos(Item(dialog, kSpectrumList), nullptr, 0, 0, kSpectrumWidth, kSpectrumHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    BuildMiscValues();
    BuildSpectrum();
    // The items are drawn from the tables by their number.
    const int counts[][2] = {{kSpectrumList, kSpectrumCount}, {kStdList, kStdCount}, {kMiscList, MiscCount}};
    for (const auto& [list, count] : counts) {
        for (int n = 0; n < count; ++n)
            SendDlgItemMessage(dialog, list, LB_ADDSTRING, 0, n);
        SendDlgItemMessage(dialog, list, LB_SETCURSEL, 0, 0);
    }
    CheckRadioButton(dialog, kFirstAcross, kFirstAcross + 3, kFirstAcross + PalAcross);
    CheckRadioButton(dialog, kFirstDown, kFirstDown + 3, kFirstDown + PalDown);
    SetShadeLabel(dialog);
    InterceptPaletteLists(dialog);
    SyncPaletteMarks();
}

// A new component across or down; the shade stays.
void ChooseComponent(HWND dialog, int id)
{
    const BOOL across = id < kFirstDown;
    BYTE& component = across ? PalAcross : PalDown;
    const int first = across ? kFirstAcross : kFirstDown;
    const BYTE chosen = static_cast<BYTE>(id - first);
    if (chosen == component)
        return;
    component = chosen;
    CheckRadioButton(dialog, first, first + 3, id);
    SetShadeLabel(dialog);
    RepaintSpectrum(dialog);
}

void DefaultColor(int button)
{
    const int index = GetCurrColor(button);
    if (index < 0 || index >= kSolidCount) {
        MessageBeep(0);
        return;
    }
    Set256ShadeRGB(Std16Values[index], index, button);
}

// Every solid colour back to the standard sixteen, silver and grey in the standard order; the
// left button's colour, clear included, is as it was.
void AllDefaults()
{
    const int remembered = GetCurrColor(0);
    for (int i = 0; i < kSolidCount; ++i) {
        SetCurrColor(0, i);
        Set256ShadeRGB(Std16Values[i], i, 0);
    }
    SetCurrColor(0, remembered);
}

void ViewerCommand(HWND dialog, int id, WORD code)
{
    switch (id) {
    case kStdList:
    case kMiscList:
    case kSpectrumList:
        if (code == LBN_SELCHANGE)
            ChooseFromPaletteList(dialog, id);
        return;
    case kDefaultFore: DefaultColor(0); return;
    case kDefaultBack: DefaultColor(1); return;
    case kAllDefaults: AllDefaults(); return;
    case IDCANCEL: DestroyWindow(dialog); return;
    }
    if (id >= kFirstAcross && id < kFirstDown + 4 && code == BN_CLICKED)
        ChooseComponent(dialog, id);
}

void ScrollShade(HWND dialog, WPARAM code, int position)
{
    int shade = PalShade;
    switch (code) {
    case SB_LINEUP:
    case SB_PAGEUP: --shade; break;
    case SB_LINEDOWN:
    case SB_PAGEDOWN: ++shade; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: shade = position; break;
    default: return;
    }
    shade = shade < 0 ? 0 : shade > kShadeMax ? kShadeMax : shade;
    if (shade == PalShade)
        return;
    SetScrollPos(Item(dialog, kShadeBar), SB_CTL, shade, TRUE);
    PalShade = static_cast<BYTE>(shade);
    RepaintSpectrum(dialog);
}

void CloseViewer()
{
    if (hMain)
        CheckMenuItem(GetMenu(hMain), IDM_PALETTE, MF_BYCOMMAND | MF_UNCHECKED);
    hPalViewer = nullptr;
}

BOOL CALLBACK PAL256DLGPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_INITDIALOG: InitViewer(dialog); return FALSE;
    case WM_MEASUREITEM: MeasurePaletteItem(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)); return TRUE;
    case WM_DRAWITEM:
        if (wParam != kStdList && wParam != kMiscList && wParam != kSpectrumList)
            return FALSE;  // the buttons are the dialog look's
        DrawPaletteItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_COMMAND:
        ViewerCommand(dialog, LOWORD(wParam), HIWORD(static_cast<DWORD>(lParam)));
        return TRUE;
    case WM_HSCROLL:
        ScrollShade(dialog, wParam, static_cast<short>(LOWORD(static_cast<DWORD>(lParam))));
        return TRUE;
    case WM_CLOSE: DestroyWindow(dialog); return TRUE;
    case WM_DESTROY: CloseViewer(); return FALSE;
    }
    return FALSE;
}

}  // namespace

void ChooseFromPaletteList(HWND dialog, int list)
{
    const int button = ListButton[ListSlot(list)];
    const int index = GetCurrColor(button);
    if (index < 0 || index >= kSolidCount)
        return;  // a dithered colour, a pattern or clear: the lists do not change it
    const LRESULT chosen = SendDlgItemMessage(dialog, list, LB_GETCURSEL, 0, 0);
    COLORREF color = 0;
    if (list == kSpectrumList) {
        if (chosen >= 0 && chosen < kSpectrumCount)
            Set256ShadeIdx(SpectrumIdx[chosen], index, button);
    } else if (NamedItemColor(list, static_cast<int>(chosen), &color)) {
        Set256ShadeRGB(color, index, button);
    }
}

void Open256Viewer()
{
    if (!h256Pal)
        return;
    if (hPalViewer) {
        BringWindowToTop(hPalViewer);
        return;
    }
    CheckMenuItem(GetMenu(hMain), IDM_PALETTE, MF_BYCOMMAND | MF_CHECKED);
    if (!CreateDialog(hInst, "PAL256DLG", hMain, PAL256DLGPROC))
        CloseViewer();
}
