// Loads asset pictures once and keeps them for the run; a missing picture gets a visible
// stand-in and one log line naming the file.
#pragma once

#include <map>
#include <string>

namespace eng {

class Texture;

class TextureCache {
 public:
  static TextureCache* getInstance();

  /// The picture of an asset name ("ball.png", "W/Brazil.jpg"); never null.
  Texture* addImage(const std::string& assetName);
  /// Drops every cached picture (tests).
  void removeAll();

 private:
  std::map<std::string, Texture*> mTextures;
};

}  // namespace eng
