/*
 * Picks a side's disc picture; any side but 1 counts as 2.
 */
#include "match/SidePictures.h"

#include "resources/Res.h"

std::string SidePictures::disc(int side, bool safe) {
  if (safe) return side == 1 ? kSafeSide1 : kSafeSide2;
  return Res::getImg(side == 1 ? Img::Player1 : Img::Player2);
}
