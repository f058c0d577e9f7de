// Recovery after a crash: each running program holds a lock file in the recovery folder, and
// at the start the pictures that a program which is no longer running left there are offered
// back, once, under their old paths and titles and marked altered, so that Save writes each
// where it belongs.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "files/files.h"
#include "frame/documents.h"
#include "frame/recovery.h"
#include "metal/metal.h"

namespace {

std::string OwnerName;
int OwnLock = -1;
unsigned LastSerial;

// What a record says about a picture left behind.
struct tagRECOVERED {
    std::string base;  // the files without their endings
    std::string picture;  // the picture file, BMP or PNG
    std::string path, title;
    int zoom = 0;
    int type = kFileBMP;
};

std::string OwnerOf(const std::string& fileName)
{
    const std::size_t dash = fileName.rfind('-');
    return dash == std::string::npos ? std::string() : fileName.substr(0, dash);
}

bool EndsWith(const std::string& text, const char* ending)
{
    const std::size_t n = std::strlen(ending);
    return text.size() >= n && text.compare(text.size() - n, n, ending) == 0;
}

BOOL CALLBACK COLLECTNAMESPROC(LPCSTR name, LPARAM data)
{
    reinterpret_cast<std::vector<std::string>*>(data)->emplace_back(name);
    return TRUE;
}

std::vector<std::string> RecoveryFileNames()
{
    std::vector<std::string> names;
    DvListFolder(RecoveryFolder().c_str(), COLLECTNAMESPROC, reinterpret_cast<LPARAM>(&names));
    return names;
}

std::string ReadSmallFile(const std::string& path)
{
    std::string text;
    HFILE file = _lopen(path.c_str(), OF_READ);
    if (file == HFILE_ERROR)
        return text;
    char buffer[1024];
    for (;;) {
        const UINT got = _lread(file, buffer, sizeof buffer);
        if (got == static_cast<UINT>(HFILE_ERROR) || got == 0 || text.size() > 64 * 1024)
            break;
        text.append(buffer, got);
    }
    _lclose(file);
    return text;
}

// A record that does not hold its fields, or has no picture beside it, is damaged. The picture is
// of the kind the record's type asks for, or of the other kind when the image changed its type
// between the picture and the record.
bool ReadRecord(const std::string& base, tagRECOVERED& out)
{
    out.base = base;
    const std::string text = ReadSmallFile(base + kRecoveryRecord);
    if (text.rfind("[Recovery]\n", 0) != 0)
        return false;
    bool hasPath = false, hasTitle = false;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos)
            return false;  // cut short
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        if (key == "Path")
            out.path = value, hasPath = true;
        else if (key == "Title")
            out.title = value, hasTitle = true;
        else if (key == "Zoom")
            out.zoom = std::atoi(value.c_str());
        else if (key == "Type")
            out.type = std::atoi(value.c_str());
    }
    if (out.zoom < 0 || out.zoom >= ZoomSzTblSz)
        out.zoom = 0;
    if (out.type != kFileBMP && out.type != kFilePCX && out.type != kFilePNG)
        out.type = kFileBMP;
    const int other = out.type == kFilePNG ? kFileBMP : kFilePNG;
    for (const char* ending : {RecoveryPictureEnding(out.type), RecoveryPictureEnding(other)})
        if (out.picture.empty() && DvFindNormalFile((base + ending).c_str()))
            out.picture = base + ending;
    return !out.picture.empty() && hasPath && hasTitle && (out.path.empty() || out.path[0] == '/') &&
           out.path.size() < kPathSize;
}

void DeleteRecoveredFiles(const tagRECOVERED& r)
{
    DeleteRecoveryPictures(r.base);
    DeleteRecoveryFile(r.base + kRecoveryRecord);
}

// The recovery picture, of the kind its name ends in, without a message: a damaged one is skipped.
HBITMAP ReadRecoveredPicture(const std::string& path)
{
    SetFileMessageProc(nullptr);
    HDC dc = GetDC(hMain);
    const tagFILEDISPLAY display{dc, h256Pal};
    HBITMAP bitmap =
        EndsWith(path, kRecoveryPng) ? ReadPNGPath(path.c_str(), display) : ReadBMPPath(path.c_str(), display);
    ReleaseDC(hMain, dc);
    return bitmap;
}

void StepZoomTo(int viewIdx, int zoom)
{
    for (int guard = 0; guard < ZoomSzTblSz && viewIdx < ViewTblSz && ViewZoom(&ViewTbl[viewIdx]) != zoom; ++guard)
        SendMessage(hMain, WM_COMMAND, ViewZoom(&ViewTbl[viewIdx]) < zoom ? IDM_ZOOMIN : IDM_ZOOMOUT, 0);
}

bool UntitledNumberFree(int n)
{
    for (int i = 0; i < BmpTblSz; ++i)
        if (BmpTbl[i].untitled == n)
            return false;
    return true;
}

// Opens one picture as it was: its path, its title, its zoom, altered. FALSE when it cannot be
// read or the tables are full.
BOOL ReopenRecovered(const tagRECOVERED& r)
{
    HBITMAP bitmap = ReadRecoveredPicture(r.picture);
    if (!bitmap || !InitBmpInfo(bitmap, r.path.c_str(), r.type))
        return FALSE;
    const int bmpIdx = BmpTblSz - 1;
    tagBMPINFO& bmp = BmpTbl[bmpIdx];
    int number = 0;
    char rest = 0;
    if (r.path.empty() && std::sscanf(r.title.c_str(), "Bitmap%d%c", &number, &rest) == 1 && number > 0 &&
        number < 128 && UntitledNumberFree(number)) {
        bmp.untitled = static_cast<std::int8_t>(number);
        ReNameViews(bmpIdx);
    }
    bmp.flags |= kAltered;
    DummyBMP = FALSE;
    for (int i = 0; i < ViewTblSz; ++i)
        if (ViewImage(&ViewTbl[i]) == bmpIdx) {
            StepZoomTo(i, r.zoom);
            break;
        }
    if (CurrBmp == bmpIdx)
        SetSaveLite(1);
    NoteSerialChanged(bmp.serial);  // kept safe again under this program's name
    return TRUE;
}

// A lock that no running program holds and no file of this program's names goes.
void DropStaleLock(const std::string& lockFile)
{
    if (lockFile.find(OwnerName + kRecoveryLock) != std::string::npos)
        return;
    const int lock = DvHoldLockFile(lockFile.c_str());
    if (lock < 0)
        return;
    const std::string owner = lockFile.substr(0, lockFile.size() - std::strlen(kRecoveryLock)) + "-";
    bool hasFiles = false;
    for (const std::string& name : RecoveryFileNames())
        hasFiles = hasFiles || (RecoveryFolder() + "/" + name).rfind(owner, 0) == 0;
    if (!hasFiles)
        DeleteRecoveryFile(lockFile);
    DvReleaseLockFile(lock);
}

// Pictures of programs that are not running: each such owner's lock is taken for the time of
// the question, so that two programs starting together do not both offer them.
std::vector<tagRECOVERED> CollectLeftPictures(std::vector<int>& locks, std::vector<std::string>& lockFiles)
{
    const std::string folder = RecoveryFolder() + "/";
    std::vector<std::string> owners;
    std::vector<tagRECOVERED> found;
    for (const std::string& name : RecoveryFileNames()) {
        if (EndsWith(name, kRecoveryLock)) {
            DropStaleLock(folder + name);
            continue;
        }
        const bool picture = EndsWith(name, kRecoveryBmp) || EndsWith(name, kRecoveryPng);
        if (!EndsWith(name, kRecoveryRecord) && !picture)
            continue;
        const std::string owner = OwnerOf(name);
        if (owner.empty() || owner == OwnerName)
            continue;
        bool known = false;
        for (const std::string& o : owners)
            known = known || o == owner;
        if (!known) {
            const std::string lockFile = folder + owner + kRecoveryLock;
            const int lock = DvHoldLockFile(lockFile.c_str());
            if (lock < 0)
                continue;  // its program runs: the files are its own
            owners.push_back(owner);
            locks.push_back(lock);
            lockFiles.push_back(lockFile);
        }
        const std::string base = folder + name.substr(0, name.size() - 4);
        if (picture) {
            if (!DvFindNormalFile((base + kRecoveryRecord).c_str()))
                DeleteRecoveryFile(folder + name);  // a picture whose record never came
            continue;
        }
        tagRECOVERED r;
        if (ReadRecord(base, r))
            found.push_back(r);
        else
            DeleteRecoveredFiles(r);
    }
    return found;
}

void OfferLeftPictures()
{
    std::vector<int> locks;
    std::vector<std::string> lockFiles;
    std::vector<tagRECOVERED> left = CollectLeftPictures(locks, lockFiles);
    if (!left.empty()) {
        const std::string text =
            "Dravelin did not close normally. Recover " + std::to_string(left.size()) + " pictures?";
        const bool recover = MetalMsgBox(hMain, text.c_str(), ProgramName, MB_YESNO | MB_ICONQUESTION) == IDYES;
        for (const tagRECOVERED& r : left) {
            // A picture that cannot be had (damaged, or no room in the tables) is not kept for ever.
            if (recover)
                ReopenRecovered(r);
            DeleteRecoveredFiles(r);
        }
    }
    for (std::size_t i = 0; i < locks.size(); ++i) {
        DeleteRecoveryFile(lockFiles[i]);
        DvReleaseLockFile(locks[i]);
    }
}

}  // namespace

std::string RecoveryFolder()
{
    char home[kPathSize];
    const UINT n = GetWindowsDirectory(home, sizeof home);
    return (n > 0 && n < sizeof home ? std::string(home) : std::string(".")) + "/recovery";
}

std::string RecoveryOwner()
{
    if (OwnerName.empty()) {
        std::random_device random;
        char name[40];
        std::snprintf(name, sizeof name, "%ld_%08x%08x", static_cast<long>(getpid()), random(), random());
        OwnerName = name;
    }
    return OwnerName;
}

std::string RecoveryBase(unsigned serial) { return RecoveryFolder() + "/" + RecoveryOwner() + "-" + std::to_string(serial); }

void DeleteRecoveryFile(const std::string& path)
{
    OFSTRUCT of{};
    OpenFile(path.c_str(), &of, OF_DELETE);
}

void DeleteRecoveryPictures(const std::string& base)
{
    DeleteRecoveryFile(base + kRecoveryBmp);
    DeleteRecoveryFile(base + kRecoveryPng);
}

unsigned NewImageSerial() { return ++LastSerial; }

int FindImageBySerial(unsigned serial)
{
    for (int i = 0; i < BmpTblSz; ++i)
        if (BmpTbl[i].serial == serial)
            return i;
    return -1;
}

void StartRecovery()
{
    LoadAutosaveSetting();
    OwnerName.clear();
    const std::string folder = RecoveryFolder();
    if (!DvMakeFolder(folder.c_str()))
        return;  // nothing can be kept safe, and nothing was
    OwnLock = DvHoldLockFile((folder + "/" + RecoveryOwner() + kRecoveryLock).c_str());
    OfferLeftPictures();
}

void EndRecovery()
{
    if (OwnLock < 0)
        return;
    DeleteRecoveryFile(RecoveryFolder() + "/" + RecoveryOwner() + kRecoveryLock);
    DvReleaseLockFile(OwnLock);
    OwnLock = -1;
}
