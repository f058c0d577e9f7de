// The print command and its job: the dialog, then one page on the chosen printer with a progress
// dialog whose Cancel works while the frame is disabled (the abort procedure keeps the messages
// flowing between bands).
#include <cstdio>

#include "about/version.h"
#include "metal/metal.h"
#include "print/print.h"

BYTE PrintInProg;
HWND hPrtProgWnd;

namespace {

constexpr char kJobName[] = "Dravelin Bitmap";
constexpr WORD kPrinterPicture = 129;
enum { kDecal = 101, kFileName = 102, kPrintingLine = 103 };

// What Cancel does, and what a quit arriving mid-job does too.
void CancelPrinting()
{
    PrintInProg = 0;
    EnableWindow(hMain, TRUE);
    if (hPrtProgWnd)
        DestroyWindow(hPrtProgWnd);
    hPrtProgWnd = nullptr;
}

void InitProgress(HWND dialog)
{
    CenterDialog(dialog);
    EnableMenuItem(GetSystemMenu(dialog, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
    char line[64];
    std::snprintf(line, sizeof line, "Dravelin %d.%d Printing:", DravelinVersion / 10, DravelinVersion % 10);
    SetDlgItemText(dialog, kPrintingLine, line);
    char title[kPathSize] = "";
    if (PrtVI)
        GetWindowText(GetViewWnd(PrtVI), title, sizeof title);
    SetDlgItemText(dialog, kFileName, title);
}

void DrawDecal(const DRAWITEMSTRUCT* item)
{
    FillRect(item->hDC, &item->rcItem, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
    HBITMAP picture = LoadBitmap(hInst, MAKEINTRESOURCE(kPrinterPicture));
    if (!picture)
        return;
    BITMAP bm{};
    GetObject(picture, sizeof bm, &bm);
    HDC source = CreateCompatibleDC(item->hDC);
    HGDIOBJ old = SelectObject(source, picture);
    BitBlt(item->hDC, item->rcItem.left, item->rcItem.top, bm.bmWidth, bm.bmHeight, source, 0, 0, SRCCOPY);
    SelectObject(source, old);
    DeleteDC(source);
    DeleteObject(picture);
}

// The printer's refusal, said once: a job the user cancelled (or gave no file for) says nothing.
void ReportFailure(int code)
{
    if (code == SP_USERABORT || code == SP_APPABORT)
        return;
    MetalMsgBox(hMain, code == SP_OUTOFMEMORY ? "Insufficient Memory!"
                       : code == SP_OUTOFDISK ? "Not Enough Disk Space To Print!"
                                              : "The Printer Did Not Take The Picture!",
                nullptr, MB_ICONHAND);
}

// STARTDOC to ENDDOC; returns 1, or the escape's failure (SP_APPABORT once cancelled).
int RunPrintJob(HDC dc)
{
    Escape(dc, SETABORTPROC, 0, reinterpret_cast<LPCSTR>(&PRTABT), nullptr);
    const int started = Escape(dc, STARTDOC, static_cast<int>(sizeof kJobName - 1), kJobName, nullptr);
    if (started <= 0)
        return started < 0 ? started : SP_ERROR;
    switch (PaintPrintDC(dc)) {
    case kPageFailed:  // the beep said so; the printer gets no page
        Escape(dc, ABORTDOC, 0, nullptr, nullptr);
        return SP_APPABORT;
    case kJobStopped: return PrintInProg ? SP_ERROR : SP_APPABORT;
    case kPagePrinted:
        if (int ended = Escape(dc, NEWFRAME, 0, nullptr, nullptr); ended < 0)
            return PrintInProg ? ended : SP_APPABORT;
        break;
    case kPagePrintedBanded: break;  // the empty band ended the page
    }
    if (!PrintInProg)
        return SP_APPABORT;
    const int ended = Escape(dc, ENDDOC, 0, nullptr, nullptr);
    return ended > 0 ? 1 : PrintInProg ? ended : SP_APPABORT;
}

void PrintJob()
{
    HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    HDC dc = FetchPrinterDC();
    if (!dc) {
        SetCursor(previous);
        ReportFailure(SP_ERROR);
        return;
    }
    PrintInProg = 1;
    EnableWindow(hMain, FALSE);
    hPrtProgWnd = CreateDialog(hInst, "PRINTPROG", hMain, PRTPROG);
    if (hPrtProgWnd)
        ShowWindow(hPrtProgWnd, SW_SHOW);
    const int result = RunPrintJob(dc);
    if (PrintInProg)
        CancelPrinting();  // the job is over: the frame again, the progress dialog gone
    DeleteDC(dc);
    SetCursor(previous);
    if (result <= 0)
        ReportFailure(result);
}

}  // namespace

BOOL CALLBACK PRTABT(HDC, int)
{
    MSG msg;
    while (PrintInProg && PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // The program is to end: the job goes, and the main loop gets its quit back.
            PostQuitMessage(static_cast<int>(msg.wParam));
            CancelPrinting();
            break;
        }
        if (!hPrtProgWnd || !IsDialogMessage(hPrtProgWnd, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    return PrintInProg;
}

BOOL CALLBACK PRTPROG(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_INITDIALOG: InitProgress(dialog); return TRUE;
    case WM_DRAWITEM:
        if (wParam == kDecal) {
            DrawDecal(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        }
        return FALSE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDCANCEL) {
            CancelPrinting();
            return TRUE;
        }
        return FALSE;
    }
    return FALSE;
}

void PrintView(tagVIEWINFO* view)
{
    if (PrintInProg) {  // one job at a time: a pin-up window is still there to ask for another
        MessageBeep(0);
        return;
    }
    HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_ARROW));
    PrtVI = view;
    TakeDefaultPrinter();
    if (DialogBox(hInst, "PRINTDLG", hMain, PRTDLG) == 1 && PrinterName[0])
        PrintJob();
    PrtVI = nullptr;
    SetCursor(previous);
}
