#pragma once

// The renderer's shaders, in GLSL ES 3.00 so that the same text runs on WebGL2. The surface
// shaders come in variants: with ALPHA_TEST defined they discard pixels below the cutoff.
// Without it the rasterizer may test depth before shading, which a shader that can discard
// keeps it from.
namespace gpu::shaders {

// Lit meshes, drawn instanced with a transform and colour per instance: one directional light
// with a shadow map, a sky-to-ground ambient and a soft rim that outlines shapes against the
// floor. The light is worked out at the vertices, which the coarse meshes show no differently,
// so that a pixel only looks up its shadow.
inline constexpr const char* kSurfaceVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in mat4 a_model;
layout(location = 6) in mat3 a_normalMatrix;
layout(location = 9) in vec4 a_color;
uniform mat4 u_viewProjection;
uniform mat4 u_lightViewProjection;
uniform vec3 u_toLight;
uniform vec3 u_cameraPosition;
uniform vec3 u_skyAmbient;
uniform vec3 u_groundAmbient;
uniform float u_rim;
out vec4 v_light;
out vec3 v_ambient;
out float v_diffuse;
out float v_rim;
flat out vec4 v_color;
void main() {
    vec4 world = a_model * vec4(a_position, 1.0);
    vec3 n = normalize(a_normalMatrix * a_normal);
    vec3 v = normalize(u_cameraPosition - world.xyz);
    v_ambient = mix(u_groundAmbient, u_skyAmbient, n.y * 0.5 + 0.5);
    v_diffuse = max(dot(n, u_toLight), 0.0);
    v_rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * u_rim;
    v_color = a_color;
    v_light = u_lightViewProjection * world;
    gl_Position = u_viewProjection * world;
}
)";

inline constexpr const char* kSurfaceFragment = R"(#version 300 es
precision highp float;
precision highp sampler2DShadow;
uniform int u_flags;
uniform float u_cutoff;
uniform vec3 u_lightColor;
uniform sampler2DShadow u_shadowMap;
in vec4 v_light;
in vec3 v_ambient;
in float v_diffuse;
in float v_rim;
flat in vec4 v_color;
out vec4 o_color;

const int kPremultiply = 2;
const int kModulate = 4;

// A linear shadow sampler compares the four nearest texels and blends the results, which is
// soft enough at this map's size. The map's border holds no caster, so points outside it, which
// read the border's texels, are sunlit.
// With SUNLIT defined nothing casts, and the map is not read.
float Sunlit() {
#ifdef SUNLIT
    return 1.0;
#else
    vec3 p = v_light.xyz / v_light.w * 0.5 + 0.5;
    return texture(u_shadowMap, vec3(p.xy, min(p.z, 1.0) - 0.0015));
#endif
}

void main() {
    vec4 base = v_color;
#ifdef ALPHA_TEST
    if (base.a < u_cutoff) {
        discard;
    }
#endif
    vec3 rgb = base.rgb * (v_ambient + u_lightColor * (v_diffuse * Sunlit())) + v_rim * mix(vec3(1.0), base.rgb, 0.4);
    if ((u_flags & kPremultiply) != 0) {
        rgb *= base.a;
    }
    if ((u_flags & kModulate) != 0) {
        rgb = mix(vec3(1.0), rgb, base.a);
    }
    o_color = vec4(rgb, base.a);
}
)";

// Meshes without lighting: the colour alone, which is all that a floor-wide surface can afford
// on a software rasterizer.
inline constexpr const char* kUnlitVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 2) in mat4 a_model;
layout(location = 9) in vec4 a_color;
uniform mat4 u_viewProjection;
flat out vec4 v_color;
void main() {
    v_color = a_color;
    gl_Position = u_viewProjection * (a_model * vec4(a_position, 1.0));
}
)";

inline constexpr const char* kUnlitFragment = R"(#version 300 es
precision mediump float;
uniform int u_flags;
uniform float u_cutoff;
flat in vec4 v_color;
out vec4 o_color;

const int kPremultiply = 2;
const int kModulate = 4;

void main() {
    vec4 base = v_color;
#ifdef ALPHA_TEST
    if (base.a < u_cutoff) {
        discard;
    }
#endif
    vec3 rgb = base.rgb;
    if ((u_flags & kPremultiply) != 0) {
        rgb *= base.a;
    }
    if ((u_flags & kModulate) != 0) {
        rgb = mix(vec3(1.0), rgb, base.a);
    }
    o_color = vec4(rgb, base.a);
}
)";

// Shadow casters seen from the light: only depth is written.
inline constexpr const char* kDepthVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 2) in mat4 a_model;
uniform mat4 u_lightViewProjection;
void main() {
    gl_Position = u_lightViewProjection * a_model * vec4(a_position, 1.0);
}
)";

inline constexpr const char* kDepthFragment = R"(#version 300 es
precision mediump float;
void main() {
}
)";

// Textured, coloured triangles: the UI canvas, text, particles and lines.
inline constexpr const char* kSpriteVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_transform;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_transform * vec4(a_position, 1.0);
}
)";

inline constexpr const char* kSpriteFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D u_texture;
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
void main() {
    o_color = texture(u_texture, v_uv) * v_color;
}
)";

}  // namespace gpu::shaders
