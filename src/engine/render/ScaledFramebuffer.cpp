/*
 * Keeps an offscreen target of a chosen size and sample count, to be drawn into and then stretched
 * over the window. Bind makes it, or makes it anew when the request changes, and leaves it bound;
 * Present copies the picture to the default framebuffer, and belongs after a Bind that returned
 * true. All of it, the destructor included, needs the GL context current.
 */
#include "engine/render/ScaledFramebuffer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/log/Log.h"
#include "engine/render/GlApi.h"

namespace engine {

namespace {

unsigned Renderbuffer(GLenum format, glm::ivec2 size, int samples) {
    unsigned id = 0;
    glGenRenderbuffers(1, &id);
    glBindRenderbuffer(GL_RENDERBUFFER, id);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.x, size.y);
    return id;
}

}  // namespace

ScaledFramebuffer::~ScaledFramebuffer() {
    Release();
}

void ScaledFramebuffer::Release() {
    for (unsigned* framebuffer : {&drawFramebuffer, &resolveFramebuffer}) {
        if (*framebuffer != 0) glDeleteFramebuffers(1, framebuffer);
        *framebuffer = 0;
    }
    for (unsigned* renderbuffer : {&drawColour, &drawDepth, &resolveColour}) {
        if (*renderbuffer != 0) glDeleteRenderbuffers(1, renderbuffer);
        *renderbuffer = 0;
    }
}

// Rounds to the nearest pixel and keeps at least one each way: 1365 x 767 at 0.5 gives 683 x 384.
glm::ivec2 ScaledFramebuffer::SizeFor(glm::ivec2 drawable, float scale) {
    return {std::max(1, static_cast<int>(std::lround(drawable.x * scale))),
            std::max(1, static_cast<int>(std::lround(drawable.y * scale)))};
}

bool ScaledFramebuffer::Bind(glm::ivec2 wanted, int wantedSamples) {
    // Asked once: a query can wait for the GPU (in a browser, for another process).
    if (wantedSamples > 0 && mostSamples < 0) {
        GLint most = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &most);
        mostSamples = most;
    }
    // Clamped before the comparison below, so that asking for more samples than the driver offers
    // does not rebuild the target on each call. The inner max covers the -1 that means not asked
    // yet.
    wantedSamples = std::clamp(wantedSamples, 0, std::max(mostSamples, 0));
    // A failed size and sample count are remembered as well, so the same request is not tried
    // again, or logged again, until one of them changes.
    if (wanted != size || wantedSamples != samples) {
        Release();
        ++remakes;
        size = wanted;
        samples = wantedSamples;
        failed = false;
        drawColour = Renderbuffer(GL_RGBA8, size, samples);
        drawDepth = Renderbuffer(GL_DEPTH_COMPONENT24, size, samples);
        glGenFramebuffers(1, &drawFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, drawColour);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, drawDepth);
        bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        if (samples > 0) {
            resolveColour = Renderbuffer(GL_RGBA8, size, 0);
            glGenFramebuffers(1, &resolveFramebuffer);
            glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColour);
            complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        }
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        if (!complete) {
            Log::Warning("Renderer: no " + std::to_string(size.x) + " x " + std::to_string(size.y) +
                         " framebuffer at " + std::to_string(samples) +
                         " samples; drawing at the window's size instead");
            Release();
            failed = true;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, failed ? 0 : drawFramebuffer);
    return !failed;
}

void ScaledFramebuffer::Present(glm::ivec2 drawable) {
    unsigned source = drawFramebuffer;
    // OpenGL does not scale while resolving samples, so a multisampled picture is first resolved
    // at its own size and then stretched. Without samples there is no resolve framebuffer and the
    // drawn one is the source.
    if (samples > 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFramebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer);
        glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        source = resolveFramebuffer;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, drawable.x, drawable.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    // Leaves the window's framebuffer bound, so what is drawn next lands on top of the stretched
    // picture at full size.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine
