#pragma once

#include <cstdint>

// Every .3DS chunk id this system reads or writes: the reader's tables, the
// test fixtures' writer and the show generator all name chunks from here.
enum nChunkId : std::uint16_t {
    // File structure and versions.
    kChunkMain = 0x4D4D,
    kChunkFileVersion = 0x0002,
    kChunkEditor = 0x3D3D,
    kChunkMeshVersion = 0x3D3E,
    kChunkMaterialLibrary = 0x3DAA,  // main chunk of a material library file
    kChunkProjectFile = 0xC23D,      // main chunk of a project file

    // Values nested in the chunk that says what they are for.
    kChunkColorFloat = 0x0010,
    kChunkColorBytes = 0x0011,
    kChunkPercentage = 0x0030,

    // Editor settings.
    kChunkMasterScale = 0x0100,
    kChunkBackgroundColor = 0x1200,
    kChunkAmbientLight = 0x2100,
    kChunkViewportLayout = 0x7001,

    // Named objects: meshes, lights, cameras.
    kChunkNamedObject = 0x4000,
    kChunkTriangleMesh = 0x4100,
    kChunkVertexList = 0x4110,
    kChunkVertexFlags = 0x4111,
    kChunkFaceList = 0x4120,
    kChunkFaceMaterial = 0x4130,
    kChunkTexCoords = 0x4140,
    kChunkSmoothingGroups = 0x4150,
    kChunkMeshMatrix = 0x4160,
    kChunkMeshColor = 0x4165,
    kChunkMapInfo = 0x4170,
    kChunkLight = 0x4600,
    kChunkSpotlight = 0x4610,
    kChunkCamera = 0x4700,
    kChunkObjectContainer = 0x4F00,  // a container whose own meaning no reader needs

    // Materials.
    kChunkMaterial = 0xAFFF,
    kChunkMaterialName = 0xA000,
    kChunkAmbientColor = 0xA010,
    kChunkDiffuseColor = 0xA020,
    kChunkSpecularColor = 0xA030,
    kChunkShininess = 0xA040,
    kChunkShininessStrength = 0xA041,
    kChunkTransparency = 0xA050,
    kChunkTransparencyFalloff = 0xA052,
    kChunkReflectionBlur = 0xA053,
    kChunkTwoSided = 0xA081,
    kChunkAdditive = 0xA083,
    kChunkSelfIllumination = 0xA084,
    kChunkWire = 0xA085,
    kChunkSoften = 0xA08C,
    kChunkShading = 0xA100,
    kChunkTextureMap = 0xA200,
    kChunkReflectionMap = 0xA220,
    kChunkBumpMap = 0xA230,
    kChunkMapFileName = 0xA300,
    kChunkMapTiling = 0xA351,
    kChunkMapUScale = 0xA354,
    kChunkMapVScale = 0xA356,
    kChunkMapUOffset = 0xA358,
    kChunkMapVOffset = 0xA35A,
    kChunkMapRotation = 0xA35C,

    // Keyframer.
    kChunkKeyframer = 0xB000,
    kChunkAmbientNode = 0xB001,
    kChunkObjectNode = 0xB002,
    kChunkCameraNode = 0xB003,
    kChunkCameraTargetNode = 0xB004,
    kChunkOmniLightNode = 0xB005,
    kChunkLightTargetNode = 0xB006,
    kChunkSpotlightNode = 0xB007,
    kChunkFrameRange = 0xB008,
    kChunkCurrentFrame = 0xB009,
    kChunkKeyframerHeader = 0xB00A,
    kChunkNodeHeader = 0xB010,
    kChunkInstanceName = 0xB011,
    kChunkPivot = 0xB013,
    kChunkPositionTrack = 0xB020,
    kChunkRotationTrack = 0xB021,
    kChunkScaleTrack = 0xB022,
    kChunkFovTrack = 0xB023,
    kChunkRollTrack = 0xB024,
    kChunkColorTrack = 0xB025,
    kChunkMorphTrack = 0xB026,
    kChunkHideTrack = 0xB029,
    kChunkNodeId = 0xB030,
};
