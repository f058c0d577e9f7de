// The recent files: four entries in the profile, shown as numbered items at the end of the
// File menu. Paths keep their letter case: on this system a path in other letters names
// another file.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "frame/frame.h"
#include "frame/lastfour.h"

namespace {

constexpr int kRecentCount = 4;
constexpr int kMenuTextLimit = 28;     // longer menu texts are shortened in the middle
constexpr int kRootAt = 4;             // after "&1. " comes the path's root "/"

void RecentKey(int n, char* key) { std::snprintf(key, 20, "LastFileUsed%d", n); }

void ReadRecent(int n, char* path)
{
    char key[20];
    RecentKey(n, key);
    GetProfileString(PgmName, key, "", path, kPathSize);
}

void WriteRecent(int n, const char* path)
{
    char key[20];
    RecentKey(n, key);
    WriteProfileString(PgmName, key, path);
}

// The File popup: the one holding "E&xit". It is not always the bar's first popup: a maximised
// view puts its own system menu there.
HMENU FilePopup(HMENU menu)
{
    for (int i = 0, count = GetMenuItemCount(menu); i < count; ++i)
        if (HMENU popup = GetSubMenu(menu, i); popup && GetMenuState(popup, IDM_EXIT, MF_BYCOMMAND) != 0xFFFFFFFFu)
            return popup;
    return nullptr;
}

// Whether anything follows "E&xit" yet: the first recent item goes in after a separator.
bool ExitIsLast(HMENU file)
{
    const int count = GetMenuItemCount(file);
    return count > 0 && GetMenuItemID(file, count - 1) == IDM_EXIT;
}

}  // namespace

void ShortenRecentText(char* text)
{
    // Counted in characters: a name in another script takes several bytes a character.
    std::vector<char*> chars;  // where each character starts
    for (char* p = text; *p; p = AnsiNext(p))
        chars.push_back(p);
    const int length = static_cast<int>(chars.size());
    if (length <= kMenuTextLimit)
        return;
    char* last = std::strrchr(text, '/');
    if (!last)
        return;
    const int s = static_cast<int>(std::find(chars.begin(), chars.end(), last) - chars.begin());
    const int limit = s - (length - kMenuTextLimit);
    int q = kRootAt;
    for (int i = limit; i > kRootAt; --i)
        if (*chars[i] == '/') {
            q = i;
            break;
        }
    if (q >= s)
        return;  // nothing between them to leave out
    std::memmove(chars[q] + 4, last, std::strlen(last) + 1);
    std::memcpy(chars[q], "/...", 4);
}

void LoadLastFourFileNames(HMENU menu)
{
    HMENU file = FilePopup(menu);
    if (!file)
        return;
    static char path[kPathSize];
    static char text[kPathSize + 8];
    for (int n = 1; n <= kRecentCount; ++n) {
        ReadRecent(n, path);
        DeleteMenu(file, IDM_RECENT1 - 1 + n, MF_BYCOMMAND);
        if (!*path)
            continue;
        std::snprintf(text, sizeof text, "&%d. %s", n, path);
        ShortenRecentText(text);
        if (ExitIsLast(file))
            AppendMenu(file, MF_SEPARATOR, 0, nullptr);
        AppendMenu(file, MF_STRING, IDM_RECENT1 - 1 + n, text);
    }
}

void UpdateLastFourFileNames(LPCSTR path)
{
    if (!path || !*path)
        return;
    static char kept[kRecentCount - 1][kPathSize];
    static char entry[kPathSize];
    int count = 0;
    for (int n = 1; n <= kRecentCount && count < kRecentCount - 1; ++n) {
        ReadRecent(n, entry);
        if (*entry && std::strcmp(entry, path) != 0)
            std::strcpy(kept[count++], entry);
    }
    WriteRecent(1, path);
    for (int i = 0; i < count; ++i)
        WriteRecent(i + 2, kept[i]);
    if (hMain) {
        LoadLastFourFileNames(GetMenu(hMain));
        DrawMenuBar(hMain);
    }
}

void GetLastFourFileName(UINT cmd, LPSTR buffer)
{
    *buffer = '\0';
    if (cmd >= IDM_RECENT1 && cmd <= IDM_RECENT4)
        ReadRecent(static_cast<int>(cmd - IDM_RECENT1) + 1, buffer);
}
