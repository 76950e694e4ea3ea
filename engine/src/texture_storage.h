#pragma once
// The shape of the GL storage every texture of ours is given.
//
// A driver may build a variant of a shader for each mix of textures bound to it. Mesa's software
// renderer keys its variants on whether each side of each bound texture is a power of two; with
// batches binding up to eight textures, every new mix of shapes in a scene meant a shader
// compiled in the middle of a frame (20-40 ms, on the first frames of a screen). A power-of-two
// side is stored one texel longer, the extra texels repeating the edge, so that every texture
// has the same shape class and each batch size needs one shader.
#include <GLES2/gl2.h>

namespace eng::texture_storage {

constexpr bool powerOfTwo(int side) { return side > 0 && (side & (side - 1)) == 0; }
constexpr int extent(int side) { return !powerOfTwo(side) ? side : side == 1 ? 3 : side + 1; }

// Where a w x h picture at the bottom-left of its storage ends, as texture coordinates.
constexpr float uEnd(int w) { return w > 0 ? float(w) / float(extent(w)) : 1.0f; }

// A new texture name, bound, and sampled as every texture of ours is: linear, clamped at its edges.
inline GLuint newBoundTexture() {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return name;
}

}  // namespace eng::texture_storage
