#pragma once
#include <string>

// Every file the program opens is named the Windows way by its data (backslashes,
// names in whatever letter case the script used). ResolvePath turns such a name into
// a path that opens on a case-sensitive file system: backslashes become '/', and when
// the exact path does not exist each component is matched without regard to letter
// case against the entries of its directory. A component that matches nothing is
// kept as written, so opening the result fails as it would have for the original.
std::string ResolvePath(const std::string& name);
