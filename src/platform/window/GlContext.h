#pragma once
// Which OpenGL a window asks SDL for. Phones speak OpenGL ES 3.0; the desktop
// build asks for 3.3 core by default and for ES 3.0 on request, so the phone's
// path is drawn and tested on the desktop too (Mesa offers both). The renderer
// never trusts the request: it reads what the context made speaks.

namespace engine {

enum class GlApi { Desktop, Es };

// Sets SDL's context attributes for the next SDL_GL_CreateContext; SDL video
// must have started.
void requestGlContext(GlApi api);
// "OpenGL 3.3 core" or "OpenGL ES 3.0", for messages.
const char* glApiName(GlApi api);

}  // namespace engine
