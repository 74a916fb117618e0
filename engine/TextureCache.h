// Loads asset pictures once and keeps them for the run; a missing picture gets a visible
// stand-in and one log line naming the file. A picture is found where the asset lookup finds
// it (a language's own copy first), so a change of language loads that language's copies.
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
