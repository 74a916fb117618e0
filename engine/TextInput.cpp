// One field at a time has the keyboard's text; SDL's text input runs only meanwhile, so the
// on-screen keyboard and input methods come up only for a field.
#include "engine/TextInput.h"

#include <SDL.h>

namespace eng {

namespace {

const void* gOwner = nullptr;
TextInput::Field gField;

bool videoUp() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

}  // namespace

void TextInput::begin(const void* owner, Field field) {
  gOwner = owner;
  gField = std::move(field);
  if (videoUp()) SDL_StartTextInput();
}

void TextInput::end(const void* owner) {
  if (gOwner != owner) return;
  gOwner = nullptr;
  gField = Field();
  if (videoUp()) SDL_StopTextInput();
}

bool TextInput::active() { return gOwner != nullptr; }

void TextInput::deliverText(const std::string& text) {
  if (gOwner && gField.onText) gField.onText(text);
}

void TextInput::deliverErase() {
  if (gOwner && gField.onErase) gField.onErase();
}

void TextInput::deliverDone() {
  if (gOwner && gField.onDone) gField.onDone();
}

void TextInput::paste() {
  if (!gOwner || !videoUp() || !SDL_HasClipboardText()) return;
  char* text = SDL_GetClipboardText();
  if (!text) return;
  std::string pasted(text);
  SDL_free(text);
  if (pasted.size() > 256) pasted.resize(256);
  deliverText(pasted);
}

}  // namespace eng
