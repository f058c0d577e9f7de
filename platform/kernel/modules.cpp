// LoadLibrary, GetProcAddress and FreeLibrary over the built-in modules: a table of names, their
// exports and how often each is loaded. Nothing is read from a file.
#include "kernel/modules.h"

#include <cstdint>
#include <mutex>
#include <strings.h>

namespace kernel {
namespace {

// A registered module stays in the table for good; `loads` decides whether its handle is live, and
// at zero Find treats the handle as naming nothing.
struct Module {
    std::string name;
    ModuleExports exports;
    int loads = 0;
};

// A module's handle is (index + 1) * kHandleStep: never below 32, the first value that means success.
constexpr std::uintptr_t kHandleStep = 0x100;
// 2 lies below the 32 that marks success, so callers comparing against 32 see a failure; a null
// handle is not used for this.
HINSTANCE FileNotFound() { return reinterpret_cast<HINSTANCE>(std::uintptr_t{2}); }

std::mutex tableLock;
// Built on first use, so start-up code elsewhere can register modules whatever the order of static
// initialisation. Callers hold tableLock.
std::vector<Module>& Table()
{
    static std::vector<Module> modules;
    return modules;
}

// Undoes the handle formula: 0x200 gives index 1, while 2 or 0x180 is refused. Call it with
// tableLock held, and drop the pointer before unlocking, since a later push_back may move the
// entries.
Module* Find(HINSTANCE handle)
{
    const auto value = reinterpret_cast<std::uintptr_t>(handle);
    if (value < kHandleStep || value % kHandleStep != 0)
        return nullptr;
    const std::size_t index = value / kHandleStep - 1;
    if (index >= Table().size() || Table()[index].loads == 0)
        return nullptr;
    return &Table()[index];
}

}  // namespace

void RegisterBuiltinModule(const std::string& name, ModuleExports exports)
{
    std::lock_guard hold(tableLock);
    for (Module& m : Table())
        if (strcasecmp(m.name.c_str(), name.c_str()) == 0) {
            // Replacing in place keeps the index and the load count, so handles already given out
            // stay valid.
            m.exports = std::move(exports);
            return;
        }
    Table().push_back({name, std::move(exports), 0});
}

std::string ModuleName(HINSTANCE module)
{
    std::lock_guard hold(tableLock);
    const Module* m = Find(module);
    return m ? m->name : std::string();
}

}  // namespace kernel

using namespace kernel;

HINSTANCE WINAPI LoadLibrary(LPCSTR name)
{
    if (!name)
        return FileNotFound();
    std::lock_guard hold(tableLock);
    std::vector<Module>& modules = Table();
    for (std::size_t i = 0; i < modules.size(); ++i)
        if (strcasecmp(modules[i].name.c_str(), name) == 0) {
            ++modules[i].loads;
            return reinterpret_cast<HINSTANCE>((i + 1) * kHandleStep);
        }
    return FileNotFound();
}

void WINAPI FreeLibrary(HINSTANCE module)
{
    std::lock_guard hold(tableLock);
    // Find refuses a module with no loads, so surplus calls cannot take the count below zero.
    if (Module* m = Find(module))
        --m->loads;
}

FARPROC WINAPI GetProcAddress(HINSTANCE module, LPCSTR name)
{
    std::lock_guard hold(tableLock);
    const Module* m = Find(module);
    if (!m || !name)
        return nullptr;
    // Export names must match exactly, case included, unlike module names.
    for (const auto& [exportName, proc] : m->exports)
        if (exportName == name)
            return proc;
    return nullptr;
}
