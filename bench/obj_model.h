// The benchmark models: a grid of side x side vertices, each with a texture coordinate and a
// normal, and two triangles v/vt/vn per grid square.
#pragma once

#include <string>

// Writes the model to `path`; returns its vertex count.
int writeGridModel(const std::string& path, int side);
