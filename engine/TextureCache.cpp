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
  auto found = mTextures.find(assetName);
  if (found != mTextures.end()) return found->second;

  Texture* texture = nullptr;
  std::string path = Files::fullPathForAsset(assetName);
  if (!path.empty() && Files::assetExists(assetName)) {
    texture = Texture::createWithSurface(IMG_Load(path.c_str()), assetName);
    if (!texture) log("cannot decode picture %s: %s", assetName.c_str(), IMG_GetError());
  } else {
    Files::reportMissingAsset(assetName);
  }
  if (!texture) texture = Texture::createStandIn(assetName);
  // The texture arrives auto-released; this reference keeps it alive while the map points to it.
  texture->retain();
  mTextures[assetName] = texture;
  return texture;
}

void TextureCache::removeAll() {
  for (auto& entry : mTextures) entry.second->release();
  mTextures.clear();
}

}  // namespace eng
