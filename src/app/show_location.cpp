/*
 * Builds the ordered list of folders that may hold a show from --data, the working directory, the
 * XDG data variables and the executable's location. It then takes the first folder with
 * DATA/demo.script and makes it the working directory. ShowSearchFromEnvironment gathers the
 * inputs, ShowPlaces orders them and drops repeats, HoldsShow and NamesScript test one folder, and
 * EnterShowFolder reports any failure in a message box.
 */
#include "app/show_location.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/message_box.h"
#include "resources/path_resolver.h"

namespace fs = std::filesystem;

namespace {

// The build defines where the installed show lies: VEXO_BIN_TO_DATA relative to the
// installed executable, so an installed tree still plays after it is moved, and
// VEXO_INSTALL_DATA_DIR as an absolute path for when the executable cannot be located.
constexpr const char* kShowFolderName = "vexo";
// Used when XDG_DATA_DIRS is unset or empty, since Environment turns an unset variable into an
// empty string.
constexpr const char* kDefaultXdgDataDirs = "/usr/local/share/:/usr/share/";

// Example: "/usr/share/./vexo/" becomes "/usr/share/vexo"; a lone "/" is kept because the loop
// stops at one character.
std::string Normal(const fs::path& path) {
    std::string text = path.lexically_normal().string();
    // "/usr/share/vexo/" and "/usr/share/vexo" are one place.
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

// Comparing normalised text makes "/usr/share/vexo/" and "/usr/share//vexo" one entry, which keeps
// its first position.
void AddPlace(std::vector<std::string>& places, const fs::path& path) {
    std::string place = Normal(path);
    if (std::ranges::find(places, place) == places.end()) places.push_back(std::move(place));
}

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::string InstalledShowDir() {
    std::error_code error;
    // On Linux this link names the running executable; when it cannot be read, the compiled-in
    // absolute data directory is used instead.
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (error || executable.empty())
        return Normal(fs::path(VEXO_INSTALL_DATA_DIR) / kShowFolderName);
    return Normal(executable.parent_path() / VEXO_BIN_TO_DATA / kShowFolderName);
}

}  // namespace

std::vector<std::string> ShowPlaces(const ShowSearch& search) {
    std::vector<std::string> places;
    const fs::path workingDir(search.workingDir);
    // Joining with std::filesystem's operator/ lets an absolute --data replace the working
    // directory; a relative one is taken under it.
    if (!search.dataDir.empty()) {
        AddPlace(places, workingDir / search.dataDir);
        return places;
    }
    AddPlace(places, workingDir);

    fs::path dataHome(search.xdgDataHome);
    // An unset or relative XDG_DATA_HOME falls back to $HOME/.local/share; with HOME also empty,
    // nothing is added.
    if (!dataHome.is_absolute() && !search.home.empty()) {
        dataHome = fs::path(search.home) / ".local/share";
    }
    if (dataHome.is_absolute()) AddPlace(places, dataHome / kShowFolderName);

    const std::string dataDirs =
        search.xdgDataDirs.empty() ? kDefaultXdgDataDirs : search.xdgDataDirs;
    size_t start = 0;
    // The <= bound lets the entry after the last colon be read. Example: "/a::rel" yields only
    // "/a/vexo", since the empty and relative entries are not absolute.
    while (start <= dataDirs.size()) {
        size_t colon = dataDirs.find(':', start);
        if (colon == std::string::npos) colon = dataDirs.size();
        const fs::path entry(dataDirs.substr(start, colon - start));
        if (entry.is_absolute()) AddPlace(places, entry / kShowFolderName);
        start = colon + 1;
    }

    if (!search.installedDir.empty()) AddPlace(places, search.installedDir);
    return places;
}

bool HoldsShow(const std::string& folder) {
    std::error_code error;
    return fs::is_regular_file(ResolvePath(folder + "/DATA/demo.script"), error);
}

bool NamesScript(const std::string& folder) {
    std::error_code error;
    return fs::exists(ResolvePath(folder + "/DATA/demo.script"), error);
}

std::optional<std::string> FindShow(const std::vector<std::string>& places) {
    const auto found = std::ranges::find_if(places, HoldsShow);
    if (found == places.end()) return std::nullopt;
    return *found;
}

std::string ShowNotFoundMessage(const std::vector<std::string>& places) {
    std::string message = "No show found: none of these folders holds DATA/demo.script:\n";
    for (const std::string& place : places) message += "  " + place + "\n";
    message += "Name the folder that holds the show with --data DIR.";
    return message;
}

ShowSearch ShowSearchFromEnvironment(const std::string& dataDir) {
    std::error_code error;
    const fs::path workingDir = fs::current_path(error);
    return ShowSearch{.dataDir = dataDir,
                      .workingDir = error ? "." : workingDir.string(),
                      .xdgDataHome = Environment("XDG_DATA_HOME"),
                      .home = Environment("HOME"),
                      .xdgDataDirs = Environment("XDG_DATA_DIRS"),
                      .installedDir = InstalledShowDir()};
}

bool EnterShowFolder(const std::string& dataDir) {
    const std::vector<std::string> places = ShowPlaces(ShowSearchFromEnvironment(dataDir));
    // --data names one folder, whose script is then read whatever it turns out to be;
    // a search takes only places whose script is a regular file.
    const std::optional<std::string> found =
        dataDir.empty() || !NamesScript(places.front()) ? FindShow(places) : places.front();
    // With --data, places holds that one folder, so a folder without the script falls through to
    // FindShow over the same list and fails here, with the message naming it.
    if (!found) {
        ShowMessage("vexo", ShowNotFoundMessage(places), MessageIcon::Error);
        return false;
    }
    std::error_code error;
    // Changes the whole process's working directory; the script's relative paths are resolved from
    // here from now on.
    fs::current_path(*found, error);
    if (error) {
        ShowMessage("vexo", "Cannot enter " + *found + ": " + error.message(), MessageIcon::Error);
        return false;
    }
    return true;
}
