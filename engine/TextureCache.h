// Loads asset pictures once and keeps them for the run; a missing picture gets a visible
// stand-in and one log line naming the file.
#pragma once

#include <cstddef>
#include <map>
#include <string>

namespace eng {

class Texture;

class TextureCache {
 public:
  /// The largest picture decoded, in pixels each way, and the largest picture file read. A PNG
  /// or JPEG whose header claims more gets the stand-in without being decoded.
  static constexpr int kMaxPictureSide = 8192;
  static constexpr size_t kMaxPictureBytes = 64 * 1024 * 1024;

  static TextureCache* getInstance();

  /// The picture of an asset name ("ball.png", "W/Brazil.jpg"); never null. A picture that is
  /// missing, cannot be decoded, is no PNG or JPEG or claims more than kMaxPictureSide pixels
  /// either way gets a magenta stand-in and one log line ("missing asset: NAME", "picture not
  /// decoded: NAME claims 30000 x 30000 pixels, more than 8192 x 8192").
  Texture* addImage(const std::string& assetName);
  /// Drops every cached picture (tests).
  void removeAll();

 private:
  std::map<std::string, Texture*> mTextures;
};

}  // namespace eng
