// The one home of the screenshot writer and of the inflater that embedded particle pictures
// use (pictures themselves are read by engine/src/picture.cpp: stb's decoders are left out,
// except in the browser build, which decodes PNG and JPEG with them: web/picture_web.cpp; the
// native fuzz target of that path asks for them with VELVARINE_STB_PICTURE_DECODERS).
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_SUPPORT_ZLIB
#if !defined(__EMSCRIPTEN__) && !defined(VELVARINE_STB_PICTURE_DECODERS)
#define STBI_NO_JPEG
#define STBI_NO_PNG
#endif
#define STBI_NO_BMP
#define STBI_NO_PSD
#define STBI_NO_TGA
#define STBI_NO_GIF
#define STBI_NO_HDR
#define STBI_NO_PIC
#define STBI_NO_PNM
#define STBI_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_image.h>
#include <stb_image_write.h>
#pragma GCC diagnostic pop
