#pragma once
#include <optional>
#include <string>
#include <vector>

// Where a show may be, as the environment describes it. Empty strings stand for
// variables that are unset.
struct ShowSearch {
    std::string dataDir;       // --data: when given, the only place looked at
    std::string workingDir;    // absolute
    std::string xdgDataHome;   // $XDG_DATA_HOME
    std::string home;          // $HOME, the base of XDG_DATA_HOME's default
    std::string xdgDataDirs;   // $XDG_DATA_DIRS, colon-separated
    std::string installedDir;  // the install prefix's share/vexo
};

// The folders that may hold a show (each with DATA/demo.script inside), in the order
// they are tried, without repeats: --data alone when given; otherwise the working
// directory, $XDG_DATA_HOME/vexo, each $XDG_DATA_DIRS entry + /vexo, the installed
// show. Relative XDG entries are ignored, as the XDG base directory rules ask.
std::vector<std::string> ShowPlaces(const ShowSearch& search);

// True when `folder` holds DATA/demo.script as a regular file, its name matched
// without regard to letter case as every data file is.
bool HoldsShow(const std::string& folder);

// The first place that holds a show.
std::optional<std::string> FindShow(const std::vector<std::string>& places);

// True when `folder` has anything named DATA/demo.script (letter case ignored). A folder
// named with --data is played when it does: what is wrong with a script that is not a
// readable file (a pipe, a device, a folder) is for the script's own message to say.
bool NamesScript(const std::string& folder);

// What the player says when no place holds a show: every place it tried.
std::string ShowNotFoundMessage(const std::vector<std::string>& places);

// The search as this process sees it: its environment, working directory and the
// location of its executable.
ShowSearch ShowSearchFromEnvironment(const std::string& dataDir);

// Finds the show and makes its folder the working directory, where the demo script
// and its Windows-style relative paths expect to be. On failure the message has been
// shown and false is returned.
bool EnterShowFolder(const std::string& dataDir);
