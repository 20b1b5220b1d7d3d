// SceneRenderer: shaders, primitive buffers, the shadow pass and the colour pass.
//
// The engine's world is left-handed, so triangle winding flips on screen; faces are drawn from
// both sides and the fragment shader turns each normal towards the viewer instead of culling.
#include "apps/woodyard/desktop/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>

#include "apps/woodyard/desktop/gl_api.h"
#include "apps/woodyard/desktop/primitive_mesh.h"
#include "engine/core/log.h"

namespace woodyard::desktop {
namespace {

using engine::Color;
using engine::LightDraw;
using engine::Mat4;
using engine::Vec3;

// Draws one engine frame with OpenGL: an optional depth pass from the first directional light,
// then meshes, line ribbons and particle markers into the default framebuffer. The constructor
// uploads one buffer set per primitive shape, and the passes pick a set by the shape's enum value.
// DrawShadowMap fills a ShadowView whose matrix and mode DrawMeshes hands to the shader. The three
// colour passes share one program, whose uniforms keep their values between passes and frames, so
// each pass sets the ones it depends on. The constructor, Draw and the destructor all need the GL
// context to be current.
constexpr int kShadowMapSize = 2048;
// Past this radius the shadow map would be too coarse; it then covers the camera's surroundings.
constexpr float kMaxShadowRadius = 45.0f;

// Attribute locations 0 and 1 must match the vertex array setup in the constructor, for the meshes
// and for the line buffer.
const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vLight;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vLight = uLightViewProjection * world;
  gl_Position = uViewProjection * world;
}
)";

// Lit returns the share of light that arrives; points outside the shadow map count as lit. The
// bias grows as light grazes the surface: 0.0012 face on, 0.002 at a dot product of 0.5, nearly
// 0.004 edge on. Soft mode averages 3x3 texels, so three blocked ones give 6/9. Shadow dims only
// the diffuse part, never the ambient one.
const char* kLitFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vLight;
uniform vec4 uColor;
uniform vec3 uEye;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uShadowMode;  // 0 none, 1 hard, 2 soft
uniform int uReceiveShadows;
uniform int uUnlit;
uniform sampler2D uShadowMap;
out vec4 fragColor;

float Lit(vec3 n) {
  vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
  if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
  float bias = max(0.004 * (1.0 - dot(n, uToLight)), 0.0012);
  if (uShadowMode == 1) return texture(uShadowMap, p.xy).r + bias < p.z ? 0.0 : 1.0;
  vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));
  float sum = 0.0;
  for (int x = -1; x <= 1; ++x)
    for (int y = -1; y <= 1; ++y)
      sum += texture(uShadowMap, p.xy + vec2(x, y) * texel).r + bias < p.z ? 0.0 : 1.0;
  return sum / 9.0;
}

void main() {
  if (uUnlit == 1) {
    fragColor = uColor;
    return;
  }
  vec3 n = normalize(vNormal);
  if (dot(n, uEye - vWorld) < 0.0) n = -n;
  float diffuse = max(dot(n, uToLight), 0.0);
  float lit = (uShadowMode > 0 && uReceiveShadows == 1 && diffuse > 0.0) ? Lit(n) : 1.0;
  vec3 rgb = uColor.rgb * (uAmbient + uLightColor * diffuse * lit);
  fragColor = vec4(rgb, uColor.a);
}
)";

// The position sits at location 0 here too, so the depth pass can reuse the vertex arrays of the
// lit pass.
const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * uModel * vec4(aPosition, 1.0); }
)";

// There is no colour output; the depth value is written without any shader code.
const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

// Returns 0 after logging the compiler's message; otherwise the caller owns the shader and must
// delete it.
GLuint Compile(GLenum kind, const char* source) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char info[1024] = {};
    glGetShaderInfoLog(shader, sizeof info, nullptr, info);
    engine::LogError(std::string("Desktop renderer: a shader did not compile: ") + info);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

GLuint Link(const char* vertex, const char* fragment) {
  GLuint vs = Compile(GL_VERTEX_SHADER, vertex);
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment);
  // Both stages are compiled before this test, so errors in both reach the log in one run.
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return 0;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Deleting an attached shader only marks it; GL frees it together with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char info[1024] = {};
    glGetProgramInfoLog(program, sizeof info, nullptr, info);
    engine::LogError(std::string("Desktop renderer: a shader program did not link: ") + info);
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

// An unknown or unused name gives -1, which the glUniform calls silently ignore, so a misspelt
// name shows no error.
GLint Uniform(GLuint program, const char* name) {
  return glGetUniformLocation(program, name);
}

// The matrix is stored by column, m[column][row], which is GL's own layout, hence no transpose.
// The program must already be in use, as for the other setters.
void SetMat4(GLuint program, const char* name, const Mat4& m) {
  glUniformMatrix4fv(Uniform(program, name), 1, GL_FALSE, &m.m[0][0]);
}

void SetVec3(GLuint program, const char* name, Vec3 v) {
  glUniform3f(Uniform(program, name), v.x, v.y, v.z);
}

// Inverse transpose of the model's 3x3, so normals stay perpendicular under non-uniform scale.
// A scale of zero on some axis has no inverse: the plain 3x3 is close enough for what little
// of the object is left to see.
void NormalMatrix(const Mat4& model, float out[9]) {
  Mat4 inverse = model.Inverse();
  bool finite = true;
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) finite = finite && std::isfinite(inverse.m[c][r]);
  // Swapping the indices of the inverse does the transpose. For a scale of (2, 1, 1) the normal
  // (1, 1, 0) becomes (0.5, 1, 0); the fragment shader restores its length. A single non-finite
  // entry switches the whole matrix to the fallback.
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) out[c * 3 + r] = finite ? inverse.m[r][c] : model.m[c][r];
}

// Left-handed orthographic projection to OpenGL clip space, for the light's view.
Mat4 Orthographic(float halfSize, float zNear, float zFar) {
  Mat4 out;
  out.m[0][0] = 1.0f / halfSize;
  out.m[1][1] = 1.0f / halfSize;
  // Maps zNear to -1 and zFar to 1. With 5 and 35 the scale is 2/30 and the offset -40/30, so z =
  // 5 gives -1 and z = 35 gives 1.
  out.m[2][2] = 2.0f / (zFar - zNear);
  out.m[3][2] = -(zFar + zNear) / (zFar - zNear);
  return out;
}

Vec3 Min(Vec3 a, Vec3 b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}
Vec3 Max(Vec3 a, Vec3 b) {
  return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

// A camera for scenes that have none: above and behind the origin, looking at it.
void FallbackCamera(int width, int height, Mat4& view, Mat4& projection, Vec3& eye) {
  eye = {0, 12, -14};
  view = Mat4::LookAt(eye, {0, 0, 0}, Vec3::Up());
  // A height of 0 counts as 1, which keeps the aspect ratio finite.
  projection =
      Mat4::Perspective(60.0f, static_cast<float>(width) / std::max(1, height), 0.3f, 1000.0f);
}

bool IsOpaque(const engine::MeshDraw& d) {
  // DrawMeshes sorts each mesh into one of its two passes by this test; an alpha of 254/255, about
  // 0.996, already counts as see-through.
  return d.color.a >= 0.999f;
}

}  // namespace

SceneRenderer::SceneRenderer() {
  litProgram_ = Link(kLitVertex, kLitFragment);
  depthProgram_ = Link(kDepthVertex, kDepthFragment);
  // A failed program does not stop the setup: the buffers are still made, and Draw then only
  // clears the screen.
  ok_ = litProgram_ != 0 && depthProgram_ != 0;

  // The loop index doubles as the enum value, so meshes_ needs one slot per shape, in the enum's
  // order.
  for (int shape = 0; shape < static_cast<int>(meshes_.size()); ++shape) {
    PrimitiveMesh data = BuildPrimitiveMesh(static_cast<engine::PrimitiveShape>(shape));
    Mesh& mesh = meshes_[shape];
    glGenVertexArrays(1, &mesh.vao);
    glGenBuffers(1, &mesh.vbo);
    glGenBuffers(1, &mesh.ibo);
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    // The vertex array records this binding, so it must be made while mesh.vao is bound; the draw
    // calls bind only the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    mesh.indexCount = static_cast<int>(data.indices.size());
    mesh.boundsMin = data.boundsMin;
    mesh.boundsMax = data.boundsMax;
  }

  glGenVertexArrays(1, &lineVao_);
  glGenBuffers(1, &lineVbo_);
  glBindVertexArray(lineVao_);
  glBindBuffer(GL_ARRAY_BUFFER, lineVbo_);
  glEnableVertexAttribArray(0);
  // Six floats per vertex, position then normal, as DrawLines pushes them. The pointers can be set
  // before the buffer has data, because they refer to the buffer object and not to its contents.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                        reinterpret_cast<void*>(3 * sizeof(float)));
  glBindVertexArray(0);

  glGenTextures(1, &shadowTexture_);
  glBindTexture(GL_TEXTURE_2D, shadowTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0,
               GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  // The shader compares single depth values itself; filtering would blend the depths of separate
  // surfaces before the comparison.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  // The 3x3 samples can reach past the border, where wrapping would read depths from the opposite
  // side of the map.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenFramebuffers(1, &shadowFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
  // The framebuffer has no colour attachment, so drawing and reading colour must be turned off for
  // it to be complete.
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    engine::LogWarning("Desktop renderer: no shadow map framebuffer; shadows are off");
    glDeleteFramebuffers(1, &shadowFbo_);
    // Zero is what Draw tests to skip the shadow pass, and what keeps the destructor from deleting
    // the framebuffer again.
    shadowFbo_ = 0;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glBindTexture(GL_TEXTURE_2D, 0);
}

// Must run while the context that made these objects is still current, otherwise the names would
// refer to nothing or to objects of another context.
SceneRenderer::~SceneRenderer() {
  for (Mesh& mesh : meshes_) {
    glDeleteBuffers(1, &mesh.vbo);
    glDeleteBuffers(1, &mesh.ibo);
    glDeleteVertexArrays(1, &mesh.vao);
  }
  glDeleteBuffers(1, &lineVbo_);
  glDeleteVertexArrays(1, &lineVao_);
  if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
  glDeleteTextures(1, &shadowTexture_);
  if (litProgram_) glDeleteProgram(litProgram_);
  if (depthProgram_) glDeleteProgram(depthProgram_);
}

void SceneRenderer::Draw(const engine::RenderFrame& frame, int width, int height) {
  Color clear = frame.hasCamera ? frame.clearColor : Color{0.12f, 0.13f, 0.16f, 1};
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  // glClear obeys the scissor box and the depth mask, so state left by other drawing would limit
  // the clear unless it is reset first.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(clear.r, clear.g, clear.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!ok_) return;

  Mat4 view = frame.view;
  Mat4 projection = frame.projection;
  Vec3 eye = frame.cameraPosition;
  if (!frame.hasCamera) FallbackCamera(width, height, view, projection, eye);
  const Mat4 viewProjection = projection * view;

  // Only the first directional light counts; other lights in the frame have no effect. The pointer
  // refers into frame.lights and is used only during this call.
  const LightDraw* light = nullptr;
  for (const LightDraw& l : frame.lights) {
    if (l.type == engine::LightType::Directional) {
      light = &l;
      break;
    }
  }
  ShadowView shadow;
  if (light && light->shadows != engine::LightShadows::None && shadowFbo_) {
    DrawShadowMap(frame, shadow, *light);
    // The shadow pass leaves its own framebuffer and its 2048 pixel square viewport bound, so both
    // must be put back before colour is drawn.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
  }

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  DrawMeshes(frame, viewProjection, eye, light, shadow);
  DrawLines(frame, viewProjection, eye);
  DrawParticles(frame, viewProjection, eye);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
  glUseProgram(0);
}

void SceneRenderer::DrawShadowMap(const engine::RenderFrame& frame, ShadowView& shadow,
                                  const LightDraw& light) {
  // The light's box: everything drawn, or the camera's surroundings when that is too big.
  constexpr float kInf = std::numeric_limits<float>::max();
  // The box starts inside out, so the first corner sets both ends. With no meshes it stays that
  // way, which the lo.x > hi.x test detects, and the shadow view is left as it came in.
  Vec3 lo{kInf, kInf, kInf};
  Vec3 hi{-kInf, -kInf, -kInf};
  for (const engine::MeshDraw& d : frame.meshes) {
    const Mesh& mesh = meshes_[static_cast<int>(d.shape)];
    // The three bits of the counter choose min or max per axis: corner 5 is binary 101, so max x,
    // min y, max z. Meshes that cast no shadow are included as well, because they may receive one.
    for (int corner = 0; corner < 8; ++corner) {
      Vec3 local{corner & 1 ? mesh.boundsMax.x : mesh.boundsMin.x,
                 corner & 2 ? mesh.boundsMax.y : mesh.boundsMin.y,
                 corner & 4 ? mesh.boundsMax.z : mesh.boundsMin.z};
      Vec3 world = d.model.MultiplyPoint(local);
      lo = Min(lo, world);
      hi = Max(hi, world);
    }
  }
  if (lo.x > hi.x) return;  // nothing to shade
  Vec3 centre = (lo + hi) * 0.5f;
  // Half the diagonal is the radius of a sphere around the box, so the fit holds for any light
  // direction. A flat 10 x 10 floor gives about 7.07; the lower limit of 0.5 keeps the projection
  // from collapsing for a single point.
  float radius = std::max((hi - lo).Magnitude() * 0.5f, 0.5f);
  if (radius > kMaxShadowRadius && frame.hasCamera) {
    Mat4 cameraToWorld = frame.view.Inverse();
    Vec3 forward = cameraToWorld.MultiplyVector({0, 0, 1}).Normalized();
    Vec3 eye = frame.cameraPosition;
    // When the camera looks down, t is the distance to the plane y = 0: an eye at height 12 with
    // forward.y = -0.6 gives 20. A level or upward view never meets the ground ahead, so it uses
    // 25 instead.
    float t = forward.y < -0.05f ? -eye.y / forward.y : 25.0f;
    centre = eye + forward * std::min(t, 200.0f);
    radius = kMaxShadowRadius;
  }

  Vec3 direction = light.direction.Normalized();
  // A normalized direction has a squared length of 1, so a value below 0.5 means the light has no
  // usable direction; it then shines straight down.
  if (direction.SqrMagnitude() < 0.5f) direction = {0, -1, 0};
  // An up vector parallel to the view direction would leave LookAt without a side axis, so a
  // nearly vertical light uses z.
  Vec3 up = std::fabs(direction.y) > 0.99f ? Vec3{0, 0, 1} : Vec3::Up();
  // The eye sits two radii back, so the sphere spans one to three radii in depth. The planes at
  // 0.5 and 3.5 radii add a margin: a radius of 10 fills 10 to 30 within the range 5 to 35.
  Vec3 lightEye = centre - direction * (radius * 2.0f);
  Mat4 lightView = Mat4::LookAt(lightEye, centre, up);
  shadow.viewProjection = Orthographic(radius, radius * 0.5f, radius * 3.5f) * lightView;
  shadow.enabled = true;
  shadow.soft = light.shadows == engine::LightShadows::Soft;

  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, kShadowMapSize, kShadowMapSize);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depths slightly away from the light, so lit surfaces do not shadow
  // themselves; it works together with the bias in the lit shader. It is disabled after the loop
  // so that the colour pass keeps true depths.
  glPolygonOffset(1.5f, 3.0f);
  glUseProgram(depthProgram_);
  SetMat4(depthProgram_, "uLightViewProjection", shadow.viewProjection);
  for (const engine::MeshDraw& d : frame.meshes) {
    // Meshes marked shadowsOnly are still drawn here; DrawMeshes is what leaves them out.
    if (!d.castShadows) continue;
    const Mesh& mesh = meshes_[static_cast<int>(d.shape)];
    SetMat4(depthProgram_, "uModel", d.model);
    glBindVertexArray(mesh.vao);
    glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void SceneRenderer::DrawMeshes(const engine::RenderFrame& frame, const Mat4& viewProjection,
                               Vec3 eye, const LightDraw* light, const ShadowView& shadow) {
  const GLuint p = litProgram_;
  glUseProgram(p);
  SetMat4(p, "uViewProjection", viewProjection);
  SetMat4(p, "uLightViewProjection", shadow.viewProjection);
  SetVec3(p, "uEye", eye);
  // Lines and particles of the previous frame leave this at 1, which would draw every mesh in flat
  // colour.
  glUniform1i(Uniform(p, "uUnlit"), 0);
  glUniform1i(Uniform(p, "uShadowMode"), !shadow.enabled ? 0 : shadow.soft ? 2 : 1);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, shadowTexture_);
  glUniform1i(Uniform(p, "uShadowMap"), 0);
  if (light) {
    Vec3 toLight = -light->direction.Normalized();
    // An intensity of 1 adds 0.75 of the light's colour to a surface that faces it, on top of the
    // ambient term.
    float k = 0.75f * light->intensity;
    // The shader expects the direction towards the light, hence the minus sign; a light without a
    // usable direction falls back to straight up, in line with the shadow pass.
    SetVec3(p, "uToLight", toLight.SqrMagnitude() > 0.5f ? toLight : Vec3::Up());
    SetVec3(p, "uLightColor", {light->color.r * k, light->color.g * k, light->color.b * k});
    SetVec3(p, "uAmbient", {0.40f, 0.42f, 0.46f});
  } else {
    // No light in the scene: a soft light from above and in front, so shapes still read.
    SetVec3(p, "uToLight", Vec3{0.3f, 1.0f, -0.5f}.Normalized());
    SetVec3(p, "uLightColor", {0.45f, 0.45f, 0.45f});
    SetVec3(p, "uAmbient", {0.55f, 0.55f, 0.58f});
  }

  // Opaque shapes first; see-through ones after, blended, without writing depth.
  for (int pass = 0; pass < 2; ++pass) {
    const bool transparent = pass == 1;
    if (transparent) {
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      // Depth is still tested, so opaque shapes hide see-through ones behind them, but see-through
      // shapes do not block each other.
      glDepthMask(GL_FALSE);
    }
    for (const engine::MeshDraw& d : frame.meshes) {
      // Skips meshes of the other pass: in pass 0 transparent is false, so only opaque meshes go
      // on, and in pass 1 only the rest.
      if (d.shadowsOnly || IsOpaque(d) == transparent) continue;
      if (d.color.a <= 0.0f) continue;
      const Mesh& mesh = meshes_[static_cast<int>(d.shape)];
      float normal[9];
      NormalMatrix(d.model, normal);
      SetMat4(p, "uModel", d.model);
      glUniformMatrix3fv(Uniform(p, "uNormalMatrix"), 1, GL_FALSE, normal);
      glUniform4f(Uniform(p, "uColor"), d.color.r, d.color.g, d.color.b, d.color.a);
      glUniform1i(Uniform(p, "uReceiveShadows"), d.receiveShadows ? 1 : 0);
      glBindVertexArray(mesh.vao);
      glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
    }
  }
  glDisable(GL_BLEND);
  // The depth mask has to be on again for the particles drawn later in the frame.
  glDepthMask(GL_TRUE);
}

void SceneRenderer::DrawLines(const engine::RenderFrame& frame, const Mat4& viewProjection,
                              Vec3 eye) {
  if (frame.lines.empty()) return;
  const GLuint p = litProgram_;
  glUseProgram(p);
  SetMat4(p, "uViewProjection", viewProjection);
  // The points are already in world space, and uModel still holds the matrix of the last mesh
  // drawn.
  SetMat4(p, "uModel", Mat4::Identity());
  glUniform1i(Uniform(p, "uUnlit"), 1);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(lineVao_);
  glBindBuffer(GL_ARRAY_BUFFER, lineVbo_);
  for (const engine::LineDraw& line : frame.lines) {
    const size_t n = line.points.size();
    if (n < 2) continue;
    // A loop has one more segment, from the last point back to the first: 4 points give 4 segments
    // closed and 3 open. The modulo below supplies that wrap-around.
    const size_t segments = line.loop ? n : n - 1;
    lineScratch_.clear();
    auto push = [this](Vec3 v) {
      // The normal is a filler that keeps the vertex layout; unlit drawing does not use it.
      lineScratch_.insert(lineScratch_.end(), {v.x, v.y, v.z, 0.0f, 1.0f, 0.0f});
    };
    for (size_t i = 0; i < segments; ++i) {
      Vec3 a = line.points[i];
      Vec3 b = line.points[(i + 1) % n];
      float ta = static_cast<float>(i) / static_cast<float>(segments);
      float tb = static_cast<float>(i + 1) / static_cast<float>(segments);
      // Half the width, as the ribbon extends to both sides. With 3 segments from width 0.4 to
      // 0.1, the middle one runs from 0.3 to 0.2, so wa = 0.15 and wb = 0.1.
      float wa = engine::LerpUnclamped(line.startWidth, line.endWidth, ta) * 0.5f;
      float wb = engine::LerpUnclamped(line.startWidth, line.endWidth, tb) * 0.5f;
      // A ribbon facing the camera: its side is across both the segment and the view ray.
      Vec3 side = Vec3::Cross(b - a, eye - (a + b) * 0.5f).Normalized();
      // A segment of zero length, or one pointing straight at the eye, has no side direction and
      // is left out.
      if (side.SqrMagnitude() < 0.5f) continue;
      Vec3 a0 = a - side * wa, a1 = a + side * wa, b0 = b - side * wb, b1 = b + side * wb;
      push(a0);
      push(b0);
      push(b1);
      push(a0);
      push(b1);
      push(a1);
    }
    // Nothing is left to draw if every segment was skipped.
    if (lineScratch_.empty()) continue;
    // Each line replaces the buffer's contents before its own draw call; the vertex array stays
    // valid because the buffer object is the same.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(lineScratch_.size() * sizeof(float)),
                 lineScratch_.data(), GL_STREAM_DRAW);
    glUniform4f(Uniform(p, "uColor"), line.color.r, line.color.g, line.color.b, line.color.a);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(lineScratch_.size() / 6));
  }
  glDisable(GL_BLEND);
}

void SceneRenderer::DrawParticles(const engine::RenderFrame& frame, const Mat4& viewProjection,
                                  Vec3 /*eye*/) {
  if (frame.particles.empty()) return;
  const GLuint p = litProgram_;
  glUseProgram(p);
  SetMat4(p, "uViewProjection", viewProjection);
  // Set here again, because DrawLines returns early when there are no lines and then leaves the
  // lit mode on.
  glUniform1i(Uniform(p, "uUnlit"), 1);
  // The sphere has diameter 1, so the scale of 0.3 gives a marker 0.3 units across.
  const Mesh& mesh = meshes_[static_cast<int>(engine::PrimitiveShape::Sphere)];
  glBindVertexArray(mesh.vao);
  for (const engine::ParticleDraw& d : frame.particles) {
    // A marker where the effect plays: bright while emitting, dim while its last particles fade.
    Mat4 model = Mat4::TRS(d.position, engine::Quat::Identity(), {0.3f, 0.3f, 0.3f});
    SetMat4(p, "uModel", model);
    if (d.emitting)
      glUniform4f(Uniform(p, "uColor"), 1.0f, 0.85f, 0.3f, 1.0f);
    else
      glUniform4f(Uniform(p, "uColor"), 0.7f, 0.6f, 0.4f, 1.0f);
    glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
  }
}

}  // namespace woodyard::desktop
