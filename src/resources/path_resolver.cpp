#include "resources/path_resolver.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace {

bool SameIgnoringCase(const std::string& a, const std::string& b) {
    return std::ranges::equal(
        a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

bool Exists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

// The entry of `directory` whose name equals `component` ignoring case; the
// alphabetically first one when several do, so the choice does not depend on the
// order the file system lists them in. Empty when none matches.
std::string FindEntryIgnoringCase(const std::filesystem::path& directory,
                                  const std::string& component) {
    std::string best;
    std::error_code error;
    std::filesystem::directory_iterator it(directory.empty() ? "." : directory, error);
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        std::string entry = it->path().filename().string();
        if (SameIgnoringCase(entry, component) && (best.empty() || entry < best)) best = entry;
    }
    return best;
}

}  // namespace

std::string ResolvePath(const std::string& name) {
    std::string slashed = name;
    std::ranges::replace(slashed, '\\', '/');
    if (slashed.empty() || Exists(slashed)) return slashed;

    std::filesystem::path resolved;
    bool matching = true;  // false once a component matched nothing: nothing below it exists
    for (const auto& part : std::filesystem::path(slashed)) {
        const std::string component = part.string();
        const bool special =
            component.empty() || component == "/" || component == "." || component == "..";
        if (!matching || special || Exists(resolved / part)) {
            resolved /= part;
            continue;
        }
        const std::string found = FindEntryIgnoringCase(resolved, component);
        matching = !found.empty();
        resolved /= matching ? found : component;
    }
    return resolved.string();
}
