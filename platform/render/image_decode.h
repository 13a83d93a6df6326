#pragma once
// Image files to pixels and back, through SDL_image.
#include <string>
#include <vector>

#include "platform/render/bitmap.h"
#include "platform/render/color32.h"

struct SDL_Surface;

namespace engine {

// Straight RGBA8, rows from the top.
struct DecodedImage {
    int width = 0, height = 0;
    std::vector<Color32> pixels;
};

// PNG, JPEG and the other formats SDL_image reads; false with error set on
// empty, truncated or unknown data.
bool DecodeImage(const std::string& bytes, DecodedImage& out, std::string& error);

// Straight RGBA8 pixels of an SDL surface of any format, rows from the top.
bool ReadSurface(SDL_Surface* surface, DecodedImage& out, std::string& error);
// A drawable bitmap of an SDL surface of any format.
bool BitmapFromSurface(SDL_Surface* surface, Bitmap& out, std::string& error);
Bitmap BitmapFromImage(const DecodedImage& img);

// Writes a bitmap as PNG (un-premultiplied); false with error set on failure.
bool SavePng(const Bitmap& bitmap, const std::string& path, std::string& error);

} // namespace engine
