// Loads asset pictures once and keeps them for the run; a missing picture gets a visible
// stand-in and one log line naming the file. A picture is found where the asset lookup finds
// it (a language's own copy first), so a change of language loads that language's copies.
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
  /// The picture's wide copy, "wide/NAME": the same picture drawn on past its edges at the
  /// same scale, centred on it, for windows whose bands beside the canvas a background fills.
  /// Null (and nothing logged) when the picture has none.
  Texture* wideCopyOf(const std::string& assetName);
  /// Drops every cached picture (tests).
  void removeAll();

 private:
  Texture* load(const std::string& assetName, const std::string& path);

  std::map<std::string, Texture*> mTextures;  ///< by the file's full path
  std::map<std::string, Texture*> mWideCopies;  ///< by asset name; null when there is none
};

}  // namespace eng
