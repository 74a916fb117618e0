// The game's fixed tables of picture, text, avatar, diagram, stadium and sound names.
#pragma once

/// Every table is an array of NUL-terminated UTF-8 strings, complete at program load (constant
/// initialisation, so even other static constructors may read them) and never changed. Empty rows are
/// "" and never null. Code reads them through Res, which picks the language's tables; only Res and
/// the asset checks name these arrays directly.
namespace ResDefault {

extern const char* const R_Img[81];            ///< pictures, both languages
extern const char* const R_StringEng[36];      ///< English texts (row 5: the physics shape file)
extern const char* const R_StringVn[36];       ///< Vietnamese texts, same rows as R_StringEng
extern const char* const R_ImgAvatar[20];      ///< team avatars, English
extern const char* const R_ImgAvatarVN[20];    ///< team avatars, Vietnamese
extern const char* const R_ImgAvatarPre[20];   ///< league club avatars, English
extern const char* const R_ImgAvatarPreVN[20]; ///< league club avatars, Vietnamese
extern const char* const R_ImgAvatarCham[32];  ///< world championship sides, both languages
extern const char* const R_ImgDiagrams[8];     ///< formation diagrams, both languages
extern const char* const R_ImgStadium[3];      ///< pitch pictures, both languages
extern const char* const R_Sound[20];          ///< sounds, Vietnamese
extern const char* const R_SoundEng[20];       ///< sounds, English (rows 10 to 19 empty)

}  // namespace ResDefault
