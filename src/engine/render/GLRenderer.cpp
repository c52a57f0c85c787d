/*
 * Turns the RenderQueue gathered for one frame into OpenGL calls: instanced meshes and shadows
 * first, then batches of textured quads for the world and the interface. Init builds the programs,
 * static mesh buffers and shared textures, and has to succeed before Warm or Draw is used. Draw
 * uploads all instances and all quad vertices into two shared buffers, and DrawWorld and DrawQuads
 * then find their parts by offset, so the upload order and those offsets must change together.
 * Sprite and font textures are refreshed only when their revision differs from the uploaded one.
 * Colours are premultiplied by alpha throughout, and every call, the destructor included, needs
 * the GL context to be current.
 */
#include "engine/render/GLRenderer.h"

#include <algorithm>
#include <string>

#include <glm/gtc/type_ptr.hpp>

#include "engine/log/Log.h"
#include "engine/render/GlApi.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/QuadVertex.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/ShaderSource.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextDrawer.h"

namespace engine {

namespace {

// Returns 0 after logging the driver's message when compiling fails; GL never uses 0 as a shader
// name, so Program can test for it. On success the caller owns the shader.
unsigned Compile(GLenum type, const std::string& source) {
    const GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // Zero-filled, so it is still a valid string if the driver writes nothing; a message
        // longer than 2047 characters is cut.
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        Log::Error(std::string("Renderer: shader does not compile: ") + log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// With a buffer bound to GL_ARRAY_BUFFER, glVertexAttribPointer reads its pointer argument as a
// byte offset into that buffer, so the number is only dressed up as a pointer and never
// dereferenced.
void* Offset(std::size_t bytes) {
    return reinterpret_cast<void*>(bytes);
}

}  // namespace

// The zero checks let a renderer be destroyed after Init returned early: only names that were
// really created are deleted.
GLRenderer::~GLRenderer() {
    for (const MeshBuffers& m : meshes) {
        if (m.vao != 0) glDeleteVertexArrays(1, &m.vao);
        if (m.vbo != 0) glDeleteBuffers(1, &m.vbo);
        if (m.ibo != 0) glDeleteBuffers(1, &m.ibo);
    }
    if (instanceBuffer != 0) glDeleteBuffers(1, &instanceBuffer);
    if (quadVao != 0) glDeleteVertexArrays(1, &quadVao);
    if (quadBuffer != 0) glDeleteBuffers(1, &quadBuffer);
    if (fontTexture != 0) glDeleteTextures(1, &fontTexture);
    if (whiteTexture != 0) glDeleteTextures(1, &whiteTexture);
    // Only the cached texture names are used here; the sprites serving as keys are not
    // dereferenced.
    for (auto& [sprite, texture] : sprites)
        glDeleteTextures(1, &texture.id);
    if (meshProgram != 0) glDeleteProgram(meshProgram);
    if (shadowProgram != 0) glDeleteProgram(shadowProgram);
    if (quadProgram != 0) glDeleteProgram(quadProgram);
    if (plainQuadProgram != 0) glDeleteProgram(plainQuadProgram);
}

// GLSL wants its version line first, so it is put in front of each source, and the same shader
// body serves both desktop and embedded GL. No attribute locations are bound before linking, so
// the shaders themselves must declare locations that match the ones Init and BindInstances use (0
// to 6 for meshes, 0 to 3 for quads). Returns 0 on failure.
unsigned GLRenderer::Program(const char* vertex, const char* fragment) {
    const std::string version = ShaderSource::VersionLine(desktop);
    const GLuint vs = Compile(GL_VERTEX_SHADER, version + vertex);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, version + fragment);
    if (vs == 0 || fs == 0) return 0;
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // The shaders are still attached, so this only marks them: GL frees them together with the
    // program, and nobody has to keep their names.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof(log), nullptr, log);
        Log::Error(std::string("Renderer: shaders do not link: ") + log);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

bool GLRenderer::Init() {
    // Must come before the first Program call, which picks the version line by it.
    desktop = IsDesktopGl();
    meshProgram = Program(ShaderSource::MeshVertex(), ShaderSource::MeshFragment());
    shadowProgram = Program(ShaderSource::ShadowVertex(), ShaderSource::ShadowFragment());
    quadProgram = Program(ShaderSource::QuadVertex(), ShaderSource::QuadFragment());
    plainQuadProgram = Program(ShaderSource::QuadVertex(), ShaderSource::PlainQuadFragment());
    if (meshProgram == 0 || shadowProgram == 0 || quadProgram == 0 || plainQuadProgram == 0) return false;
    // A uniform the driver has dropped as unused gives location -1, and glUniform calls ignore
    // that location, so these results need no check.
    meshViewProjection = glGetUniformLocation(meshProgram, "uViewProjection");
    meshLit = glGetUniformLocation(meshProgram, "uLit");
    shadowViewProjection = glGetUniformLocation(shadowProgram, "uViewProjection");
    meshLight = glGetUniformLocation(meshProgram, "uLightDirection");
    meshSun = glGetUniformLocation(meshProgram, "uSun");
    meshSky = glGetUniformLocation(meshProgram, "uSky");
    meshGround = glGetUniformLocation(meshProgram, "uGround");
    quadProjection = glGetUniformLocation(quadProgram, "uProjection");
    plainQuadProjection = glGetUniformLocation(plainQuadProgram, "uProjection");
    // Sprites on texture unit 0, the font on unit 1, for good.
    glUseProgram(quadProgram);
    // Sampler units are stored in the program object and survive later program switches.
    // BindQuadProgram puts the textures on these same units.
    glUniform1i(glGetUniformLocation(quadProgram, "uSprite"), 0);
    glUniform1i(glGetUniformLocation(quadProgram, "uFont"), 1);
    glUseProgram(plainQuadProgram);
    glUniform1i(glGetUniformLocation(plainQuadProgram, "uSprite"), 0);
    glUseProgram(0);

    glGenBuffers(1, &instanceBuffer);
    // One set of buffers per mesh kind, found by the enum's value, so the kinds must run from 0
    // without gaps up to Count.
    for (int k = 0; k < static_cast<int>(MeshKind::Count); ++k) {
        // Corners shared between faces: a vertex is shaded about once instead of once per face.
        const MeshData data = MeshBuilder::Build(static_cast<MeshKind>(k)).SharedCorners();
        MeshBuffers& m = meshes[static_cast<std::size_t>(k)];
        glGenVertexArrays(1, &m.vao);
        glBindVertexArray(m.vao);
        glGenBuffers(1, &m.vbo);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshData::Vertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshData::Vertex), Offset(0));
        glEnableVertexAttribArray(1);
        // Attribute 1 starts right behind the three floats of attribute 0, so the vertex struct
        // must begin with those two vec3s and no padding between them.
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshData::Vertex), Offset(sizeof(glm::vec3)));
        glGenBuffers(1, &m.ibo);
        // The index buffer binding is part of the vertex array, so it has to be made while m.vao
        // is bound. Draw calls then need only the vertex array to find their indices.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
        // Indices are 16 bits wide, matching GL_UNSIGNED_SHORT in every draw call; a mesh can
        // therefore address at most 65536 vertices.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        m.indexCount = static_cast<int>(data.indices.size());
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        // Attributes 2 to 5 are the four columns of the model matrix and 6 is the colour. A
        // divisor of 1 advances them once per instance instead of once per vertex. Their pointers
        // are left to BindInstances, because the offset differs from draw to draw.
        for (int i = 0; i < 5; ++i) {
            glEnableVertexAttribArray(2 + i);
            glVertexAttribDivisor(2 + i, 1);
        }
    }

    // The pointers recorded here refer to the buffer's name, not to its memory, so they stay valid
    // when Orphan gives quadBuffer new storage.
    glGenVertexArrays(1, &quadVao);
    glBindVertexArray(quadVao);
    glGenBuffers(1, &quadBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, quadBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                          Offset(offsetof(QuadVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), Offset(offsetof(QuadVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), Offset(offsetof(QuadVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), Offset(offsetof(QuadVertex, params)));
    glBindVertexArray(0);

    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture);
    glBindTexture(GL_TEXTURE_2D, whiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter needs mipmaps; without this line the one-level texture would be
    // incomplete and would not sample as white. DrawQuads binds it for ranges that have no sprite.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    // Only the name and the sampling parameters are set here. The storage comes later, from
    // UploadFont or, if that has not run yet, from DrawSpecks.
    glGenTextures(1, &fontTexture);
    glBindTexture(GL_TEXTURE_2D, fontTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* device = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    Log::Info(std::string("Renderer: ") + (version != nullptr ? version : "?") + " on " +
              (device != nullptr ? device : "?"));
    return true;
}

// Call it after Init and after SetWorldScale, since the scale and sample count decide which
// framebuffer is warmed. At scale 1, or when the scaled framebuffer cannot be bound, only the
// full-size pass runs.
void GLRenderer::Warm(glm::ivec2 drawableSize) {
    // A world drawn at a scale goes into a framebuffer of its own format and samples, which drivers
    // compile the programs for again, and is then resolved and stretched: copies that are programs
    // of the driver's, compiled on first use too. Both are made here, at the frame's own sizes.
    if (worldScale < 1.0f &&
        scaled.Bind(ScaledFramebuffer::SizeFor(drawableSize, worldScale), worldSamples)) {
        glViewport(0, 0, scaled.Size().x, scaled.Size().y);
        DrawSpecks();
        scaled.Present(drawableSize);
    }
    glViewport(0, 0, drawableSize.x, drawableSize.y);
    DrawSpecks();
}

// Draws into whatever framebuffer and viewport Warm has set. It follows the state changes of
// DrawWorld and DrawQuads, so a new program or a new combination there needs its twin here to be
// warmed too.
void GLRenderer::DrawSpecks() {
    // Drivers compile a program's code for the state it is drawn with on first use, which stalls
    // that frame for tens of milliseconds. So each program draws once in every combination a frame
    // uses (blending off and on, depth test on and off, each kind of texture). The shapes are a
    // speck, drawn into the bound framebuffer, which the next frame clears.
    RenderQueue::Instance instance{};
    // Scales the box to a ten-thousandth of its size about the origin; the last column keeps w at
    // 1.
    instance.model = glm::mat4(glm::vec4(1e-4f, 0, 0, 0), glm::vec4(0, 1e-4f, 0, 0), glm::vec4(0, 0, 1e-4f, 0),
                               glm::vec4(0, 0, 0, 1));
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // The capacity must always equal the real size of the buffer's storage, because Orphan relies
    // on the same number later. Starting with room for 64 instances spares small first frames from
    // growing it.
    if (instanceCapacity < sizeof(instance)) {
        instanceCapacity = 64 * sizeof(RenderQueue::Instance);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof(instance), &instance);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const MeshBuffers& box = meshes[static_cast<std::size_t>(MeshKind::Box)];
    for (const bool blend : {false, true}) {
        if (blend) {
            glEnable(GL_BLEND);
        } else {
            glDisable(GL_BLEND);
        }
        // As in a real frame, blended draws test depth but do not write it.
        glDepthMask(blend ? GL_FALSE : GL_TRUE);
        glUseProgram(meshProgram);
        for (const int lit : {1, 0}) {
            glUniform1i(meshLit, lit);
            BindInstances(box, 0);
            glDrawElementsInstanced(GL_TRIANGLES, box.indexCount, GL_UNSIGNED_SHORT, nullptr, 1);
        }
        glUseProgram(shadowProgram);
        BindInstances(box, 0);
        glDrawElementsInstanced(GL_TRIANGLES, box.indexCount, GL_UNSIGNED_SHORT, nullptr, 1);
    }
    glDisable(GL_CULL_FACE);

    // A sprite-like texture (mipmapped RGBA), the white one and the font's single channel.
    unsigned mipmapped = 0;
    const std::uint8_t texels[16] = {};
    glGenTextures(1, &mipmapped);
    glBindTexture(GL_TEXTURE_2D, mipmapped);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
    // The mipmap filter below needs the full chain, here the 2 x 2 level and a 1 x 1 one;
    // otherwise the texture would be incomplete and not stand in for a real sprite.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (fontRevision == 0) {  // no atlas uploaded yet: a texel of the same format
        glBindTexture(GL_TEXTURE_2D, fontTexture);
        // fontRevision stays 0, so UploadFont still sees any other atlas revision as new and
        // replaces this single texel with the whole atlas.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, texels);
    }
    // Three identical vertices make a triangle without area: the draw call is issued with its full
    // state but covers no pixel.
    const QuadVertex quad[3] = {};
    glBindBuffer(GL_ARRAY_BUFFER, quadBuffer);
    if (quadCapacity < sizeof(quad)) {
        quadCapacity = 1024 * sizeof(QuadVertex);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadCapacity), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof(quad), quad);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    for (const unsigned program : {quadProgram, plainQuadProgram}) {
        BindQuadProgram(program);
        for (const bool depth : {true, false}) {
            if (depth) {
                glEnable(GL_DEPTH_TEST);
            } else {
                glDisable(GL_DEPTH_TEST);
            }
            for (const unsigned texture : {whiteTexture, mipmapped}) {
                glBindTexture(GL_TEXTURE_2D, texture);
                glDrawArrays(GL_TRIANGLES, 0, 3);
            }
        }
    }
    // Leaves blending and depth testing off and depth writing on, so a later clear of the depth
    // buffer takes effect.
    glBindVertexArray(0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glDeleteTextures(1, &mipmapped);
}

// Works on the buffer bound to GL_ARRAY_BUFFER, so the caller binds first. Capacity only grows, to
// twice the need: with 1000 bytes of room, a frame of 1500 raises it to 3000, and a later one of
// 2800 gets fresh storage of the same 3000. The old contents are gone afterwards, so everything
// the frame draws must be written again. While nothing has ever been needed, capacity is 0 and no
// storage is made.
void GLRenderer::Orphan(std::size_t bytes, std::size_t& capacity) {
    // Fresh storage every frame: writing into the storage the last frame still draws from would wait
    // until that frame is drawn (a software renderer draws it while this one is gathered), and the
    // driver hands the old storage back once it is done with it.
    if (bytes > capacity) capacity = bytes * 2;
    if (capacity > 0)
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
}

// The draw calls pass no first instance, so a run is chosen by moving the attribute pointers to
// its first byte. The matrix columns are read at byteOffset + 0, 16, 32 and 48, which requires the
// model matrix to be the first member of Instance. Each pointer captures the buffer bound at that
// moment, hence the bind of instanceBuffer before them.
void GLRenderer::BindInstances(const MeshBuffers& mesh, std::size_t byteOffset) const {
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(RenderQueue::Instance));
    for (int i = 0; i < 4; ++i) {
        glVertexAttribPointer(2 + i, 4, GL_FLOAT, GL_FALSE, stride,
                              Offset(byteOffset + sizeof(glm::vec4) * i));
    }
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, stride,
                          Offset(byteOffset + offsetof(RenderQueue::Instance, color)));
}

// Cached by the sprite's address: a first sight creates the entry and its texture, a changed
// revision uploads into the same texture, and otherwise the stored name is returned at once. An
// upload leaves the texture bound on the active unit, but the cached path binds nothing, so the
// caller must bind the result itself.
unsigned GLRenderer::SpriteTexture(const Sprite& sprite) {
    Texture& texture = sprites[&sprite];
    if (texture.id != 0 && texture.revision == sprite.Revision()) return texture.id;
    if (texture.id == 0) glGenTextures(1, &texture.id);
    texture.revision = sprite.Revision();
    // Premultiplied, so filtering never bleeds the colour of transparent pixels.
    const auto& px = sprite.Pixels();
    scratch.resize(px.size());
    // For example, a channel of 200 at alpha 128 becomes 200 * 128 / 255 = 100, rounded down;
    // alpha 255 leaves it unchanged and alpha 0 makes it 0. The bound i + 3 keeps an incomplete
    // last pixel from being read past the end.
    for (std::size_t i = 0; i + 3 < px.size(); i += 4) {
        const unsigned a = px[i + 3];
        scratch[i] = static_cast<std::uint8_t>(px[i] * a / 255);
        scratch[i + 1] = static_cast<std::uint8_t>(px[i + 1] * a / 255);
        scratch[i + 2] = static_cast<std::uint8_t>(px[i + 2] * a / 255);
        scratch[i + 3] = static_cast<std::uint8_t>(a);
    }
    glBindTexture(GL_TEXTURE_2D, texture.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, sprite.Width(), sprite.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 scratch.data());
    // An upload replaces only the top level, so the smaller ones have to be rebuilt after each
    // change.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture.id;
}

// Any change of revision uploads the whole atlas again. Draw calls this before any quads, so text
// in this frame finds its glyphs in the texture.
void GLRenderer::UploadFont(const RenderQueue& queue) {
    const GlyphAtlas& atlas = queue.FontAtlas();
    if (atlas.Revision() == fontRevision) return;
    fontRevision = atlas.Revision();
    glBindTexture(GL_TEXTURE_2D, fontTexture);
    // Rows hold one byte per texel and are tightly packed; GL's default alignment of 4 would
    // expect padding whenever the width is not a multiple of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, GlyphAtlas::kSize, GlyphAtlas::kSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                 atlas.Pixels().data());
}

// Unit 0 is made active last on purpose: the glBindTexture calls that follow, including those in
// SpriteTexture, then change the sprite and leave the font on unit 1 alone.
void GLRenderer::BindQuadProgram(unsigned program) const {
    glUseProgram(program);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, fontTexture);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(quadVao);
}

// Decides whether a range can do without the full program. An empty range without a sprite counts
// as plain.
bool GLRenderer::OnlyColoursAndSprites(const QuadBatch& batch, const QuadRange& range) {
    if (range.sprite != nullptr) return true;  // a range with a sprite holds only that sprite's quads
    const auto& vertices = batch.Vertices();
    const int end = range.first + range.count;
    // The mode is the same for a whole triangle.
    for (int i = range.first; i < end; i += 3) {
        // The mode travels as a float in the vertex. The extra half puts the limit between Sprite
        // and the next whole number, so modes up to Sprite are plain and any higher one needs the
        // full program.
        const float mode = vertices[static_cast<std::size_t>(i)].params.x;
        if (mode > static_cast<float>(QuadMode::Sprite) + 0.5f) return false;
    }
    return true;
}

// Expects blending to be on already and leaves depth writing off. firstVertex is where the pass
// begins in the shared buffer: with 600 world vertices, a screen range starting at 12 is drawn
// from vertex 612. Ranges are drawn in the order they were batched, since blended quads that write
// no depth rely on it for what lies on top.
void GLRenderer::DrawQuads(const RenderQueue& queue, bool worldPass, int firstVertex) {
    const QuadBatch& batch = worldPass ? queue.World() : queue.Screen();
    if (batch.Ranges().empty()) return;
    const glm::mat4& projection = worldPass ? queue.ViewProjection() : queue.ScreenProjection();
    BindQuadProgram(plainQuadProgram);
    // Uniforms belong to one program each, so the projection is given to both before the loop
    // starts switching between them.
    glUniformMatrix4fv(plainQuadProjection, 1, GL_FALSE, glm::value_ptr(projection));
    BindQuadProgram(quadProgram);
    glUniformMatrix4fv(quadProjection, 1, GL_FALSE, glm::value_ptr(projection));
    // quadProgram was bound last. Vertex array and textures are context state rather than program
    // state, so switching programs in the loop needs nothing rebound.
    unsigned bound = quadProgram;
    glDepthMask(GL_FALSE);
    for (const QuadRange& range : batch.Ranges()) {
        // A software renderer runs every branch of the full program for every pixel; ranges of
        // plain colours and sprites take the program without the shapes and the font.
        const unsigned program = OnlyColoursAndSprites(batch, range) ? plainQuadProgram : quadProgram;
        if (program != bound) {
            glUseProgram(program);
            bound = program;
        }
        if (range.depthTest) {
            glEnable(GL_DEPTH_TEST);
        } else {
            glDisable(GL_DEPTH_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, range.sprite != nullptr ? SpriteTexture(*range.sprite) : whiteTexture);
        glDrawArrays(GL_TRIANGLES, firstVertex + range.first, range.count);
        ++drawCalls;
    }
}

// A scale of 1 or more ends as 1, which turns the scaled framebuffer off; a negative sample count
// becomes 0. Takes effect at the next Draw or Warm.
void GLRenderer::SetWorldScale(float scale, int samples) {
    worldScale = std::clamp(scale, 0.0f, 1.0f);
    worldSamples = std::max(samples, 0);
}

void GLRenderer::Draw(const RenderQueue& queue, glm::ivec2 size) {
    drawCalls = 0;
    // A scaled world goes into its own framebuffer; a frame without a camera (loading) has only
    // the interface, which is always drawn at the full size.
    const bool scale = worldScale < 1.0f && queue.HasCamera() &&
                       scaled.Bind(ScaledFramebuffer::SizeFor(size, worldScale), worldSamples);
    // Records the size the world is really drawn at; it is the full size whenever the scaled
    // framebuffer is not used, also when binding it failed.
    worldSize = scale ? scaled.Size() : size;
    glViewport(0, 0, worldSize.x, worldSize.y);
    const auto& clear = queue.ClearColor();
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    // glClear obeys the depth mask, so with writing still off from blended draws the old depths
    // would survive the clear.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Opaque meshes draw without blending (a tile-based GPU then hides what lies behind them);
    // shadows, see-through meshes and every quad blend, premultiplied.
    glDisable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    UploadFont(queue);

    // Every instance of the frame (meshes, then shadows) in one upload.
    const auto& instances = queue.Instances();
    const auto& shadows = queue.Shadows();
    const std::size_t instanceBytes = (instances.size() + shadows.size()) * sizeof(RenderQueue::Instance);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // Sized for meshes and shadows together, and before either write: a second call in between
    // would throw away the first part.
    Orphan(instanceBytes, instanceCapacity);
    if (!instances.empty()) {
        glBufferSubData(GL_ARRAY_BUFFER, 0,
                        static_cast<GLsizeiptr>(instances.size() * sizeof(RenderQueue::Instance)),
                        instances.data());
    }
    if (!shadows.empty()) {
        // Shadows follow the last mesh instance: with 100 meshes the first shadow is instance 100,
        // which is the offset DrawWorld uses.
        glBufferSubData(
            GL_ARRAY_BUFFER, static_cast<GLintptr>(instances.size() * sizeof(RenderQueue::Instance)),
            static_cast<GLsizeiptr>(shadows.size() * sizeof(RenderQueue::Instance)), shadows.data());
    }

    // The 2-D geometry of both passes in one upload too.
    const auto& worldVerts = queue.World().Vertices();
    const auto& screenVerts = queue.Screen().Vertices();
    const std::size_t quadBytes = (worldVerts.size() + screenVerts.size()) * sizeof(QuadVertex);
    glBindBuffer(GL_ARRAY_BUFFER, quadBuffer);
    Orphan(quadBytes, quadCapacity);
    if (!worldVerts.empty()) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(worldVerts.size() * sizeof(QuadVertex)),
                        worldVerts.data());
    }
    if (!screenVerts.empty()) {
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(worldVerts.size() * sizeof(QuadVertex)),
                        static_cast<GLsizeiptr>(screenVerts.size() * sizeof(QuadVertex)), screenVerts.data());
    }

    if (queue.HasCamera()) DrawWorld(queue);
    if (scale) {
        scaled.Present(size);
        // The viewport still has the world's smaller size, and the interface would be squeezed
        // into a corner without this.
        glViewport(0, 0, size.x, size.y);
    }
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    // The world's vertices lie first in the buffer even when no camera had them drawn, so their
    // count is the start of the screen's part in either case.
    DrawQuads(queue, false, static_cast<int>(queue.World().Vertices().size()));
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

// Opaque meshes go first and write depth; shadows, see-through meshes and world quads then blend
// over them in that order, still hidden by nearer opaque surfaces.
void GLRenderer::DrawWorld(const RenderQueue& queue) {
    const auto& instances = queue.Instances();
    const auto& shadows = queue.Shadows();
    glUseProgram(shadowProgram);
    glUniformMatrix4fv(shadowViewProjection, 1, GL_FALSE, glm::value_ptr(queue.ViewProjection()));
    glUseProgram(meshProgram);
    glUniformMatrix4fv(meshViewProjection, 1, GL_FALSE, glm::value_ptr(queue.ViewProjection()));
    // The direction must not be the zero vector, which cannot be normalized.
    glUniform3fv(meshLight, 1, glm::value_ptr(glm::normalize(queue.LightDirection())));
    glUniform3f(meshSun, 0.62f, 0.58f, 0.52f);
    glUniform3f(meshSky, 0.62f, 0.66f, 0.74f);
    glUniform3f(meshGround, 0.42f, 0.38f, 0.36f);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Clockwise triangles count as front faces, so meshes must be wound that way or culling
    // removes the sides that should show.
    glFrontFace(GL_CW);
    glDepthMask(GL_TRUE);
    // A batch is drawn as the runs of its instances that show: a see-through model faded out to
    // nothing (alpha 0, premultiplied) changes no pixel, yet would cost all its triangles.
    const auto shows = [&](int i) { return instances[static_cast<std::size_t>(i)].color.w > 0.0f; };
    auto drawBatches = [&](const std::vector<RenderQueue::Batch>& batches) {
        for (const RenderQueue::Batch& b : batches) {
            const MeshBuffers& mesh = meshes[static_cast<std::size_t>(b.mesh)];
            glUniform1i(meshLit, b.lit ? 1 : 0);
            const int end = b.first + b.count;
            // With instances 4 to 9 at alpha 1, 1, 0, 0, 1, 0, the first pass draws 4 and 5, the
            // second skips 6 and 7 and draws 8, and the third finds nothing left and stops: two
            // draw calls.
            for (int first = b.first; first < end;) {
                while (first < end && !shows(first))
                    ++first;
                int last = first;
                while (last < end && shows(last))
                    ++last;
                if (last == first) break;
                BindInstances(mesh, static_cast<std::size_t>(first) * sizeof(RenderQueue::Instance));
                glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr,
                                        last - first);
                ++drawCalls;
                first = last;
            }
        }
    };
    drawBatches(queue.OpaqueBatches());
    glEnable(GL_BLEND);
    // See-through surfaces must not write depth, or a nearer one drawn first would cut out those
    // behind it.
    glDepthMask(GL_FALSE);
    if (!shadows.empty()) {
        const MeshBuffers& plane = meshes[static_cast<std::size_t>(MeshKind::Plane)];
        glUseProgram(shadowProgram);
        BindInstances(plane, instances.size() * sizeof(RenderQueue::Instance));
        glDrawElementsInstanced(GL_TRIANGLES, plane.indexCount, GL_UNSIGNED_SHORT, nullptr,
                                static_cast<GLsizei>(shadows.size()));
        ++drawCalls;
        // drawBatches sets meshLit without binding a program, so the mesh program has to be
        // current again before the see-through batches.
        glUseProgram(meshProgram);
    }
    drawBatches(queue.TransparentBatches());
    // World quads are drawn from either side, whatever their winding.
    glDisable(GL_CULL_FACE);
    DrawQuads(queue, true, 0);
}

// Reads the framebuffer bound for reading and waits for the drawing to finish. GL delivers the
// bottom row first, while the result has the top row first: at a height of 4, row 0 read goes to
// row 3 of the output.
void GLRenderer::ReadPixels(glm::ivec2 size, std::vector<std::uint8_t>& rgba) const {
    rgba.assign(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4, 0);
    std::vector<std::uint8_t> rows(rgba.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    const std::size_t stride = static_cast<std::size_t>(size.x) * 4;
    for (int y = 0; y < size.y; ++y) {
        std::copy_n(
            rows.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * stride), stride,
            rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(size.y - 1 - y) * stride));
    }
}

}  // namespace engine
