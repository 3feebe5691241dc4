#pragma once

// The renderer's shaders, in GLSL ES 3.00 so that the same text runs on WebGL2.
namespace gpu::shaders {

// Meshes, lit or unlit, drawn instanced with a transform and colour per instance: one directional
// light with a shadow map, a sky-to-ground ambient and a soft rim that outlines shapes against the
// floor.
inline constexpr const char* kSurfaceVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in mat4 a_model;
layout(location = 6) in mat3 a_normalMatrix;
layout(location = 9) in vec4 a_color;
uniform mat4 u_viewProjection;
uniform mat4 u_lightViewProjection;
out vec3 v_world;
out vec3 v_normal;
out vec4 v_light;
flat out vec4 v_color;
void main() {
    vec4 world = a_model * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_normal = a_normalMatrix * a_normal;
    v_color = a_color;
    v_light = u_lightViewProjection * world;
    gl_Position = u_viewProjection * world;
}
)";

inline constexpr const char* kSurfaceFragment = R"(#version 300 es
precision highp float;
precision highp sampler2DShadow;
uniform int u_lit;
uniform int u_flags;
uniform float u_cutoff;
uniform vec3 u_toLight;
uniform vec3 u_cameraPosition;
uniform vec3 u_lightColor;
uniform vec3 u_skyAmbient;
uniform vec3 u_groundAmbient;
uniform float u_rim;
uniform float u_shadowTexel;
uniform sampler2DShadow u_shadowMap;
in vec3 v_world;
in vec3 v_normal;
in vec4 v_light;
flat in vec4 v_color;
out vec4 o_color;

const int kAlphaTest = 1;
const int kPremultiply = 2;
const int kModulate = 4;

float Sunlit() {
    vec3 p = v_light.xyz / v_light.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0) {
        return 1.0;
    }
    float depth = min(p.z, 1.0) - 0.0015;
    float d = u_shadowTexel;
    float sum = texture(u_shadowMap, vec3(p.xy + vec2(-d, -d), depth));
    sum += texture(u_shadowMap, vec3(p.xy + vec2(d, -d), depth));
    sum += texture(u_shadowMap, vec3(p.xy + vec2(-d, d), depth));
    sum += texture(u_shadowMap, vec3(p.xy + vec2(d, d), depth));
    return sum * 0.25;
}

void main() {
    vec4 base = v_color;
    if ((u_flags & kAlphaTest) != 0 && base.a < u_cutoff) {
        discard;
    }
    vec3 rgb = base.rgb;
    if (u_lit != 0) {
        vec3 n = normalize(v_normal);
        vec3 v = normalize(u_cameraPosition - v_world);
        float diffuse = max(dot(n, u_toLight), 0.0) * Sunlit();
        vec3 ambient = mix(u_groundAmbient, u_skyAmbient, n.y * 0.5 + 0.5);
        float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * u_rim;
        rgb = base.rgb * (ambient + u_lightColor * diffuse) + rim * mix(vec3(1.0), base.rgb, 0.4);
    }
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
