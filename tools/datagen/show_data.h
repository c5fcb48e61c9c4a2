#pragma once
#include <filesystem>

// Writes the whole default show into outDir/DATA: textures, scenes, soundtrack and, last,
// the demo script. False when any part fails (the message goes to stderr).
bool WriteShow(const std::filesystem::path& outDir);

// Draws every texture of the default show and writes them into dataDir: the JPEG
// pictures and alpha maps into tex.zip, the palette pictures as .pcx files. False when a
// picture cannot be encoded or a file cannot be written (the message goes to stderr).
bool WriteTextures(const std::filesystem::path& dataDir);

// Writes dataDir/demo.script naming the music, the textures and the nine scenes.
bool WriteDemoScript(const std::filesystem::path& dataDir);
