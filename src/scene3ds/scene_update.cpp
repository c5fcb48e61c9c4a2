// Brings every animated record of a scene to its current frame.
#include "scene3ds/library.h"
#include "scene3ds/scene.h"

namespace {

// Object track slots are 0 position, 1 scale, 2 rotation, 3 morph and 4 hide. An object flagged
// kObjectNotAnimated skips every track but still rebuilds its matrix from the stored position and
// rotation. Scale is evaluated but not put into the matrix.
void UpdateObject(nNode& node, nObject& object, float frame) {
    if (!(object.flags & kObjectNotAnimated)) {
        EvalVector(node.tracks[0].get(), frame, object.position);
        EvalVector(node.tracks[1].get(), frame, object.scale);
        EvalRotation(node.tracks[2].get(), frame, object.rotation);
        // hidden starts from the current bit, so whatever EvalHide leaves in it is written back as
        // the bit.
        int hidden = object.flags & kObjectHiddenByTrack;
        EvalHide(node.tracks[4].get(), frame, hidden);
        object.flags =
            hidden ? (object.flags | kObjectHiddenByTrack) : (object.flags & ~kObjectHiddenByTrack);
        // The morph bit is recomputed on every call: it is set only when EvalMorph returns
        // kErrNone and cleared otherwise.
        const bool morphed = EvalMorph(node.tracks[3].get(), frame, object.morph) == kErrNone;
        object.flags =
            morphed ? (object.flags | kObjectMorphActive) : (object.flags & ~kObjectMorphActive);
    }
    // Translate first, then rotate: the rotation also turns the position.
    nMatrix rotation;
    object.rotation.ToMatrix(rotation);
    nMatrix translation;
    translation.M[12] = object.position.x;
    translation.M[13] = object.position.y;
    translation.M[14] = object.position.z;
    object.matrix = nMatrix::Multiply(translation, rotation);
}

// Writes each node's tracks into the record it is bound to. A node whose RecordAs gives nullptr,
// as after FreeWorld unbinds it, is skipped. Target nodes share the camera or light record of
// their source node and fill only its target. Of the light types, only spotlights read a roll
// track, from slot 2.
void EvaluateNode(nNode& node, float frame) {
    switch (node.type) {
        case kNodeCamera:
            if (nCamera* camera = node.RecordAs<nCamera>()) {
                EvalVector(node.tracks[0].get(), frame, camera->position);
                EvalFloat(node.tracks[1].get(), frame, camera->fov);
                EvalFloat(node.tracks[2].get(), frame, camera->roll);
            }
            break;
        case kNodeCameraTarget:
            if (nCamera* camera = node.RecordAs<nCamera>()) {
                EvalVector(node.tracks[0].get(), frame, camera->target);
            }
            break;
        case kNodeOmniLight:
        case kNodeSpotLight:
            if (nLight* light = node.RecordAs<nLight>()) {
                EvalVector(node.tracks[0].get(), frame, light->position);
                EvalColor(node.tracks[1].get(), frame, light->color);
                if (node.type == kNodeSpotLight)
                    EvalFloat(node.tracks[2].get(), frame, light->roll);
            }
            break;
        case kNodeLightTarget:
            if (nLight* light = node.RecordAs<nLight>()) {
                EvalVector(node.tracks[0].get(), frame, light->target);
            }
            break;
        case kNodeObject:
            if (nObject* object = node.RecordAs<nObject>()) UpdateObject(node, *object, frame);
            break;
        case kNodeAmbient:
            if (nAmbient* ambient = node.RecordAs<nAmbient>()) {
                EvalColor(node.tracks[0].get(), frame, ambient->color);
            }
            break;
        default:
            break;
    }
}

// Moves one child into its parent object's frame. A child object's matrix is post-multiplied by
// the parent's, so with row vectors its own transform applies first. Cameras, lights and their
// targets have only their stored point transformed by the parent matrix.
void PlaceUnderObject(nNode& child, const nMatrix& parent) {
    switch (child.type) {
        case kNodeObject:
            if (nObject* object = child.RecordAs<nObject>()) {
                object->matrix = nMatrix::Multiply(object->matrix, parent);
            }
            break;
        case kNodeCamera:
            if (nCamera* camera = child.RecordAs<nCamera>()) camera->position.Transform(parent);
            break;
        case kNodeCameraTarget:
            if (nCamera* camera = child.RecordAs<nCamera>()) camera->target.Transform(parent);
            break;
        case kNodeOmniLight:
        case kNodeSpotLight:
            if (nLight* light = child.RecordAs<nLight>()) light->position.Transform(parent);
            break;
        case kNodeLightTarget:
            if (nLight* light = child.RecordAs<nLight>()) light->target.Transform(parent);
            break;
        default:
            break;
    }
}

// Parents precede their children in the node list, so one pass in list order
// composes every chain.
void ComposeHierarchy(nScene& scene) {
    for (const auto& node : scene.nodes) {
        if (node->type == kNodeObject) {
            const nObject* object = node->RecordAs<nObject>();
            if (!object) continue;
            // A copy of the parent matrix, already composed with its own ancestors because the
            // parent was placed earlier in the list.
            const nMatrix parent = object->matrix;
            for (nNode* child = node->firstChild; child; child = child->nextSibling) {
                PlaceUnderObject(*child, parent);
            }
        } else if (node->type == kNodeCamera) {
            const nCamera* camera = node->RecordAs<nCamera>();
            if (!camera) continue;
            for (nNode* child = node->firstChild; child; child = child->nextSibling) {
                if (child->type != kNodeOmniLight && child->type != kNodeSpotLight) continue;
                // A camera has no matrix, so lights under it are only offset by the camera's
                // position, with no rotation applied.
                if (nLight* light = child->RecordAs<nLight>()) light->position += camera->position;
            }
        }
    }
}

}  // namespace

// Returns kErrSceneNotLoaded when there are no records or no keyframer nodes. Every node is
// evaluated before composition starts, so each object's matrix is its local one until its own
// parent, earlier in the list, folds into it.
nErrorCode nScene::UpdateScene() {
    if (IsEmpty() || nodes.empty()) return kErrSceneNotLoaded;
    for (const auto& node : nodes) EvaluateNode(*node, currentFrame);
    if (flags & kSceneHierarchy) ComposeHierarchy(*this);
    return kErrNone;
}
