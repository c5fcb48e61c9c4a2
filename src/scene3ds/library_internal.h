#pragma once
// Internal to the scene library. The interface (library.h) acts on the
// current scene; these forms name their scene, so the readers fill the scene
// they were given and never touch the caller's selection.

#include <memory>
#include <string>

#include "scene3ds/error_codes.h"
#include "scene3ds/scene.h"

nObject* FindObject(nScene& scene, const std::string& name);
nCamera* FindCamera(nScene& scene, const std::string& name);
nLight* FindLight(nScene& scene, const std::string& name);
nMaterial* FindMaterial(nScene& scene, const std::string& name);
nErrorCode AddNode(nScene& scene, int type, int id, int parentId, nTrackSet tracks,
                   nNodeRecord record);
nErrorCode AttachTrack(nScene& scene, int kind, int id, std::unique_ptr<nTrack> track);

// The configuration flags given to InitLibrary; track evaluation reads them.
int LibraryConfigFlags();
