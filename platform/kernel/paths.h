// Path text: absolute paths resolved lexically, as the file API reports them.
#pragma once

#include <string>

namespace kernel {

// The absolute form of path: relative to the current directory, "." and ".." and repeated
// slashes removed by the text alone (symbolic links are not followed). Empty: the current
// directory.
std::string AbsolutePath(const std::string& path);

}  // namespace kernel
