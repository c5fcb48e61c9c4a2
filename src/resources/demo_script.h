#pragma once
#include <string>

// What the demo script drives while it is read. The engine's texture manager, scene
// list and loading indicator sit behind it; tests put a recorder there instead.
struct ScriptTarget {
    virtual ~ScriptTarget() = default;
    // Advances the loading indicator by one step.
    virtual void Step() = 0;
    // False ends the whole parse.
    virtual bool LoadTexture(const std::string& fileName, const std::string& textureName, int unit,
                             int wrapMode, int envMode, int mipmapMode) = 0;
    virtual void CreateEmptyTexture(const std::string& textureName, int width, int height, int unit,
                                    int wrapMode, int envMode, int mipmapMode) = 0;
    virtual void LoadAlphaMap(const std::string& textureName, const std::string& fileName) = 0;
    virtual void AddScene(const std::string& fileName, float red, float green, float blue) = 0;
};

inline constexpr const char* kDemoScriptPath = "DATA\\demo.script";

// Reads the script at `path` (resolved like every file name) and carries out each
// statement as it is read. `musicFile` receives the music name as written (upper case),
// empty when the script names none. True when the whole setup block was read.
bool ParseScript(ScriptTarget& target, std::string& musicFile,
                 const std::string& path = kDemoScriptPath);
