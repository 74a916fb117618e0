#include "engine/TextureCache.h"

#include <SDL_image.h>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/PictureHeader.h"
#include "engine/Texture.h"

namespace eng {
namespace {

// The file is read once, bounded, and its header checked before the decoder sees it: a small
// file claiming 30000 x 30000 pixels would otherwise take gigabytes. Null (logged) when refused.
Texture* decodePicture(const std::string& assetName, const std::string& path) {
  std::string bytes, reason;
  if (!Files::readRegularFile(path, TextureCache::kMaxPictureBytes, bytes, reason)) {
    log("cannot decode picture %s: it %s", assetName.c_str(), reason.c_str());
    return nullptr;
  }
  int width = 0, height = 0;
  if (!PictureHeader::readSize(bytes, width, height)) {
    log("cannot decode picture %s: no PNG or JPEG header gives its size", assetName.c_str());
    return nullptr;
  }
  const int side = TextureCache::kMaxPictureSide;
  // Each side is checked by itself: 8192 x 8192 passes, 8193 x 1 is refused.
  if (width > side || height > side) {
    log("picture not decoded: %s claims %d x %d pixels, more than %d x %d", assetName.c_str(), width, height, side,
        side);
    return nullptr;
  }
  // The source reads straight from bytes without copying, so bytes must outlive the decoding; the
  // 1 below makes IMG_Load_RW close the source, even on failure.
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  Texture* texture = Texture::createWithSurface(IMG_Load_RW(source, 1), assetName);
  if (!texture) log("cannot decode picture %s: %s", assetName.c_str(), IMG_GetError());
  return texture;
}

}  // namespace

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
  // Null is stored too, so a picture without a wide copy costs one file lookup, not one per call.
  mWideCopies[assetName] = texture;
  return texture;
}

Texture* TextureCache::load(const std::string& assetName, const std::string& path) {
  return decodePicture(assetName, path);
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
