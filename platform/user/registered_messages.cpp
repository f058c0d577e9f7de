// Registered messages: names mapped to numbers from 0xC000 up, shared by every window of the run.
#include <strings.h>

#include <map>
#include <string>

#include <windows.h>

namespace {

constexpr UINT kFirstRegistered = 0xC000;
constexpr UINT kLastRegistered = 0xFFFF;

struct NoCase {
    bool operator()(const std::string& a, const std::string& b) const { return strcasecmp(a.c_str(), b.c_str()) < 0; }
};

std::map<std::string, UINT, NoCase>& RegisteredTbl()
{
    static std::map<std::string, UINT, NoCase> table;
    return table;
}

}  // namespace

UINT WINAPI RegisterWindowMessage(LPCSTR name)
{
    if (!name || !*name)
        return 0;
    auto& table = RegisteredTbl();
    auto it = table.find(name);
    if (it != table.end())
        return it->second;
    UINT next = kFirstRegistered + static_cast<UINT>(table.size());
    if (next > kLastRegistered)
        return 0;
    table.emplace(name, next);
    return next;
}
