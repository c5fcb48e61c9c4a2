#pragma once
#include <string>
#include <vector>

#include "texture_table.h"

// File names the script gives the show's other data (written by their own generators).
inline constexpr const char* kMusicFile = "DATA\\VEXO.XM";
inline constexpr int kSceneCount = 9;

// Scene line i names "DATA\SCENEi.3DS", in the order the parts index the scenes.
std::string SceneFile(int index);

// The whole demo script: the setup block with the music line, one line per texture (and
// one per alpha map), a separating LOAD line, the nine scene lines with their ambient
// colours, another separating LOAD line and the end of the block.
std::string DemoScriptText(const std::vector<TextureSpec>& textures);
