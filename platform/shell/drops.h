// The shell's part in the window layer's start-up.
#pragma once

namespace shell {

// Lets the window layer hand file drops to the shell (done at the window layer's start).
void InstallDropHandler();

}  // namespace shell
