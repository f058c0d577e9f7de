// The platform's own loadable modules: a name and its exports, registered at start-up by the
// layers that implement them (the printer drivers' setup dialogs). LoadLibrary finds only these.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "win/kernel.h"

namespace kernel {

using ModuleExports = std::vector<std::pair<std::string, FARPROC>>;

// Adds (or replaces) a module; names are compared without regard to case.
void RegisterBuiltinModule(const std::string& name, ModuleExports exports);
// The name a module was loaded by, empty for a handle that names no loaded module.
std::string ModuleName(HINSTANCE module);

}  // namespace kernel
