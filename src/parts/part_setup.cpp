/*
 * Runs once after loading. It builds the nine parts, uploads the named textures (stopping early on
 * a stop signal), adjusts the scenes, and hands the parts to the sequencer. It then initialises
 * them all and prepares the slideshow, stepping the loading indicator after each of these five
 * stages. AdjustScenes first restarts the listed scenes with "PROG1", then applies the object
 * flags. Scenes 1 and 2 are left untouched.
 */
#include "parts/part_setup.h"

#include <GL/gl.h>

#include <memory>
#include <string>
#include <vector>

#include "parts/part1.h"
#include "parts/part2.h"
#include "parts/part3.h"
#include "parts/part4.h"
#include "parts/part5.h"
#include "parts/part6.h"
#include "parts/part7.h"
#include "parts/part8.h"
#include "parts/part9.h"
#include "platform/message_box.h"
#include "platform/stop_signals.h"
#include "render/loading_indicator.h"

// clang-format off
const std::array<const char*, 100> kPartTextureNames = {
    "SCHAF.JPG", "TARGET", "TARGET1", "TARGET2", "BLUR", "DJ_KOPF.JPG", "DJ_KOERP.JPG",
    "BRILLE_B.JPG", "POWEROMI.JPG", "NOISE", "NOISE2", "SCHEINWERFER", "EINSZWEI",
    "PLATTENTELLER", "PLATTENPRAESIDENT", "DISKOKUGEL", "STERN", "VEXO", "PRESENT", "BACK",
    "BLUMEN", "BLUEMCHE.JPG", "BK_TEXT", "BLUEMCHEN", "MUND_KUS.JPG", "MUND_HUNGRIG",
    "MUND_HUNGRIG2", "MUND_HUNGRIG3", "MUND_OFFEN", "ONEUP", "EINZELBL.JPG", "ZWEIBLUM.JPG",
    "NILPFERD.JPG", "PLANTSCHKUH", "FAUST.JPG", "POWEROMI_TEXT", "TOUPET2.JPG", "AUGENSCH.JPG",
    "SCHLECKR.JPG", "STIEFEL1.JPG", "STIEFEL2.JPG", "SR_TEXT", "PULLOVERSCHWEIN", "GREETS_BACK",
    "GREETS1", "GREETS2", "GREETS3", "GREETS4", "GREETS5", "GREETS6", "GREETS7", "GREETS8",
    "ACTIMEL1.JPG", "ACTIMEL_TEXT", "ACTIMEL2_1", "ACTIMEL3_1", "ACTIMEL4_1", "ACTIMEL5_1",
    "ACTIMEL6_1", "HAAR1.2.JPG", "HAAR2_1.JPG", "SCHMAUS_TEXT", "HERZCHEN", "CREDITS_BACK",
    "SPRAY", "FLUMMSEL.JPG", "FL_TEXT.JPG", "RINDE.JPG", "BK_BACK_1", "BK_BACK_2", "BK_BACK_3",
    "BK_BACK_4", "BK_BACK_5", "PK_BACK_1", "PK_BACK_2", "PK_BACK_3", "PK_BACK_4", "PK_BACK_5",
    "PK_BACK_6", "PK_BACK_7", "PK_BACK_8", "PK_BACK_9", "PK_BACK_10", "PK_BACK_11", "SR_BACK_1",
    "SR_BACK_2", "SR_BACK_3", "A_BACK_1", "A_BACK_2", "A_BACK_3", "A_BACK_4", "PG_BACK_1",
    "EICHEL.JPG", "GANGSTER.JPG", "FERRARI1.JPG", "KAPPE.JPG", "PLASTIKGANGSTER", "FLARE", "MANN",
    "DOLLAR",
};
// clang-format on

namespace {

constexpr int kPartCount = 9;
constexpr const char* kSceneProgram = "PROG1";
// Scenes 1 and 2 are not in this list, so they keep their frame and programs.
constexpr unsigned kProgramScenes[] = {0, 3, 4, 5, 6, 7, 8};

struct ObjectChange {
    unsigned scene;
    const char* object;
    int flags;
};

// All entries hide their object except scene 7's "Ebene02", which is drawn additively. Scene 7's
// "Ebene01" and scene 6's "Linie01" are the objects CPart7 looks up and draws itself.
constexpr ObjectChange kHiddenObjects[] = {
    {3, "Ebene01", kObjectNotDrawn}, {4, "Linie02", kObjectNotDrawn},
    {5, "Ebene01", kObjectNotDrawn}, {5, "Ebene02", kObjectNotDrawn},
    {6, "Linie01", kObjectNotDrawn}, {7, "Ebene01", kObjectNotDrawn},
    {7, "Ebene02", kObjectBlended}};

// The nine sections, in timeline order.
std::array<std::unique_ptr<nPart>, kPartCount> ConstructParts(PartContext& context) {
    // The array index becomes the part's position in RegisterParts.
    return {std::make_unique<CPart1>(context), std::make_unique<CPart2>(context),
            std::make_unique<CPart3>(context), std::make_unique<CPart4>(context),
            std::make_unique<CPart5>(context), std::make_unique<CPart6>(context),
            std::make_unique<CPart7>(context), std::make_unique<CPart8>(context),
            std::make_unique<CPart9>(context)};
}

void RegisterParts(PartSequencer& sequencer,
                   std::array<std::unique_ptr<nPart>, kPartCount>& parts) {
    for (int position = 0; position < kPartCount; ++position) {
        // After the move the array slot is null; the sequencer owns the part from here on.
        sequencer.AddPart(std::move(parts[position]));
        // Part n is mapped at position n. A failed mapping shows a message, and registration
        // carries on with the next part.
        if (sequencer.AddMapping(position, position, 0) != 0) {
            const std::string text =
                "Error adding part mapping: part " + std::to_string(position) + ", index 0";
            ShowMessage("error", text, MessageIcon::Information);
        }
    }
}

nScene* SceneAt(std::span<nScene* const> scenes, unsigned index) {
    // An index past the end yields null, just like a null entry.
    return index < scenes.size() ? scenes[index] : nullptr;
}

}  // namespace

void AdjustScenes(std::span<nScene* const> scenes) {
    for (unsigned index : kProgramScenes) {
        nScene* scene = SceneAt(scenes, index);
        if (!scene) continue;
        // Every listed scene restarts at frame 0, whatever frame it was left on.
        scene->currentFrame = 0.0f;
        scene->SetProgramForAll(kSceneProgram);
    }
    for (const ObjectChange& change : kHiddenObjects) {
        nScene* scene = SceneAt(scenes, change.scene);
        // A missing scene gives a null object, so the single check below covers both cases.
        nObject* object = scene ? scene->ObjectByName(change.object) : nullptr;
        if (!object) continue;
        // OR-ing keeps flags the object already had, so repeating an entry changes nothing.
        object->flags |= change.flags;
        if (change.flags & kObjectBlended) {
            // GL_ONE, GL_ONE makes the blended object add its colour to what lies beneath.
            object->blendSrc = GL_ONE;
            object->blendDst = GL_ONE;
        }
    }
}

void SetupParts(PartContext& context, LoadingIndicator& indicator) {
    // On an early return this array goes out of scope and deletes the parts, which are never
    // registered.
    auto parts = ConstructParts(context);
    for (const char* name : kPartTextureNames) {
        // The longest step of the set-up; a stop signal cuts it short, and start-up
        // stops right after.
        if (StopSignal() != 0) return;
        context.textures.Upload(name);
    }
    indicator.Step();
    std::vector<nScene*> scenes;
    // The pointers are copied so AdjustScenes can take a span; null entries are kept, so indices
    // still match the scene list.
    for (size_t i = 0; i < context.scenes.size(); ++i) scenes.push_back(context.scenes.at(i));
    AdjustScenes(scenes);
    indicator.Step();
    RegisterParts(context.sequencer, parts);
    indicator.Step();
    // Init runs only after every part is registered, for example building CPart8's spray path.
    context.sequencer.InitAll();
    indicator.Step();
    context.slideshow.Setup();
    indicator.Step();
}
