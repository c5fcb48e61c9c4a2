#pragma once
#include <string>

#include "resources/decoded_image.h"
#include "resources/jpeg_decoder.h"

// Reads `fileName` from the archive "DATA\" + archiveName and decodes it as a JPEG. The
// text from the first '.' of the name on must be exactly ".jpg". False on any failure;
// reports nothing (the caller decides what the user is told). The archive opened last
// stays open with its index while its file is unchanged.
bool LoadImageFromArchive(const std::string& archiveName, const std::string& fileName,
                          DecodedImage& image, JpegOutput output = JpegOutput::Rgb);
