// The stb implementations, compiled once and always optimised: glyph distance fields
// are too slow to bake in an unoptimised build.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
