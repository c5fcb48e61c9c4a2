/*
 * Draws a scene's records with fixed-function OpenGL and client vertex arrays. RenderScene loads
 * the camera and sets up to eight lights while that view is current, then reloads the camera
 * before each drawn object. DrawObject multiplies in the placement through ApplyTransform, which
 * walks the parent chain root-first, then sets blending, the first face's material, the texture
 * and the program, and draws the indexed triangles. The model-view matrix is never pushed, so each
 * object starts from a freshly loaded camera.
 */
#include "render/scene_renderer.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cstddef>

#include "platform/gl_api.h"
#include "render/shader_library.h"
#include "resources/texture_manager.h"
#include "scene3ds/vector.h"

namespace {

// Scene light i maps to GL_LIGHTi; these eight are the only ones used.
constexpr GLenum kGlLights[kMaxSceneLights] = {GL_LIGHT0, GL_LIGHT1, GL_LIGHT2, GL_LIGHT3,
                                               GL_LIGHT4, GL_LIGHT5, GL_LIGHT6, GL_LIGHT7};
// Specular highlights only above this strength (compared in single precision,
// so a strength of exactly 0.05 stays matte).
constexpr float kMinShininessStrength = 0.05f;
// Position and normal arrays are read interleaved from the same nVertex records, one record apart.
constexpr GLsizei kVertexStride = sizeof(nVertex);

const nObject* ParentOf(const nObject& object, nScene* currentScene) {
    if (!currentScene) return nullptr;
    return currentScene->ObjectById(object.parentId);
}

// `depth` bounds the parent chain by the number of objects, so a chain that
// loops back on itself ends instead of recursing forever.
void ApplyTransformChain(const nObject& object, nScene* currentScene, size_t depth) {
    // At depth 0 the object is treated as a root even if it has a parent; with three objects in
    // the scene, at most three parent steps are taken.
    const nObject* parent = depth > 0 ? ParentOf(object, currentScene) : nullptr;
    if (parent)
        ApplyTransformChain(*parent, currentScene, depth - 1);
    else
        glTranslatef(object.pivot.x, object.pivot.y, object.pivot.z);

    float angle = 0.0f;
    float ax = 0.0f;
    float ay = 0.0f;
    float az = 0.0f;
    object.rotation.ToAxisAngle(angle, ax, ay, az);
    // Vertices meet these steps in reverse: rotation, scale, a shift by minus the pivot, then a
    // shift by the position.
    glTranslatef(object.position.x, object.position.y, object.position.z);
    glTranslatef(-object.pivot.x, -object.pivot.y, -object.pivot.z);
    glScalef(object.scale.x, object.scale.y, object.scale.z);
    // The angle is converted from radians to the degrees glRotatef takes: pi/2 becomes 90.
    glRotatef(angle * 180.0f / kPi, ax, ay, az);
}

const nMaterial* MaterialOf(const nObject& object) {
    // The first face's material stands for the whole object; an object without faces gets no
    // material and no texture bind.
    return object.faces.empty() ? nullptr : object.faces.front().material;
}

}  // namespace

void ApplyCamera(const nCamera* camera) {
    if (!camera) return;
    glLoadIdentity();
    // The roll is multiplied in before the look-at, so it turns the finished eye-space image about
    // the view axis; roll is in degrees.
    glRotatef(camera->roll, 0.0f, 0.0f, -1.0f);
    gluLookAt(camera->position.x, camera->position.y, camera->position.z, camera->target.x,
              camera->target.y, camera->target.z, 0.0, 1.0, 0.0);
}

void SetLight(const nScene& scene, unsigned i) {
    if (i >= kMaxSceneLights || i >= scene.lights.size()) return;
    const nLight& light = scene.lights[i];
    const GLenum id = kGlLights[i];
    const GLfloat color[4] = {light.color.r, light.color.g, light.color.b, 1.0f};
    glLightfv(id, GL_AMBIENT, color);
    glLightfv(id, GL_DIFFUSE, color);
    glLightfv(id, GL_SPECULAR, color);
    // w = 1 makes a positional light. GL transforms the position, and the spot direction below, by
    // the model-view current at this call, so lights are placed relative to the view loaded
    // beforehand.
    const GLfloat position[4] = {light.position.x, light.position.y, light.position.z, 1.0f};
    glLightfv(id, GL_POSITION, position);
    if (light.type & 0x2) {
        // Type bit 0x2 marks a spotlight. GL's cutoff is a half-angle, so a falloff of 60 gives a
        // 30-degree cutoff.
        glLightf(id, GL_SPOT_CUTOFF, light.falloff * 0.5f);
        const GLfloat direction[3] = {light.target.x - light.position.x,
                                      light.target.y - light.position.y,
                                      light.target.z - light.position.z};
        glLightfv(id, GL_SPOT_DIRECTION, direction);
        glLightf(id, GL_SPOT_EXPONENT, 0.5f);
    }
}

void EnableLight(const nScene& scene, unsigned i) {
    if (i >= kMaxSceneLights || i >= scene.lights.size()) return;
    glEnable(kGlLights[i]);
}

void ApplyMaterial(const nMaterial* material, float extraTransparency) {
    if (!material) return;
    const nMaterial& m = *material;
    // Transparency 0.25 plus extra 0.5 gives alpha 0.25.
    const float alpha = 1.0f - (m.transparency + extraTransparency);
    const bool shiny = m.shininessStrength > kMinShininessStrength;
    const GLfloat ambient[4] = {m.ambient.r, m.ambient.g, m.ambient.b, alpha};
    const GLfloat diffuse[4] = {m.diffuse.r, m.diffuse.g, m.diffuse.b, alpha};
    const GLfloat specular[4] = {shiny ? m.specular.r : 0.0f, shiny ? m.specular.g : 0.0f,
                                 shiny ? m.specular.b : 0.0f, alpha};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular);
    if (shiny)
        glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, m.shininess * m.shininessStrength * 128.0f);
}

void ApplyTransform(const nObject* object, nScene* currentScene) {
    if (!object) return;
    const size_t depth = currentScene ? currentScene->objects.size() : 0;
    ApplyTransformChain(*object, currentScene, depth);
}

void DrawObject(const nObject& object, nScene* currentScene, const TextureManager& textures,
                const ShaderLibrary& shaders) {
    ApplyTransform(&object, currentScene);
    // Blending is switched on only for flagged objects, but it is switched off after every object.
    if (object.flags & kObjectBlended) {
        glEnable(GL_BLEND);
        glBlendFunc(GLenum(object.blendSrc), GLenum(object.blendDst));
    }
    if (const nMaterial* material = MaterialOf(object)) {
        ApplyMaterial(material, 0.0f);
        // An empty file name leaves the previously bound texture in place.
        if (!material->textureMap.fileName.empty())
            textures.BindTexture(material->textureMap.fileName);
    }
    shaders.EnableProgram(object.programName.c_str());

    if (!object.vertices.empty()) {
        const nVertex& first = object.vertices.front();
        glEnableClientState(GL_VERTEX_ARRAY);
        glVertexPointer(3, GL_FLOAT, kVertexStride, &first.position);
        glEnableClientState(GL_NORMAL_ARRAY);
        glNormalPointer(GL_FLOAT, kVertexStride, &first.normal);
        for (size_t i = 0; i < object.texCoordSets.size(); ++i) {
            // A set shorter than the vertex array (damaged file) would be read past
            // its end by the draw, so it is left out like a missing one.
            const nTexCoordSet& set = object.texCoordSets[i];
            if (set.empty() || set.size() < object.vertices.size()) continue;
            // The enable acts on the client unit selected before the switch.
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
            gl.ClientActiveTextureARB(GL_TEXTURE0 + GLenum(i));
            glTexCoordPointer(2, GL_FLOAT, 0, set.data());
        }
        // Never more triangles than the index array holds.
        const size_t triangles =
            std::min<size_t>(size_t(std::max(object.faceCount, 0)), object.faceIndices.size());
        glDrawElements(GL_TRIANGLES, GLsizei(triangles * 3), GL_UNSIGNED_INT,
                       object.faceIndices.data());
    }

    shaders.DisableProgram(object.programName.c_str());
    glDisable(GL_BLEND);
}

int RenderScene(nScene* scene, unsigned cameraIndex, const TextureManager& textures,
                const ShaderLibrary& shaders) {
    if (!scene) return 0;
    const nCamera* camera = scene->CameraAt(cameraIndex);
    if (!camera) return 0;
    ApplyCamera(camera);
    // Lights are set after the camera so their positions stay fixed in world space.
    for (unsigned i = 0; i < kMaxSceneLights; ++i) {
        SetLight(*scene, i);
        EnableLight(*scene, i);
    }
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glEnable(GL_LIGHTING);
    for (const nObject& object : scene->objects) {
        // DrawObject multiplies the object's placement into model-view without pushing, so the
        // camera is reloaded to start each object afresh.
        ApplyCamera(camera);
        if (!(object.flags & kObjectNotDrawn)) DrawObject(object, scene, textures, shaders);
    }
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    return 0;
}

void ApplyAmbient(const nScene& scene) { glLightModelfv(GL_LIGHT_MODEL_AMBIENT, scene.ambient); }
