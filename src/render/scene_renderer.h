#pragma once
// Draws the scene records with fixed-function OpenGL: the camera as a look-at
// view, the first eight lights, one material per object, the object's texture
// and program by name, and each object's triangles straight from its records.
// The projection is the caller's (normally the mirrored perspective of ViewState).
// Missing cameras, objects and materials draw nothing instead of being touched.
#include "scene3ds/scene.h"

class TextureManager;
class ShaderLibrary;

inline constexpr unsigned kMaxSceneLights = 8;

// Camera `cameraIndex`, lights 0-7, then every object without flag 0x80. Parents
// are looked up in `scene`, which the callers pass as the current scene. Leaves
// lighting and culling on, blending off, the client arrays off. Always 0; a null
// scene or a missing camera draws nothing.
int RenderScene(nScene* scene, unsigned cameraIndex, const TextureManager& textures,
                const ShaderLibrary& shaders);

// Loads the camera's view into the model-view matrix; null does nothing.
void ApplyCamera(const nCamera* camera);
// Light i of the scene into GL light i; nothing when i > 7 or there is no light i.
void SetLight(const nScene& scene, unsigned i);
void EnableLight(const nScene& scene, unsigned i);
// Ambient, diffuse and specular with alpha 1 - (transparency + extra); null does nothing.
void ApplyMaterial(const nMaterial* material, float extraTransparency);
// Multiplies the model-view matrix by the object's placement, its parent chain
// (looked up by id in `currentScene`) first. A null object does nothing.
void ApplyTransform(const nObject* object, nScene* currentScene);
// One object: placement, blending (flag 0x100), material, texture, program, triangles.
void DrawObject(const nObject& object, nScene* currentScene, const TextureManager& textures,
                const ShaderLibrary& shaders);
// The scene's ambient colour into the light model.
void ApplyAmbient(const nScene& scene);
