#include "engine/TextureCache.h"

#include <SDL_image.h>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Texture.h"

namespace eng {

TextureCache* TextureCache::getInstance() {
  // Never destroyed: the pictures stay reachable until the process ends.
  static TextureCache* cache = new TextureCache();
  return cache;
}

Texture* TextureCache::addImage(const std::string& assetName) {
  const std::string path = Files::fullPathForAsset(assetName);
  const std::string key = path.empty() ? assetName : path;
  auto found = mTextures.find(key);
  if (found != mTextures.end()) return found->second;
  Texture* texture = nullptr;
  if (!path.empty() && Files::assetExists(assetName)) {
    texture = load(assetName, path);
  } else {
    Files::reportMissingAsset(assetName);
  }
  if (!texture) texture = Texture::createStandIn(assetName);
  texture->retain();
  mTextures[key] = texture;
  return texture;
}

Texture* TextureCache::wideCopyOf(const std::string& assetName) {
  auto found = mWideCopies.find(assetName);
  if (found != mWideCopies.end()) return found->second;
  const std::string wideName = "wide/" + assetName;
  Texture* texture = Files::assetExists(wideName) ? load(wideName, Files::fullPathForAsset(wideName)) : nullptr;
  if (texture) texture->retain();
  mWideCopies[assetName] = texture;
  return texture;
}

Texture* TextureCache::load(const std::string& assetName, const std::string& path) {
  Texture* texture = Texture::createWithSurface(IMG_Load(path.c_str()), assetName);
  if (!texture) log("cannot decode picture %s: %s", assetName.c_str(), IMG_GetError());
  return texture;
}

void TextureCache::removeAll() {
  for (auto& entry : mTextures) entry.second->release();
  mTextures.clear();
  for (auto& entry : mWideCopies) {
    if (entry.second) entry.second->release();
  }
  mWideCopies.clear();
}

}  // namespace eng
