// Autosave: every image with changes not yet in a file is written to the recovery folder once
// "AutosaveMinutes" have passed since its first change after the last such write, so that a
// crash or a power cut loses at most that much work. The writing is idle work: one pass copies
// the picture (so that later edits cannot tear it), then each pass writes one band of rows, as a
// true-colour BMP, or a PNG for a PNG image.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <vector>

#include "files/bmp_layout.h"
#include "frame/documents.h"
#include "frame/recovery.h"

namespace {

constexpr UINT_PTR kAutosaveTimer = 0xA5;
constexpr int kDefaultMinutes = 2;
constexpr int kMostMinutes = 24 * 60;

struct tagAUTOSAVE {
    bool changed = false;  // differs from its recovery files (or has none yet)
    bool written = false;  // its recovery files exist
};

// One picture being written, band by band.
struct tagAUTOSAVEJOB {
    unsigned serial = 0;
    HBITMAP hSnapshot = nullptr;
    HFILE file = HFILE_ERROR;
    DVPNGWRITER* png = nullptr;  // null: a BMP, whose rows go bottom row first
    int width = 0, height = 0;
    int nextRow = 0;  // rows written, in the file's order
};

UINT AutosaveMs;  // 0: autosave is off
BOOL TimerOn;
std::map<unsigned, tagAUTOSAVE> AutosaveTbl;
std::deque<unsigned> AutosaveQueue;
tagAUTOSAVEJOB Job;

BOOL HasUnsavedChanges(const tagBMPINFO& bmp)
{
    return !ImagePattern(bmp) && (bmp.flags & (kAltered | kRollOver)) != 0;
}

DWORD RowBytes(int width) { return (static_cast<DWORD>(width) * 3 + 3) & ~3u; }

BITMAPINFO TrueColourInfo(int width, int height)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;  // bottom-up, as the file keeps its rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

BOOL WriteHeaders(HFILE file, int width, int height)
{
    BYTE head[kFileHeaderSize + kInfoHeaderSize] = {};
    const DWORD bits = RowBytes(width) * static_cast<DWORD>(height);
    head[0] = 'B', head[1] = 'M';
    PutDword(head + 2, sizeof head + bits);
    PutDword(head + 10, sizeof head);
    PutDword(head + 14, kInfoHeaderSize);
    PutDword(head + 18, static_cast<DWORD>(width));
    PutDword(head + 22, static_cast<DWORD>(height));
    PutWord(head + 26, 1);
    PutWord(head + 28, 24);
    PutDword(head + 34, bits);
    return _lwrite(file, reinterpret_cast<LPCSTR>(head), sizeof head) == sizeof head;
}

void EndJob(BOOL keep)
{
    if (Job.png)
        DvEndPngWriter(Job.png, FALSE);
    if (Job.file != HFILE_ERROR && !keep)
        DvAbortAtomic(Job.file);
    if (Job.hSnapshot)
        DeleteObject(Job.hSnapshot);
    Job = tagAUTOSAVEJOB{};
}

void AppendLine(std::string& text, const char* key, const std::string& value)
{
    text += key;
    text += '=';
    text += value;
    text += '\n';
}

std::string TitleOf(const tagBMPINFO& bmp)
{
    if (bmp.untitled)
        return "Bitmap" + std::to_string(bmp.untitled);
    const char* slash = std::strrchr(bmp.path, '/');
    return slash ? slash + 1 : bmp.path;
}

int ZoomOfImage(int bmpIdx)
{
    for (int i = 0; i < ViewTblSz; ++i)
        if (ViewImage(&ViewTbl[i]) == bmpIdx && (i == CurrView || CountViewsOfImage(bmpIdx) == 1))
            return ViewZoom(&ViewTbl[i]);
    for (int i = 0; i < ViewTblSz; ++i)
        if (ViewImage(&ViewTbl[i]) == bmpIdx)
            return ViewZoom(&ViewTbl[i]);
    return 0;
}

BOOL WriteRecord(int bmpIdx, unsigned serial)
{
    const tagBMPINFO& bmp = BmpTbl[bmpIdx];
    std::string text = "[Recovery]\n";
    AppendLine(text, "Path", bmp.path);
    AppendLine(text, "Title", TitleOf(bmp));
    AppendLine(text, "Zoom", std::to_string(ZoomOfImage(bmpIdx)));
    AppendLine(text, "Type", std::to_string(ImageFileType(bmp)));
    const std::string path = RecoveryBase(serial) + kRecoveryRecord;
    HFILE file = DvCreateAtomic(path.c_str());
    if (file == HFILE_ERROR)
        return FALSE;
    if (_lwrite(file, text.data(), static_cast<UINT>(text.size())) != text.size()) {
        DvAbortAtomic(file);
        return FALSE;
    }
    return DvCommitAtomic(file);
}

BOOL StartJob(unsigned serial)
{
    const int bmpIdx = FindImageBySerial(serial);
    if (bmpIdx < 0 || !HasUnsavedChanges(BmpTbl[bmpIdx]) || !DvMakeFolder(RecoveryFolder().c_str()))
        return FALSE;
    const tagBMPINFO& bmp = BmpTbl[bmpIdx];
    Job.serial = serial;
    Job.width = bmp.width;
    Job.height = bmp.height;
    Job.hSnapshot = CopyBitmapQuietly(bmp.hWorking);  // later edits cannot tear the file
    const bool png = ImageFileType(bmp) == kFilePNG;
    const std::string path = RecoveryBase(serial) + RecoveryPictureEnding(ImageFileType(bmp));
    Job.file = Job.hSnapshot ? DvCreateAtomic(path.c_str()) : HFILE_ERROR;
    if (Job.file != HFILE_ERROR && png)
        Job.png = DvBeginPngWriter(Job.file, Job.width, Job.height);
    if (Job.file == HFILE_ERROR || (png ? !Job.png : !WriteHeaders(Job.file, Job.width, Job.height))) {
        EndJob(FALSE);
        return FALSE;
    }
    AutosaveTbl[serial].changed = false;  // a change from now on is written next time
    return TRUE;
}

// Rows of the snapshot, counted from the bottom as a bottom-up DIB holds them, into `band`.
BOOL ReadRows(int fromBottom, int rows, std::vector<BYTE>& band)
{
    BITMAPINFO info = TrueColourInfo(Job.width, Job.height);
    HDC dc = CreateScreenDC();
    const int got = GetDIBits(dc, Job.hSnapshot, static_cast<UINT>(fromBottom), static_cast<UINT>(rows), band.data(),
                              &info, DIB_RGB_COLORS);
    DeleteDC(dc);
    return got == rows;
}

// A BMP takes the band as read; a PNG, whose rows go top row first, from its last row up.
BOOL WriteRows(int rows, const std::vector<BYTE>& band, DWORD rowBytes)
{
    if (!Job.png)
        return _hwrite(Job.file, reinterpret_cast<LPCSTR>(band.data()), static_cast<LONG>(band.size())) ==
               static_cast<LONG>(band.size());
    return DvWritePngRows(Job.png, band.data() + (rows - 1) * rowBytes, static_cast<UINT>(rows),
                          -static_cast<int>(rowBytes));
}

// One band of rows; the job ends after the last one with the record beside the picture.
void WriteBand()
{
    const DWORD rowBytes = RowBytes(Job.width);
    const int rows = std::min(Job.height - Job.nextRow, static_cast<int>(std::max<DWORD>(1, kBandBytes / rowBytes)));
    std::vector<BYTE> band(rowBytes * static_cast<DWORD>(rows));
    const int fromBottom = Job.png ? Job.height - Job.nextRow - rows : Job.nextRow;
    if (!ReadRows(fromBottom, rows, band) || !WriteRows(rows, band, rowBytes)) {
        AutosaveTbl[Job.serial].changed = true;  // tried again at the next interval
        EndJob(FALSE);
        return;
    }
    Job.nextRow += rows;
    if (Job.nextRow < Job.height)
        return;
    const unsigned serial = Job.serial;
    const bool png = Job.png != nullptr;
    const BOOL ended = !png || DvEndPngWriter(Job.png, TRUE);
    Job.png = nullptr;
    if (!ended) {
        AutosaveTbl[serial].changed = true;
        EndJob(FALSE);
        return;
    }
    const BOOL committed = DvCommitAtomic(Job.file);
    Job.file = HFILE_ERROR;
    EndJob(TRUE);
    if (committed)  // a picture of the other kind, from before the image changed its type, goes
        DeleteRecoveryFile(RecoveryBase(serial) + (png ? kRecoveryBmp : kRecoveryPng));
    const int bmpIdx = FindImageBySerial(serial);
    if (committed && bmpIdx >= 0 && WriteRecord(bmpIdx, serial))
        AutosaveTbl[serial].written = true;
    else
        AutosaveTbl[serial].changed = true;
}

void CALLBACK AUTOSAVETIMERPROC(HWND hwnd, UINT, UINT_PTR id, DWORD)
{
    KillTimer(hwnd, id);
    TimerOn = FALSE;
    for (int i = 0; i < BmpTblSz; ++i) {
        const unsigned serial = BmpTbl[i].serial;
        auto found = AutosaveTbl.find(serial);
        if (found == AutosaveTbl.end())
            continue;
        if (!HasUnsavedChanges(BmpTbl[i])) {
            if (found->second.written)
                DropRecoveryFiles(i);  // reverted, or saved by a way that did not say so
            continue;
        }
        if (found->second.changed && Job.serial != serial &&
            std::find(AutosaveQueue.begin(), AutosaveQueue.end(), serial) == AutosaveQueue.end())
            AutosaveQueue.push_back(serial);
    }
}

void ArmTimer()
{
    if (TimerOn || !AutosaveMs || !hMain)
        return;
    TimerOn = SetTimer(hMain, kAutosaveTimer, AutosaveMs, AUTOSAVETIMERPROC) != 0;
}

}  // namespace

void LoadAutosaveSetting()
{
    const int minutes = static_cast<int>(GetProfileInt(PgmName, "AutosaveMinutes", kDefaultMinutes));
    AutosaveMs = static_cast<UINT>(std::clamp(minutes, 0, kMostMinutes)) * 60000u;
    TimerOn = FALSE;
    AutosaveTbl.clear();
    AutosaveQueue.clear();
    EndJob(FALSE);
}

void NoteSerialChanged(unsigned serial)
{
    if (!AutosaveMs || !serial)
        return;
    AutosaveTbl[serial].changed = true;
    ArmTimer();
}

void NoteImageChanged(const tagBMPINFO* bmp)
{
    if (bmp)
        NoteSerialChanged(bmp->serial);
}

BOOL AutosaveStep()
{
    if (Job.hSnapshot) {
        WriteBand();
        return TRUE;
    }
    while (!AutosaveQueue.empty()) {
        const unsigned serial = AutosaveQueue.front();
        AutosaveQueue.pop_front();
        if (StartJob(serial))
            return TRUE;
    }
    return FALSE;
}

void DropRecoveryFiles(int bmpIdx)
{
    if (bmpIdx < 0 || bmpIdx >= BmpTblSz)
        return;
    const unsigned serial = BmpTbl[bmpIdx].serial;
    if (Job.serial == serial && serial)
        EndJob(FALSE);
    AutosaveQueue.erase(std::remove(AutosaveQueue.begin(), AutosaveQueue.end(), serial), AutosaveQueue.end());
    auto found = AutosaveTbl.find(serial);
    if (found == AutosaveTbl.end())
        return;
    if (found->second.written) {
        DeleteRecoveryPictures(RecoveryBase(serial));
        DeleteRecoveryFile(RecoveryBase(serial) + kRecoveryRecord);
    }
    AutosaveTbl.erase(found);
}
