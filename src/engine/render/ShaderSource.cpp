/*
 * Supplies the GLSL stage bodies as string literals. A body has no version directive of its own,
 * so the string from VersionLine has to be joined in front of it before compiling. The stages pair
 * up through matching varyings: mesh with mesh, shadow with shadow, and the one quad vertex stage
 * with either of two quad fragments. Fragment colours come out premultiplied, so blending has to
 * treat source colour as already scaled by its alpha.
 */
#include "engine/render/ShaderSource.h"

namespace engine {

// GLSL ES gives fragment shaders no default float precision, so the ES variant declares one or the
// float varyings would not compile. The directive has to end in a newline and come before any
// other code, which is why it is a separate prefix.
std::string ShaderSource::VersionLine(bool desktop) {
    return desktop ? "#version 330 core\n"
                   : "#version 300 es\nprecision highp float;\nprecision highp int;\n";
}

// Every part is flat shaded and one colour, so its light is worked out once per vertex (the
// provoking vertex's counts) and the fragments only write it: on a software renderer, or a phone
// GPU, the fragments are most of the cost.
const char* ShaderSource::MeshVertex() {
    // Columns 2 to 5 rebuild the model matrix. uLightDirection points the way the light travels,
    // hence the minus, and needs unit length for the dot product to be a cosine. Ambient runs from
    // uGround at n.y = -1 to uSky at n.y = 1, an even mix at 0. Colour is multiplied by alpha
    // last, after lighting.
    return R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProjection;
uniform int uLit;
uniform vec3 uLightDirection;
uniform vec3 uSun;
uniform vec3 uSky;
uniform vec3 uGround;
flat out vec4 vColor;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec3 rgb = aColor.rgb;
    if (uLit != 0) {
        // The inverse transpose of the model's 3 x 3 part, up to its determinant, is its cofactor
        // matrix: three cross products instead of an inverse. The determinant's sign keeps mirrored
        // parts facing out.
        mat3 m = mat3(model);
        vec3 n = cross(m[1], m[2]) * aNormal.x + cross(m[2], m[0]) * aNormal.y +
                 cross(m[0], m[1]) * aNormal.z;
        n = normalize(n * sign(dot(m[0], cross(m[1], m[2]))));
        float diffuse = max(dot(n, -uLightDirection), 0.0);
        vec3 ambient = mix(uGround, uSky, n.y * 0.5 + 0.5);
        rgb *= ambient + uSun * diffuse;
    }
    vColor = vec4(rgb * aColor.a, aColor.a);
    gl_Position = uViewProjection * (model * vec4(aPosition, 1.0));
}
)";
}

// The colour arrives lit and premultiplied. The flat qualifier has to match the vertex stage's.
const char* ShaderSource::MeshFragment() {
    return R"(
flat in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";
}

// Uses the mesh stage's attribute locations and leaves out the normal at 1, so the same instance
// layout feeds both. vLocal is taken before the model matrix, so the disc stretches and turns with
// its instance.
const char* ShaderSource::ShadowVertex() {
    return R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vLocal;
flat out float vOpacity;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vLocal = aPosition.xz;
    vOpacity = aColor.a;
    gl_Position = uViewProjection * (model * vec4(aPosition, 1.0));
}
)";
}

const char* ShaderSource::ShadowFragment() {
    // The disc's rim lies 0.5 from the local origin, where d is 1. Opacity is full out to 0.15 (d
    // = 0.3), half at d = 0.65 and zero at the rim. The colour is black, so only alpha darkens
    // what is below.
    return R"(
in vec2 vLocal;
flat in float vOpacity;
layout(location = 0) out vec4 fragColor;
void main() {
    float d = length(vLocal) * 2.0;
    fragColor = vec4(0.0, 0.0, 0.0, vOpacity * (1.0 - smoothstep(0.3, 1.0, d)));
}
)";
}

// The parameters are flat because the fragment stage reads x as a mode number, which must not be
// interpolated. There y is the outline width and z above 0.5 drops the output alpha.
const char* ShaderSource::QuadVertex() {
    return R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aParams;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
flat out vec4 vParams;
void main() {
    vUv = aUv;
    vColor = aColor;
    vParams = aParams;
    gl_Position = uProjection * vec4(aPosition, 1.0);
}
)";
}

const char* ShaderSource::QuadFragment() {
    // Adding 0.5 before the cast rounds the mode, so 2.0 stored slightly low still selects 2.
    // Sprites are divided by their alpha before tinting, since the last lines multiply by the
    // final alpha again. Edges are softened over about a pixel with fwidth, with a lower limit on
    // the width. For text, an outline of 0.2 moves the outer edge from distance 0.5 to 0.3. Mode 5
    // has five tips, one pointing up, because abs(cos(angle * 2.5)) repeats every 72 degrees. An
    // output alpha of zero makes premultiplied blending add the colour.
    return R"(
uniform sampler2D uSprite;  // premultiplied
uniform sampler2D uFont;    // distance field, 0.5 on the outline
in vec2 vUv;
in vec4 vColor;
flat in vec4 vParams;
layout(location = 0) out vec4 fragColor;
void main() {
    int mode = int(vParams.x + 0.5);
    vec3 rgb = vColor.rgb;
    float a = 1.0;
    vec2 p = vUv * 2.0 - 1.0;
    float r = length(p);
    if (mode == 1) {
        vec4 t = texture(uSprite, vUv);
        a = t.a;
        rgb *= t.a > 0.0 ? t.rgb / t.a : vec3(0.0);
    } else if (mode == 2) {
        float d = texture(uFont, vUv).r;
        float w = max(fwidth(d), 0.02);
        float fill = smoothstep(0.5 - w, 0.5 + w, d);
        float o = vParams.y;
        float outline = o > 0.0 ? smoothstep(0.5 - o - w, 0.5 - o + w, d) : 0.0;
        a = max(fill, outline * 0.9);
        rgb = mix(vec3(0.12, 0.08, 0.10), rgb, a > 0.0 ? fill / a : 1.0);
    } else if (mode == 3) {
        float k = clamp(1.0 - r, 0.0, 1.0);
        a = k * k * (3.0 - 2.0 * k);
    } else if (mode == 4) {
        float f = fract(vUv.x);
        float w = max(fwidth(vUv.x), 0.001);
        a = 1.0 - smoothstep(0.5 - w, 0.5 + w, f);
        a *= smoothstep(0.0, w, f);
    } else if (mode == 5) {
        float angle = atan(p.y, p.x) - 1.5708;
        float edge = 0.45 + 0.5 * pow(abs(cos(angle * 2.5)), 5.0);
        float w = max(fwidth(r), 0.01);
        a = 1.0 - smoothstep(edge - w, edge + w, r);
    } else if (mode == 6) {
        float w = max(fwidth(r), 0.01);
        a = smoothstep(0.62 - w, 0.62 + w, r) * (1.0 - smoothstep(0.92 - w, 0.92 + w, r));
    } else if (mode == 7) {
        float taper = 1.0 - 0.55 * clamp((p.y + 1.0) * 0.5, 0.0, 1.0);
        float d = length(vec2(p.x / taper, p.y * 0.85 + 0.1));
        float k = clamp(1.0 - d, 0.0, 1.0);
        a = smoothstep(0.0, 0.5, k);
        rgb = mix(rgb, vec3(1.0, 0.95, 0.7), k * 0.7);
    } else if (mode == 8) {
        float m = max(abs(p.x), abs(p.y));
        float w = max(fwidth(m), 0.02);
        a = 1.0 - smoothstep(1.0 - 2.0 * w, 1.0, m);
    }
    a *= vColor.a;
    fragColor = vParams.z > 0.5 ? vec4(rgb * a, 0.0) : vec4(rgb * a, a);
}
)";
}

// The quad fragment for plain colours (drawn with a white texel) and sprites, which is all most UI
// ranges hold.
const char* ShaderSource::PlainQuadFragment() {
    // Does not read the mode, so quads needing the shapes or text of QuadFragment cannot use it. A
    // stored texel (0.25, 0, 0, 0.5) becomes (0.5, 0, 0) before tinting; the test on t.a avoids
    // dividing by zero on clear texels.
    return R"(
uniform sampler2D uSprite;  // premultiplied
in vec2 vUv;
in vec4 vColor;
flat in vec4 vParams;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 t = texture(uSprite, vUv);
    vec3 rgb = vColor.rgb * (t.a > 0.0 ? t.rgb / t.a : vec3(0.0));
    float a = t.a * vColor.a;
    fragColor = vParams.z > 0.5 ? vec4(rgb * a, 0.0) : vec4(rgb * a, a);
}
)";
}

}  // namespace engine
